// Split and merge of two worksheet columns, and the reverse and copy of one, through its dialog.
#include "shell/vellumark.h"

#include "toolkit/core/translate.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "worksheet/split_merge.h"

using tk::t_;

// Sets up the one dialog object afresh on each call, because its lists, texts and criteria last
// from one use to the next while the sheet's columns may have changed. The order matters at the
// end: the lists are filled before an entry is selected, and Run comes last.
void vellumark::ShowSplitMerge()
{
	if(!worksheetloaded)
		return;
	vm::ColumnSplitDialog& d = splitdialog;
	if(d.IsOpen())
		d.Close();
	d.criteria.Clear();
	d.heading.SetText(t_("Warning! This action cannot be undone."));
	d.Title(t_("Split and Merge Column Data"));
	d.splitlabel.SetText(t_("Split this column"));
	d.mergelabel.SetText(t_("and merge into this column"));
	d.howmergelabel.SetText(t_("How to merge"));
	d.criterialabel.SetText(t_("Separator/Criteria"));
	d.howsplitlabel.SetText(t_("How to split"));
	d.onlyselected.SetLabel(t_("Only Selected"));
	d.preserve.SetLabel(t_("Preserve separator/criteria")).Set(1);
	d.nospace.SetLabel(t_("Merge without 'space'")).Set(0);
	d.duplicate.SetLabel(t_("Duplicate data.")).Set(0);
	d.mergemethod.ClearList();
	d.mergemethod.Add("prepend", t_("PREPEND"));
	d.mergemethod.Add("append", t_("APPEND"));
	d.mergemethod.Add("delete", t_("DELETE"));
	d.mergemethod.SetKey("prepend");
	d.splitmethod.ClearList();
	d.splitmethod.Add("right", t_("FROM RIGHT"));
	d.splitmethod.Add("left", t_("FROM LEFT"));
	d.splitmethod.Add("reverse", t_("REVERSE"));
	d.splitmethod.Add("all", t_("ALL"));
	d.splitmethod.Add("regex", t_("REGEX"));
	d.splitmethod.SetKey("right");
	d.closebutton.SetLabel(t_("Close"));
	d.splitbutton.SetLabel(t_("Split/Merge"));
	d.splitcolumn.ClearList();
	d.mergecolumn.ClearList();
	// Each entry's key is the column's index, not its title, so two columns titled alike stay
	// apart and SplitMergeColumns can read the number straight back.
	for(int c = 0; c < worksheetgrid.GetColumnCount(); c++) {
		d.splitcolumn.Add(c, worksheetgrid.GetHeader(c));
		d.mergecolumn.Add(c, worksheetgrid.GetHeader(c));
	}
	int col = worksheetgrid.GetCursorColumn();
	// Both lists start on the cursor's column. Without a cursor, or with one past the last column,
	// they start on the first: cursor 7 in a sheet of 5 columns selects 0.
	int select = col >= 0 && col < worksheetgrid.GetColumnCount() ? col : 0;
	d.splitcolumn.SetIndex(select);
	d.mergecolumn.SetIndex(select);
	d.splitmethod.WhenAction = [this] { UpdateSplitMergeLabels(); };
	d.Run();
}

// Everything here follows from the key of the chosen split method. A reverse works within a single
// column, so the merge controls are switched off for it; SplitMergeColumns in turn ignores the
// merge list then.
void vellumark::UpdateSplitMergeLabels()
{
	vm::ColumnSplitDialog& d = splitdialog;
	std::string method = d.splitmethod.GetKeyString();
	bool reverse = method == "reverse";
	d.Title(reverse ? t_("Reverse Column Data") : t_("Split and Merge Column Data"));
	d.splitlabel.SetText(reverse ? t_("Reverse this column") : method == "all" ? t_("Copy all this column") : t_("Split this column"));
	d.splitbutton.SetLabel(reverse ? t_("Reverse") : t_("Split/Merge"));
	for(tk::Ctrl* c : std::initializer_list<tk::Ctrl*>{&d.mergecolumn, &d.mergemethod, &d.mergelabel, &d.howmergelabel})
		c->Enable(!reverse);
	// Copying all of a column needs no separator, so "all" switches the criteria off. A reverse
	// leaves them as they were: off when coming from "all", on when coming from "left".
	if(!reverse) {
		d.criteria.Enable(method != "all");
		d.criterialabel.Enable(method != "all");
	}
}

