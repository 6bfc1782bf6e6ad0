#pragma once
// Cutting a big CSV text into parts that several threads read at once: each part starts at a
// record start outside quotes, so that reading it alone gives the rows that a reading of the
// whole text gives there.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "worksheetio/csv_text.h"

namespace vm {

struct CsvPart {
	size_t begin = 0, end = 0; // bytes of the text
	size_t rows = 0; // at most this many rows: its line ends (LF or lone CR), and a last line without one
};

// Parts of about `partsize` bytes (one part for a text shorter than two), cut after a record end
// `lineend` ('\n', or '\r' in a text without line feeds) that lies outside quotes, as the
// inside-quotes flag of NormaliseCsvText runs. The quotes and line ends are counted on up to
// `threads` threads.
std::vector<CsvPart> CutCsvText(std::string_view text, char lineend, size_t partsize, int threads);

// CountLines of `text` (separator `separator`, records longer than `longest` measured, records
// carried over line ends asked `folded`), read in the parts CutCsvText gives for `partsize` on up to
// `threads` threads; the same count as one reading. The parts go into `parts` (none when the text
// was read whole). `folded` is asked on those threads.
// `stopasked`, when given, is asked on this thread once for each kCountStep bytes the threads have
// read, whichever thread read them; the text then counts on threads of their own (one alone when
// it is read whole). A yes stops every thread, and the count comes back `stopped` with no parts.
LineCount CountLinesInParts(std::string_view text, char end, char separator, size_t longest, size_t partsize,
                            int threads, std::vector<CsvPart>* parts = nullptr, const RecordTest& folded = {},
                            const std::function<bool()>& stopasked = {});

// The parts of the text's bytes from `start` on, from the parts of the whole text (`parts`, as
// CutCsvText gives them), so that the body after a file's first lines is not scanned again: the same
// bytes, cut where the whole text was, the first part beginning at `start`. None when the quotes
// before `start` leave it inside quotes, or when the whole text is one part.
std::vector<CsvPart> PartsFrom(std::string_view text, const std::vector<CsvPart>& parts, size_t start);

// The part size a text of `size` bytes is opened in on `threads` threads, or 0 for one part: below
// a few megabytes the threads cost more than they save.
size_t OpenPartBytes(size_t size, int threads);
// For tests: parts of `bytes` for every text of two parts or more (0 goes back to the sizes above).
void ForceOpenPartBytes(size_t bytes);

} // namespace vm
