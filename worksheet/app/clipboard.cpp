// Clipboard copy and paste of cells, rows and the whole worksheet, and drops on the main window.
#include "shell/vellumark.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/translate.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/clip.h"
#include "worksheet/cell_markers.h"
#include "toolkit/draw/ordered_parts.h"
#include "toolkit/draw/parallel_rows.h"
#include "worksheet/clip_text.h"
#include "worksheet/job_progress.h"
#include "worksheet/live_rules.h"

#include <algorithm>
#include <atomic>
#include <array>

std::string vellumark::ToClipboardCharset(const std::string& text) const
{
	int cs = settings.charset;
	if(cs <= 0 || cs == 255) {
		// UTF8_STRING must be UTF-8: a byte a cell kept from its file goes as the sheet shows it.
		std::string shown = text;
		tk::ShowInvalidUtf8(shown);
		return shown;
	}
	// The clipboard carries UTF-8: the text keeps only what the set can hold (blanks for the
	// rest) and travels as UTF-8, so no receiver sees the set's raw bytes as broken UTF-8.
	return tk::CharsetToUtf8(tk::Utf8ToCharset(text, cs), cs);
}

void vellumark::PasteToCell()
{
	int col = worksheetgrid.GetCursorColumn();
	if(worksheetgrid.GetCursorRow() < 0 || !tk::IsClipboardAvailableText())
		return;
	if(col < 0 || col >= static_cast<int>(celleditors.size()) || !celleditors[static_cast<size_t>(col)])
		return;
	if(!worksheetgrid.IsEditing())
		worksheetgrid.StartEdit();
	celleditors[static_cast<size_t>(col)]->Insert(tk::ReadClipboardText());
	worksheetgrid.MarkUpdated();
}

bool vellumark::CopyCell()
{
	int row = worksheetgrid.GetCursorRow(), col = worksheetgrid.GetCursorColumn();
	if(!worksheetgrid.IsRow(row) || col < 0)
		return false;
	worksheetgrid.EndEdit();
	std::string text = worksheetgrid.GetText(row, col);
	tk::ShowInvalidUtf8(text);
	return tk::WriteClipboardText(text);
}

void vellumark::CutCell()
{
	int row = worksheetgrid.GetCursorRow(), col = worksheetgrid.GetCursorColumn();
	if(!worksheetgrid.IsRow(row) || col < 0)
		return;
	if(!CopyCell())
		return;
	worksheetgrid.Set(row, col, std::string());
	worksheetgrid.SetModified();
}

void vellumark::GetValueFromAbove()
{
	int row = worksheetgrid.GetCursorRow(), col = worksheetgrid.GetCursorColumn();
	if(!worksheetgrid.IsRow(row) || row == 0 || col < 0)
		return;
	worksheetgrid.CancelEdit();
	worksheetgrid.Set(row, col, worksheetgrid.GetText(row - 1, col));
	worksheetgrid.SetModified();
}

void vellumark::IncrementFromAbove()
{
	int row = worksheetgrid.GetCursorRow(), col = worksheetgrid.GetCursorColumn();
	if(!worksheetgrid.IsRow(row) || row == 0 || col < 0)
		return;
	std::optional<int> above = vm::ScanCellNumber(worksheetgrid.GetText(row - 1, col));
	if(!above || *above < 0 || *above == INT32_MAX)
		return;
	worksheetgrid.CancelEdit();
	worksheetgrid.Set(row, col, std::to_string(*above + 1));
	worksheetgrid.SetModified();
}

