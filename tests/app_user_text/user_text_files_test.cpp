// Every reader of a user's text file over the same text in each set it may come in (see
// user_text_fixtures.h), through the command that uses the file: the letters on screen or in the
// result, and the bytes written back.
#include "tests/app_worksheet/input_fixture.h"
#include "tests/support/user_text_fixtures.h"

#include "templates/template_row.h"
#include "textpad/tp_picklist.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/file_sel.h"

namespace {

using testing_support::Encoded;
using testing_support::kTextKinds;
using testing_support::TextKind;
using testing_support::WithStray;
using testing_support::WithStrayShown;

const std::string kNote = "Ojciec: Fran\xC3\xA7ois M\xC3\xBCller\r\nur. 1850";
const std::string kTyped = " zm. 1920";
const std::string kUtf8Notice = "saved as UTF-8: it now holds letters Windows-1252 cannot hold";

class UserTextFiles : public InputTest {
protected:
	void Choose(const std::string& title, const std::string& name)
	{
		screen.OnModal(title, [name](tk::TopWindow& w) {
			tk::FileSel& fs = static_cast<tk::FileSel&>(w);
			fs.GetNameField().SetText(name);
			fs.Accept();
		});
	}
	// Runs `test` once for each kind of file, each in a program folder and a program of its own.
	template <class Test>
	void ForEachKind(Test&& test)
	{
		for(const TextKind& kind : kTextKinds) {
			SCOPED_TRACE(kind.name);
			tk::DeleteFolderDeep(folder);
			tk::RealizePath(Path("include"));
			test(kind);
			EXPECT_TRUE(screen.AllAnswersUsed());
			app.reset();
			tk::CloseTopWindows();
			screen.Reset();
		}
	}
	// The text as a control shows it: a stray byte as U+FFFD.
	static std::string Shown(const std::string& utf8, const TextKind& kind)
	{
		return kind.stray ? WithStrayShown(utf8) : utf8;
	}
	// The text as read into a cell or a list item: a stray byte kept as it came.
	static std::string Kept(const std::string& utf8, const TextKind& kind)
	{
		return kind.stray ? WithStray(utf8) : utf8;
	}
	static std::string NoCr(const std::string& s) { return tk::ReplaceAll(s, "\r", ""); }
};

// The note editor opened from the cell menu, text typed at its end, Save.
TEST_F(UserTextFiles, NoteEditorShowsTheNotesLettersAndSavesThemInItsOwnSet)
{
	ForEachKind([&](const TextKind& kind) {
		Write("note.txt", Encoded(kNote, kind));
		vellumark& w = Loaded("", {"FIELD=Note>>VISIBLE=1>>WIDTH=200>>HYPERLINK=1>>", "FIELD=Place>>VISIBLE=1>>"});
		w.worksheetgrid.Set(0, 0, Path("note.txt"));
		ClickCell(w, 0, 0);
		Menu(Editor(w), tk::Point(5, 5), "Edit This Note");
		ASSERT_TRUE(w.notedialog.IsOpen());
		EXPECT_EQ(NoCr(w.notedialog.editor.GetText()), NoCr(Shown(kNote, kind)));
		screen.Click(w.notedialog.editor);
		screen.Key(tk::K_CTRL | tk::K_END);
		screen.Type(kTyped);
		screen.Click(w.notedialog.save);
		EXPECT_FALSE(w.notedialog.IsOpen());
		EXPECT_EQ(tk::LoadFile(Path("note.txt")), Encoded(kNote + kTyped, kind));
	});
}

// A template, its picklist and its condition script in the kind's set: the template found by
// opening a UTF-8 sheet with its accented titles, then a new sheet made from it.
TEST_F(UserTextFiles, TemplateAndItsPicklistReadTheirLettersAndTheInsertedItemIsSavedAsShown)
{
	const std::string tpl = "{TEMPLATE=t>>VERSION=3>>}\r\n{FIELD=Zo\xC3\xAB>>VISIBLE=1>>WIDTH=90>>PICKLIST=1>>FIXEDLIST=names.txt>>"
	                        "HINT=Fran\xC3\xA7ois M\xC3\xBCller>>}\r\n{FIELD=Ort>>VISIBLE=1>>WIDTH=90>>}\r\n";
	const std::string names = "Jos\xC3\xA9\r\nZo\xC3\xAB\r\nAnn\r\n";
	const std::string script = "// Fran\xC3\xA7ois\r\n_Ort()\r\n{\r\n write(\"Fran\xC3\xA7ois M\xC3\xBCller\");\r\n}\r\n";
	const std::string sheet = "\"Zo\xC3\xAB\",\"Ort\"\n\"\",\"Wien\"\n";
	ForEachKind([&](const TextKind& kind) {
		Write("include/templates/t.tpl", Encoded(tpl, kind));
		Write("include/picklists/names.txt", Encoded(names, kind));
		Write("include/conditions/t.vmc", Encoded(script, kind));
		Write("sheet.csv", sheet);
		Write("include/vellumark.ini", "");
		vellumark& w = Start();
		w.Open();
		w.pendingworksheet = Path("sheet.csv");
		screen.AnswerPrompt("Cannot find column titles", "Yes");
		w.OpenWorksheet();
		EXPECT_EQ(w.statustemplate, " [template:t] ");
		ASSERT_GE(w.columncontrol.GetRowCount(), 1);
		EXPECT_EQ(w.columncontrol.GetText(0, vm::kHintCell), "Fran\xC3\xA7ois M\xC3\xBCller");
		// A new sheet from the template: its condition script, read in the same set, writes its
		// letters into the cell left; its picklist shows the letters, and the item a double click
		// inserts is saved as it shows.
		w.NewFromTemplate(Path("include/templates/t.tpl"));
		ClickCell(w, 0, 1);
		screen.Type("x");
		Press(tk::K_ENTER);
		EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "Fran\xC3\xA7ois M\xC3\xBCller");
		ClickCell(w, 0, 0);
		const std::string jose = Kept("Jos\xC3\xA9", kind);
		const int item = w.picklistview.Find(jose);
		ASSERT_GE(item, 0);
		EXPECT_GE(w.picklistview.Find("Ann"), 0);
		Press(tk::K_ESCAPE);
		screen.DoubleClick(w.picklistview, w.picklistview.GetItemRect(item).CenterPoint());
		EXPECT_EQ(w.worksheetgrid.GetText(0, 0), jose);
		Choose("Save As csv file", Path("new.csv"));
		EXPECT_TRUE(w.Key(tk::K_CTRL | tk::K_S, 1));
		EXPECT_TRUE(tk::LoadFile(Path("new.csv"))
		                .starts_with("\"Zo\xC3\xAB\",\"Ort\"\n\"" + jose + "\",\"Fran\xC3\xA7ois M\xC3\xBCller\"\n"))
			<< tk::LoadFile(Path("new.csv"));
	});
}

