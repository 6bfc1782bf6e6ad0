#pragma once
// The main window with helpers for the TextPad's file selectors and clipboard.
#include "tests/app/app_fixture.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/file_sel.h"

class TextPadTest : public AppTest {
protected:
	// Inside the next selector titled `title`: optionally choose type `type`, type `name`, accept.
	void Choose(const std::string& title, const std::string& name, int type = -1)
	{
		screen.OnModal(title, [name, type](tk::TopWindow& w) {
			tk::FileSel& fs = static_cast<tk::FileSel&>(w);
			if(type >= 0) {
				fs.GetTypeList().SetIndex(type);
				fs.GetTypeList().WhenAction();
			}
			fs.GetNameField().SetText(name);
			fs.Accept();
		});
	}
	void CancelNext(const std::string& title)
	{
		screen.OnModal(title, [](tk::TopWindow& w) { w.EventCloseRequest(); });
	}
	static void SetClipboard(const std::string& text)
	{
		tk::ClearClipboard();
		tk::AppendClipboardText(text);
	}
	// The program shown on its TextPad tab in plain-text mode, the file `name` written with
	// `bytes` in the folder the TextPad's selectors start in.
	vellumark& ShownPlain(const std::string& name, const std::string& bytes)
	{
		EXPECT_TRUE(tk::SaveFile(Path(name), bytes));
		vellumark& w = Start();
		PlainMode(w);
		w.textpadfolder = folder;
		w.Open();
		w.tabview.Set(2);
		return w;
	}
	// Turns every rich-text option off: the TextPad works in plain-text mode.
	static void PlainMode(vellumark& w)
	{
		vm::Settings& s = w.settings;
		s.fontcolor = s.justifytools = s.fontbold = s.fontface = s.fontsize = s.fontitalic = s.fontunderscore =
			s.fontstrikeout = s.fontcapitals = s.listtools = s.fontsubscript = s.paratools = s.imageinsert =
				s.fontsuperscript = 0;
	}
};
