#pragma once
// The text work around TextPad documents that needs no editor: which files are RTF, the clean-up
// of RTF text before import, and the cell markers of plain-text files.
#include <string>
#include <string_view>

namespace vm {

// The extension, lower-cased, is exactly ".rtf".
bool IsRtfFile(const std::string& path);

// Removes every "\pagebb", then every "\page".
std::string RemovePageBreaks(std::string_view rtf);

// The clean-up before import: with `borders`, "\brdrwN\brdrs" becomes "\brdrs\brdrwN" for N from
// 1 to 17; then literal tab characters become "\tab " words (existing words stay).
std::string CleanRtf(std::string_view rtf, bool borders);

// Plain text as opened: "¬n¬" and the two characters "\n" become CR LF, "¬t¬" and "\t" a tab.
std::string DecodeCellMarkersForDocument(std::string_view text);

// The path the save proposes: double quotes removed, extension forced.
std::string ProposedTextPadName(const std::string& path, const std::string& ext);

} // namespace vm