// A TextPad document opened, typed into at its end and saved over itself; then a letter only
// Unicode holds: every set but Windows-1252 keeps it, Windows-1252 gives way to UTF-8 and says so.
TEST_F(UserTextFiles, TextPadDocumentKeepsItsSetItsLettersAndItsStrayByte)
{
	ForEachKind([&](const TextKind& kind) {
		Write("doc.txt", Encoded(kNote, kind));
		vellumark& w = Start();
		w.settings.fontcolor = w.settings.justifytools = w.settings.fontbold = w.settings.fontface = 0;
		w.settings.fontsize = w.settings.fontitalic = w.settings.fontunderscore = w.settings.fontstrikeout = 0;
		w.settings.fontcapitals = w.settings.listtools = w.settings.fontsubscript = w.settings.paratools = 0;
		w.settings.imageinsert = w.settings.fontsuperscript = 0;
		w.textpadfolder = folder;
		w.Open();
		w.tabview.Set(2);
		w.OpenTextPadFile(Path("doc.txt"));
		EXPECT_EQ(NoCr(w.textpad.GetDocumentText()), NoCr(Shown(kNote, kind)));
		auto save = [&] {
			screen.AnswerPrompt("doc.txt already exists", "Yes");
			Choose("Save as", "doc.txt");
			w.SaveTextPadAs();
			EXPECT_TRUE(screen.AllAnswersUsed());
			return tk::LoadFile(Path("doc.txt"));
		};
		EXPECT_EQ(save(), Encoded(kNote, kind));
		w.textpad.SetFocus();
		screen.Key(tk::K_CTRL | tk::K_END);
		screen.Type(kTyped);
		EXPECT_EQ(save(), Encoded(kNote + kTyped, kind));
		const std::string lodz = " \xC5\x81\xC3\xB3" "d\xC5\xBA";
		screen.Type(lodz);
		if(kind.charset == tk::CHARSET_WIN1252) {
			screen.AnswerPrompt("doc.txt " + kUtf8Notice, "OK");
			EXPECT_EQ(save(), kNote + kTyped + lodz);
		}
		else
			EXPECT_EQ(save(), Encoded(kNote + kTyped + lodz, kind));
	});
}

