#pragma once
// Steps the export commands share: their own file selector, the overwrite question and writing a
// file safely.
#include <optional>
#include <string>
#include <string_view>

namespace vm {

struct SaveChoice {
	std::string type_label; // "GEDCOM files"
	std::string pattern;    // "*.ged"
	std::string ext;        // "ged"
	std::string title;      // "Export to gedcom"
	std::string preset;     // path the selector starts on, empty for none
	std::string folder;     // folder the selector starts in when there is no preset
	bool all_files = false; // lists "All files" after the type
};

// The chosen path, or nothing when the selector was cancelled.
std::optional<std::string> ChooseSaveFile(const SaveChoice& choice);

// "Overwrite existing file(s)!" asked as plain text when `path` exists; true to go on.
bool AskOverwrite(const std::string& path, const std::string& second_sentence);

// A document that declares its set: each byte of `utf8` that is not UTF-8 as U+FFFD (what the
// screen shows for it), then converted to `charset` when that is a set of its own (above 0).
std::string DeclaredText(std::string_view utf8, int charset);
// The same for markup (an HTML page, an XML file): a letter the set lacks becomes its numeric
// character reference, which the reader turns back into the letter.
std::string DeclaredMarkup(std::string_view utf8, int charset);

// Writes through a temporary file; on failure what happened is shown (a full disk, a folder that
// cannot be written, no regular file there), else "cannot open" and the path.
bool WriteExportFile(const std::string& path, const std::string& data);
// That message for a file an export could not write, right after its save failed.
void ReportUnwrittenExport(const std::string& path);

} // namespace vm