void vellumark::CopyRowToClipboard()
{
	int row = worksheetgrid.GetCursorRow(), col = worksheetgrid.GetCursorColumn();
	int columns = worksheetgrid.GetColumnCount();
	if(columns == 0 || !worksheetgrid.IsRow(row) || col < 0)
		return;
	worksheetgrid.EndEdit();
	int from = col, to = columns - 1;
	if(tk::GetShift()) {
		from = 0;
		to = std::min(col, columns - 1);
	}
	bool convert = clipdialog.convertlf.Get() != 0;
	std::string text;
	if(!tk::GetCtrl()) {
		for(int c = from; c <= to; c++) {
			std::string value = worksheetgrid.GetText(row, c);
			if(tk::TrimView(value).empty())
				continue;
			if(convert)
				value = vm::RowCopyLines(value);
			text += tk::TrimBoth(worksheetgrid.GetHeader(c)) + ": " + value + "\r\n";
		}
	}
	else {
		std::string titles, values;
		for(int c = from; c <= to; c++) {
			std::string value = worksheetgrid.GetText(row, c);
			if(ColumnOption(c, 1) != 1 || tk::TrimView(value).empty())
				continue;
			if(convert)
				value = vm::RowCopyCsv(value);
			if(!titles.empty()) {
				titles += ",";
				values += ",";
			}
			titles += tk::TrimBoth(worksheetgrid.GetHeader(c));
			values += vm::QuoteCsv(value);
		}
		text = titles + "\r\n" + values;
	}
	text = ToClipboardCharset(text);
	if(!tk::WriteClipboardText(text))
		return;
	clipdialog.Title(tk::t_("Copy to clipboard"));
	if(clipdialog.IsOpen())
		clipdialog.Close();
	clipdialog.close.SetLabel(tk::t_("Close"));
	clipdialog.text.SetText(text);
	clipdialog.Open(this);
}

namespace {

// The room Copy ALL's text takes: every cell's bytes in quotes with its separator, and each line's
// CR LF. Taken at once, the text is never moved while it grows (a move holds it twice); only
// doubled quotes and cell markers can make it longer.
size_t WholeCopyRoom(const tk::GridCtrl& grid)
{
	const int columns = grid.GetColumnCount();
	std::atomic<size_t> room{2};
	for(int c = 0; c < columns; c++)
		room += grid.GetHeader(c).size() + 3;
	tk::ParallelRows(grid.GetRowCount(), static_cast<long long>(grid.GetRowCount()) * columns, [&](int from, int to) {
		size_t part = 0;
		for(int r = from; r < to; r++) {
			part += 2;
			const std::span<const tk::CellValue> cells = grid.GetStoredRow(r);
			for(int c = 0; c < columns; c++) {
				const size_t at = static_cast<size_t>(c);
				part += 3 + (at < cells.size() && cells[at].IsText() ? cells[at].GetText().size() : 20);
			}
		}
		room += part;
	});
	return room + room / 64;
}

// The bytes that can make a cell's Copy ALL text more than its value in quotes: commas and quotes
// (substituted; quotes doubled) and the first bytes of the cell markers.
bool PlainForWholeCopy(std::string_view value)
{
	static const auto special = [] {
		std::array<bool, 256> t{};
		for(unsigned char c : std::string_view(",\"_^\\\xC2"))
			t[c] = true;
		return t;
	}();
	for(char c : value)
		if(special[static_cast<unsigned char>(c)])
			return false;
	return true;
}

} // namespace

void vellumark::AppendWholeCopyCell(std::string& text, int column, std::string_view value) const
{
	// Most cells hold no comma, quote or cell marker and go as they are.
	if(PlainForWholeCopy(value)) {
		text += '"';
		text.append(value);
		text += '"';
		return;
	}
	std::string changed = ReplaceCommaQuote(std::string(value));
	if(column > 0)
		changed = vm::WholeCopyValue(changed);
	vm::AppendQuotedCsv(text, changed);
}

void vellumark::AppendWholeCopyLine(std::string& text, int row, std::string& scratch) const
{
	const size_t line = text.size();
	for(int c = 0; c < worksheetgrid.GetColumnCount(); c++) {
		if(c)
			text += ",";
		const tk::CellValue& cell = worksheetgrid.Get(row, c);
		if(!cell.IsText())
			scratch = cell.ToString();
		AppendWholeCopyCell(text, c, tk::TrimView(cell.IsText() ? cell.GetText() : std::string_view(scratch)));
	}
	text += "\r\n";
	// The set changes letters only, never the commas, quotes and line ends: a line of ASCII stays
	// as it is, any other line is put in the set where it stands.
	const bool convert = settings.charset > 0 && settings.charset != 255;
	if(convert && !tk::IsAscii(std::string_view(text).substr(line))) {
		std::string inset = ToClipboardCharset(text.substr(line));
		text.resize(line);
		text += inset;
	}
}

