// Find and replace in one worksheet column, with the question whether to keep the changes.
#include "shell/vellumark.h"

#include "toolkit/core/translate.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "worksheet/find_replace.h"

using tk::t_;

// Finds and replaces text in one worksheet column, then lets the user keep or take back the
// result. ShowFindReplace resets the dialog and has its fields call UpdateFindReplaceLabels, which
// words the labels to suit the chosen methods. OnFindReplace passes the typed texts and method
// keys to ColumnFindReplace. That saves the column in findreplacebackup, works on a copy, writes
// the changed cells and asks; a refusal by the user writes the backup back.
std::string vellumark::ReplaceNoCase(const std::string& text, const std::string& find, const std::string& with)
{
	return vm::ReplaceNoCase(text, find, with);
}

void vellumark::ShowFindReplace()
{
	if(!worksheetloaded)
		return;
	vm::FindReplaceDialog& d = findreplacedialog;
	d.searchmethodlabel.SetText(t_("Search Method"));
	d.replacemethodlabel.SetText(t_("Replace Method"));
	d.warninglabel.SetText(t_("Warning! This action cannot be undone."));
	d.columnlabel.SetText(t_("Column to search"));
	d.closebutton.SetLabel(t_("Close"));
	d.findreplacebutton.SetLabel(t_("Find/Replace"));
	d.Title(t_("Find and Replace in Column"));
	if(d.IsOpen())
		d.Close();
	d.searchtext.Clear();
	d.replacetext.Clear();
	// The keys stay untranslated because UpdateFindReplaceLabels compares them and
	// ColumnFindReplace turns them into methods; only the second text is for the user.
	d.replacemethod.ClearList();
	d.replacemethod.Add("replace", t_("REPLACE"));
	d.replacemethod.Add("append", t_("APPEND"));
	d.replacemethod.Add("prepend", t_("PREPEND"));
	d.replacemethod.SetKey("replace");
	d.searchmethod.ClearList();
	d.searchmethod.Add("exact", t_("Exact match"));
	d.searchmethod.Add("any", t_("Contains"));
	d.searchmethod.Add("left", t_("Begins with"));
	d.searchmethod.Add("regex", t_("Regex"));
	d.searchmethod.SetKey("any");
	UpdateFindReplaceLabels();
	for(tk::Ctrl* c : std::initializer_list<tk::Ctrl*>{&d.searchmethod, &d.replacemethod, &d.replacetext, &d.searchtext})
		c->WhenAction = [this] { UpdateFindReplaceLabels(); };
	// Each entry's key is the worksheet column index, so columns with the same title are still
	// told apart.
	d.columnlist.ClearList();
	for(int c = 0; c < worksheetgrid.GetColumnCount(); c++)
		d.columnlist.Add(c, worksheetgrid.GetHeader(c));
	int col = worksheetgrid.GetCursorColumn();
	d.columnlist.SetIndex(col >= 0 && col < d.columnlist.GetCount() ? col : 0);
	d.Run();
}

void vellumark::UpdateFindReplaceLabels()
{
	vm::FindReplaceDialog& d = findreplacedialog;
	std::string method = d.searchmethod.GetKeyString();
	// A regex search only goes with replacing, so the method is set back before it is read below;
	// read earlier, it could still say append or prepend and pick the wrong label.
	if(method == "regex")
		d.replacemethod.SetKey("replace");
	std::string how = d.replacemethod.GetKeyString();
	bool whole = method == "exact" || method == "left";
	if(method == "exact")
		d.searchlabel.SetText(t_("Search for cell content that matches this"));
	else if(method == "left")
		d.searchlabel.SetText(t_("Search from begining of cell for this"));
	else if(method == "regex")
		d.searchlabel.SetText(t_("Search anywhere in cell for this regex pattern"));
	else
		d.searchlabel.SetText(t_("Search anywhere in cell for this"));
	if(method == "regex")
		d.replacelabel.SetText(t_("and replace first match with this"));
	else if(how == "prepend")
		d.replacelabel.SetText(whole ? t_("and prepend with") : t_("and prepend matching text with this"));
	else if(how == "append")
		d.replacelabel.SetText(whole ? t_("and append cell contents with this") : t_("and append matching text with this"));
	else
		d.replacelabel.SetText(whole ? t_("and replace ALL cell contents with this") : t_("and replace matching text with this"));
}

void vellumark::OnFindReplace()
{
	vm::FindReplaceDialog& d = findreplacedialog;
	ColumnFindReplace(d.searchtext.GetText(), d.replacetext.GetText(), d.replacemethod.GetKeyString(),
	                  d.searchmethod.GetKeyString());
}

