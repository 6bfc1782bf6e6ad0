#include "textpad/smart_paste.h"

#include <algorithm>
#include <span>

#include "templates/text_clean.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/memory_pages.h"
#include "toolkit/draw/ordered_parts.h"
#include "toolkit/draw/parallel_rows.h"
#include "toolkit/grid/grid_model.h"
#include "worksheet/clip_text.h"
#include "worksheetio/csv_text.h"

namespace vm {

bool IsBlankText(std::string_view text)
{
	return tk::TrimView(text).empty();
}

char ChooseTableSeparator(std::string_view line)
{
	bool semicolon = line.find(';') != std::string_view::npos;
	bool comma = line.find(',') != std::string_view::npos;
	bool tab = line.find('\t') != std::string_view::npos;
	if(semicolon && !comma && !tab)
		return ';';
	if(tab && !comma)
		return '\t';
	return ',';
}

std::string QuoteCsvLine(const std::vector<std::string>& fields)
{
	std::string out;
	AppendQuotedCsvLine(out, fields);
	return out;
}

void AppendQuotedCsvLine(std::string& out, const std::vector<std::string>& fields)
{
	for(size_t i = 0; i < fields.size(); i++) {
		if(i)
			out += ',';
		AppendQuotedCsv(out, fields[i]);
	}
}

namespace {

// Line ends as one LF: CR LF and LF CR become LF, and any CR left joins its two lines. Every CR
// goes, then, in one copy of the text.
std::string UnifyLineEnds(std::string_view text)
{
	std::string out;
	out.reserve(text.size());
	for(size_t at = 0; at < text.size();) {
		size_t cr = text.find('\r', at);
		if(cr == std::string_view::npos)
			cr = text.size();
		out.append(text.substr(at, cr - at));
		at = cr + 1;
	}
	return out;
}

// Calls line(view) for each line of `text` cut at LF that is not empty, in order, until it gives
// false.
template <class Line>
void EachNonEmptyLine(std::string_view text, Line line)
{
	for(size_t at = 0; at < text.size();) {
		size_t end = text.find('\n', at);
		if(end == std::string_view::npos)
			end = text.size();
		if(end > at && !line(text.substr(at, end - at)))
			return;
		at = end + 1;
	}
}

// A table is converted in pieces of about this many bytes, several at once on other threads.
constexpr size_t kPieceBytes = size_t(1) << 18;

// A text cut into pieces of about `bytes` bytes, each ending just after an LF (the last at the
// text's end): where each starts, the text's size last.
std::vector<size_t> LinePieces(std::string_view text, size_t bytes)
{
	std::vector<size_t> starts{0};
	while(starts.back() < text.size()) {
		const size_t from = starts.back() + std::max<size_t>(bytes, 1);
		const size_t lf = from < text.size() ? text.find('\n', from) : std::string_view::npos;
		starts.push_back(lf == std::string_view::npos ? text.size() : lf + 1);
	}
	return starts;
}

// The LFs of a text so cut, counted on several threads.
size_t CountLineFeeds(std::string_view text, std::span<const size_t> pieces)
{
	std::vector<size_t> counts(pieces.empty() ? 0 : pieces.size() - 1);
	tk::ParallelRows(static_cast<int>(counts.size()), static_cast<long long>(text.size()), [&](int from, int to) {
		for(int k = from; k < to; k++) {
			const size_t at = pieces[static_cast<size_t>(k)], end = pieces[static_cast<size_t>(k) + 1];
			counts[static_cast<size_t>(k)] = static_cast<size_t>(std::count(text.begin() + at, text.begin() + end, '\n'));
		}
	});
	size_t sum = 0;
	for(size_t c : counts)
		sum += c;
	return sum;
}

// The converted lines of one piece of a table.
struct ConvertedPiece {
	std::string csv;
	size_t first = 0; // the bytes of its first converted line with its LF; 0 when it has none
	int ignored = 0;
	int lines = 0; // converted
	std::vector<tk::CellValue> cells; // the preview's cells of each line converted, a row's worth a line
	std::vector<std::string> fields;

	size_t Bytes() const { return csv.size(); }
};

// The lines of `piece` with `n` fields, each rebuilt from its fields so that separators inside
// quoted fields and quotes inside fields survive the conversion, with the first `width` fields of
// each as the preview's cells; lines with another count are counted as ignored.
void ConvertPiece(std::string_view piece, char separator, size_t n, size_t width, ConvertedPiece& out)
{
	out.csv.clear();
	out.first = 0;
	out.ignored = out.lines = 0;
	out.cells.clear();
	EachNonEmptyLine(piece, [&](std::string_view line) {
		if(IsBlankText(line))
			return true;
		SplitCsvInto(line, separator, out.fields);
		if(out.fields.size() != n) {
			out.ignored++;
			return true;
		}
		AppendQuotedCsvLine(out.csv, out.fields);
		out.csv += '\n';
		if(!out.first)
			out.first = out.csv.size();
		out.lines++;
		for(size_t c = 0; c < width; c++)
			out.cells.push_back(c < n ? tk::CellValue(out.fields[c]) : tk::CellValue());
		return true;
	});
}

// The clip-paste window's preview as ClipPasteDialog::ShowPreview makes it from the label and the
// converted text, filled here from the fields of the lines as they are converted: its columns
// titled by the label's fields, line i in row i - 1, and 20 empty rows after the last.
class PreviewFill {
public:
	PreviewFill(tk::GridModel* grid, size_t width) : grid(grid), width(width) {}