void vellumark::CopyAllToClipboard()
{
	worksheetgrid.EndEdit();
	tk::OverridePointer(tk::Pointer::Wait);
	const int columns = worksheetgrid.GetColumnCount(), rows = worksheetgrid.GetRowCount();
	vm::JobProgress shown(progress, tk::t_("Copying to the clipboard"), static_cast<long long>(rows) * columns, rows,
	                      vm::JobProgress::CanStop);
	// The text is built once, in place, and handed over as it is.
	std::string text;
	text.reserve(WholeCopyRoom(worksheetgrid));
	for(int c = 0; c < columns; c++) {
		if(c)
			text += ",";
		text += "\"" + tk::TrimBoth(worksheetgrid.GetHeader(c)) + "\"";
	}
	text += "\r\n";
	// UTF8_STRING must be UTF-8: a byte a cell kept from its file goes as the sheet shows it. Lines
	// never share a letter, so the text is made valid where it is made, a part at a time.
	const bool convert = settings.charset > 0 && settings.charset != 255;
	const int threads = tk::OrderedPartThreads(static_cast<long long>(rows) * columns);
	if(threads < 2) {
		std::string scratch;
		for(int r = 0; r < rows && shown.Step(r); r++)
			AppendWholeCopyLine(text, r, scratch);
	}
	else {
		// A big sheet's lines are made in parts on several threads and joined in order, into the
		// room taken above, a few small parts at a time: what they hold beside the text stays
		// small.
		struct Part {
			std::string text, scratch;
			size_t Bytes() const { return text.size(); }
		};
		if(!convert)
			tk::ShowInvalidUtf8(text);
		tk::OrderedPartSizes sizes;
		sizes.threads = threads;
		sizes.bytes = size_t(256) << 10;
		tk::OrderedParts<Part>(
			rows, sizes,
			[&](Part& part, int from, int to) {
				part.text.clear();
				if(part.text.capacity() < sizes.bytes + sizes.bytes / 4)
					part.text.reserve(sizes.bytes + sizes.bytes / 4);
				for(int r = from; r < to; r++)
					AppendWholeCopyLine(part.text, r, part.scratch);
				if(!convert)
					tk::ShowInvalidUtf8(part.text);
			},
			[&](Part& part, int from, int to) {
				for(int r = from; r < to; r++)
					if(!shown.Step(r))
						return false;
				text += part.text;
				return true;
			});
	}
	tk::ResetPointer();
	// Stopped, the clipboard keeps what it held.
	if(shown.IsStopped()) {
		ShowStatusNote(tk::t_("Copy ALL stopped: the clipboard is as it was"));
		return;
	}
	if(!convert && threads < 2)
		tk::ShowInvalidUtf8(text);
	tk::WriteClipboardText(std::move(text));
}

