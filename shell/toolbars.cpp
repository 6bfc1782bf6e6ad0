// The four tool bars, rebuilt after every change that can alter a button, and the layout toggles.
#include "shell/vellumark.h"

#include "toolkit/core/translate.h"
#include "toolkit/draw/program_images.h"

using tk::t_;

namespace {

// Fills the window's tool bars from the settings and the document and lock flags, and rearranges
// the panes around them. The toggles and state setters first change a flag or setting, then call
// UpdateToolBar, because the bar builders read that state only while they run. UpdateToolBar hands
// three bars their builders, sizes the filter panel and docks all four bars; the text bar is only
// docked here. ApplyLayoutOptions reorders the splitters and reaches UpdateToolBar through
// RelayoutPanels.
tk::Image Pick(bool small, int small_image, int large_image)
{
	return Images::Get(small ? small_image : large_image);
}

// Docks `bar` by a position setting whose entries begin with "Hide" when `hide_first` is set.
void Dock(tk::ToolBar& bar, int position, bool hide_first)
{
	// The same number means different sides in the two tables: position 2 is TOP with the hide
	// entry and RIGHT without it.
	static const tk::ToolBar::Side with_hide[] = {tk::ToolBar::HIDDEN, tk::ToolBar::LEFT, tk::ToolBar::TOP,
	                                              tk::ToolBar::RIGHT, tk::ToolBar::BOTTOM};
	static const tk::ToolBar::Side without_hide[] = {tk::ToolBar::LEFT, tk::ToolBar::TOP, tk::ToolBar::RIGHT,
	                                                 tk::ToolBar::BOTTOM};
	int count = hide_first ? 5 : 4;
	// A stored position outside the table, such as -1 or 5, docks the bar on top instead of
	// indexing past the array's end.
	if(position < 0 || position >= count)
		bar.SetSide(tk::ToolBar::TOP);
	else
		bar.SetSide(hide_first ? with_hide[position] : without_hide[position]);
}

} // namespace

void vellumark::WorksheetBar(tk::Bar& bar)
{
	using I = Images;
	bool s = settings.gridsmallbuttons != 0;
	bool loaded = documentloaded;
	bool unlocked = !worksheetlocked;
	bar.Add(Pick(s, I::I_document_open_16, I::I_document_open), [this] { OpenWorksheet(); }).Tip(t_("Open Document"));
	// The two ways to start a new document are offered only while none is loaded, each under its
	// own setting.
	if(!loaded && settings.enable_new_from_tpl)
		bar.Add(Pick(s, I::I_doc_new_from_tpl_16, I::I_doc_new_from_tpl), [this] { ChooseTemplate(); })
			.Tip(t_("New Document from Template"));
	if(!loaded && settings.enable_new_document)
		bar.Add(Pick(s, I::I_document_new_16, I::I_document_new), [this] { NewDocument(std::string()); })
			.Tip(t_("Create New Document"));
	if(loaded) {
		bar.Add(Pick(s, I::I_filesave_16, I::I_filesave_2), [this] { SaveCsv(); }).Tip(t_("Save current work"));
		bar.Add(Pick(s, I::I_print16, I::I_print24), [this] { PrintWorksheet(); }).Label(t_("Print")).Help(t_("Print Worksheet"));
	}
	// Row commands need a loaded document and an unlocked sheet, matching the grid switches that
	// ToggleWorksheetLock turns off.
	if(loaded && unlocked) {
		bar.Add(Pick(s, I::I_addline_16, I::I_addline), [this] { AppendRow(); }).Tip(t_("Append a row"));
		bar.Add(Pick(s, I::I_insert_table_row_16, I::I_insert_table_row), [this] { InsertRow(); })
			.Tip(t_("Insert a row above current row"));
		bar.Add(Pick(s, I::I_del_table_row_16, I::I_delete_table_row), [this] { DeleteRow(); }).Tip(t_("Delete current row"));
		if(settings.navigationbuttons) {
			bar.Add(Pick(s, I::I_go_top_16, I::I_go_top), [this] { GoFirstRow(); }).Tip(t_("Jump to top row"));
			bar.Add(Pick(s, I::I_go_first_16, I::I_go_first), [this] { GoFirstColumn(); }).Tip(t_("Jump to first Column"));
			bar.Add(Pick(s, I::I_go_last_16, I::I_go_last), [this] { GoLastVisibleColumn(); }).Tip(t_("Jump to last column"));
			bar.Add(Pick(s, I::I_go_bottom_16, I::I_go_bottom), [this] { GoLastRow(); }).Tip(t_("Jump to bottom row"));
		}
		// InPlace lets the command run without first closing a cell edit in progress.
		if(settings.copybutton)
			bar.Add(Pick(s, I::I_fill_16, I::I_fill), [this] { GetValueFromAbove(); }).Tip(t_("copy from cell above.")).InPlace();
		if(settings.inc_button)
			bar.Add(Pick(s, I::I_increment_16, I::I_increment), [this] { IncrementFromAbove(); })
				.Tip(t_("increment from cell above"))
				.InPlace();
		if(settings.clipcopypastebuttons)
			bar.Add(Pick(s, I::I_clipboard_16, I::I_clipboard_24), [this] { CopyRowToClipboard(); })
				.Tip(t_("copy current row to clipboard"));
	}
	// Paste does not depend on a loaded document, so it stays on the bar when the copy button
	// above is absent.
	if(unlocked && settings.clipcopypastebuttons)
		bar.Add(Pick(s, I::I_clippaste_16, I::I_clippaste_24), [this] { SmartPaste(); })
			.Tip(t_("paste to current row from clipboard"));
	// One of the two lock buttons is always present. The icon shows the present state, the tip
	// names what a click will do, and both run the same toggle.
	if(unlocked)
		bar.Add(Pick(s, I::I_file_unlocked_16, I::I_file_unlocked_24), [this] { ToggleWorksheetLock(); })
			.Tip(t_("lock worksheet"));
	else
		bar.Add(Pick(s, I::I_file_locked_16, I::I_file_locked_24), [this] { ToggleWorksheetLock(); })
			.Tip(t_("unlock worksheet"));
	if(loaded) {
		bar.Add(Pick(s, I::I_find_replace_16, I::I_find_replace_24), [this] { ShowFindReplace(); }).Tip(t_("Find and Replace"));
		bar.Add(Pick(s, I::I_showall_16, I::I_showall_24), [this] { ShowAllColumns(); }).Tip(t_("Show all columns"));
		bar.Add(Pick(s, I::I_collapse_16, I::I_collapse_24), [this] { HideEmptyColumns(); }).Tip(t_("Hide empty columns"));
		bar.Add(Pick(s, I::I_linkgo_16, I::I_linkgo_24), [this] { OpenCellLinks(); }).Tip(t_("View links"));
		if(settings.enable_charmap > 0 && settings.charmapbutton)
			bar.Add(Pick(s, I::I_charmap_16, I::I_charmap_24), [this] { OpenCharMap(); }).Tip(t_("Open character map")).InPlace();
	}
}

