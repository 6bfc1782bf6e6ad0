#pragma once
// The one save every worksheet file passes (Save, Save As, the upload formats, the save before a
// spreadsheet export): the file goes in the set it is written in while that set holds every letter
// of it, and otherwise whole in UTF-8, so that no save ever turns a letter into a blank.
#include <functional>
#include <string>

#include "toolkit/core/files.h"
#include "worksheetio/sheet_writers.h"

namespace vm {

// Writes the file's bytes as `write` hands them to the sink in the options it is given.
using SheetFileWriter = std::function<bool(tk::SaveSink&, const SheetWriteOptions&)>;

// Saves `path` through the safe save with the bytes `write` makes in `options`. When the set of
// `options.charset` lacks a letter of the file, the whole file is written again in UTF-8 and
// `unheld` (when given) receives that set; otherwise it is 0. False, with the old file untouched
// and tk::LastSaveFailure telling why, when the file could not be written.
bool SaveSheetFile(const std::string& path, SheetWriteOptions options, const SheetFileWriter& write, int* unheld = nullptr);

// Whether the options' set is a single-byte one, in which a letter may lack.
bool WritesSingleByteSet(const SheetWriteOptions& options);

} // namespace vm
