#include "toolkit/richtext/rich_find_replace.h"
#include "toolkit/core/translate.h"

#include "toolkit/richtext/rich_edit.h"

namespace tk {

RichFindReplace::RichFindReplace(RichEdit& e) : edit(e)
{
	Title(t_("Find/Replace"));
	SetRect(RectC(0, 0, 430, 128));
	find_label.SetText(t_("Find:"));
	replace_label.SetText(t_("Replace with:"));
	match_case.SetLabel(t_("Match case"));
	whole_word.SetLabel(t_("Whole word"));
	find_next.SetLabel(t_("Find next"));
	replace_button.SetLabel(t_("Replace"));
	replace_all.SetLabel(t_("Replace all"));
	close.SetLabel(t_("Close"));
	Add(find_label.LeftPos(8, 84).TopPos(8, 22));
	Add(find.LeftPos(94, 220).TopPos(8, 22));
	Add(replace_label.LeftPos(8, 84).TopPos(36, 22));
	Add(replace.LeftPos(94, 220).TopPos(36, 22));
	Add(match_case.LeftPos(8, 140).TopPos(66, 20));
	Add(whole_word.LeftPos(150, 140).TopPos(66, 20));
	Add(status.LeftPos(8, 306).TopPos(96, 22));
	Add(find_next.RightPos(8, 100).TopPos(8, 24));
	Add(replace_button.RightPos(8, 100).TopPos(36, 24));
	Add(replace_all.RightPos(8, 100).TopPos(64, 24));
	Add(close.RightPos(8, 100).TopPos(96, 24));
	find.WhenEnter = [this] { FindNext(); };
	replace.WhenEnter = [this] { ReplaceOne(); };
	find_next.WhenAction = [this] { FindNext(); };
	replace_button.WhenAction = [this] { ReplaceOne(); };
	replace_all.WhenAction = [this] { ReplaceAllMatches(); };
	close.WhenAction = [this] { Close(); };
}

void RichFindReplace::Show()
{
	std::string sel = edit.GetSelectionPlainText();
	if(!sel.empty() && sel.find_first_of("\r\n") == std::string::npos)
		find.SetText(sel);
	status.SetText(std::string());
	if(!IsOpen())
		Open();
	find.SetFocus();
}

bool RichFindReplace::FindNext()
{
	std::string what = find.GetText();
	bool mc = match_case.IsChecked(), ww = whole_word.IsChecked();
	status.SetText(std::string());
	if(edit.Find(what, mc, false, ww))
		return true;
	int from, to;
	edit.GetSelection(from, to);
	int cursor = edit.GetCursor();
	edit.Move(0);
	if(edit.Find(what, mc, false, ww))
		return true;
	edit.SetSelection(cursor == from ? to : from, cursor);
	status.SetText(t_("Not found"));
	return false;
}

bool RichFindReplace::ReplaceOne()
{
	if(edit.IsSelectionMatch(find.GetText(), match_case.IsChecked(), whole_word.IsChecked()))
		edit.InsertText(replace.GetText());
	return FindNext();
}

int RichFindReplace::ReplaceAllMatches()
{
	int n = edit.ReplaceAll(find.GetText(), replace.GetText(), match_case.IsChecked(), whole_word.IsChecked());
	status.SetText(n ? std::to_string(n) + " " + t_("replaced") : t_("Not found"));
	return n;
}

bool RichFindReplace::Key(dword key, int count)
{
	if(key == K_ESCAPE) {
		Close();
		return true;
	}
	return TopWindow::Key(key, count);
}

} // namespace tk
