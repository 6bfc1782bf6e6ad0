#include "exports/xml_export.h"

#include "toolkit/core/bytes.h"

namespace vm {

namespace {

// The folded form of the bytes 0x80 to 0xFF that fold to a letter or a digit; the rest fold to a blank.
char FoldByte(unsigned char b)
{
	if(b < 0x80)
		return static_cast<char>(b);
	struct Range {
		unsigned char from, to;
		char folded;
	};
	static const Range ranges[] = {
		{0xAA, 0xAA, 'a'}, {0xBA, 0xBA, 'o'}, {0xB2, 0xB2, '2'}, {0xB3, 0xB3, '3'}, {0xB9, 0xB9, '1'},
		{0xBC, 0xBD, '1'}, {0xBE, 0xBE, '3'}, {0xC0, 0xC5, 'A'}, {0xC7, 0xC7, 'C'}, {0xC8, 0xCB, 'E'},
		{0xCC, 0xCF, 'I'}, {0xD1, 0xD1, 'N'}, {0xD2, 0xD6, 'O'}, {0xD9, 0xDC, 'U'}, {0xDD, 0xDD, 'Y'},
		{0xE0, 0xE5, 'a'}, {0xE7, 0xE7, 'c'}, {0xE8, 0xEB, 'e'}, {0xEC, 0xEF, 'i'}, {0xF1, 0xF1, 'n'},
		{0xF2, 0xF6, 'o'}, {0xF9, 0xFC, 'u'}, {0xFD, 0xFD, 'y'}, {0xFF, 0xFF, 'y'},
	};
	for(const Range& r : ranges)
		if(b >= r.from && b <= r.to)
			return r.folded;
	return ' ';
}

bool IsAsciiLetter(char c)
{
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string XmlEscape(std::string_view value)
{
	std::string s = tk::ReplaceAll(value, "&", "&amp;");
	const std::pair<const char*, const char*> entities[] = {{"\"", "&#34;"}, {"'", "&#39;"}, {"<", "&#60;"},
	                                                         {">", "&#62;"}, {"/", "&#47;"}, {"!", "&#33;"},
	                                                         {"\\", "&#92;"}, {",", "&#44;"}};
	for(const auto& e : entities)
		s = tk::ReplaceAll(s, e.first, e.second);
	return s;
}

std::string XmlTagName(std::string_view text)
{
	std::string out;
	bool letter = false;
	for(char c : text) {
		if(c == ':')
			c = '_';
		char f = FoldByte(static_cast<unsigned char>(c));
		if(IsAsciiLetter(f) || f == '_') {
			out += c;
			letter = true;
		}
		else if(f >= '0' && f <= '9' && letter)
			out += c;
	}
	return out;
}

std::string XmlColumnName(std::string_view title)
{
	std::string s = TrimCellRight(title);
	for(char& c : s)
		if(c == ' ' || c == '/')
			c = '_';
	s = tk::ReplaceAll(s, "__", "_");
	s = tk::ReplaceAll(s, "__", "_");
	return XmlTagName(s);
}

std::string XmlRootName(std::string_view file_title)
{
	std::string s(file_title);
	for(char& c : s)
		if(c == ' ' || c == '-')
			c = '_';
	return XmlTagName(s);
}

std::vector<std::string> XmlColumnNames(const ExportTable& table)
{
	std::vector<std::string> names;
	for(int c = 0; c < table.GetColumnCount(); c++) {
		std::string name = XmlColumnName(table.columns[static_cast<size_t>(c)].title);
		names.push_back(name.empty() ? "column" + std::to_string(c + 1) : name);
	}
	return names;
}

std::string XmlRootOrDefault(std::string_view file_title)
{
	std::string name = XmlRootName(file_title);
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
	for(size_t c = 0; c < names.size(); c++) {
		std::string value = XmlEscape(TrimCellRight(table.Cell(row, static_cast<int>(c))));
		if(value.empty())
			value = " ";
		s += "\r\n      <" + names[c] + ">" + value + "</" + names[c] + ">";
	}
	return s;
}

} // namespace vm
