#pragma once
// The XML export: one <record> element per worksheet row with one element per column, named
// after the column titles. Line ends are mixed: CR LF before each column element and inside the
// head, LF after the root tags, the last column element and each </record>.
#include <string>
#include <string_view>
#include <vector>

#include "exports/export_table.h"
#include "toolkit/core/charset.h"

namespace vm {

// Characters that XML forbids (control bytes but TAB, LF and CR) dropped; then "&", the double
// quote, "'", "<", ">", "/", "!", the backslash and "," as numeric entities. Each byte that is not
// UTF-8 becomes U+FFFD, as the screen shows it.
std::string XmlEscape(std::string_view value);

// An element name: ":" becomes "_"; letters (of any script XML allows in names) and "_" are kept,
// digits and combining accents only after a kept letter, everything else dropped. Characters are
// kept whole, so the name stays UTF-8. A letter that `charset`, the file's set, cannot hold is
// dropped as well: a name cannot hold a character reference.
std::string XmlTagName(std::string_view text, int charset = tk::CHARSET_UTF8);

// The element name of a column title and of the root (the file title).
std::string XmlColumnName(std::string_view title, int charset = tk::CHARSET_UTF8);
std::string XmlRootName(std::string_view file_title, int charset = tk::CHARSET_UTF8);
// Every column's name; a title that gives no name at all is named "column" + its number from 1,
// and a root without a name "worksheet", so that the file stays well-formed.
std::vector<std::string> XmlColumnNames(const ExportTable& table, int charset = tk::CHARSET_UTF8);
std::string XmlRootOrDefault(std::string_view file_title, int charset = tk::CHARSET_UTF8);

struct XmlHead {
	std::string encoding; // the CHARSET set's name
	std::string date;     // "Thursday Dec 05 2024"
	std::string time;     // "09:05:03"
	std::string root;     // XmlRootName
};

std::string XmlHeadText(const XmlHead& head);
// From "   <record>" to the end tag of the last column, without the final LF.
std::string XmlRowText(const ExportTable& table, int row, const std::vector<std::string>& names);

} // namespace vm
