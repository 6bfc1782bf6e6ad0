/*
 * Turns worksheet titles into XML element names and rows into <record> elements. XmlColumnNames is
 * computed once for the table and its result passed to XmlRowText for each row, so the names match
 * the columns by index. XmlHeadText opens the root element, and neither it nor XmlRowText writes
 * the closing tags of root and record.
 */
#include "exports/xml_export.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/utf8.h"

namespace vm {

namespace {

// XML 1.0 NameStartChar beyond ASCII.
bool IsXmlNameStart(char32_t c)
{
	// The gaps are deliberate in the standard: 0xD7 (×) and 0xF7 (÷), for instance, lie between
	// letters but may not start a name.
	static const struct { char32_t first, last; } ranges[] = {
		{0xC0, 0xD6}, {0xD8, 0xF6}, {0xF8, 0x2FF}, {0x370, 0x37D}, {0x37F, 0x1FFF}, {0x200C, 0x200D},
		{0x2070, 0x218F}, {0x2C00, 0x2FEF}, {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF},
	};
	for(const auto& r : ranges)
		if(c >= r.first && c <= r.last)
			return true;
	return false;
}

bool IsCombiningMark(char32_t c)
{
	return c >= 0x300 && c <= 0x36F;
}

// Characters that XML 1.0 does not allow anywhere in a document.
bool IsXmlChar(char32_t c)
{
	return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
	       (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsAsciiLetter(char32_t c)
{
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string XmlEscape(std::string_view value)
{
	std::string s;
	for(size_t pos = 0; pos < value.size();) {
		char32_t c = tk::DecodeUtf8(value, pos);
		if(IsXmlChar(c))
			tk::AppendUtf8(s, c);
	}
	// "&" has to be replaced first, or the "&" of the entities added below would be escaped again
	// and "<" would end as "&amp;#60;".
	s = tk::ReplaceAll(s, "&", "&amp;");
	const std::pair<const char*, const char*> entities[] = {{"\"", "&#34;"}, {"'", "&#39;"}, {"<", "&#60;"},
	                                                         {">", "&#62;"}, {"/", "&#47;"}, {"!", "&#33;"},
	                                                         {"\\", "&#92;"}, {",", "&#44;"}};
	for(const auto& e : entities)
		s = tk::ReplaceAll(s, e.first, e.second);
	return s;
}

std::string XmlTagName(std::string_view text, int charset)
{
	std::string out;
	bool letter = false;
	std::string one;
	for(size_t pos = 0; pos < text.size();) {
		size_t from = pos;
		char32_t c = tk::DecodeUtf8(text, pos);
		if(c == ':')
			c = '_';
		// Whole characters only: letters of any script that XML allows to start a name, digits
		// and combining accents after the first of them.
		bool start = c < 0x80 ? IsAsciiLetter(c) || c == '_' : tk::IsLetterChar(c) && IsXmlNameStart(c);
		// These characters may continue a name but not start it, so they wait for the letter flag:
		// "2nd4" gives "nd4".
		bool later = c < 0x80 ? c >= '0' && c <= '9' : IsCombiningMark(c);
		// The set is asked about the character's original bytes, from `from` up to where decoding
		// left pos. ASCII skips the question.
		if(c >= 0x80 && (start || later) && !tk::Utf8ToCharset(text.substr(from, pos - from), charset, one))
			continue;
		if(start || (later && letter)) {
			tk::AppendUtf8(out, c);
			letter = true;
		}
	}
	return out;
}

std::string XmlColumnName(std::string_view title, int charset)
{
	std::string s = TrimCellRight(title);
	for(char& c : s)
		if(c == ' ' || c == '/')
			c = '_';
	// Two passes bring a run of up to four underscores down to one: "Price / kg" becomes
	// "Price___kg", then "Price__kg", then "Price_kg".
	s = tk::ReplaceAll(s, "__", "_");
	s = tk::ReplaceAll(s, "__", "_");
	return XmlTagName(s, charset);
}

std::string XmlRootName(std::string_view file_title, int charset)
{
	std::string s(file_title);
	for(char& c : s)
		if(c == ' ' || c == '-')
			c = '_';
	return XmlTagName(s, charset);
}

std::vector<std::string> XmlColumnNames(const ExportTable& table, int charset)
{
	std::vector<std::string> names;
	for(int c = 0; c < table.GetColumnCount(); c++) {
		std::string name = XmlColumnName(table.columns[static_cast<size_t>(c)].title, charset);
		// Every column gets an entry, even an unusable title: "123" in the third column becomes
		// "column3".
		names.push_back(name.empty() ? "column" + std::to_string(c + 1) : name);
	}
	return names;
}

std::string XmlRootOrDefault(std::string_view file_title, int charset)
{
	std::string name = XmlRootName(file_title, charset);
	return name.empty() ? "worksheet" : name;
}

std::string XmlHeadText(const XmlHead& h)
{
	return "<?xml version=\"1.0\" encoding=\"" + h.encoding + "\"?>\r\n<!-- Created by Vellumark " + h.date + " " + h.time +
	       "  -->\r\n<" + h.root + ">\n";
}

std::string XmlRowText(const ExportTable& table, int row, const std::vector<std::string>& names)
{
	std::string s = "   <record>";
	// The loop runs over the names, so there must be no more of them than the table has columns.
	for(size_t c = 0; c < names.size(); c++) {
		std::string value = XmlEscape(TrimCellRight(table.Cell(row, static_cast<int>(c))));
		// An empty cell, or one left empty by trimming or by dropping forbidden characters, is
		// written as one blank, so no element is without content.
		if(value.empty())
			value = " ";
		s += "\r\n      <" + names[c] + ">" + value + "</" + names[c] + ">";
	}
	return s;
}

} // namespace vm
