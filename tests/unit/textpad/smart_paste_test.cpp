// Smart Paste's reading of tables and records into quoted CSV lines.
#include <gtest/gtest.h>

#include <random>

#include "textpad/smart_paste.h"
#include "toolkit/core/bytes.h"
#include "toolkit/grid/grid_model.h"
#include "worksheetio/csv_text.h"

namespace vm {

namespace {

// A table read as the clip-paste window's steps say, one line after another: line ends made one
// LF (CR LF, LF CR, then every CR left), line feeds in quotes the cell marker, empty lines gone,
// the separator and field count from the first line, every line of that count quoted anew.
SmartPasteRows LineByLine(std::string_view text, bool header, const std::string& off)
{
	SmartPasteRows rows;
	std::string s = tk::ReplaceAll(text, "\r\n", "\n");
	s = tk::ReplaceAll(tk::ReplaceAll(s, "\n\r", "\n"), "\r", "");
	const std::vector<std::string> lines = SplitNonEmptyLines(NormaliseCsvText(s));
	if(IsBlankText(text) || lines.empty() || lines[0].size() < 2)
		return rows;
	rows.usable = true;
	const char separator = ChooseTableSeparator(lines[0]);
	const size_t n = SplitCsv(lines[0], separator).size();
	if(n <= 2)
		return rows;
	for(const std::string& line : lines) {
		if(IsBlankText(line))
			continue;
		const std::vector<std::string> fields = SplitCsv(line, separator);
		if(fields.size() != n) {
			rows.ignored++;
			continue;
		}
		const bool first = rows.csv.empty();
		rows.csv += QuoteCsvLine(fields) + "\n";
		if(first) {
			rows.label = header ? rows.csv : off;
			rows.titles = header ? rows.csv : std::string();
		}
	}
	return rows;
}

// A table as users copy one: fields with blanks, quotes, the separator and line breaks inside
// quotes, empty fields; lines of the wrong length, blank lines, LF, CR LF or a lone CR between
// records. About `bytes` long.
std::string CopiedTable(std::mt19937& random, char separator, size_t bytes)
{
	static const char* const words[] = {"Nowak", "  Anna ", "Ko\xC5\x82odziej", "", "St Mary's", "1850", "x"};
	const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
	const size_t columns = 4 + pick(3);
	std::string text;
	while(text.size() < bytes) {
		const size_t fields = pick(20) == 0 ? columns + 1 - 2 * pick(2) : columns;
		for(size_t f = 0; f < fields; f++) {
			if(f)
				text += separator;
			switch(pick(8)) {
			case 0: text += "\"said \"\"no\"\"\""; break;
			case 1: text += std::string("\"a") + separator + "b\""; break;
			case 2: text += "\"first\nsecond\""; break;
			default: text += words[pick(7)];
			}
		}
		static const char* const ends[] = {"\n", "\n", "\n", "\r\n", "\r", "\n\r", "\n\n", "\n  \n"};
		text += ends[pick(8)];
	}
	return text;
}

} // namespace

TEST(SmartPasteTable, SemicolonTableWithAShortLine)
{
	SmartPasteRows r = ConvertTable("Name;Age;Place\r\nSmith;40;Leeds\r\nBrown;3\r\n", true, "OFF");
	ASSERT_TRUE(r.usable);
	EXPECT_EQ(r.csv, "\"Name\",\"Age\",\"Place\"\n\"Smith\",\"40\",\"Leeds\"\n");
	EXPECT_EQ(r.ignored, 1);
	EXPECT_EQ(r.label, "\"Name\",\"Age\",\"Place\"\n");
	EXPECT_EQ(r.titles, r.label);
}

TEST(SmartPasteTable, SeparatorChoice)
{
	struct Case {
		const char* line;
		char sep;
	} cases[] = {{"a;b,c", ','}, {"a;b;c", ';'}, {"a\tb,c", ','}, {"a\tb\tc", '\t'}, {"abc", ','}, {"a;b\tc", '\t'}};
	for(const Case& c : cases)
		EXPECT_EQ(ChooseTableSeparator(c.line), c.sep) << c.line;
}

TEST(SmartPasteTable, QuotedFieldsKeepTheirSeparatorsAndQuotes)
{
	// A ';' inside a quoted field stays; a quote inside a field is doubled, as CSV needs.
	SmartPasteRows r = ConvertTable("\"Name\";\"Place\";\"Note\"\n\"Kelly\";\"Leeds; Yorks\";\"said \"\"hi\"\"\"\n", true, "");
	EXPECT_EQ(r.csv, "\"Name\",\"Place\",\"Note\"\n\"Kelly\",\"Leeds; Yorks\",\"said \"\"hi\"\"\"\n");
	EXPECT_EQ(r.ignored, 0);
}

TEST(SmartPasteTable, TwoFieldsOrOneConvertNothingButTheRunGoesOn)
{
	for(const char* text : {"a;b\nc;d\n", "just words\nmore\n"}) {
		SmartPasteRows r = ConvertTable(text, true, "OFF");
		EXPECT_TRUE(r.usable) << text;
		EXPECT_EQ(r.csv, "") << text;
		EXPECT_EQ(r.label, "") << text;
	}
}

TEST(SmartPasteTable, BlankOrTinyInputEndsTheRun)
{
	for(const char* text : {"", "  \r\n\t ", "x\nrest;of;it\n"})
		EXPECT_FALSE(ConvertTable(text, true, "").usable) << text;
}

TEST(SmartPasteTable, BlankLinesAreSkippedWithoutNoticeAndOffLabel)
{
	SmartPasteRows r = ConvertTable("a;b;c\n   \nd;e;f\n", false, "Smart Paste is OFF");
	EXPECT_EQ(r.csv, "\"a\",\"b\",\"c\"\n\"d\",\"e\",\"f\"\n");
	EXPECT_EQ(r.ignored, 0);
	EXPECT_EQ(r.label, "Smart Paste is OFF");
	EXPECT_EQ(r.titles, "");
}

TEST(SmartPasteTable, LoneCarriageReturnJoinsLines)
{
	SmartPasteRows r = ConvertTable("a;b;c\rd\n", true, "");
	EXPECT_EQ(r.csv, "\"a\",\"b\",\"cd\"\n");
}

// A table copied from a page or a spreadsheet whose text begins with a byte-order mark: the mark
// is no part of the first title, so that title still finds its column.
TEST(SmartPasteTable, AByteOrderMarkIsNoPartOfTheFirstTitle)
{
	SmartPasteRows r = ConvertTable("\xEF\xBB\xBFSurname\tForename\tPlace\nNowak\tJan\tRadom\n", true, "");
	EXPECT_EQ(r.csv, "\"Surname\",\"Forename\",\"Place\"\n\"Nowak\",\"Jan\",\"Radom\"\n");
	EXPECT_EQ(r.titles, "\"Surname\",\"Forename\",\"Place\"\n");
	r = ConvertTable("\xEF\xBB\xBF\"Surname\",\"Forename\",\"Place\"\r\n", true, "");
	EXPECT_EQ(r.csv, "\"Surname\",\"Forename\",\"Place\"\n");
	EXPECT_FALSE(ConvertTable("\xEF\xBB\xBF \n", true, "").usable);
	// Only a mark at the very start is one; elsewhere the bytes are the text's.
	EXPECT_EQ(ConvertTable("a,b,c\n\xEF\xBB\xBFx,y,z\n", false, "").csv, "\"a\",\"b\",\"c\"\n\"\xEF\xBB\xBFx\",\"y\",\"z\"\n");
	EXPECT_EQ(ConvertRecord("\xEF\xBB\xBFName: Jan\nBorn: 1800\n", true, "").titles, "Name|Born");
}

// A big table is converted in pieces on several threads: whatever its size and slips, the rows,
// the titles and the count of lines ignored are those of a reading line by line.
TEST(SmartPasteTable, ATableInPiecesReadsAsOneLineAfterAnother)
{
	std::mt19937 random(11);
	for(const char separator : {',', ';', '\t'})
		for(const size_t bytes : {size_t(300), size_t(40000), size_t(1500000)})
			for(const bool header : {true, false}) {
				const std::string table = CopiedTable(random, separator, bytes);
				const SmartPasteRows model = LineByLine(table, header, "OFF");
				tk::GridModel preview;
				preview.AddColumn("left from before");
				const SmartPasteRows rows = ConvertTable(table, header, "OFF", &preview);
				SCOPED_TRACE(std::string(1, separator) + " " + std::to_string(bytes));
				EXPECT_EQ(rows.usable, model.usable);
				ASSERT_EQ(rows.csv.size(), model.csv.size());
				EXPECT_TRUE(rows.csv == model.csv);
				EXPECT_EQ(rows.titles, model.titles);
				EXPECT_EQ(rows.label, model.label);
				EXPECT_EQ(rows.ignored, model.ignored);
				EXPECT_TRUE(bytes < 1000 || rows.ignored > 0); // the big tables have their slips
				// The preview as the window shows it: the label's fields title the columns, line i
				// of the text is row i - 1, and 20 empty rows follow.
				ASSERT_TRUE(rows.previewed);
				const std::vector<std::string> titles = SplitCsv(rows.label, ',');
				ASSERT_EQ(preview.GetColumnCount(), static_cast<int>(titles.size()));
				for(size_t c = 0; c < titles.size(); c++)
					EXPECT_EQ(preview.GetHeader(static_cast<int>(c)), titles[c]);
				const std::vector<std::string> lines = SplitNonEmptyLines(rows.csv);
				ASSERT_EQ(preview.GetRowCount(), static_cast<int>(lines.size()) + 20);
				for(size_t i = 1; i < lines.size(); i++) {
					const std::vector<std::string> fields = SplitCsv(lines[i], ',');
					for(size_t c = 0; c < titles.size(); c++)
						ASSERT_EQ(preview.GetText(static_cast<int>(i) - 1, static_cast<int>(c)), c < fields.size() ? fields[c] : "")
							<< i << " " << c;
				}
				for(size_t r = lines.size() - 1; r < lines.size() + 20; r++)
					ASSERT_TRUE(preview.Get(static_cast<int>(r), 0).IsNull()) << r;
			}
}

TEST(SmartPasteRecord, KeysAndValues)
{
	SmartPasteRows r = ConvertRecord("Name: John Smith\nBorn:1850\nPlace : Leeds, Yorkshire\nTime: 10:30\n", true, "");
	ASSERT_TRUE(r.usable);
	EXPECT_EQ(r.csv, "\"Name\",\"Born\",\"Place\",\"Time\"\n\"John Smith\",\"1850\",\"Leeds, Yorkshire\",\"10:30\"\n");
	EXPECT_EQ(r.titles, "Name|Born|Place|Time");
	EXPECT_EQ(r.label, "\"Name\",\"Born\",\"Place\",\"Time\"\n");
}

TEST(SmartPasteRecord, TabPairsAndSkippedLines)
{
	SmartPasteRows r = ConvertRecord("Name\tJohn\n:nothing\nno pair here\nAge\t 40\n", false, "OFF");
	EXPECT_EQ(r.csv, "\"Name\",\"Age\"\n\"John\",\" 40\"\n");
	EXPECT_EQ(r.label, "OFF");
	EXPECT_EQ(r.titles, "Name|Age");
}

TEST(SmartPasteRecord, FirstLineWithoutPairResetsThePreview)
{
	SmartPasteRows r = ConvertRecord("Heading\nName: x\n", true, "");
	EXPECT_FALSE(r.usable);
	EXPECT_TRUE(r.resetgrid);
	EXPECT_FALSE(ConvertRecord("   ", true, "").resetgrid);
}

TEST(SmartPasteTitles, CommasBecomeBarsAndQuotesGo)
{
	EXPECT_EQ(NewDocumentTitles("\"Name\",\"Age\",\"Place\"", false), "Name|Age|Place");
	EXPECT_EQ(NewDocumentTitles("\"Caf\xC3\xA9\",\"x\"", false), "Caf|x");
	EXPECT_EQ(NewDocumentTitles("\"Caf\xC3\xA9\",\"x\"", true), "Caf\xC3\xA9|x");
}

} // namespace vm
