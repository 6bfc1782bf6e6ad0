#include <gtest/gtest.h>

#include "templates/text_clean.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/memory_pages.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/sheet_rows.h"

TEST(SheetRows, LetterNames)
{
	EXPECT_EQ(vm::LetterName(0), "A");
	EXPECT_EQ(vm::LetterName(25), "Z");
	EXPECT_EQ(vm::LetterName(26), "AA");
	EXPECT_EQ(vm::LetterName(29), "AD");
	EXPECT_EQ(vm::LetterName(701), "ZZ");
	EXPECT_EQ(vm::LetterName(702), "AAA");
}

TEST(SheetRows, CollectionRules)
{
	vm::FileLayout search = vm::ReadFileLayout("Crown\nResults\nType,Name\nMarriages a\nDeaths b\nPage 2\nBirths c\n", ".csv", true);
	std::vector<std::string> rows;
	vm::CollectRows(search, true, false, true, rows);
	EXPECT_EQ(rows, (std::vector<std::string>{"Marriages a", "Deaths b"}));

	vm::FileLayout offset = vm::ReadFileLayout(",,,,,,,\nOffset 12,3,4\nx,,\ny,,\nA,B\n1,2\n", ".csv", true);
	rows.clear();
	vm::CollectRows(offset, true, true, true, rows);
	EXPECT_EQ(rows, (std::vector<std::string>{"Offset/12,,", "1,2"}));

	vm::FileLayout plain = vm::ReadFileLayout("x,y\n1,\xC3\xA9\n", ".csv", false);
	rows.clear();
	vm::CollectRows(plain, false, false, false, rows);
	EXPECT_EQ(rows, (std::vector<std::string>{"x,y", "1,"}));
}

TEST(SheetRows, LoadingReportsShortRowsAndAddsErrorColumns)
{
	tk::GridModel g;
	for(const char* t : {"A", "B", "C"})
		g.AddColumn(t);
	vm::RowLoader loader;
	loader.replace = [](const std::string& s) {
		std::string t = s;
		for(char& c : t)
			if(c == ',' || c == '"')
				c = '!';
		return t;
	};
	vm::LoadResult r = vm::LoadRows(g, {"\"1,x\",2", "   ", "1,2,3,4,\"5\"\"\"", "a,b,c,d"}, ',', loader);
	EXPECT_EQ(r.rows, 3);
	EXPECT_EQ(r.errors, "Error at row 1, expected 3, found 2\nError at row 2, expected 3, found 4\n"
	                    "Error at row 2, expected 3, found 5\n");
	ASSERT_EQ(g.GetColumnCount(), 5);
	EXPECT_EQ(g.GetHeader(3), "error4");
	EXPECT_EQ(g.GetHeader(4), "error5");
	EXPECT_EQ(g.GetRowCount(), 3);
	EXPECT_EQ(g.GetText(0, 0), "1!x");
	EXPECT_EQ(g.GetText(0, 1), "2");
	EXPECT_EQ(g.GetText(0, 2), "");
	EXPECT_EQ(g.GetText(1, 4), "5!");
	EXPECT_EQ(g.GetText(2, 3), "d");
}

TEST(SheetRows, StopKeepsTheRowsLoaded)
{
	tk::GridModel g;
	g.AddColumn("A");
	std::vector<std::string> rows(600, "x");
	vm::RowLoader loader;
	loader.progress = [](int i, int) { return i < 256; };
	vm::LoadResult r = vm::LoadRows(g, rows, ',', loader);
	EXPECT_TRUE(r.stopped);
	EXPECT_EQ(g.GetRowCount(), 256);
}