void vellumark::PasteCsvText(const std::string& pasted)
{
	std::vector<std::string> lines = tk::Split(NormaliseCsvText(pasted), "\n", true);
	if(lines.empty() || lines[0].size() < 2)
		return;
	char sep = settings.separator > 0 ? static_cast<char>(settings.separator) : vm::DetectPasteSeparator(lines[0]);
	std::vector<std::string> header = SplitCsv(lines[0], sep);
	bool smart = clippastedialog.smartpaste.Get() != 0;
	int columns = worksheetgrid.GetColumnCount();
	std::vector<std::string> keys;
	if(smart)
		for(int c = 0; c < columns; c++)
			keys.push_back(vm::SmartPasteKey(worksheetgrid.GetHeader(c)));
	// Without a cursor row the paste starts at the first row, made when the grid has none.
	if(worksheetgrid.GetRowCount() == 0)
		worksheetgrid.AppendRow();
	if(!worksheetgrid.IsRow(worksheetgrid.GetCursorRow()))
		worksheetgrid.SetCursor(0, 0);
	int start = worksheetgrid.GetCursorRow();
	bool inserted = false;
	for(size_t i = smart ? 1 : 0; i < lines.size(); i++) {
		if(!tk::TrimView(lines[i]).empty()) {
			std::vector<std::string> fields = SplitCsv(lines[i], sep);
			bool free = true;
			for(int c = 0; c < columns && free; c++)
				if(!worksheetgrid.GetText(start, c).empty())
					free = false;
			std::vector<int> filled; // columns this line has put a value into
			for(size_t k = 0; k < fields.size(); k++) {
				int target = -1;
				if(smart) {
					if(k >= header.size())
						continue;
					std::string key = vm::SmartPasteKey(header[k]);
					auto it = std::find(keys.begin(), keys.end(), key);
					target = it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
				}
				else if(static_cast<int>(k) < columns)
					target = static_cast<int>(k);
				if(target < 0)
					continue;
				// A title the line repeats maps to the same column: its empty field must not
				// erase the value an earlier field put there.
				if(fields[k].empty() && std::find(filled.begin(), filled.end(), target) != filled.end())
					continue;
				filled.push_back(target);
				std::string value = ReplaceCommaQuote(fields[k]);
				value = tk::ReplaceAll(value, "\xC2\xACn\xC2\xAC", "\r\n");
				value = tk::ReplaceAll(value, "\xC2\xACt\xC2\xAC", "\t");
				if(!free) {
					int row = worksheetgrid.InsertRow(worksheetgrid.GetCursorRow() + 1);
					worksheetgrid.SetCursor(row, worksheetgrid.GetCursorColumn());
					inserted = true;
					free = true;
				}
				worksheetgrid.Set(worksheetgrid.GetCursorRow(), target, value);
				worksheetgrid.SetModified();
				LoadFullText();
			}
		}
		LoadFullText();
	}
	if(inserted)
		RefreshRowNumbers();
	SetRecordsSegment();
	clippastedialog.Close();
	worksheetgrid.EndEdit();
	if(worksheetlocked)
		worksheetgrid.Disable();
}

void vellumark::DragAndDrop(tk::Point p, tk::PasteClip& clip)
{
	if(!worksheetloaded)
		return;
	int col = worksheetgrid.GetCursorColumn();
	EditString* editor =
		col >= 0 && col < static_cast<int>(celleditors.size()) ? celleditors[static_cast<size_t>(col)].get() : nullptr;
	// Pressing on the drag's source (the image list) took the focus from the open cell editor;
	// the drop goes back into it.
	if(editor && worksheetgrid.IsEditing()) {
		editor->SetFocus();
		editor->SelectAll();
	}
	if(editor && editor->HasFocus() && clip.IsAvailableText()) {
		clip.Accept();
		if(clip.IsPaste()) {
			dragtext = clip.GetText();
			editor->SetText(dragtext);
		}
	}
	// The marker shows where a drop would land; the drop itself ends the drag, and the marker.
	dropshown = clip.IsAccepted() && !clip.IsPaste();
	droppos = dropshown ? p : tk::Point();
	Refresh();
}

void vellumark::DragLeave()
{
	dropshown = false;
	droppos = tk::Point();
	Refresh();
}

std::string vellumark::GetSelectionData(const std::string& format) const
{
	if(format == "MyAppData")
		return tk::MakeInternalDragData(dragtext);
	return dragtext;
}

void vellumark::Paint(tk::Draw& w)
{
	tk::Size sz = GetView().GetSize();
	w.DrawRect(0, 0, sz.cx, sz.cy, tk::SColorFace());
}

// The marker shows over the control the drop lands on.
void vellumark::PaintOver(tk::Draw& w)
{
	if(dropshown)
		w.DrawRect(droppos.x - 1, droppos.y - 1, 3, 3, tk::Color(0, 0, 255));
}
