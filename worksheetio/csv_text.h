#pragma once
// The routines every reader of delimited text stands on: normalising a whole text so it can be cut
// at line feeds, removing a byte-order mark, and splitting one line into its fields.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The cell line-break marker "¬n¬" (C2 AC 6E C2 AC). Its bytes are one object for the whole
// program: a string literal may have a copy in each source file (the sanitizers give each its
// own), and a loop over a view of one read from one copy's start to another's end.
inline constexpr char kCellBreakBytes[] = "\xC2\xACn\xC2\xAC";
inline constexpr std::string_view kCellBreak(kCellBreakBytes, sizeof(kCellBreakBytes) - 1);

// Splits one line on a one-byte separator with double-quote quoting: a quote opens only at the
// start of a field, two quotes inside stand for one, CR or LF outside quotes ends the line.
// The result always holds at least one field. Invalid UTF-8 passes unchanged.
std::vector<std::string> SplitCsv(std::string_view line, char separator);

// The same, into `fields` (cleared first) so that a loop over many lines reuses its strings.
void SplitCsvInto(std::string_view line, char separator, std::vector<std::string>& fields);

// The number of fields SplitCsv would give, without building them.
size_t CountCsvFields(std::string_view line, char separator);

// The fields of `line` as CountCsvFields counts them: `field` hears of each one's end, and whether
// it opened with a quote. Gives back their number.
template <class Field>
size_t EachCsvField(std::string_view line, char separator, const Field& field)
{
	size_t count = 1;
	bool quoted = false, empty = true, opened = false;
	for(size_t i = 0; i < line.size(); i++) {
		const char c = line[i];
		if(quoted) {
			if(c == '"') {
				if(i + 1 < line.size() && line[i + 1] == '"')
					i++;
				else
					quoted = false;
			}
			empty = false;
			continue;
		}
		if(c == '"' && empty)
			quoted = opened = true;
		else if(c == separator) {
			field(opened);
			count++;
			empty = true;
			opened = false;
			continue;
		}
		else if(c == '\r' || c == '\n')
			break;
		empty = false;
	}
	field(opened);
	return count;
}

// The bytes of `line` that SplitCsv reads into its first field: up to the separator or line end
// outside quotes, so that the first field of a huge line is built alone.
size_t FirstCsvFieldSize(std::string_view line, char separator);

// The line ends `end` in `text`, and the most `separator` bytes in one of its records that is at
// least `longest` bytes long: only such a record can hold more fields than `longest`. A record is a
// line, or several when a line end lies inside double quotes (every quote flips the inside-quotes
// flag, as in NormaliseCsvText). A quote that is never closed, or one that carries a record over
// many lines, is told by where it stands. One pass of 16 bytes at a time, for texts of hundreds of
// megabytes.
// `folded`, when given, is asked of each record carried over a line end (bytes [start, stop) of
// the text, from its start outside quotes to its end) whether a slipped quote folded it (see
// RecordFolded): the first such record is told by where it stands.
// `step`, when given, is asked after each kCountStep bytes read (the last piece of the text
// excepted): a yes gives the count up, and a count so stopped (`stopped`) tells nothing else.
using RecordTest = std::function<bool(std::string_view text, size_t start, size_t stop)>;
using CountStep = std::function<bool()>;
inline constexpr size_t kCountStep = size_t(1) << 20;
struct LineCount {
	size_t ends = 0;
	// Records that hold more than their line end: a record carried over line ends counts once.
	size_t records = 0;
	size_t most = 0;
	// Where a text whose end lies inside quotes was damaged: the quote that carried the open
	// record over its first line end (the last quote when none did); npos when every quote is
	// closed.
	size_t openquote = std::string_view::npos;
	// The quote that carried the record with the most separators over a line end; npos when that
	// record is one line.
	size_t spanquote = std::string_view::npos;
	// The quote that carried the first record `folded` found over its first line end, and where
	// that record ends (its last line end, or the text's end); npos when there is none.
	size_t foldquote = std::string_view::npos;
	size_t foldend = std::string_view::npos;
	bool stopped = false;
};
LineCount CountLines(std::string_view text, char end, char separator, size_t longest, const RecordTest& folded = {},
                     const CountStep& step = {});

// What CountLines finds in bytes [from, to) of `text` that begin a record outside quotes, its
// positions in `text`: texts counted in parts are joined from these.
struct LineTally {
	LineCount count; // ends, records, most and stopped only
	size_t widespan = std::string_view::npos; // the first line end inside quotes of the widest record
	bool inside = false; // at `to`
	size_t spanned = std::string_view::npos; // the first line end inside quotes of the record open at `to`
	size_t foldspan = std::string_view::npos; // the first line end inside quotes of the first record `folded` found
	size_t foldend = std::string_view::npos; // and where that record ends
};
LineTally TallyLines(std::string_view text, size_t from, size_t to, char end, char separator, size_t longest,
                     const RecordTest& folded = {}, const CountStep& step = {});
// The count of a text from the tallies of its parts, in order (stopped when any of them is).
LineCount JoinLineTallies(std::string_view text, std::span<const LineTally> parts);

// Makes every line end (LF, CR LF or a lone CR) one line feed, and every one inside double quotes
// "¬n¬". The inside-quotes flag runs over the whole text, not per line.
std::string NormaliseCsvText(std::string_view text);
// The same without a copy of a text that needs none: `text` itself when no line end changes, else
// a view of `out`, which holds the normalised text.
std::string_view NormaliseCsvText(std::string_view text, std::string& out);

// Removes one leading FF FE or EF BB BF; any other line is returned unchanged.
std::string RemoveBom(std::string_view line);
// The text after such a mark: a view of `text`.
std::string_view AfterBom(std::string_view text);

// Cuts a text at line feeds, dropping empty lines.
std::vector<std::string> SplitNonEmptyLines(std::string_view text);

} // namespace vm
