#pragma once
// The GEDCOM import: a GEDCOM file turned into the fixed 73-column worksheet as a CSV text (every
// field quoted, CR LF), with notes and sources written as text files beside it whose paths the
// cells hold, and a log of the lines no rule took. The linked files are gathered in memory and
// each is written once, when the import ends, however often it is cited.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/core/background_save.h"
#include "toolkit/core/vector_map.h"
#include "worksheetio/import_files.h"

namespace vm {

struct GedcomOptions {
	int charset = 0;       // the CHARSET setting: the set of "ANSI" files when it is a single-byte set
	int anselcharset = 0;  // the registered "Ansel" set
	bool linkfiles = true; // write the note and source files (cells name them either way)
	// Keep the log of the lines no rule took. A tree from another program leaves a good part of its
	// lines to the log, which is only wanted when asked for: without it none of them is written out.
	bool log = true;
	// Leave the note and source files in the result's `linked` for the caller to save with
	// SaveGedcomFiles when it will; otherwise the import saves them and waits.
	bool background = false;
	// The threads that read the individuals: 0 as many as pay off (up to four), 1 one, more that
	// many (up to eight) wherever the individuals can be cut, however few they are.
	int threads = 0;
	// (label, position, total); the label is empty while it stays the same. Called on the
	// importing thread alone.
	std::function<void(const std::string&, int, int)> progress;
};

// The linked files of an import, (path, text) in the order they were first named.
using GedcomFiles = std::vector<std::pair<std::string, std::string>>;

struct GedcomResult {
	std::string charsetname; // of the "1 CHAR" line
	tk::VectorMap<std::string, std::string> families, notes, sources;
	std::string log;        // unhandled lines with their enclosing structures, CR LF
	int individuals = 0;    // individual records read
	ConvertedSheet sheet;   // the worksheet file's text
	std::vector<std::string> unwritten; // linked note and source files that could not be written
	GedcomFiles linked;                 // left unsaved in the background mode
};

extern const char* const kGedcomTitles[73];

// Reads the GEDCOM text of the file at `path` (the linked files go beside it).
GedcomResult ImportGedcomText(std::string_view text, const std::string& path, const GedcomOptions& options);

// Starts saving the linked files on a thread of their own, as one batch (their folders made first):
// the disk is waited for about once, not once per file.
std::unique_ptr<tk::BackgroundSave> SaveGedcomFiles(GedcomFiles files);

// Every byte below 0x20 or above 0x7F becomes ".".
std::string GedcomCleanText(std::string_view text);

// ANSEL puts a combining mark before its letter, Unicode after it: each mark byte (0xE0 to 0xFE)
// moves behind the next byte that is not one.
std::string ReorderAnselMarks(std::string_view line);

// A linked file's name from a prefix and a record id: ".txt" appended, and "/", "\\", control bytes
// and ".." replaced, so that whatever the id holds the file stays in its folder.
std::string GedcomFileName(std::string_view stem);

// The file's bytes as the reader takes them: UTF-16 with a byte-order mark becomes UTF-8, any
// other text is returned as it is.
std::string GedcomText(std::string bytes);
// Whether GedcomText converts these bytes: they start with a UTF-16 byte-order mark.
bool IsUtf16Text(std::string_view bytes);

// The folder of the linked files: "<folder>/<title>_ged_files".
std::string GedcomFilesFolder(const std::string& path);

} // namespace vm
