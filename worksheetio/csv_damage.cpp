#include "worksheetio/csv_damage.h"

#include <algorithm>
#include <optional>

#include "toolkit/core/bytes.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/sheet_rows.h"

namespace vm {

namespace {

// The records compared with: this many lines of one reading on either side, looked for among
// this many lines, so that a file of notes in every row costs a few lines a record.
constexpr int kNeighbours = 8;
constexpr int kLooked = 64;

// A line's bytes [begin, end), its line end not included, and where the next line begins.
struct Line {
	size_t begin = 0, end = 0, next = 0;
};

// The line that begins at `from`, within bytes up to `to`.
Line LineFrom(std::string_view text, size_t from, size_t to)
{
	size_t i = from;
	while(i < to && text[i] != '\n' && text[i] != '\r')
		i++;
	size_t next = i;
	if(i < to)
		next = text[i] == '\r' && i + 1 < to && text[i + 1] == '\n' ? i + 2 : i + 1;
	return {from, i, next};
}

// The line that ends right before `next` (a line start above `floor`), no earlier than `floor`.
Line LineBefore(std::string_view text, size_t floor, size_t next)
{
	size_t end = next - 1;
	if(text[end] == '\n' && end > floor && text[end - 1] == '\r')
		end--;
	size_t begin = end;
	while(begin > floor && text[begin - 1] != '\n' && text[begin - 1] != '\r')
		begin--;
	return {begin, end, next};
}

bool OddQuotes(std::string_view line)
{
	return std::count(line.begin(), line.end(), '"') % 2 != 0;
}

bool BlankLine(std::string_view line)
{
	return std::all_of(line.begin(), line.end(), tk::IsTrimByte);
}

// The shapes of a set of lines: the fewest and the most fields, and whether all are quoted.
struct Shapes {
	size_t count = 0, fewest = 0, most = 0;
	bool quoted = true;

