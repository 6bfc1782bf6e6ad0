// Carrying the option settings onto the live interface: the worksheet grid's switches, row
// height and look, the tool-tip delay, the Preferences controls that depend on other options,
// and the lock of a protected template's column options.
#include "shell/vellumark.h"

#include "toolkit/core/numbers.h"
#include "toolkit/gui/ctrl.h"

tk::Font vellumark::GridFont() const
{
	// Only height and weight follow the settings; face and style stay those of the standard font.
	tk::Font font = tk::StdFont();
	font.Height(vm::AppliedGridFontSize(settings.gridfontsize, StdFontHeight()));
	font.Bold(settings.gridfontbold != 0);
	return font;
}

void vellumark::ShowSettingFields()
{
	rowheight_edit.SetData(settings.rowheight);
	tooltipdelay_edit.SetData(settings.tooltipdelay);
	imageview.SetScrollStep(settings.image_scroll_inc);
}

void vellumark::ApplyOptions()
{
	if(!windowready)
		return;

	worksheetgrid.OneClickEdit(settings.oneclickedit != 0).HighlightRow(settings.highlightrow != 0);
	worksheetgrid.HorzGrid(settings.horzgridon != 0).VertGrid(settings.vertgridon != 0);
	worksheetgrid.GridColor(gridcolour.GetData());

	// The settings are what counts: the Preferences take their fields into them before applying,
	// and the fields are set back here to the values held to the fields' limits.
	settings.rowheight = vm::AppliedRowHeight(settings.rowheight, vm::kDefaultRowHeight);
	worksheetgrid.SetDefaultRowHeight(settings.rowheight);
	tk::SetToolTipDelay(vm::AppliedToolTipDelayMs(settings.tooltipdelay));
	ShowSettingFields();

	textpad.Refresh();
	optionenables = vm::ApplyOptionRules(settings);
	EnablePreferenceControls();
	ApplyGridStyle();
	Refresh();

	columnoptionslocked = vm::ColumnOptionsLocked(mastertemplate, settings.adminmode, settings.templateprotect);
	bool open = !columnoptionslocked;
	columncontrol.Appending(open).Removing(open).Moving(open);
	coltitleedit.ReadOnly(columnoptionslocked);
	columncontrol.Layout();
	columncontrol.Refresh();
}

void vellumark::ApplyGridStyle()
{
	tk::Font font = GridFont();
	if(worksheetloaded && worksheetgrid.GetColumnCount() > 0) {
		for(int i = 0; i < worksheetgrid.GetColumnCount(); i++)
			if(i < static_cast<int>(celleditors.size()) && celleditors[static_cast<size_t>(i)])
				celleditors[static_cast<size_t>(i)]->SetFont(font);
		// Every column takes the same font and colours, so the grid holds them once for all.
		worksheetgrid.SetFont(font);
		worksheetgrid.Ink(fontcolour.GetData());
		worksheetgrid.Paper(cellbgcolour.GetData());
	}
	fulltextedit.SetFont(font);
}
