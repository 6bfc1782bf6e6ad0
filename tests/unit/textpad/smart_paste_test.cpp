// Smart Paste's reading of tables and records into quoted CSV lines.
#include <gtest/gtest.h>

#include "textpad/smart_paste.h"

namespace vm {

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