void vellumark::ImageBar(tk::Bar& bar)
{
	using I = Images;
	bool s = settings.imgsmallbuttons != 0;
	// Picks the wording by button size before translating it, so both wordings must exist as
	// translation keys.
	auto tip = [s](const char* small, const char* large) { return t_(s ? small : large); };
	bar.Add(Pick(s, I::I_folder_16, I::I_folder), [this] { SelectImageFolder(); })
		.Tip(tip("Choose image folder", "Choose Image Folder"));
	bar.Add(Pick(s, I::I_refresh_16, I::I_refresh), [this] { RefreshImageList(); }).Tip(t_("Refresh image list"));
	bar.Add(Pick(s, I::I_zoom_in_16, I::I_zoom_in), [this] { OnZoomIn(); }).Tip(t_("Zoom In"));
	bar.Add(Pick(s, I::I_zoom_out_16, I::I_zoom_out), [this] { OnZoomOut(); }).Tip(t_("Zoom Out"));
	bar.Add(Pick(s, I::I_zoom_original_16, I::I_zoom_original), [this] { OnZoomFullSize(); }).Tip(t_("Zoom to original size"));
	bar.Add(Pick(s, I::I_zoom_fit_best_16, I::I_zoom_fit_best), [this] { OnZoomBestFit(); }).Tip(t_("Zoom Best Fit"));
	bar.Add(Pick(s, I::I_rotate_16, I::I_rotate), [this] { RotateImage(); }).Tip(t_("Rotate Image"));
	bar.Add(Pick(s, I::I_invert_16, I::I_invert), [this] { ToggleNegate(); }).Tip(t_("Negate Image"));
	bar.Add(Pick(s, I::I_grayscale_16, I::I_grayscale), [this] { ToggleGrayscale(); }).Tip(t_("Grayscale Image"));
	bar.Add(Pick(s, I::I_imagefilters_16, I::I_imagefilters_24), [this] { ToggleImageFiltersPanel(); })
		.Tip(t_("Show/Hide image filters")).Check(settings.imagefilters != 0);
	bar.Add(Pick(s, I::I_marker_toggle_16, I::I_marker_toggle_24), [this] { ToggleImageMarker(); })
		.Tip(t_("Show/Hide image marker")).Check(settings.enable_marker);
	// These buttons come and go with the marker, since ToggleImageMarker refills the bar after
	// changing the setting.
	if(settings.enable_marker) {
		struct Button {
			int small, large;
			const char* tip_small;
			const char* tip_large;
			void (vellumark::*run)();
		};
		// The static table keeps the untranslated texts; tip() translates them on each fill. A new
		// marker command needs only a row here, with a method that takes no arguments.
		static const Button buttons[] = {
			{I::I_marker_left_16, I::I_marker_left_24, "Move marker left", "Move marker left", &vellumark::MarkerLeft},
			{I::I_marker_right_16, I::I_marker_right_24, "Move marker right", "Move marker right", &vellumark::MarkerRight},
			{I::I_marker_up_16, I::I_marker_up_24, "Move marker up", "Move image marker up", &vellumark::MarkerUp},
			{I::I_marker_down_16, I::I_marker_down_24, "Move marker down", "Move image marker down", &vellumark::MarkerDown},
			{I::I_marker_expand_16, I::I_marker_expand_24, "Expand marker height", "Expand image marker", &vellumark::MarkerTaller},
			{I::I_marker_shrink_16, I::I_marker_shrink_24, "Reduce marker height", "Shrink image marker", &vellumark::MarkerShorter},
			{I::I_marker_width_expand_16, I::I_marker_width_expand_24, "Expand marker width", "Expand image marker",
			 &vellumark::MarkerWider},
			{I::I_marker_width_shrink_16, I::I_marker_width_shrink_24, "Reduce marker width", "Shrink image marker",
			 &vellumark::MarkerNarrower},
		};
		for(const Button& b : buttons) {
			// The handler runs after this loop has ended, so it takes its own copy of the member
			// pointer.
			auto run = b.run;
			bar.Add(Pick(s, b.small, b.large), [this, run] { (this->*run)(); }).Tip(tip(b.tip_small, b.tip_large)).Repeat();
		}
		bar.Add(Pick(s, I::I_marker_width_auto_16, I::I_marker_width_auto_24), [this] { MarkerAutoWidth(); })
			.Tip(t_("Set marker to auto width"));
	}
	if(settings.enable_imagesync == 1)
		bar.Add(Pick(s, I::I_syncedit_16, I::I_syncedit_24), [this] { OpenSyncEditor(); }).Tip(t_("Open image sync editor"));
}

