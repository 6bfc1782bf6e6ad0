// TextPad picklists: lists of snippets in include/tp_picklists, shown one at a time in the floating
// picklist window, pasted into the document, edited, expanded and created.
#include "shell/vellumark.h"
#include "textpad/tp_picklist.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/draw/program_images.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/save_guard.h"

using tk::t_;

// Keeps one snippet list at a time in a grid, with tppicklistname deciding which file it is loaded
// from and saved to. Opening another list saves the present one first, and closing the window
// saves it too. Snippets reach the document through the clipboard and come back from its
// selection; edits go through a separate dialog that writes into the current row. Changes live
// only in the grid until SaveTextPadPickList runs.
static std::string PickListFolder()
{
	return tk::GetProgramFile("include/tp_picklists");
}

std::string vellumark::TextPadPickListPath() const
{
	return tk::AppendFileName(PickListFolder(), tppicklistname);
}

void vellumark::TextPadPicklistMenu(tk::Bar& bar)
{
	// The window positions are noted here so that a list opened from this menu can be put back
	// where the last one stood.
	pickexpandrect = pickexpanddialog.GetRect();
	textpickrect = textpickdialog.GetRect();
	// Each entry holds its own copy of the name, because the action runs long after this loop has
	// ended.
	for(const std::string& name : tk::FindFiles(PickListFolder(), "*.txt"))
		bar.Add(name, Images::picklist_24(), [this, name] { OpenTextPadPickList(name); });
}

void vellumark::OpenTextPadPickList(const std::string& name)
{
	// The save must come before the name changes: it builds its path from tppicklistname, and the
	// old items would otherwise land in the new list's file.
	if(textpickdialog.IsOpen())
		SaveTextPadPickList();
	tppicklistname = name;
	textpickdialog.Title(name);
	textpickdialog.Open(this);
	LoadTextPadPickList();
	// A remembered rectangle is used only when it has a real size; otherwise the window stays
	// where Open put it.
	if(textpickrect.Width() > 0 && textpickrect.Height() > 0)
		textpickdialog.SetRect(textpickrect);
}

void vellumark::LoadTextPadPickList()
{
	textpickgrid.ClearRows();
	textpickgrid.Refresh();
	if(tppicklistname.empty())
		tppicklistname = vm::kDefaultTextPadPickList;
	bool ok = false;
	std::string text = tk::LoadUserText(TextPadPickListPath(), settings.charset, nullptr, &ok);
	// A file that cannot be read leaves the grid empty, but the bar below is still built.
	if(ok) {
		std::vector<std::string> items = vm::ParseTextPadPickList(text);
		textpickgrid.SetRowCount(static_cast<int>(items.size()));
		for(size_t i = 0; i < items.size(); i++)
			textpickgrid.Set(static_cast<int>(i), 0, items[i]);
	}
	textpickbar.Set([this](tk::Bar& bar) { BuildPickListBar(bar); });
}

void vellumark::SaveTextPadPickList()
{
	// An empty grid is not written. It is also what a failed load leaves behind, and saving that
	// would wipe the list's file.
	if(textpickgrid.GetRowCount() == 0)
		return;
	if(tppicklistname.empty())
		tppicklistname = vm::kDefaultTextPadPickList;
	std::vector<std::string> items;
	for(int r = 0; r < textpickgrid.GetRowCount(); r++)
		items.push_back(textpickgrid.GetText(r, 0));
	// The list goes back in the set it is in while that holds every item; a new one in the CHARSET
	// setting.
	int unheld = 0;
	if(!tk::SaveUserTextAsFound(TextPadPickListPath(), vm::FormatTextPadPickList(items), settings.charset, &unheld,
	                            tk::NewTextForm(settings.charset)))
		tk::ExclaimUnsaved(TextPadPickListPath(), t_("cannot open") + " " + tk::MarkupEscape(TextPadPickListPath()));
	else if(unheld)
		tk::PromptOK(SavedAsUtf8Notice(TextPadPickListPath(), unheld));
	textpickdialog.Close();
}

void vellumark::ClosePickListWindow()
{
	// The rectangles are read first, while the windows still have their place on the screen.
	textpickrect = textpickdialog.GetRect();
	if(pickexpanddialog.IsOpen())
		pickexpandrect = pickexpanddialog.GetRect();
	SaveTextPadPickList();
	// The save returns early for an empty grid without closing anything, so the window is closed
	// here as well.
	textpickdialog.Close();
}

void vellumark::PasteToDocument()
{
	if(!textpickgrid.IsCursor())
		return;
	std::string item = textpickgrid.GetText(textpickgrid.GetCursorRow(), 0);
	if(!tk::WriteClipboardText(item))
		return;
	tk::Sleep(10);
	textpad.Paste();
}

