/*
 * Turns one worksheet row into the text of a record, with a title and a value per column whose
 * line breaks RecordValue unifies, and forms the folder and file names for such texts.
 */
#include "exports/record_text.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/utf8.h"

namespace vm {

std::string RecordFolderName(std::string_view worksheet_path)
{
	std::string name = tk::GetFileName(worksheet_path);
	return name.substr(0, name.find('.'));
}

std::string RecordFileName(int number, std::string_view name, size_t max_bytes)
{
	const std::string prefix = std::to_string(number) + "-";
	const std::string_view ext = ".txt";
	// With max_bytes 12 and number 7, "7-" and ".txt" leave 6 bytes for the name; when no room is
	// left, prefix and extension are still written whole.
	const size_t room = max_bytes > prefix.size() + ext.size() ? max_bytes - prefix.size() - ext.size() : 0;
	return prefix + std::string(tk::Utf8BytePrefix(name, room)) + std::string(ext);
}

std::string RecordValue(std::string_view value)
{
	// Carriage returns go first, so an existing CR LF does not end up with two of them.
	std::string s = tk::ReplaceAll(value, "\r", "");
	s = tk::ReplaceAll(s, "\n", "\r\n");
	s = tk::ReplaceAll(s, "\xC2\xACn\xC2\xAC", "\r\n");
	s = tk::ReplaceAll(s, "\\n", "\r\n");
	return tk::ReplaceAll(s, "\xC2\xACt\xC2\xAC", "\t");
}

std::string RecordText(const ExportTable& table, int row, const RecordTextOptions& options)
{
	size_t longest = 1;
	for(const ExportColumn& c : table.columns)
		longest = std::max(longest, tk::Utf8Length(TrimCell(c.title)));
	std::string out;
	for(int c = 0; c < table.GetColumnCount(); c++) {
		std::string title = TrimCell(table.columns[static_cast<size_t>(c)].title);
		if(options.justify) {
			size_t len = tk::Utf8Length(title);
			// Lengths count characters rather than bytes, so titles with accented letters still
			// line up at the separator, as far as the indent limit allows.
			size_t indent = len < longest ? longest - len : 0;
			out.append(std::min(indent, static_cast<size_t>(kRecordMaxIndent)), ' ');
		}
		out += title + options.separator + RecordValue(table.Cell(row, c)) + "\n";
	}
	return out;
}

} // namespace vm