void vellumark::ColumnOptionsBar(tk::Bar& bar)
{
	using I = Images;
	// Button size follows the image bar's setting here, not the worksheet bar's; UpdateToolBar
	// sizes this bar by the same setting.
	bool s = settings.imgsmallbuttons != 0;
	if(!s || settings.enable_advanced_button)
		bar.Add(Pick(s, I::I_advanced_16, I::I_advanced_24), [this] { ToggleAdvancedColumnOptions(); })
			.Tip(t_("Show/Hide advanced options")).Check(advancedcolumnsshown);
	if(!settings.enable_template_protect)
		bar.Add(Pick(s, I::I_protect_16, I::I_protect_24), [this] { ToggleTemplateProtection(); })
			.Tip(t_("Template Protection")).Check(settings.templateprotect != 0);
	bar.Add(Pick(s, I::I_showall_16, I::I_showall_24), [this] { ShowAllColumns(); }).Tip(t_("Show all columns"));
	bar.Add(Pick(s, I::I_collapse_16, I::I_collapse_24), [this] { HideEmptyColumns(); }).Tip(t_("Hide empty columns"));
	bar.Add(Pick(s, I::I_restore_16, I::I_restore_24), [this] { ResetOptions(); }).Tip(t_("Reset columns options to defaults"));
}