	// The converted lines of a piece; `label` and `lines` (at least the lines the text may give)
	// set the preview up at the first.
	void Add(ConvertedPiece& part, const std::string& label, size_t lines)
	{
		if(!grid || part.lines == 0)
			return;
		if(!begun) {
			begun = true;
			grid->ClearRows();
			grid->ClearColumns();
			for(const std::string& title : SplitCsv(label, ','))
				grid->AddColumn(title, 120);
			grid->SetRowCount(static_cast<int>(lines) + 20);
			grid->ReserveCells(static_cast<int>(lines));
		}
		const int skip = converted == 0 ? 1 : 0; // the first line titles the columns
		const int count = part.lines - skip;
		converted += part.lines;
		if(count <= 0)
			return;
		grid->TakeRowCells(row, count, static_cast<int>(width), cells);
		for(int i = 0; i < count; i++)
			for(size_t c = 0; c < width; c++)
				cells[static_cast<size_t>(i)][c] = std::move(part.cells[static_cast<size_t>(i + skip) * width + c]);
		row += count;
	}
	// Whether the preview shows the lines; its rows cut to those it shows.
	bool End()
	{
		if(!begun)
			return false;
		grid->SetRowCount(converted + 20);
		grid->CellsFilled();
		return true;
	}

private:
	tk::GridModel* grid;
	size_t width;
	bool begun = false;
	int converted = 0, row = 0;
	std::vector<std::span<tk::CellValue>> cells;
};

} // namespace

SmartPasteRows ConvertTable(std::string_view text, bool header, const std::string& offlabel, tk::GridModel* preview)
{
	SmartPasteRows rows;
	// A byte-order mark would stay in the first title, which then matches no column.
	text = AfterBom(text);
	if(IsBlankText(text))
		return rows;
	// A table may be hundreds of megabytes: it is copied only where its line ends must change.
	std::string unified, normalised;
	if(text.find('\r') != std::string_view::npos) {
		unified = UnifyLineEnds(text);
		text = unified;
	}
	text = NormaliseCsvText(text, normalised);
	std::string_view first;
	EachNonEmptyLine(text, [&](std::string_view line) {
		first = line;
		return false;
	});
	if(first.size() < 2)
		return rows;
	rows.usable = true;
	const char separator = ChooseTableSeparator(first);
	const size_t n = CountCsvFields(first, separator);
	if(n <= 2)
		return rows;
	const std::vector<size_t> starts = LinePieces(text, kPieceBytes);
	// Room for every line as it comes out: each field gains its two quotes. A line of n fields holds
	// n - 1 separators, which bounds that for a first line of very many fields.
	const size_t lines = CountLineFeeds(text, starts) + 1;
	rows.csv.reserve(text.size() + std::min(lines * (2 * n + 1), 2 * text.size() + 3 * lines));
	tk::AdviseHugePages(rows.csv.data(), rows.csv.capacity());
	const int pieces = static_cast<int>(starts.size()) - 1;
	tk::OrderedPartSizes sizes;
	sizes.threads = pieces > 1 ? std::min(tk::UsableCores(), 4) : 1;
	sizes.rows = 1;
	const auto piece = [&](int k) {
		const size_t from = starts[static_cast<size_t>(k)];
		return text.substr(from, starts[static_cast<size_t>(k) + 1] - from);
	};
	// The preview's columns: the titles' fields, or those of the label shown in their place.
	const size_t width = !preview ? 0 : header ? n : CountCsvFields(offlabel, ',');
	PreviewFill fill(preview, width);
	tk::OrderedParts<ConvertedPiece>(
		pieces, sizes, [&](ConvertedPiece& part, int k, int) { ConvertPiece(piece(k), separator, n, width, part); },
		[&](ConvertedPiece& part, int, int) {
			if(rows.csv.empty() && part.first) {
				if(header)
					rows.titles = rows.label = part.csv.substr(0, part.first);
				else
					rows.label = offlabel;
			}
			rows.csv += part.csv;
			rows.ignored += part.ignored;
			fill.Add(part, rows.label, lines);
			return true;
		});
	rows.previewed = fill.End();
	return rows;
}

SmartPasteRows ConvertRecord(std::string_view text, bool header, const std::string& offlabel)
{
	SmartPasteRows rows;
	if(IsBlankText(text))
		return rows;
	// A byte-order mark would stay in the first key.
	std::vector<std::string> lines = SplitNonEmptyLines(NormaliseCsvText(AfterBom(text)));
	if(lines.empty() || lines.front().find_first_of(":\t") == std::string::npos) {
		rows.resetgrid = true;
		return rows;
	}
	rows.usable = true;
	std::vector<std::string> keys, values;
	for(const std::string& line : lines) {
		size_t colon = line.find(':');
		size_t tab = line.find('\t');
		if(colon != std::string::npos && colon > 0) {
			// The value is all that follows the first colon, so times and addresses stay whole.
			keys.push_back(tk::TrimBoth(line.substr(0, colon)));
			values.push_back(tk::TrimBoth(line.substr(colon + 1)));
		}
		else if(tab != std::string::npos && tab > 0) {
			std::vector<std::string> pieces = tk::SplitBytes(line, '\t');
			keys.push_back(pieces[0]);
			values.push_back(pieces.size() > 1 ? pieces[1] : std::string());
		}
	}
	std::string keyline = QuoteCsvLine(keys);
	rows.csv = keyline + "\n" + QuoteCsvLine(values) + "\n";
	rows.label = header ? keyline + "\n" : offlabel;
	rows.titles = tk::Join(keys, "|");
	return rows;
}

std::string NewDocumentTitles(std::string_view titleline, bool extended)
{
	std::string s = tk::ReplaceAll(titleline, ",", "|");
	s = tk::ReplaceAll(s, "\"", "");
	return CleanText(s, extended);
}

} // namespace vm
