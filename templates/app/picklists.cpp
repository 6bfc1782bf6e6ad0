// Column picklists: the picklist files, the per-column lists and the side-tab panel.
#include "shell/vellumark.h"

#include "templates/picklist.h"
#include "templates/template_index.h"
#include "templates/template_row.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/files.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"

namespace {

// Keeps a list of values for each column and offers the cursor column's list in the side tab. The
// lists sit in columnpicklists by column index and are filled from picklist files, from worksheet
// cells or from items the user adds; ShowColumnPickList brings one to the panel, where it can be
// matched against typed text or pasted. That container may be shorter than the worksheet is wide,
// so code that indexes it checks or grows it first. Whether a column has a picklist is read from
// the column control, whose row c describes worksheet column c; a column without such a row has
// none.
bool IsPickListColumn(const tk::GridCtrl& columncontrol, int c)
{
	return c >= 0 && c < columncontrol.GetRowCount() && vm::CellIs(columncontrol.Get(c, vm::kPickListCell), 1);
}

} // namespace

std::string vellumark::CleanPickListName(const std::string& name) const
{
	return vm::CleanPickListName(name, settings.extendedchars == 1);
}

void vellumark::LoadPickListNames()
{
	colfixedlistdrop.ClearList();
	// The empty first entry lets the user choose no picklist at all.
	colfixedlistdrop.Add(std::string(), std::string());
	for(const std::string& name : tk::FindFiles(tk::GetProgramFile("include/picklists"), "*.txt")) {
		std::string clean = CleanPickListName(name);
		if(!clean.empty())
			colfixedlistdrop.Add(clean, clean);
	}
}

void vellumark::LoadPickList(const std::string& name, int column)
{
	// The name comes from a template: it may only name a file of the picklists folder.
	if(!vm::IsSafeFileName(name))
		return;
	bool ok = false;
	std::string text = tk::LoadUserText(tk::GetProgramFile("include/picklists/" + name), settings.charset, nullptr, &ok);
	// This return comes before the list is cleared, so an unreadable file leaves the column's
	// present items alone.
	if(!ok)
		return;
	// The file replaces the column's items instead of adding to them.
	if(column >= 0 && column < static_cast<int>(columnpicklists.size()))
		columnpicklists[static_cast<size_t>(column)].Clear();
	for(const std::string& line : vm::PickListFileLines(text)) {
		if(column < 0)
			continue;
		AddColumnPickListItem(column, line);
		picklistview.Add(line);
	}
	picklistview.Sort();
}

void vellumark::AddColumnPickListItem(int column, const std::string& text)
{
	// An index without a list is ignored: with four lists, column 4 is dropped. Callers can
	// therefore pass a column without checking it.
	if(column >= 0 && column < static_cast<int>(columnpicklists.size()))
		columnpicklists[static_cast<size_t>(column)].Add(text);
}

void vellumark::BuildAutoPickLists()
{
	columnpicklists.clear();
	for(int c = 0; c < columncontrol.GetRowCount(); c++) {
		// Every column gets a list, even if it stays empty, so that positions match: when just the
		// third column has a picklist, its list is entry 2.
		columnpicklists.emplace_back();
		if(IsPickListColumn(columncontrol, c) && c < worksheetgrid.GetColumnCount())
			for(int r = 0; r < worksheetgrid.GetRowCount(); r++)
				AddColumnPickListItem(c, worksheetgrid.GetText(r, c));
	}
}

void vellumark::ShowColumnPickList()
{
	const int c = worksheetgrid.GetCursorColumn();
	// The full-text column has no picklist of its own, so the panel and columnentered are left as
	// they are.
	if(c < 0 || (fulltextactive && c == fulltextcol))
		return;
	if(IsPickListColumn(columncontrol, c)) {
		// The first pass of a paste gets beyond this test and fills the list; once
		// pastepicklistfilled is set, later passes just note that the panel is due and leave.
		if(pastingrows && pastepicklistfilled) {
			// A paste moves into each of its rows: the panel follows the list once, at its end.
			pastepicklistdue = columnentered = true;
			return;
		}
		sidetabs.Set(picklistview);
		// With two lists and the cursor in column 5, four empty ones are added so that index 5
		// exists.
		while(static_cast<int>(columnpicklists.size()) <= c)
			columnpicklists.emplace_back();
		// The reference is taken after the growing, which could otherwise leave it pointing at a
		// moved list.
		vm::PickList& list = columnpicklists[static_cast<size_t>(c)];
		// The sheet is scanned just for an empty list, so items from a file or from the user are
		// kept and a later visit to the column does not read all rows again.
		if(list.IsEmpty() && c < worksheetgrid.GetColumnCount())
			for(int r = 0; r < worksheetgrid.GetRowCount(); r++)
				list.Add(worksheetgrid.GetText(r, c));
		if(pastingrows) {
			// Filled from the sheet once; the rows the paste leaves add to it as they go.
			pastepicklistfilled = pastepicklistdue = true;
			columnentered = true;
			return;
		}
		picklistpanel.Show(picklistview, list, c);
	}
	else {
		picklistpanel.Forget(picklistview);
	}
	picklistview.Refresh();
	columnentered = true;
}