void vellumark::UpdateToolBar()
{
	// Any refresh of the bars forgets both pending file names, so a caller that still needs one
	// must copy it before calling anything that ends up here.
	pendingworksheet.clear();
	pendingtextfile.clear();
	textpad.Refresh();
	worksheetbar.Show();
	// The size must follow the setting that WorksheetBar passes to Pick: 22 goes with the small
	// images, 30 with the large ones.
	worksheetbar.ButtonSize(settings.gridsmallbuttons ? 22 : 30);
	worksheetbar.Set([this](tk::Bar& b) { WorksheetBar(b); });
	imagebar.Show();
	// The picture's commands leave an edit in progress open.
	imagebar.ButtonSize(settings.imgsmallbuttons ? 22 : 30).InPlace();
	imagebar.Set([this](tk::Bar& b) { ImageBar(b); });
	columnoptionsbar.Show();
	columnoptionsbar.ButtonSize(settings.imgsmallbuttons ? 22 : 30);
	columnoptionsbar.Set([this](tk::Bar& b) { ColumnOptionsBar(b); });
	if(settings.imagefilters) {
		filterpanel.Show();
		// The filter panel takes 100 from offset 5, so the file list below it starts at 105. A
		// change to one number needs the other changed too.
		filterpanel.HSizePos(5, 5).TopPos(5, 100);
		filepanel.HSizePos(5, 5).VSizePos(105, 10);
		tk::SliderCtrl* sliders[] = {&contrastslider, &sharpenslider, &tintslider};
		tk::Label* labels[] = {&contrastlabel, &sharpenlabel, &tintlabel};
		for(int i = 0; i < 3; i++) {
			// Row tops fall at 5, 30 and 55, so the last row ends at 85, inside the panel's 100.
			// Labels end at 74, before the sliders begin at 80.
			sliders[i]->HSizePos(80, 10).TopPos(5 + 25 * i, 30);
			labels[i]->LeftPos(4, 70).TopPos(5 + 25 * i, 30);
		}
	}
	else {
		filterpanel.Hide();
		// With the filter panel hidden the file list moves up to offset 5 and takes over its
		// space.
		filepanel.HSizePos(5, 5).VSizePos(5, 10);
	}
	PlaceToolBars();
	CheckImageSplitter();
}

void vellumark::PlaceToolBars()
{
	Dock(worksheetbar, settings.worktoolbarposition, true);
	Dock(imagebar, settings.imagetoolbarposition, true);
	Dock(textbar, settings.texttoolbarposition, false);
	// This bar has no position setting: its side and rectangle are fixed, whatever the other bars
	// do.
	columnoptionsbar.SetSide(tk::ToolBar::TOP);
	columnoptionsbar.SetRect(tk::RectC(1, 1, 250, 32));
	// Runs after all sides are set, so that the panes are laid out once for the final docking.
	gridpane.RefreshLayout();
	imagearea.RefreshLayout();
	textpadpage.RefreshLayout();
}

void vellumark::ToggleWorksheetLock()
{
	if(worksheetlocked) {
		worksheetgrid.Inserting(true).Appending(true).Removing(true).Editing(true);
		worksheetlocked = false;
	}
	else {
		worksheetlocked = true;
		// An open edit is ended before editing is switched off, so that no cell editor stays open
		// in a locked grid.
		worksheetgrid.EndEdit();
		worksheetgrid.Inserting(false).Appending(false).Removing(false).Editing(false);
	}
	// The lock button and the row commands depend on the flag just changed, so the bars are filled
	// again in both cases.
	UpdateToolBar();
}

void vellumark::ToggleImageFiltersPanel()
{
	// Only 1 turns to 0; 0 or any other value turns to 1.
	settings.imagefilters = settings.imagefilters == 1 ? 0 : 1;
	filterpanel.Show(settings.imagefilters == 1);
	UpdateToolBar();
}

void vellumark::ToggleImageMarker()
{
	if(settings.enable_marker) {
		settings.enable_marker = false;
		imagemarker.Hide();
		imginfo_label.Hide();
	}
	else {
		settings.enable_marker = true;
		imagemarker.Show();
		// The information label comes back with the marker only while the image view is in sync;
		// hiding takes both away unconditionally.
		imginfo_label.Show(imageview.insync);
	}
	UpdateToolBar();
}

void vellumark::ToggleAdvancedColumnOptions()
{
	// The choice is kept in the settings even when ShowAdvancedColumnOptions then declines to show
	// the columns.
	settings.advancedtools = settings.advancedtools != 1 ? 1 : 0;
	ShowAdvancedColumnOptions(settings.advancedtools == 1);
}