// A TextPad picklist opened from its menu and closed: its items show their letters and the list
// goes back in its own set.
TEST_F(UserTextFiles, TextPadPicklistShowsItsItemsAndIsWrittenBackInItsSet)
{
	const std::vector<std::string> items = {"Zo\xC3\xAB M\xC3\xBCller", "Fran\xC3\xA7ois"};
	ForEachKind([&](const TextKind& kind) {
		std::vector<std::string> kept = items;
		if(kind.stray)
			kept[0] = WithStray(kept[0]);
		const std::string text = vm::FormatTextPadPickList(kept);
		const std::string bytes = kind.stray ? text : Encoded(text, kind);
		Write("include/tp_picklists/names.txt", bytes);
		vellumark& w = Start();
		w.OpenTextPadPickList("names.txt");
		ASSERT_EQ(w.textpickgrid.GetRowCount(), 2);
		EXPECT_EQ(w.textpickgrid.GetText(0, 0), kept[0]);
		EXPECT_EQ(w.textpickgrid.GetText(1, 0), kept[1]);
		w.ClosePickListWindow();
		EXPECT_EQ(tk::LoadFile(Path("include/tp_picklists/names.txt")), bytes);
	});
}

// Files the program reads at start and with a template: the title words, the Applications menu,
// the messages of condition scripts and the HTML page templates the Preferences edit.
TEST_F(UserTextFiles, StartupAndScriptFilesReadTheirLetters)
{
	const std::string name = "Fran\xC3\xA7ois M\xC3\xBCller";
	ForEachKind([&](const TextKind& kind) {
		Write("include/titles", Encoded("zo\xC3\xAB\r\nstra\xC3\x9F" "e", kind));
		Write("include/appmenu", Encoded(name + ",/bin/true\r\n", kind));
		Write("include/web/header.html", Encoded("<h1>" + name + "</h1>\r\n", kind));
		Write("include/messages.txt", Encoded("{ID=1>>MESSAGE=" + name + "}\r\n", kind));
		Write("include/vellumark.ini", "");
		vellumark& w = Start();
		EXPECT_NE(w.titlewords.find(Kept("zo\xC3\xAB", kind)), std::string::npos) << w.titlewords;
		EXPECT_NE(w.titlewords.find("stra\xC3\x9F" "e"), std::string::npos) << w.titlewords;
		EXPECT_EQ(w.addappsdialog.GetRows()[0].title, name);
		w.ShowPreferences();
		EXPECT_EQ(NoCr(w.headeredit.GetText()), NoCr(Shown("<h1>" + name + "</h1>\r\n", kind)));
		w.preferencedialog.Close();
		w.LoadMessages();
		EXPECT_EQ(w.scriptmessages.Get("1", "(none)"), name);
	});
}

// A cell holding a stray byte of its file is copied as the sheet shows it: valid UTF-8.
TEST_F(UserTextFiles, CopiedCellsAreValidUtf8AsTheSheetShowsThem)
{
	Write("mixed.csv", "\"Name\",\"Place\"\n\"B\xE9n\",\"K\xC3\xB6ln\"\n\"Zo\xC3\xAB\",\"M\xC3\xBCnchen\"\n");
	Write("include/vellumark.ini", "");
	vellumark& w = Start();
	w.settings.charset = tk::CHARSET_UTF8;
	w.Open();
	w.pendingworksheet = Path("mixed.csv");
	w.OpenWorksheet();
	ASSERT_EQ(w.worksheetgrid.GetText(0, 0), "B\xE9n");
	ClickCell(w, 0, 0);
	Press(tk::K_ESCAPE);
	EXPECT_TRUE(w.Key(tk::K_CTRL | tk::K_C, 1) || w.CopyCell());
	EXPECT_EQ(tk::ReadClipboardText(), "B\xEF\xBF\xBDn");
	w.CopyAllToClipboard();
	const std::string all = tk::ReadClipboardText();
	EXPECT_TRUE(tk::CheckUtf8(all));
	EXPECT_NE(all.find("\"B\xEF\xBF\xBDn\""), std::string::npos) << all;
}

} // namespace
