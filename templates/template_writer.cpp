/*
 * Turns column rows and header values into template text. One table of keys drives every layout,
 * so the column entries come out in the same order, and hints are escaped on the way.
 * LearnTitleWord stands apart and only extends a keyword list.
 */
#include "templates/template_writer.h"

#include "templates/text_clean.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"

namespace vm {

namespace {

// The temporary layout writes the option cells as integers only.
std::string IntText(const tk::CellValue& v)
{
	if(v.IsInt())
		return std::to_string(v.ToInt());
	// A text cell holding a whole number is written as that number; other non-integer cells give
	// an empty value, though their key is still written.
	int64_t n = 0;
	if(v.IsText() && tk::ScanInt(v.GetText(), n))
		return std::to_string(n);
	return std::string();
}

std::string CellText(const tk::CellValue& v, bool integer)
{
	return integer ? IntText(v) : v.ToString();
}

std::string LineValue(const tk::CellValue& v, int cell, bool integer)
{
	std::string text = CellText(v, integer);
	return cell == kHintCell ? TemplateHintText(text) : text;
}

struct Line {
	const char* key;
	int cell;
	bool integer;
};

constexpr Line kColumnLines[] = {
	{"FIELD=", kTitleCell, false},       {"VISIBLE=", kVisibleCell, true},  {"WIDTH=", kWidthCell, true},
	{"PICKLIST=", kPickListCell, true},  {"AUTOINC=", kAutoIncCell, true},  {"IMAGEREF=", kImageRefCell, true},
	{"AUTOCOPY=", kAutoCopyCell, true},  {"AUTOCASE=", kAutoCaseCell, true}, {"HINT=", kHintCell, false},
	{"FIXEDLIST=", kFixedListCell, false}, {"MAXCHARS=", kMaxCharsCell, true},
	{"HYPERLINK=", kHyperlinkCell, true},
};

void ColumnBlock(std::string& out, const TemplateRow& row, bool integers, bool closing)
{
	out += "{\r\n";
	for(const Line& l : kColumnLines)
		out += std::string(l.key) + LineValue(row[static_cast<size_t>(l.cell)], l.cell, l.integer && integers) + ">>\r\n";
	out += "COLUMNSYNC=" + CellText(row[kColumnSyncCell], integers) + "\r\n";
	// A block left open still reads correctly: the reader cuts at the next "{" and trims the line
	// end after COLUMNSYNC, which needs no ">>" as the last entry.
	if(closing)
		out += "}\r\n";
}

} // namespace

std::string TemplateHintText(std::string_view hint)
{
	std::string out;
	for(size_t i = 0; i < hint.size(); i++) {
		char c = hint[i];
		// An "&" is escaped only before "#": "R&D" stays as it is, while "&#" becomes "&#38;#".
		bool ref = c == '=' || c == '>' || c == '{' || c == '}' || (c == '&' && i + 1 < hint.size() && hint[i + 1] == '#');
		if(ref)
			out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
		else
			out += c;
	}
	return out;
}

std::string WriteTemplate(const TemplateHeader& h, const std::vector<TemplateRow>& rows, TemplateLayout layout)
{
	std::string out;
	out += "{\r\n";
	out += "TEMPLATE=" + h.templateid + ">>\r\n";
	// Stored from 1, with 0 for none: column 4 is written as 5, and -1 as 0.
	out += "FULLTEXT=" + std::to_string(h.fulltextcol < 0 ? 0 : h.fulltextcol + 1) + ">>\r\n";
	out += "ROWSYNC=" + std::to_string(h.rowsync) + ">>\r\n";
	out += " PICKLISTDROP=1>>\r\n";
	out += " VERSION=" + h.version + ">>";
	if(!h.author.empty())
		out += "AUTHOR=" + h.author;
	out += "\r\n}\r\n";
	const bool master = layout == TemplateLayout::Master;
	for(const TemplateRow& row : rows)
		ColumnBlock(out, row, !master, master);
	return out;
}

std::string WriteNewDocumentTemplate(const std::string& templateid, const std::string& version, int fulltext,
                                     int rowsync, const std::vector<TemplateRow>& rows)
{
	std::string out;
	out += "{TEMPLATE=" + templateid + ">> \r\n";
	out += " VERSION=" + version + ">> \r\n";
	if(fulltext > 0)
		out += "FULLTEXT=" + std::to_string(fulltext) + " >> ";
	out += "ROWSYNC=" + std::to_string(rowsync) + " >> PICKLISTDROP=1}\r\n";
	for(const TemplateRow& row : rows) {
		out += "{\r\n";
		// Unlike the temporary layout, this one ignores the table's integer flag and writes each
		// cell's text form.
		for(const Line& l : kColumnLines)
			out += std::string(l.key) + LineValue(row[static_cast<size_t>(l.cell)], l.cell, false) + ">>\r\n";
		out += "COLUMNSYNC=" + CellText(row[kColumnSyncCell], false) + "\r\n";
		out += "}\r\n";
	}
	return out;
}

void LearnTitleWord(std::string& titlewords, const std::string& title, bool extended)
{
	// Empty pieces are dropped, so leading blanks do not hide the first word.
	std::vector<std::string> words = tk::Split(tk::ToLower(title), " ", false);
	if(words.empty())
		return;
	std::string word = CleanText(words.front(), extended);
	// The search matches inside longer words too: with "|update" in the list, the title "Date of
	// issue" adds nothing.
	if(word.size() > 1 && titlewords.find(word) == std::string::npos && word.find("error") == std::string::npos)
		titlewords += "|" + word;
}

} // namespace vm
