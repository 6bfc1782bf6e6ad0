#include "textpad/clip_paste_dialog.h"

#include <span>
#include <string_view>

#include "textpad/smart_paste.h"
#include "toolkit/core/bytes.h"
#include "toolkit/draw/font.h"
#include "toolkit/draw/parallel_rows.h"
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
	const int columns = pastegrid.GetColumnCount();
	// A table of a million rows is shown in pieces on several threads, with no copy of its lines:
	// first the lines of each piece are counted, then each piece fills the rows of its lines.
	const std::string_view text = csv;
	const std::vector<size_t> starts = LinePieces(text, size_t(1) << 18);
	const int pieces = static_cast<int>(starts.size()) - 1;
	const auto each_line = [&](int piece, const auto& line) {
		const std::string_view part = text.substr(starts[static_cast<size_t>(piece)],
		                                          starts[static_cast<size_t>(piece) + 1] - starts[static_cast<size_t>(piece)]);
		for(size_t at = 0; at < part.size();) {
			size_t end = part.find('\n', at);
			if(end == std::string_view::npos)
				end = part.size();
			if(end > at)
				line(part.substr(at, end - at));
			at = end + 1;
		}
	};
	std::vector<int> first(static_cast<size_t>(pieces) + 1); // of each piece: the index of its first line
	tk::ParallelRows(pieces, static_cast<long long>(text.size()), [&](int from, int to) {
		for(int k = from; k < to; k++)
			each_line(k, [&](std::string_view) { first[static_cast<size_t>(k) + 1]++; });
	});
	for(size_t k = 1; k < first.size(); k++)
		first[k] += first[k - 1];
	const int lines = first.back();
	pastegrid.SetRowCount(lines + 20);
	pastegrid.ReserveCells(lines);
	// The first line titles the columns: line i shows in row i - 1. Each thread takes the cells of
	// its own rows, so that their memory's first touch is spent on every thread at once.
	tk::ParallelRows(pieces, static_cast<long long>(text.size()) * 4, [&](int from, int to) {
		std::vector<std::span<tk::CellValue>> cells;
		std::vector<std::string> fields;
		for(int k = from; k < to; k++) {
			const int skip = first[static_cast<size_t>(k)] == 0 ? 1 : 0;
			const int row = first[static_cast<size_t>(k)] + skip - 1;
			const int count = first[static_cast<size_t>(k) + 1] - first[static_cast<size_t>(k)] - skip;
			if(count <= 0)
				continue;
			pastegrid.TakeRowCells(row, count, columns, cells);
			int i = -skip;
			each_line(k, [&](std::string_view line) {
				if(i >= 0) {
					SplitCsvInto(line, ',', fields);
					const std::span<tk::CellValue> slots = cells[static_cast<size_t>(i)];
					for(size_t c = 0; c < slots.size() && c < fields.size(); c++)
						slots[c] = tk::CellValue(fields[c]);
				}
				i++;
			});
		}
	});
	pastegrid.CellsFilled();
}

void ClipPasteDialog::ShowLabel(const std::string& label)
{
	headerlabel.SetFont(tk::StdFont().Bold());
	headerlabel.SetText(label);
}

} // namespace vm