void vellumark::OnSplitMerge() { SplitMergeColumns(); }

// Works on copies of the two columns, writes the result into the grid and only then asks whether
// to keep it. The copies taken before the change are what a refusal writes back.
void vellumark::SplitMergeColumns()
{
	worksheetgrid.EndEdit();
	vm::ColumnSplitDialog& d = splitdialog;
	vm::SplitMergeOptions o;
	o.criteria = d.criteria.GetText();
	o.merge_method = d.mergemethod.GetKeyString();
	o.split_method = d.splitmethod.GetKeyString();
	o.preserve = d.preserve.Get() != 0;
	o.duplicate = d.duplicate.Get() != 0;
	o.nospace = d.nospace.Get() != 0;
	bool only_selected = d.onlyselected.Get() != 0;
	int columns = worksheetgrid.GetColumnCount();
	int s = d.splitcolumn.HasSelection() ? d.splitcolumn.GetKeyInt() : -1;
	// A reverse merges into its own column. A list without a selection gives -1, which the range
	// checks below turn into a message before anything is read or written.
	int m = o.split_method == "reverse" ? s : d.mergecolumn.HasSelection() ? d.mergecolumn.GetKeyInt() : -1;
	if(s < 0 || s >= columns) {
		tk::PromptOK(tk::MarkupEscape(t_("Select the column you want to split, and try again.")));
		return;
	}
	if(m < 0 || m >= columns) {
		tk::PromptOK(tk::MarkupEscape(t_("Select the column you want to merge to, and try again.")));
		return;
	}
	int rows = worksheetgrid.GetRowCount();
	splitbackup.clear();
	mergebackup.clear();
	std::vector<bool> take;
	for(int r = 0; r < rows; r++) {
		splitbackup.push_back(worksheetgrid.GetText(r, s));
		mergebackup.push_back(worksheetgrid.GetText(r, m));
		if(only_selected)
			take.push_back(worksheetgrid.IsSelected(r));
	}
	// Without the option the list stays empty, so an empty list means no restriction. With the
	// option on and no rows, one false entry keeps the two cases apart. Three rows with the second
	// selected give false, true, false.
	if(only_selected && take.empty())
		take.push_back(false);
	std::vector<std::string> split = splitbackup, merge = mergebackup;
	// When both choices name one column, the same vector is passed twice, so what is split off and
	// what is merged in end up in the same texts. The merge copy then stays unchanged and is not
	// written.
	int count = SplitMergeTexts(split, s == m ? split : merge, take, o);
	// Writes both columns for every row, so the same code serves the change and its undoing. The
	// test of m against s is needed: with one column, the second Set would put the untouched merge
	// copy over the result.
	auto write = [&](const std::vector<std::string>& a, const std::vector<std::string>& b) {
		worksheetgrid.SuspendUpdates();
		for(int r = 0; r < rows; r++) {
			worksheetgrid.Set(r, s, a[static_cast<size_t>(r)]);
			if(m != s)
				worksheetgrid.Set(r, m, b[static_cast<size_t>(r)]);
		}
		worksheetgrid.ResumeUpdates();
		worksheetgrid.Refresh();
	};
	if(count > 0) {
		write(split, merge);
		// The new texts are already in the grid while the question is up, so the user judges the
		// real result. Any answer other than 1 restores both columns.
		bool keep = tk::PromptYesNo(" " + tk::MarkupEscape(t_("Split/Merged")) + " [* " + std::to_string(count) + " ] " +
		                            tk::MarkupEscape(t_("records")) + "." + "& [* " + tk::MarkupEscape(t_("Accept Changes")) +
		                            "? ]  &") == 1;
		if(!keep)
			write(splitbackup, mergebackup);
	}
	else {
		// Empty criteria are shown as a blank between the quotes. The criteria and the column
		// title are user text, so they are escaped before they join the message's markup.
		std::string c = o.criteria.empty() ? std::string(" ") : o.criteria;
		tk::PromptOK(" " + tk::MarkupEscape(t_("Did not find")) + " [* '" + tk::MarkupEscape(c) + "' ]  in column " +
		             tk::MarkupEscape(worksheetgrid.GetHeader(s)));
	}
	worksheetgrid.SetModified();
}
