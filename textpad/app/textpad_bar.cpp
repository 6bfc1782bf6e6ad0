// The TextPad tool bar, the editor's context menu, the picklist window's menu and bar, and the
// handlers of the TextPad's windows.
#include "shell/vellumark.h"
#include "toolkit/draw/program_images.h"
#include "toolkit/gui/ctrl_img.h"
#include "toolkit/gui/keys.h"

using tk::t_;

// Connects the TextPad's windows to their handlers and fills its bars and menus on demand.
// BindTextPadHandlers sets the callbacks; when the editor asks for its bar, SetupTextPadBar hands
// over TextPadBar, which reads the settings afresh and adds the tools whose setting is 1. The
// picklist grid has a bar of its own, rebuilt as its cursor moves. Entries call back into this
// object through captured pointers, so it must outlive the controls.
void vellumark::BindTextPadHandlers()
{
	vm::ClipPasteDialog& d = clippastedialog;
	// The paste writes into the sheet: it passes the command gate, which takes the open cell edit
	// first. It closes the window once it has pasted; what it refuses leaves the window open.
	d.paste.WhenAction = Gated([this] { PasteCsvText(clippastedialog.csvtext); });
	d.newdocument.WhenAction = [this] { NewDocument(clippastedialog.titletext); };
	// Closing by the window frame also goes through ClosePickListWindow, which is what saves the
	// list and remembers the position.
	textpickdialog.WhenClose = [this] { ClosePickListWindow(); };
	pickexpanddialog.WhenClose = [this] { ClosePickExpand(); };
	newpicklistdialog.ok.WhenAction = [this] { CreateTextPadPickList(); };
	pickeditdialog.save.WhenAction = [this] { SavePickEdit(); };
	pickeditdialog.cancel.WhenAction = [this] { CancelPickEdit(); };
	textpickgrid.WhenBar = [this](tk::Bar& bar) { PickListMenu(bar); };
	textpickgrid.Appending().Inserting().Removing().Moving();
	textpickgrid.AddFrame(textpickbar.SetSide(tk::ToolBar::TOP));
	textpickbar.ButtonSize(22);
	// The bar offers pasting only while a row is current, so it is built again at each cursor
	// change.
	textpickgrid.WhenCursor = [this] { textpickbar.Set([this](tk::Bar& bar) { BuildPickListBar(bar); }); };
	textpickgrid.WhenLeftDouble = [this] { PasteToDocument(); };
	// Keeps an open expand window showing the item that was clicked.
	textpickgrid.WhenLeftClick = [this] { SyncPickExpand(); };
	notedialog.save.WhenAction = [this] { OnSaveNote(); };
	textpad.WhenBar = [this](tk::Bar& bar) { TextPadMenu(bar); };
	textpad.WhenRefreshBar = [this] { SetupTextPadBar(); };
	textpad.NoSpellCheck();
	for(tk::Option* o : {&prefpages.filetools, &prefpages.searchtools, &prefpages.undoredotools, &prefpages.copypaste,
	                     &prefpages.fontsize, &prefpages.fontbold, &prefpages.fontitalic, &prefpages.fontunderscore,
	                     &prefpages.fontstrikeout, &prefpages.fontcapitals, &prefpages.fontsubscript,
	                     &prefpages.fontsuperscript, &prefpages.fontcolor, &prefpages.justifytools, &prefpages.listtools,
	                     &prefpages.showcodes, &prefpages.imageinsert, &prefpages.paratools, &prefpages.printtool,
	                     &prefpages.styletools, &prefpages.textpdf, &prefpages.texthtml}) {
		// The handler already on the option is copied before it is replaced, and the new one runs
		// it first, so the refresh comes after whatever that handler changes. Binding a second
		// time would wrap the wrapper and refresh twice for one click.
		std::function<void()> before = o->WhenAction;
		o->WhenAction = [this, before] {
			if(before)
				before();
			RefreshTextPad();
		};
	}
}

void vellumark::SetupTextPadBar()
{
	textbar.ButtonSize(24).InPlace();
	// Only the builder is handed over here; which tools appear is decided inside TextPadBar each
	// time it runs.
	textbar.Set([this](tk::Bar& bar) { TextPadBar(bar); });
}

void vellumark::RefreshTextPad()
{
	textpad.Refresh();
}

void vellumark::TextPadFileBar(tk::Bar& bar)
{
	bar.Add(CtrlImg::open(), [this] { OpenTextPadFile("#"); }).Tip(t_("Open text file"));
	bar.Add(Images::document_new(), [this] { NewTextPadDocument(); }).Tip(t_("Start new text document"));
	bar.Add(CtrlImg::save(), [this] { SaveTextPadAs(); }).Tip(t_("Save current document"));
	bar.Gap();
	// The Ctrl+P key belongs to this entry, so it is set up only when the print tool is switched
	// on.
	if(settings.printtool == 1)
		bar.Add(t_("Print"), CtrlImg::print(), [this] { PrintTextPad(); }).Tip(t_("Print document")).Key(tk::K_CTRL | tk::K_P);
	if(settings.textpdf == 1)
		bar.Add(t_("Export Pdf"), Images::pdf(), [this] { ExportTextPadPdf(); }).Tip(t_("Export document to Pdf"));
	if(settings.texthtml == 1)
		bar.Add(t_("Export Html"), Images::html(), [this] { ExportTextPadHtml(); }).Tip(t_("Export document to Html"));
	// Both settings must agree before the entry is offered; enable_ocr alone is not enough.
	if(settings.enable_ocr == 1 && settings.allow_ocr)
		bar.Add(t_("Attempt OCR"), Images::Get(Images::I_ocr_24), [this] { OcrCurrentImage(); })
			.Tip(t_("Attempt ocr on current image"));
	bar.Separator();
}