void vellumark::ShowAdvancedColumnOptions(bool show)
{
	columncontrol.EndEdit();
	// Updates stay suspended through all the width and visibility changes below. Each path must
	// reach ResumeUpdates at the end, so an early return added here would leave the control
	// suspended.
	columncontrol.SuspendUpdates();
	auto set = [this](int cell, int width, bool shown) {
		// A positive width is a minimum that grows to fit the header: 80 with a header needing 95
		// gives 95, with one needing 60 stays 80. Zero is passed on as it is, for the hidden
		// cells.
		columncontrol.SetColumnWidth(cell, width > 0 ? std::max(width, columncontrol.GetHeaderFitWidth(cell)) : width);
		columncontrol.HideColumn(cell, !shown);
	};
	// Asking to show is not enough: with enable_advanced_button off the call takes the hiding
	// branch and clears advancedcolumnsshown.
	if(show && settings.enable_advanced_button) {
		for(int c = 3; c <= 7; c++)
			set(c, 80, true);
		set(8, 0, false);
		for(int c = 10; c <= 12; c++)
			set(c, 100, true);
		set(13, 0, false);
		// Set before UpdateToolBar, because ColumnOptionsBar draws the button's check mark from
		// it.
		advancedcolumnsshown = true;
		UpdateToolBar();
		// Cell 9 stays hidden only when the fixed lists are locked and the template is a master
		// one; either condition alone leaves it shown.
		if(fixedlistslocked && mastertemplate)
			set(9, 0, false);
		else
			set(9, 100, true);
	}
	else {
		for(int c = 3; c <= 12; c++)
			set(c, 0, false);
		set(13, 0, false);
		advancedcolumnsshown = false;
		UpdateToolBar();
	}
	columncontrol.ResumeUpdates();
}

void vellumark::SetNoDocumentState()
{
	// The flag comes first so that the refill drops the buttons that need a document. After that,
	// tab 1 is disabled and tab 0 selected; the count tests cover a window with fewer than three
	// tabs.
	documentloaded = false;
	UpdateToolBar();
	tabview.EnableTab(0);
	if(tabview.GetCount() > 1)
		tabview.EnableTab(1, false);
	if(tabview.GetCount() > 2)
		tabview.EnableTab(2);
	tabview.Set(0);
}

void vellumark::SetDocumentLoadedState()
{
	documentloaded = true;
	UpdateToolBar();
	// Enables at most the first three tabs, and fewer when fewer exist.
	for(int i = 0; i < tabview.GetCount() && i < 3; i++)
		tabview.EnableTab(i);
	// Comes last, once the tabs are enabled, since the worksheet takes the focus only when its
	// page is shown.
	FocusWorksheet();
}

void vellumark::RelayoutPanels()
{
	// The bar is emptied and taken out of whichever pane holds it before being added to the image
	// area, so it is never framed twice. UpdateToolBar then fills it again.
	imagebar.Clear();
	if(imagearea.HasFrame(imagebar))
		imagearea.RemoveFrame(imagebar);
	if(imagespage.HasFrame(imagebar))
		imagespage.RemoveFrame(imagebar);
	imagearea.AddFrame(imagebar);
	UpdateToolBar();
	CheckImageSplitter();
}

void vellumark::ApplyLayoutOptions()
{
	// Until the window is ready a changed option is only stored, and no pane is touched.
	if(!windowready)
		return;
	bool side = settings.sidebyside != 0;
	bool left = settings.imageleft != 0;
	// "Image on left." only means something side by side; it follows that option at once.
	optionenables.imageleft = side;
	prefpages.imageleft.Enable(side);
	ApplyPreferenceLocks();
	// With both options unchanged the splitters are left alone, so positions the user has dragged
	// survive. The enabling of the preference control above has already been done by then.
	if(side == lastsidebyside && left == lastimageleft)
		return;
	if(!side) {
		// Stacked layout: the image panes lie above the tabs and share the height equally, 5000
		// being the middle of a scale of 10000.
		mainsplitter.Vert(imagesplitter, tabview).SetPos(5000);
		imagesplitter.Horz(sidetabs, imagearea).SetPos(3000);
	}
	else if(left) {
		mainsplitter.Horz(imagesplitter, tabview).SetPos(6000);
		imagesplitter.Horz(sidetabs, imagearea).SetPos(3000);
	}
	else {
		// Mirror image of the layout above: 4000 is 10000 less 6000 and 7000 is 10000 less 3000,
		// so each pane keeps its share. The image area stays next to the tabs and the side tabs
		// stay at the outer edge.
		mainsplitter.Horz(tabview, imagesplitter).SetPos(4000);
		imagesplitter.Horz(imagearea, sidetabs).SetPos(7000);
	}
	RelayoutPanels();
	// Remembered only after the panes have been rebuilt, for the comparison on the next call.
	lastsidebyside = side;
	lastimageleft = left;
}

void vellumark::ToggleLayoutOption()
{
	// ApplyLayoutOptions sees the flipped value as a change and rebuilds the panes and bars, so no
	// separate refresh is needed.
	settings.sidebyside = settings.sidebyside == 1 ? 0 : 1;
	ApplyLayoutOptions();
}
