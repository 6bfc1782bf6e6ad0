// The worksheet's CSV paste, the clip-paste window's "Paste": each pasted line becomes a row at
// the cursor, moved into as the user moves into a row they type, so that the column rules, the
// condition script and the picklist see every pasted row as they see a typed one.
#include "shell/vellumark.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/draw/ordered_parts.h"
#include "templates/text_clean.h"
#include "worksheet/clip_text.h"
#include "worksheet/job_progress.h"
#include "worksheetio/csv_text.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>
#include <span>

namespace {

// Lines read on another thread at once, while the lines before them are pasted.
constexpr int kLinesAPart = 4096;

bool ShowsEmptyText(const tk::CellValue& v)
{
	if(v.IsNull())
		return true;
	return v.IsText() ? v.GetText().empty() : v.ToString().empty();
}

// A field of a pasted line that reaches a column, as its cell takes it.
struct PastedField {
	int column;
	bool empty; // the field was empty as pasted
	tk::CellValue value;
};

// Lines of a paste read on another thread while the rows before them are pasted: each line's
// fields that reach a column.
struct PastedPart {
	std::vector<PastedField> fields;
	std::vector<size_t> ends; // per line, where its fields end
	std::vector<char> blank;  // per line, whether it is empty after trimming
	std::vector<std::string> scratch;

	size_t Bytes() const { return fields.size() * sizeof(PastedField); }
	// The fields of line `k` were made on another thread: asked for a few lines before they are
	// pasted, they come from that thread's cache while the lines before them are pasted.
	void Prefetch(size_t k) const
	{
		if(k == 0 || k >= ends.size() || ends[k - 1] >= fields.size())
			return;
		const PastedField* at = fields.data() + ends[k - 1];
		__builtin_prefetch(at);
		__builtin_prefetch(reinterpret_cast<const char*>(at) + 64);
	}
	// Line `k` of the part, its fields in the line's order; their values may be taken.
	std::span<PastedField> Fields(size_t k)
	{
		const size_t from = k > 0 ? ends[k - 1] : 0;
		return std::span<PastedField>(fields).subspan(from, ends[k] - from);
	}
};

// A pasted field as its cell takes it: commas and quotes as the settings say, the cell markers
// turned into the line break and the tab.
tk::CellValue PastedCell(std::string_view field, int comma, int quote)
{
	// Most fields hold none of the bytes a cell changes: they go as they are.
	if(std::none_of(field.begin(), field.end(), [](char c) { return c == ',' || c == '"' || c == '\xC2'; }))
		return tk::CellValue(field);
	std::string value = vm::ReplaceCommaQuote(field, comma, quote);
	if(value.find('\xC2') != std::string::npos) {
		value = tk::ReplaceAll(value, "\xC2\xACn\xC2\xAC", "\r\n");
		value = tk::ReplaceAll(value, "\xC2\xACt\xC2\xAC", "\t");
	}
	return tk::CellValue(value);
}

// A field of a pasted line that no column takes, as PastedField marks it: its header field's index
// in place of a column.
int LeftOut(size_t k) { return -1 - static_cast<int>(k); }
size_t LeftOutField(int column) { return static_cast<size_t>(-1 - column); }

// The lines of a normalised text cut at LF, empty ones kept, from line `first` on: where every
// kLinesAPart-th of them starts, so that a part of them is found without a copy of every line.
class PastedLines {
public:
	PastedLines(std::string_view text, size_t first) : text(text)
	{
		size_t at = 0;
		for(size_t i = 0; i < first && at <= text.size(); i++)
			at = Next(at);
		for(; at <= text.size(); at = Next(at)) {
			if(count % kLinesAPart == 0)
				starts.push_back(at);
			count++;
			filled += !tk::TrimView(LineAt(at)).empty();
		}
	}
	int Count() const { return count; }
	// The lines not empty after trimming.
	int Filled() const { return filled; }
	// Calls line(view) for lines from, from + 1, ... to - 1.
	template <class Line>
	void Each(int from, int to, Line line) const
	{
		if(from >= to)
			return;
		size_t at = starts[static_cast<size_t>(from / kLinesAPart)];
		for(int i = from - from % kLinesAPart; i < from; i++)
			at = Next(at);
		for(int i = from; i < to; i++, at = Next(at))
			line(LineAt(at));
	}

private:
	std::string_view text;
	std::vector<size_t> starts;
	int count = 0, filled = 0;