void vellumark::ColumnFindReplace(std::string search, std::string replacement, std::string how, std::string method)
{
	// Ending the edit comes first so that the column read below includes what was being typed.
	worksheetgrid.EndEdit();
	if(search.empty()) {
		tk::PromptOK(tk::MarkupEscape(t_("Enter search criteria, and try again.")));
		return;
	}
	vm::FindReplaceDialog& d = findreplacedialog;
	// The column comes from the dialog's list and not from the grid's cursor. It is checked
	// against the current column count, since the list was filled when the dialog was opened.
	int col = d.columnlist.HasSelection() ? d.columnlist.GetKeyInt() : -1;
	if(col < 0 || col >= worksheetgrid.GetColumnCount()) {
		tk::PromptOK(tk::MarkupEscape(t_("Select a cell in the column you want to search, and try again.")));
		return;
	}
	int rows = worksheetgrid.GetRowCount();
	findreplacebackup.clear();
	findreplacebackup.reserve(static_cast<size_t>(rows));
	for(int r = 0; r < rows; r++)
		findreplacebackup.push_back(worksheetgrid.GetText(r, col));
	// The replacement runs on this second copy, so findreplacebackup still holds the old texts for
	// the comparison and for taking the changes back.
	std::vector<std::string> cells = findreplacebackup;
	vm::ReplaceMethod rm = vm::ReplaceMethodFromKey(how);
	vm::FindReplaceRun run = vm::ColumnFindReplaceTexts(cells, search, replacement, rm, vm::FindMethodFromKey(method));
	// A refused search leaves the worksheet's cells as they were, because nothing has been written
	// to them yet.
	if(!run.refusal.empty()) {
		tk::PromptOK(tk::MarkupEscape(t_(run.refusal.c_str())));
		return;
	}
	worksheetgrid.SuspendUpdates();
	// Only cells whose text differs are written. If 3 of 1000 rows change, Set runs three times.
	for(int r = 0; r < rows; r++)
		if(cells[static_cast<size_t>(r)] != findreplacebackup[static_cast<size_t>(r)])
			worksheetgrid.Set(r, col, cells[static_cast<size_t>(r)]);
	worksheetgrid.ResumeUpdates();
	worksheetgrid.Refresh();
	std::string title = worksheetgrid.GetHeader(col);
	std::string count = std::to_string(run.count);
	const std::string& shown = run.shown_replacement;
	// With no match there is no question, and this stays true so that the restore below is
	// skipped.
	bool keep = true;
	if(rm == vm::ReplaceMethod::Replace) {
		if(run.count > 0) {
			// The grid already holds the new values while the question is open, so the user judges
			// the real result.
			std::string text = " " + t_("Replaced") + " " + count + " " + t_("occurrences of") + " '" + search + "' " +
			                   t_("with") + " '" + shown + "' \n" + t_("Accept Changes") + "?\n";
			// The values are shown exactly as typed: the message is plain text.
			keep = tk::PromptYesNo(tk::MarkupEscape(text)) == 1;
		}
		else
			tk::PromptOK(tk::MarkupEscape(" " + t_("Did not find") + " '" + search + "'  in column " + title));
	}
	else {
		std::string word = rm == vm::ReplaceMethod::Prepend ? t_("Prepended") : t_("Appended");
		if(run.count > 0)
			keep = tk::PromptYesNo(" " + tk::MarkupEscape(word) + " [* " + count + " ] " + tk::MarkupEscape(t_("occurrences of")) +
			                       " [* '" + tk::MarkupEscape(search) + "' ] " + tk::MarkupEscape(t_("with")) + " [* '" +
			                       tk::MarkupEscape(shown) + "' ] & [* " + tk::MarkupEscape(t_("Accept Changes")) +
			                       "? ]  &") == 1;
		else
			tk::PromptOK(" " + tk::MarkupEscape(t_("Did not find")) + " [* '" + tk::MarkupEscape(search) + "' ]  in column " +
			             tk::MarkupEscape(title));
	}
	if(!keep) {
		worksheetgrid.SuspendUpdates();
		// The row count is read again so that a sheet that became shorter is not written past its
		// end.
		for(int r = 0; r < rows && r < worksheetgrid.GetRowCount(); r++)
			worksheetgrid.Set(r, col, findreplacebackup[static_cast<size_t>(r)]);
		worksheetgrid.ResumeUpdates();
		worksheetgrid.Refresh();
	}
	worksheetgrid.SetModified();
}
