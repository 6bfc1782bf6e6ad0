/*
 * Searches and replaces in an editor through a small window that keeps no match of its own: the
 * current match is the editor's selection. Buttons and Enter in the two fields lead to the same
 * methods, which read the fields and options afresh on each call. ReplaceOne relies on a search
 * having left a match selected, then calls FindNext to move on. The window holds a plain
 * reference, so the editor must outlive it.
 */
#include "toolkit/richtext/rich_find_replace.h"
#include "toolkit/core/translate.h"

#include "toolkit/richtext/rich_edit.h"

#include <algorithm>

namespace tk {

RichFindReplace::RichFindReplace(RichEdit& e) : edit(e)
{
	Title(t_("Find/Replace"));
	find_label.SetText(t_("Find:"));
	replace_label.SetText(t_("Replace with:"));
	match_case.SetLabel(t_("Match case"));
	whole_word.SetLabel(t_("Whole word"));
	find_next.SetLabel(t_("Find next"));
	replace_button.SetLabel(t_("Replace"));
	replace_all.SetLabel(t_("Replace all"));
	close.SetLabel(t_("Close"));
	// Labels, options and buttons as wide as their texts in the current language.
	const Font font = StdFont();
	auto text = [&font](const std::string& s) { return font.GetTextWidth(s); };
	int lw = std::max({84, text(find_label.GetText()) + 4, text(replace_label.GetText()) + 4});
	int ow = std::max({140, text(match_case.GetLabel()) + 28, text(whole_word.GetLabel()) + 28});
	int bw = 100;
	for(const Button* b : {&find_next, &replace_button, &replace_all, &close})
		bw = std::max(bw, text(b->GetLabel()) + 16);
	// The fields grow until they end where the second option does, at 10 + 2 * ow. With lw 84 and
	// ow 140 that needs 196, so the minimum of 220 wins; ow 160 gives 236.
	int fields = std::max(220, 2 * ow + 2 - lw - 2);
	SetRect(RectC(0, 0, 8 + lw + 2 + fields + 8 + bw + 8, 128));
	Add(find_label.LeftPos(8, lw).TopPos(8, 22));
	Add(find.LeftPos(10 + lw, fields).TopPos(8, 22));
	Add(replace_label.LeftPos(8, lw).TopPos(36, 22));
	Add(replace.LeftPos(10 + lw, fields).TopPos(36, 22));
	Add(match_case.LeftPos(8, ow).TopPos(66, 20));
	Add(whole_word.LeftPos(10 + ow, ow).TopPos(66, 20));
	Add(status.LeftPos(8, lw + 2 + fields).TopPos(96, 22));
	Add(find_next.RightPos(8, bw).TopPos(8, 24));
	Add(replace_button.RightPos(8, bw).TopPos(36, 24));
	Add(replace_all.RightPos(8, bw).TopPos(64, 24));
	Add(close.RightPos(8, bw).TopPos(96, 24));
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
	// An empty selection, or one with a line end, leaves the last search text in place.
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
	// The selection is saved before Move(0) gives it up, so a failed second search can put it
	// back.
	int from, to;
	edit.GetSelection(from, to);
	int cursor = edit.GetCursor();
	edit.Move(0);
	if(edit.Find(what, mc, false, ww))
		return true;
	// The far end goes first and the caret second: a selection 5 to 9 with the caret at 5 is
	// passed as (9, 5).
	edit.SetSelection(cursor == from ? to : from, cursor);
	status.SetText(t_("Not found"));
	return false;
}

bool RichFindReplace::ReplaceOne()
{
	// A selection that is no match stays untouched, so the first press may just find. The result
	// tells whether another match follows, not whether one was replaced.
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
