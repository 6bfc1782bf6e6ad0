#pragma once
// Line breaks and tabs inside cells come in several written forms; these turn them into what
// each reader and writer needs.
#include <string>
#include <string_view>

namespace vm {

// For the full-text panel: every form read as a real line feed or tab.
std::string DecodeCellMarkers(std::string_view cell);
// What the panel stores while the user types: line feeds as backslash + n, CR dropped, tabs as
// three blanks.
std::string FullTextWhileTyping(std::string_view text);
// What the panel stores when its cell is left: CR dropped, tabs as three blanks, line feeds kept.
std::string FullTextOnLeave(std::string_view text);
// The row copy's "Convert-LF" forms: labelled lines (line breaks as CR LF, tabs kept) and the
// CSV lines (line breaks as CR LF, tabs as three blanks).
std::string RowCopyLines(std::string_view value);
std::string RowCopyCsv(std::string_view value);
// The whole-worksheet copy's form of a value outside the first column.
std::string WholeCopyValue(std::string_view value);

} // namespace vm