void vellumark::CopyToPickList()
{
	if(!textpad.IsSelection()) {
		tk::PromptOK(t_("Nothing to copy. Select some text in the document first."));
		return;
	}
	// Line ends are reduced to a bare line feed: "a\r\nb" is stored as "a\nb".
	std::string text = tk::ReplaceAll(textpad.GetSelectionPlainText(), "\r", "");
	int row = textpickgrid.AppendRow();
	textpickgrid.Set(row, 0, text);
}

void vellumark::EditPickItem()
{
	if(pickeditdialog.IsOpen())
		pickeditdialog.Close();
	// An empty list gets a blank row with the cursor on it, so the edit has an item to write into.
	if(textpickgrid.GetRowCount() == 0) {
		int row = textpickgrid.AppendRow();
		textpickgrid.SetCursor(row, 0);
	}
	// With items but none current there is nothing the edit could replace.
	if(!textpickgrid.IsCursor())
		return;
	// SavePickEdit stores text only while this is 2; CancelPickEdit puts it back to 0.
	pickeditmode = 2;
	pickeditdialog.Title(t_("Edit Picklist Item"));
	pickeditdialog.editor.Clear();
	std::string item = textpickgrid.GetText(textpickgrid.GetCursorRow(), 0);
	if(!item.empty())
		pickeditdialog.editor.SetText(item);
	pickeditdialog.cancel.SetLabel(t_("Cancel"));
	pickeditdialog.save.SetLabel(t_("Save"));
	pickeditdialog.Open(this);
	pickeditdialog.editor.SetFocus();
}

void vellumark::SavePickEdit()
{
	std::string text = tk::TrimBoth(pickeditdialog.editor.GetText());
	// Text that is blank after trimming is dropped, and the item keeps its old content.
	if(!text.empty() && pickeditmode == 2 && textpickgrid.IsCursor())
		textpickgrid.Set(textpickgrid.GetCursorRow(), 0, text);
	// Saving ends with the same clean-up as cancelling. It has to follow the store, since it
	// resets the mode and empties the editor.
	CancelPickEdit();
}

void vellumark::CancelPickEdit()
{
	pickeditmode = 0;
	pickeditdialog.editor.Clear();
	pickeditdialog.Close();
}

void vellumark::TogglePickExpand()
{
	if(pickexpanddialog.IsOpen()) {
		// The position is kept before closing, so the next toggle opens the window in the same
		// place.
		pickexpandrect = pickexpanddialog.GetRect();
		pickexpanddialog.Close();
		return;
	}
	pickexpanddialog.Open(this);
	pickexpanddialog.text.Clear();
	if(pickexpandrect.Width() > 0 && pickexpandrect.Height() > 0)
		pickexpanddialog.SetRect(pickexpandrect);
	if(textpickgrid.IsCursor())
		ShowPickExpandItem();
}

void vellumark::ShowPickExpandItem()
{
	if(textpickgrid.IsCursor())
		pickexpanddialog.text.SetText(textpickgrid.GetText(textpickgrid.GetCursorRow(), 0));
}

void vellumark::SyncPickExpand()
{
	// Called on each click in the grid; it does nothing while the expand window is closed.
	if(pickexpanddialog.IsOpen())
		ShowPickExpandItem();
}

void vellumark::ClosePickExpand()
{
	pickexpandrect = pickexpanddialog.GetRect();
	pickexpanddialog.Close();
}

void vellumark::ShowCreatePickList()
{
	if(newpicklistdialog.IsOpen())
		newpicklistdialog.Close();
	newpicklistdialog.Title(t_("Create New PickList"));
	newpicklistdialog.Open(this);
}

void vellumark::CreateTextPadPickList()
{
	std::string typed = newpicklistdialog.name.GetText();
	// A blank name counts as giving up and closes the window, whereas an invalid one below leaves
	// it open so that the name can be corrected.
	if(tk::TrimBoth(typed).empty()) {
		newpicklistdialog.Close();
		return;
	}
	std::string name = vm::TextPadPickListFileName(typed);
	if(name.empty()) {
		tk::Exclamation(t_("Not a valid picklist name:") + " " + tk::MarkupEscape(typed));
		return;
	}
	// An existing list keeps its items: it is already offered under that name.
	std::string path = tk::AppendFileName(PickListFolder(), name);
	if(!tk::FileExists(path) && !tk::SaveNewFile(path, ""))
		tk::ExclaimUnsaved(path, t_("cannot open") + " " + tk::MarkupEscape(path));
	newpicklistdialog.Close();
}