	// The line that starts at `at`, and where the next one starts (past the text's end after the
	// last).
	std::string_view LineAt(size_t at) const
	{
		const size_t end = text.find('\n', at);
		return text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
	}
	size_t Next(size_t at) const
	{
		const size_t end = text.find('\n', at);
		return end == std::string_view::npos ? text.size() + 1 : end + 1;
	}
};

// The box that names the titles whose values went into no column.
std::string LeftOutMessage(const std::vector<std::string>& header, const std::vector<char>& left)
{
	std::vector<std::string> titles;
	for(size_t k = 0; k < header.size() && k < left.size(); k++)
		if(left[k]) {
			const std::string title = tk::TrimBoth(header[k]);
			titles.push_back(title.empty() ? "(" + tk::t_("no title") + ")" : title);
		}
	return vm::ListedFields(titles, 120) + ": " +
	       (titles.size() == 1 ? tk::t_("no column of that title; its values were not pasted")
	                           : tk::t_("no column of these titles; their values were not pasted"));
}

} // namespace

void vellumark::PasteCsvText(const std::string& pasted)
{
	// The text is read where it stands unless its line ends change: a table of a million rows is
	// not held twice. A byte-order mark would stay in the first title, which then matches no column.
	std::string normalised;
	const std::string_view text = vm::NormaliseCsvText(vm::AfterBom(pasted), normalised);
	const std::string_view firstline = text.substr(0, text.find('\n'));
	if(firstline.size() < 2)
		return;
	const char sep = settings.separator > 0 ? static_cast<char>(settings.separator) : vm::DetectPasteSeparator(firstline);
	const std::vector<std::string> header = vm::SplitCsv(firstline, sep);
	const bool smart = clippastedialog.smartpaste.Get() != 0;
	const int columns = worksheetgrid.GetColumnCount();
	std::vector<std::string> titles;
	for(int c = 0; c < columns; c++)
		titles.push_back(worksheetgrid.GetHeader(c));
	const vm::PasteColumns targets(header, titles, smart);
	// A first line that is no title line (a result list has none) would paste nothing at all: the
	// window stays open, for the paste by position.
	if(smart && !targets.AnyTarget()) {
		tk::Exclamation(tk::MarkupEscape(tk::t_("No column of the sheet is titled like the first line") + " (" +
		                                 vm::ListedFields(header, 120) + "): " +
		                                 tk::t_("nothing was pasted. Turn Smart Paste off to paste by position.")));
		return;
	}
	// The paste writes into the cells: an edit left open there is the sheet's first.
	AcceptCellEdit();
	// The window closes once the paste ends, and a new run fills it anew: its preview of a big
	// table is not held beside the rows pasted.
	clippastedialog.ResetPreview();
	bool made = false;
	if(worksheetgrid.GetRowCount() == 0) {
		worksheetgrid.AppendRow();
		made = true;
	}
	if(!worksheetgrid.IsRow(worksheetgrid.GetCursorRow()))
		worksheetgrid.SetCursor(0, 0);
	const int start = worksheetgrid.GetCursorRow();
	const size_t first = smart ? 1 : 0;
	const PastedLines pasted_lines(text, first);
	const int total = pasted_lines.Filled(); // the lines to paste
	// Every row the paste may need, made at once under the cursor row; those it did not fill go
	// again at its end.
	worksheetgrid.InsertRows(start + 1, total);
	worksheetgrid.ReserveCells(total);
	worksheetgrid.SuspendUpdates();
	int used = 0;          // of those rows, the ones moved into
	bool usedfilled = true; // the last of them has a value
	int filled = 0;        // lines that wrote into a row
	bool stopped = false;
	// Per header field, whether a value under it went into no column.
	std::vector<char> left(smart ? header.size() : 0);
	pastingrows = true;
	pastepicklistdue = pastepicklistfilled = false;
	// However the paste ends, the rows it did not reach go, the row numbers and the count show the
	// rows there are, and the window closes: its Paste would put the first rows in twice.
	const auto finish = [&](bool whole) {
		pastingrows = false;
		ReleaseColumnOptions();
		// A failure while moving into a row leaves that row empty: it goes too.
		const int kept = usedfilled ? used : used - 1;
		worksheetgrid.RemoveInsertedRows(start + 1 + kept, total - kept);
		worksheetgrid.ResumeUpdates();
		if(kept > 0 || made)
			RefreshRowNumbers();
		SetRecordsSegment();
		// The picklist panel that moving into the rows asked for, shown once.
		if(whole && pastepicklistdue)
			ShowColumnPickList();
		clippastedialog.Close();
		if(whole)
			worksheetgrid.EndEdit();
		if(worksheetlocked)
			worksheetgrid.Disable();
		NoteJobEnd(whole && !stopped ? std::string()
		                             : tk::t_("Paste stopped") + ": " + std::to_string(filled) + " " + tk::t_("of") + " " +
		                                   std::to_string(total) + " " + tk::t_("rows pasted"));
	};
	try {
		HoldColumnOptions();
		vm::JobProgress shown(progress, tk::t_("Pasting rows"), static_cast<long long>(total) * vm::JobProgress::kPasteVisitsPerRow,
		                      static_cast<int>(first) + pasted_lines.Count(), vm::JobProgress::CanStop);
		// The lines are read on other threads a few thousand at a time, while the rows of those
		// read before are pasted here, in order.
		const int comma = settings.comma, quote = settings.quote;
		const auto read = [&](PastedPart& part, int from, int to) {
			part.fields.clear();
			part.ends.clear();
			part.blank.clear();
			pasted_lines.Each(from, to, [&](std::string_view line) {
				const bool blank = tk::TrimView(line).empty();
				if(!blank) {
					vm::SplitCsvInto(line, sep, part.scratch);
					for(size_t k = 0; k < part.scratch.size(); k++)
						if(const int column = targets.Target(k); column >= 0)
							part.fields.push_back({column, part.scratch[k].empty(), PastedCell(part.scratch[k], comma, quote)});
						else if(k < left.size() && !tk::TrimView(part.scratch[k]).empty())
							part.fields.push_back({LeftOut(k), false, tk::CellValue()});
				}
				part.ends.push_back(part.fields.size());
				part.blank.push_back(blank);
			});
		};
		std::vector<int> written; // columns the line has put a value into
		const auto paste = [&](PastedPart& part, int from, int to) {
			for(int i = from; i < to; i++) {
				if(!shown.Step(static_cast<int>(first) + i)) {
					stopped = true;
					return false;
				}
				part.Prefetch(static_cast<size_t>(i - from) + 8);
				if(!part.blank[static_cast<size_t>(i - from)]) {
					bool free = true;
					for(int c = 0; c < columns && free; c++)
						free = ShowsEmptyText(worksheetgrid.Get(start, c));
					written.clear();
					bool wrote = false;
					for(PastedField& f : part.Fields(static_cast<size_t>(i - from))) {
						const int target = f.column;
						if(target < 0) {
							left[LeftOutField(target)] = 1;
							continue;
						}
						// A title the line repeats maps to the same column: its empty field must
						// not erase the value an earlier field put there.
						if(f.empty && std::find(written.begin(), written.end(), target) != written.end())
							continue;
						written.push_back(target);
						if(!free) {
							// Into the next row made for the paste, as into a row inserted after
							// the cursor row: the row left runs its cell events.
							used++;
							usedfilled = false;
							worksheetgrid.SetCursor(start + used, worksheetgrid.GetCursorColumn());
							free = true;
						}
						worksheetgrid.Set(worksheetgrid.GetCursorRow(), target, std::move(f.value));
						usedfilled = wrote = true;
					}
					if(wrote) {
						worksheetgrid.SetModified();
						filled++;
					}
				}
				LoadFullText();
			}
			return true;
		};
		tk::OrderedPartSizes sizes;
		sizes.threads = std::min(tk::UsableCores(), 4);
		sizes.rows = kLinesAPart;
		if(pasted_lines.Count() <= kLinesAPart) {
			// A few lines: read here, at once.
			PastedPart part;
			const int count = pasted_lines.Count();
			read(part, 0, count);
			paste(part, 0, count);
		}
		else
			tk::OrderedParts<PastedPart>(pasted_lines.Count(), sizes, read, paste);
	}
	catch(...) {
		// Short of memory: the rows pasted so far stay, and the command gate's box says the paste
		// ended part-way.
		try {
			finish(false);
		}
		catch(...) {
		}
		throw;
	}
	finish(true);
	// Other titles matched, so the rows went in: the values under those that did not are named.
	if(std::find(left.begin(), left.end(), 1) != left.end())
		tk::Exclamation(tk::MarkupEscape(LeftOutMessage(header, left)));
}