	void Add(const LineShape& s)
	{
		fewest = count == 0 ? s.fields : std::min(fewest, s.fields);
		most = std::max(most, s.fields);
		quoted = quoted && s.quoted;
		count++;
	}
};

// The records nearest the record [start, stop), on each side: lines whose own quotes are even
// (each reads alone as a record of its own or as a line inside a quoted field) and that hold two
// fields or more. Every quote flips the flag, so such a line starts outside quotes (a record) or
// inside (a note's line); but after a slip the flag is the wrong way round until a second slip
// or a sound note's quote turns it back. So on each side the lines of the flag's two readings are
// kept apart: the records are those outside, unless those inside quote every field, as rows do
// and a note's lines do not, and those outside do not.
Shapes Neighbours(std::string_view text, size_t start, size_t stop, const FoldTest& test)
{
	Shapes around;
	const auto take = [&](const Shapes& outside, const Shapes& inside) {
		const bool quotedrows = inside.count >= 3 && inside.quoted && (outside.count == 0 || !outside.quoted);
		const Shapes& rows = quotedrows ? inside : outside;
		if(rows.count == 0)
			return;
		around.fewest = around.count == 0 ? rows.fewest : std::min(around.fewest, rows.fewest);
		around.most = std::max(around.most, rows.most);
		around.quoted = around.quoted && rows.quoted;
		around.count += rows.count;
	};
	// Line `line` with the flag `inside` at its start, into its reading's shapes.
	const auto look = [&](std::string_view line, bool inside, Shapes& outside, Shapes& within) {
		if(BlankLine(line))
			return;
		const LineShape shape = ShapeOfLine(line, test.separator);
		if(shape.fields >= 2)
			(inside ? within : outside).Add(shape);
	};
	const auto enough = [](const Shapes& a, const Shapes& b) {
		return static_cast<int>(a.count) >= kNeighbours || static_cast<int>(b.count) >= kNeighbours;
	};
	{
		// Before: the flag is off at the record's start, and read backwards a line's odd quotes
		// turn it over at the line's start.
		Shapes outside, within;
		bool inside = false;
		for(size_t at = start, looked = 0; at > test.body && looked < kLooked && !enough(outside, within); looked++) {
			const Line l = LineBefore(text, test.body, at);
			const std::string_view line = text.substr(l.begin, l.end - l.begin);
			const bool odd = OddQuotes(line);
			inside = inside != odd;
			if(!odd)
				look(line, inside, outside, within);
			at = l.begin;
		}
		take(outside, within);
	}
	{
		Shapes outside, within;
		bool inside = false;
		for(size_t at = stop + 1, looked = 0; at < text.size() && looked < kLooked && !enough(outside, within); looked++) {
			const Line l = LineFrom(text, at, text.size());
			const std::string_view line = text.substr(l.begin, l.end - l.begin);
			const bool odd = OddQuotes(line);
			if(!odd)
				look(line, inside, outside, within);
			inside = inside != odd;
			at = l.next;
		}
		take(outside, within);
	}
	return around;
}

} // namespace

namespace {

bool Spacing(char c)
{
	return c == ' ' || c == '\t';
}

// Read from inside a quoted field: a quote doubled is one of its letters, one alone ends it, and a
// separator (blanks before it allowed) or the line's end must follow; after that, a quote opens a
// field only at its start (blanks before it allowed).
bool StrayInside(std::string_view line, char separator)
{
	bool quoted = true, fieldstart = false;
	for(size_t i = 0; i < line.size(); i++) {
		const char c = line[i];
		if(quoted) {
			if(c != '"')
				continue;
			if(i + 1 < line.size() && line[i + 1] == '"') {
				i++;
				continue;
			}
			size_t j = i + 1;
			while(j < line.size() && line[j] != separator && Spacing(line[j]))
				j++;
			if(j < line.size() && line[j] != separator)
				return true;
			quoted = false;
			fieldstart = false;
			i = j - 1;
		}
		else if(c == separator)
			fieldstart = true;
		else if(c == '"') {
			if(!fieldstart)
				return true;
			quoted = true;
		}
		else if(!Spacing(c))
			fieldstart = false;
	}
	return false;
}

} // namespace

LineShape ShapeOfLine(std::string_view line, char separator)
{
	LineShape shape;
	shape.quoted = true;
	shape.strayinside = StrayInside(line, separator);
	shape.fields = EachCsvField(line, separator, [&](bool opened) { shape.quoted = shape.quoted && opened; });
	return shape;
}

namespace {

// The lines of the record [start, stop) after its first: `inner` is called with the shape of each
// one before the last; the last one's shape is given back (none for a record of one line). Blank
// lines are no records and tell nothing.
template <class Each>
std::optional<LineShape> LinesAfterTheFirst(std::string_view text, size_t start, size_t stop, char separator,
                                            const Each& inner)
{
	std::optional<LineShape> last;
	for(size_t at = LineFrom(text, start, stop).next; at < stop;) {
		const Line l = LineFrom(text, at, stop);
		const std::string_view bytes = text.substr(l.begin, l.end - l.begin);
		if(!BlankLine(bytes)) {
			if(last)
				inner(*last);
			last = ShapeOfLine(bytes, separator);
		}
		at = l.next;
	}
	return last;
}

} // namespace

bool RecordFolded(std::string_view text, size_t start, size_t stop, const FoldTest& test)
{
	const std::string_view record = text.substr(start, stop - start);
	// The title row is the measure of the data rows only.
	if(start >= test.body && RecordWiderThan(record, test.separator, test.extended, test.titlewidth))
		return true;
	// Inner lines of one field (a note's text, or a row of one field) tell nothing by their shape.
	size_t records = 0;
	bool stray = false;
	const std::optional<LineShape> last = LinesAfterTheFirst(text, start, stop, test.separator, [&](const LineShape& s) {
		records += s.fields >= 2;
		stray = stray || s.strayinside;
	});
	if(!last)
		return false;
	if(stray || last->strayinside)
		return true;
	// The lines after a title are rows: a title record any of whose lines reads as a record took
	// them in (a title's cell of several lines is rare, one of lines with separators rarer).
	if(start < test.body)
		return records > 0 || last->fields >= 2;
	// Else the record's inner lines must read as the rows around it. A note's lines of text read
	// as one field each, and then nothing around is read.
	if(records == 0)
		return false;
	const Shapes around = Neighbours(text, start, stop, test);
	// With no row to compare with, the first data record is read as the title record is.
	if(around.count == 0)
		return start == test.body;
	// A file that quotes every field, as a few of its rows show.
	const bool quoted = around.quoted && around.count >= 3;
	// One field fewer than the narrowest row around: rows whose empty last fields were dropped.
	const size_t fewest = std::max<size_t>(2, around.fewest - 1);
	// One line alone is a row where a note's line is unlike one: quoted as the rows are, or of
	// three fields or more and half a row's at least (rows with more of their last fields empty).
	const size_t rowfields = std::max<size_t>(3, std::min(fewest, (around.most + 1) / 2));
	// Else half of them is enough: the lines the slips fell on read as parts of rows.
	size_t shaped = 0;
	bool row = false;
	LinesAfterTheFirst(text, start, stop, test.separator, [&](const LineShape& s) {
		if(s.fields > around.most || (quoted && !s.quoted))
			return;
		shaped += s.fields >= fewest;
		row = row || (quoted && s.fields >= fewest) || s.fields >= rowfields;
	});
	return 2 * shaped >= records || row;
}

} // namespace vm