void vellumark::LayoutPickList()
{
	// The number of columns depends on the page width and on pickcolwidth, so this has to run
	// again when either changes.
	picklistview.Columns(vm::PickListColumns(sidetabs.GetPageRect().Width(), settings.pickcolwidth));
	picklistview.Refresh();
}

void vellumark::PickListMatch()
{
	// Nothing is matched unless the picklist tab exists and is the one in front; the user would
	// not see the hit otherwise.
	if(!cellentered || settings.predict == 0 || sidetabs.Find(picklistview) < 0 ||
	   sidetabs.Get() != sidetabs.Find(picklistview))
		return;
	const int c = worksheetgrid.GetCursorColumn();
	if(fulltextactive && c == fulltextcol)
		return;
	if(c < 0 || c >= static_cast<int>(celleditors.size()) || !celleditors[static_cast<size_t>(c)])
		return;
	tk::EditField& editor = *celleditors[static_cast<size_t>(c)];
	// The caret is noted before the text can be replaced: it marks where the typed part ends.
	const int p = editor.GetCaret();
	const std::string t = editor.GetText();
	picklistview.ClearSelection();
	std::vector<std::string> items;
	for(int i = 0; i < picklistview.GetCount(); i++)
		items.push_back(picklistview.GetText(i));
	const int hit = vm::PickListMatchIndex(items, t);
	if(hit < 0)
		return;
	picklistview.SetCursor(hit);
	picklistview.Refresh();
	const std::string& s = items[static_cast<size_t>(hit)];
	if(settings.autocomplete != 0 && !s.empty() && !holdautoedit) {
		// The flag works once: it suppresses a single completion and clears itself, while the
		// matching item stays highlighted in the list.
		if(skipautocomplete) {
			skipautocomplete = false;
			return;
		}
		// An empty field is not completed, or text the user has just deleted would come back.
		if(t.empty()) {
			skipautocomplete = false;
			return;
		}
		editor.SetText(s);
		// With be typed, the caret at 2 and berry as the hit, the field shows berry with positions
		// 2 to 5 selected, so the next key typed overwrites the completed part.
		editor.SetSelection(p, editor.GetLength());
		return;
	}
	// Reached when completion is off or held, or the item is empty: the typed text stays, without
	// a selection and with the caret where it was.
	editor.RemoveSelection();
	editor.SetCaret(p);
	skipautocomplete = false;
}

void vellumark::InsertPickListItem()
{
	if(!picklistview.IsCursor())
		return;
	const std::string text = picklistview.GetText(picklistview.GetCursor());
	// The text pad counts as in front when it is the single page, or when page 2 of three or more
	// is showing; with exactly two pages the item goes to the worksheet.
	const bool textpadfront = tabview.GetCount() == 1 || (tabview.GetCount() >= 3 && tabview.Get() == 2);
	if(textpadfront) {
		// The text pad gets the item by way of the clipboard, which replaces what the user had
		// copied; if the clipboard cannot be written, nothing is pasted.
		if(!tk::WriteClipboardText(text))
			return;
		tk::Sleep(10);
		if(tk::IsClipboardAvailableText())
			TextPadPaste();
		return;
	}
	const int r = worksheetgrid.GetCursorRow(), c = worksheetgrid.GetCursorColumn();
	if(r < 0 || c < 0 || (fulltextactive && c == fulltextcol))
		return;
	WriteCursorCell(text);
}

void vellumark::AddPickListItem()
{
	if(!cellentered)
		return;
	std::string text;
	tk::EditText(text, tk::t_("Enter text to add"), tk::t_("Add Item"), 256);
	const int c = worksheetgrid.GetCursorColumn();
	if(text.empty() || c < 0)
		return;
	// The item goes into both the stored list and the view, so it shows now and is still there
	// when the column is entered again.
	AddColumnPickListItem(c, text);
	picklistview.Add(text);
	picklistview.Sort();
}

void vellumark::DeletePickListItem()
{
	if(!picklistview.IsCursor())
		return;
	const int i = picklistview.GetCursor();
	const std::string text = picklistview.GetText(i);
	if(tk::PromptYesNo(tk::t_("DELETE") + " '" + tk::MarkupEscape(text) + "' " + tk::t_("from picklist?")) != 1)
		return;
	// The view loses the item by index and the stored list by text: the view is sorted separately,
	// so its index need not fit the list.
	picklistview.Remove(i);
	const int c = worksheetgrid.GetCursorColumn();
	if(c >= 0 && c < static_cast<int>(columnpicklists.size()))
		columnpicklists[static_cast<size_t>(c)].Remove(text);
}

void vellumark::ColumnPickListMenu(tk::Bar& bar)
{
	const int c = worksheetgrid.GetCursorColumn();
	// Outside an entered cell of a picklist column the menu gets no entries.
	if(c < 0 || !cellentered || !IsPickListColumn(columncontrol, c))
		return;
	bar.Add(tk::t_("Paste Into Current Cell"), [this] { InsertPickListItem(); });
	bar.Separator();
	bar.Add(tk::t_("Add Item"), [this] { AddPickListItem(); });
	bar.Separator();
	bar.Add(tk::t_("Delete This Item"), [this] { DeletePickListItem(); });
}

bool vellumark::IsPickListItemSelected() const
{
	// The list's cursor counts as the selection, the same test InsertPickListItem and
	// DeletePickListItem start with.
	return picklistview.IsCursor();
}
