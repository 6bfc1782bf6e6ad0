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
	std::vector<std::string> scratch;

	size_t Bytes() const { return fields.size() * sizeof(PastedField); }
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

// The lines of a normalised text, split at LF, empty ones kept.
std::vector<std::string_view> Lines(std::string_view text)
{
	std::vector<std::string_view> lines;
	size_t at = 0;
	while(true) {
		const size_t end = text.find('\n', at);
		lines.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
		if(end == std::string_view::npos)
			return lines;
		at = end + 1;
	}
}

} // namespace

void vellumark::PasteCsvText(const std::string& pasted)
{
	const std::string text = NormaliseCsvText(pasted);
	const std::vector<std::string_view> lines = Lines(text);
	if(lines.empty() || lines[0].size() < 2)
		return;
	const char sep = settings.separator > 0 ? static_cast<char>(settings.separator) : vm::DetectPasteSeparator(lines[0]);
	const std::vector<std::string> header = vm::SplitCsv(lines[0], sep);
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
	bool made = false;
	if(worksheetgrid.GetRowCount() == 0) {
		worksheetgrid.AppendRow();
		made = true;
	}
	if(!worksheetgrid.IsRow(worksheetgrid.GetCursorRow()))
		worksheetgrid.SetCursor(0, 0);
	const int start = worksheetgrid.GetCursorRow();
	const size_t first = smart ? 1 : 0;
	const std::span<const std::string_view> pasted_lines = std::span<const std::string_view>(lines).subspan(first);
	int total = 0; // the lines to paste
	for(std::string_view line : pasted_lines)
		total += !tk::TrimView(line).empty();
	// Every row the paste may need, made at once under the cursor row; those it did not fill go
	// again at its end.
	worksheetgrid.InsertRows(start + 1, total);
	worksheetgrid.SuspendUpdates();
	int used = 0;          // of those rows, the ones moved into
	bool usedfilled = true; // the last of them has a value
	int filled = 0;        // lines that wrote into a row
	bool stopped = false;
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
		                      static_cast<int>(lines.size()), vm::JobProgress::CanStop);
		// The lines are read on other threads a few thousand at a time, while the rows of those
		// read before are pasted here, in order.
		const int comma = settings.comma, quote = settings.quote;
		const auto read = [&](PastedPart& part, int from, int to) {
			part.fields.clear();
			part.ends.clear();
			for(int i = from; i < to; i++) {
				const std::string_view line = pasted_lines[static_cast<size_t>(i)];
				if(!tk::TrimView(line).empty()) {
					vm::SplitCsvInto(line, sep, part.scratch);
					for(size_t k = 0; k < part.scratch.size(); k++)
						if(const int column = targets.Target(k); column >= 0)
							part.fields.push_back({column, part.scratch[k].empty(), PastedCell(part.scratch[k], comma, quote)});
				}
				part.ends.push_back(part.fields.size());
			}
		};
		std::vector<int> written; // columns the line has put a value into
		const auto paste = [&](PastedPart& part, int from, int to) {
			for(int i = from; i < to; i++) {
				if(!shown.Step(static_cast<int>(first) + i)) {
					stopped = true;
					return false;
				}
				if(!tk::TrimView(pasted_lines[static_cast<size_t>(i)]).empty()) {
					bool free = true;
					for(int c = 0; c < columns && free; c++)
						free = ShowsEmptyText(worksheetgrid.Get(start, c));
					written.clear();
					bool wrote = false;
					for(PastedField& f : part.Fields(static_cast<size_t>(i - from))) {
						const int target = f.column;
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
		if(pasted_lines.size() <= static_cast<size_t>(kLinesAPart)) {
			// A few lines: read here, at once.
			PastedPart part;
			const int count = static_cast<int>(pasted_lines.size());
			read(part, 0, count);
			paste(part, 0, count);
		}
		else
			tk::OrderedParts<PastedPart>(static_cast<int>(pasted_lines.size()), sizes, read, paste);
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
}
