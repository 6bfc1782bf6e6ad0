/*
 * Lays out the clip-paste window and fills its preview grid from text that is already converted.
 * The constructor places the controls and leaves the grid read-only and empty. Each preview
 * rebuilds the grid's columns and rows from nothing, so nothing of an earlier preview stays.
 */
#include "textpad/clip_paste_dialog.h"

#include "toolkit/core/bytes.h"
#include "toolkit/draw/font.h"
#include "worksheetio/csv_text.h"

namespace vm {

ClipPasteDialog::ClipPasteDialog()
{
	Sizeable().MinimizeBox().MaximizeBox();
	SetRect(tk::RectC(0, 0, 780, 480));
	Add(paste.RightPos(10, 100).BottomPos(10, 26));
	Add(cancel.RightPos(130, 80).BottomPos(10, 26));
	Add(newdocument.LeftPos(15, 200).BottomPos(10, 26));
	Add(pastegrid.HSizePos(15, 15).VSizePos(70, 60));
	Add(smartpaste.LeftPos(230, 160).BottomPos(10, 26));
	Add(headerlabel.HSizePos(15, 15).TopPos(10, 26));
	Add(filterlabel.HSizePos(300, 60).TopPos(35, 26));
	Add(filtertype.LeftPos(15, 280).TopPos(35, 26));
	pastegrid.Editing(false);
	ResetPreview();
}

void ClipPasteDialog::ResetPreview()
{
	pastegrid.ClearRows();
	pastegrid.ClearColumns();
	for(int i = 0; i < 20; i++)
		pastegrid.AddColumn("", 120);
	pastegrid.SetRowCount(20);
}

void ClipPasteDialog::ShowPreview(const std::string& label, const std::string& csv)
{
	if(csv.size() <= 9) {
		ResetPreview();
		return;
	}
	pastegrid.ClearRows();
	pastegrid.ClearColumns();
	std::vector<std::string> titles = SplitCsv(label, ',');
	for(const std::string& t : titles)
		pastegrid.AddColumn(t, 120);
	std::vector<std::string> lines = SplitNonEmptyLines(csv);
	// The count takes in the title line: 4 lines make 24 rows, of which rows 0 to 2 are filled.
	pastegrid.SetRowCount(static_cast<int>(lines.size()) + 20);
	int columns = pastegrid.GetColumnCount();
	for(size_t i = 1; i < lines.size(); i++) {
		std::vector<std::string> fields = SplitCsv(lines[i], ',');
		// Fields beyond the titled columns are dropped, and a shorter line leaves its last cells
		// empty.
		for(int c = 0; c < columns && c < static_cast<int>(fields.size()); c++)
			pastegrid.Set(static_cast<int>(i) - 1, c, fields[static_cast<size_t>(c)]);
	}
}

void ClipPasteDialog::ShowLabel(const std::string& label)
{
	headerlabel.SetFont(tk::StdFont().Bold());
	headerlabel.SetText(label);
}

} // namespace vm