void vellumark::TextPadBar(tk::Bar& bar)
{
	using B = tk::RichParaFormat;
	const vm::Settings& o = settings;
	vm::MyRichEdit& e = textpad;
	if(o.filetools == 1)
		TextPadFileBar(bar);
	if(o.undoredotools == 1) {
		e.UndoTool(bar);
		e.RedoTool(bar);
	}
	if(o.copypaste == 1) {
		bar.Gap();
		e.CopyTool(bar);
		e.PasteTool(bar);
		e.CutTool(bar);
		// The entry keeps the list name as it was when the bar was built. An empty name is
		// allowed: LoadTextPadPickList then falls back to the default list.
		std::string name = tppicklistname;
		bar.Add(t_("PickList"), Images::picklist_24(), [this, name] { OpenTextPadPickList(name); })
			.Tip(t_("Open PickList")).Key(tk::K_CTRL | tk::K_SHIFT | tk::K_P);
	}
	if(o.searchtools == 1)
		e.FindReplaceTool(bar);
	if(o.fontface == 1) {
		bar.Gap();
		e.FaceTool(bar, 130);
	}
	if(o.fontsize == 1) {
		bar.Gap();
		e.HeightTool(bar, 50);
		bar.Gap();
	}
	if(o.fontbold == 1)
		e.BoldTool(bar);
	if(o.fontitalic == 1)
		e.ItalicTool(bar);
	if(o.fontunderscore == 1)
		e.UnderlineTool(bar);
	if(o.fontstrikeout == 1)
		e.StrikeoutTool(bar);
	if(o.fontcapitals == 1)
		e.CapitalsTool(bar);
	if(o.fontsubscript == 1)
		e.SubscriptTool(bar);
	if(o.fontsuperscript == 1)
		e.SuperscriptTool(bar);
	if(o.fontcolor == 1) {
		bar.Gap();
		e.InkTool(bar);
		e.PaperTool(bar);
	}
	if(o.justifytools == 1) {
		bar.Separator();
		e.LeftTool(bar);
		e.CenterTool(bar);
		e.RightTool(bar);
		e.JustifyTool(bar);
	}
	if(o.listtools == 1) {
		bar.Separator();
		// One tool is added for each bullet shape, in this order, all under the single listtools
		// setting.
		for(B::Bullet b : {B::BOX, B::WHITE_BOX, B::ROUND, B::WHITE_ROUND, B::TEXT})
			e.BulletTool(bar, b);
	}
	if(o.styletools == 1) {
		bar.Gap();
		e.StyleTool(bar, 120);
	}
	if(o.paratools == 1) {
		bar.Gap();
		e.ToParaTool(bar);
		bar.Gap();
		e.ParaFormatTool(bar);
	}
	if(o.imageinsert == 1) {
		bar.Gap();
		e.InsertImageTool(bar);
		// The count is taken between the two calls to tell whether the second one added anything.
		// With 12 items here and 13 afterwards, the last is the new entry and loses its picture;
		// with 12 still, clearing the last would strip the first entry instead.
		size_t n = bar.GetItems().size();
		e.InsertImageTool(bar);
		if(bar.GetItems().size() > n)
			bar.GetItems().back().image = tk::Image(); // the second entry shows no picture
	}
	// Codes are drawn in blue when switched on; a default colour is passed when they are off. This
	// runs on every rebuild, so the editor follows the setting together with the bar.
	e.ShowCodes(o.showcodes == 1 ? tk::Color(0, 0, 255) : tk::Color());
	e.Refresh();
}

void vellumark::TextPadMenu(tk::Bar& bar)
{
	// Copying to the picklist needs selected text, so the entry and its separator appear only with
	// a selection.
	if(textpad.IsSelection()) {
		bar.Add(t_("Copy To Picklist"), Images::picklist_24(), [this] { CopyToPickList(); });
		bar.Separator();
	}
	textpad.CopyTool(bar);
	textpad.PasteTool(bar);
	textpad.CutTool(bar);
}

void vellumark::PickListMenu(tk::Bar& bar)
{
	bar.Add(t_("Paste To Document"), Images::Get(Images::I_edit_paste_22), [this] { PasteToDocument(); });
	bar.Separator();
	// This tests the selection in the document, not in the grid: the text to copy comes from the
	// editor.
	if(textpad.IsSelection()) {
		bar.Add(t_("Copy From Document"), Images::Get(Images::I_addtopicklist_24), [this] { CopyToPickList(); });
		bar.Separator();
	}
	bar.Add(t_("Edit"), Images::Get(Images::I_editpicklist_24), [this] { EditPickItem(); });
	// The grid puts its own row commands at the head of its menu.
	bar.Add(t_("Expand"), Images::Get(Images::I_expand_16), [this] { TogglePickExpand(); });
}

void vellumark::BuildPickListBar(tk::Bar& bar)
{
	// PasteToDocument does nothing without a current row, so its button is left out then.
	if(textpickgrid.IsCursor())
		bar.Add(t_("Paste To Document"), Images::Get(Images::I_edit_paste_22), [this] { PasteToDocument(); });
	// Unlike in the context menu, this button is there without a selection too; CopyToPickList
	// then tells the user to select some text first.
	bar.Add(t_("Copy From Document"), Images::Get(Images::I_addtopicklist_24), [this] { CopyToPickList(); });
	bar.Separator();
	bar.Add(t_("Edit"), Images::Get(Images::I_editpicklist_24), [this] { EditPickItem(); });
	bar.Separator();
	// The grid's standard row commands are placed between the edit and expand buttons.
	textpickgrid.StdBar(bar);
	bar.Add(t_("Expand"), Images::Get(Images::I_expand_16), [this] { TogglePickExpand(); });
}
