#pragma once
// One text file per worksheet record: a line per column with the title, a separator and the
// value, titles right-aligned when justifying.
#include <string>
#include <string_view>

#include "exports/export_table.h"

namespace vm {

struct RecordTextOptions {
	std::string separator = ":- "; // FTFSEPARATOR
	bool justify = true;           // FTFJUSTIFY
};

// At most this many blanks go before a title.
constexpr int kRecordMaxIndent = 95;

// The output folder's name: the worksheet file's name before its first ".".
std::string RecordFolderName(std::string_view worksheet_path);

// The file's name for record `number` with the cleaned first cell `name`: number + "-" + name +
// ".txt", the name cut short (never inside a character) so that the whole takes at most
// `max_bytes` bytes, the most a file system allows for one name. The number keeps cut names apart.
std::string RecordFileName(int number, std::string_view name, size_t max_bytes);

// The cell value with CR removed and LF, "¬n¬" and "\n" as CR LF, "¬t¬" as TAB.
std::string RecordValue(std::string_view value);

// The file's content for one row (every column, shown or hidden).
std::string RecordText(const ExportTable& table, int row, const RecordTextOptions& options);

} // namespace vm