// Reading straight from the bytes gives the rows that normalising, cutting, cleaning and
// splitting give.
TEST(SheetRows, StreamedRowsMatchTheLineByLineReading)
{
	const char* texts[] = {
		"a,b\nc,d\n", "\"x\ny\",z\r\n\r\n  \n\"p\"\"q\",\"\"\n", "a\"b\nc\nd\"\ne\n", "1,\x01\"2\",3\r4,5\r",
		"\"open,\ttab\xC2\xAC\n", "\"a\"\"\"\n,,\n\"\"\"\"x\n", "last line without end", "",
		// Quoted fields closed at a separator, a line end or the text's end, and ones that go on.
		"\"a\",\"b, c\"\r\n\"\",\"d\"", "\"a\"b,\"c\"\"d\",\"e\"\"\"\n", "\"a\"\t\"b\"\n\"\xC3\xA9\x02\",\"x\"\n", "x\"a\",\"\"\n",
		// Plain rows next to ones that are not, each kind of line end, rows of blanks and of
		// separators only, empty fields at both ends, a row cut by the text's end.
		"a,b\r\n\r\nc,\"d\"\r\n", " , \n\t\n,,\n", "\"a\",b,\"\"\n\"x\"\"y\",z\n\"p\",q", "a,\"b\nc\",d\n\"e\",f\n",
		"\"\xC3\xA9\",x\n\"y\",\x7F\n", ",a,\r\"b\",;\t\r\r", "\"a\";\"b\"\n\"c\"\t\"d\"\"\"\n", "a \"b\",c\n\"d\" ,e\n",
		"\"a long quoted field of more than sixteen bytes\",and a long plain one of more than sixteen\n",
	};
	for(const char* text : texts)
		for(char separator : {',', ';', '\t'})
			for(bool extended : {true, false}) {
				std::vector<std::vector<std::string>> expected, got;
				for(const std::string& line : vm::SplitNonEmptyLines(vm::NormaliseCsvText(text))) {
					std::string cleaned = vm::CleanText(line, extended);
					if(!tk::TrimView(cleaned).empty())
						expected.push_back(vm::SplitCsv(cleaned, separator));
				}
				vm::StreamCsvRows(text, separator, extended, [&](vm::CsvFields f, bool blank) {
					if(!blank)
						got.emplace_back(f.begin(), f.end());
				});
				EXPECT_EQ(got, expected) << text << " separator " << int(separator) << " extended " << extended;
			}
}

// Only fields holding a comma or a quote go through the substitution, wherever in the field it
// is and however long the field.
TEST(SheetRows, SubstitutionFindsEveryCommaAndQuote)
{
	for(size_t n = 1; n <= 20; n++)
		for(size_t at = 0; at <= n; at++)
			for(char mark : {',', '"', 'x'}) {
				std::string field(n, 'a');
				if(at < n)
					field[at] = mark;
				tk::GridModel g;
				g.AddColumn("A");
				vm::RowLoader loader;
				int replaced = 0;
				loader.replace = [&](const std::string& f) {
					replaced++;
					return "<" + f + ">";
				};
				vm::RowLoading loading(g, loader, 1);
				const std::string_view one[] = {field};
				loading.Add(vm::CsvFields(one));
				loading.Finish();
				const bool marked = at < n && mark != 'x';
				EXPECT_EQ(replaced, marked ? 1 : 0) << field;
				EXPECT_EQ(g.GetText(0, 0), marked ? "<" + field + ">" : field);
			}
}

TEST(SheetRows, BytesLetGoBehindTheReaderAreNeverReadAgain)
{
	// Quoted line breaks and fields across the points where pages go.
	std::string text;
	for(int r = 0; text.size() < (size_t(3) << 20); r++)
		text += "\"" + std::to_string(r) + "\",\"two\nlines\",\"a \"\"quoted\"\" word\",plain text here\n";
	const std::string copy = text;
	std::vector<std::vector<std::string>> expected, got;
	vm::StreamCsvRows(copy, ',', true, [&](vm::CsvFields f, bool) { expected.emplace_back(f.begin(), f.end()); });
	size_t kept = 0, calls = 0, last = 0;
	vm::StreamCsvRows(
		text, ',', true, [&](vm::CsvFields f, bool) { got.emplace_back(f.begin(), f.end()); },
		[&](size_t done) {
			EXPECT_GT(done, last);
			EXPECT_EQ(text[done], '\n'); // only whole rows are behind
			last = done;
			calls++;
			kept = tk::ForgetPages(text.data(), kept, done);
		});
	EXPECT_GT(calls, 5u);
	EXPECT_EQ(got, expected);
	EXPECT_EQ(expected.back()[1], "two" + std::string(vm::kCellBreak) + "lines");
	// What went reads as zeros; what was kept is as it was.
	EXPECT_GT(kept, size_t(2) << 20);
	EXPECT_EQ(text[kept - 1], '\0');
	EXPECT_EQ(text.compare(kept, std::string::npos, copy, kept), 0);
}
