#pragma once
// Telling a lost or stray quote from a field with line breaks. Every quote flips the inside-quotes
// flag, so one quote too few or too many carries a record over the line ends that follow until a
// second slip (or a sound multi-line field) flips it back: the records between fold into one cell.
// A real note carried over line ends holds lines of text; a fold holds whole lines that read as
// the records around it.
#include <cstddef>
#include <string_view>

namespace vm {

struct FoldTest {
	char separator = ',';
	bool extended = true; // the EXTENDEDCHARS option, as the rows are read with it
	size_t titlewidth = 0; // the fields of the title row as it was read
	size_t body = 0; // the byte where the data lines begin: the lines before it are no rows
};

// Whether the record [start, stop) of `text` was folded by a slipped quote. The record starts
// outside quotes, is carried over at least one line end, and ends at a line end outside quotes
// (`stop` is that line end, or the text's end). A sound field of several lines holds lines of
// text: inside it a quote stands doubled, or ends the field before a separator or the line end,
// and after it a quote opens a field only at the field's start. So the record was folded when
// - it is a data record that reads wider than the title row;
// - a line of it after the first, read as one that begins inside a quoted field, holds a quote
//   where a sound field holds none (a row's quotes, the stray quote, the next note's opening);
// - it is the title record (it begins before `body`) and a line of it after the first reads as a
//   record of two fields or more: the lines after a title are rows;
// - at least half of its lines inside that read as records of two fields or more have the shape
//   of the rows nearest it: as many fields as those (from one fewer than the fewest, as rows
//   whose empty last field was dropped, to the most of them), and every field quoted when all of
//   theirs are (three or more); one such line is enough when the rows quote every field, or when
//   it holds three fields or more and half a row's at least. The first data record with no row
//   near it is folded by any line inside that reads as a record.
// Line ends are LF, CR LF and a lone CR, as the rows are read.
bool RecordFolded(std::string_view text, size_t start, size_t stop, const FoldTest& test);

// The shape of one line read alone: its fields, whether each begins with a quote, and whether,
// read as a line that begins inside a quoted field, it holds a quote where a sound field holds
// none.
struct LineShape {
	size_t fields = 1;
	bool quoted = false;
	bool strayinside = false;
};
LineShape ShapeOfLine(std::string_view line, char separator);

} // namespace vm
