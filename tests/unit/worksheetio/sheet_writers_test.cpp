/*
 * Small grids go through the CSV, QDX, FreeBMD, FreeCEN and FreeREG writers, and the text returned
 * is compared with literals. Fill builds the grid, a SheetWriteOptions sets the character set and
 * the full-text column, and the writer gives the file as one string. The checks for missing
 * entries run on the same info lists that the writers take.
 */
#include <gtest/gtest.h>

#include "toolkit/core/charset.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/sheet_writers.h"

namespace {

// Columns go in before cells, and setting a cell is what makes its row, so an empty `rows` leaves
// a sheet of titles only.
void Fill(tk::GridModel& g, std::vector<std::string> titles, std::vector<std::vector<std::string>> rows)
{
	for(const std::string& t : titles)
		g.AddColumn(t);
	for(size_t r = 0; r < rows.size(); r++)
		for(size_t c = 0; c < rows[r].size(); c++)
			g.Set(static_cast<int>(r), static_cast<int>(c), tk::CellValue(rows[r][c]));
}

} // namespace

TEST(SheetWriters, CsvLayout)
{
	tk::GridModel g;
	Fill(g, {"Surname  ", "Notes", "Say \"hi\""}, {{"O\"Brien", "a\xC2\xACn\xC2\xAC" "b", "C:\\notes"}, {"x\xC2\xACn\xC2\xACy", "", "1 "}});
	vm::SheetWriteOptions o;
	o.fulltextcol = 1;
	// The break mark becomes a real line break in the second column but stays as it is in the
	// first. The typed backslash and n of "C:\\notes" also become a line break, so the expected
	// cell is "C:", a break, then "otes". Trailing blanks go from titles and cells.
	EXPECT_EQ(vm::CsvFileText(g, o), "\"Surname\",\"\xC2\xACNotes\",\"Say \"\"hi\"\"\"\n"
	                                 "\"O\"\"Brien\",\"a\nb\",\"C:\notes\"\n"
	                                 "\"x\xC2\xACn\xC2\xACy\",\"\",\"1\"\n");
	tk::GridModel empty;
	Fill(empty, {"A"}, {});
	EXPECT_EQ(vm::CsvFileText(empty, {}), "\"A\"\n");
}

TEST(SheetWriters, CsvConvertsToTheCharset)
{
	tk::GridModel g;
	Fill(g, {"A", "B"}, {{"\xC3\xA9", "\xE4\xB8\xAD"}});
	vm::SheetWriteOptions o;
	o.charset = tk::CHARSET_WIN1252;
	o.fulltextcol = 1;
	// With no `unheld` to report to, the letter missing from the set is written as a blank and the
	// file is still made.
	EXPECT_EQ(vm::CsvFileText(g, o), "\"A\",\"\xAC" "B\"\n\"\xE9\",\" \"\n");
}

TEST(SheetWriters, EveryFormatTellsOfALetterItsSetCannotHold)
{
	struct Case {
		const char* cell;
		const char* header; // QDX info value
		bool unheld;
	};
	const Case cases[] = {
		{"Zo\xC3\xAB", "Kent", false},
		{"\xC5\x81\xC3\xB3" "d\xC5\xBA", "Kent", true},
		{"Zo\xC3\xAB", "\xC5\x81\xC3\xB3" "d\xC5\xBA", true},
	};
	for(const Case& c : cases) {
		tk::GridModel g;
		Fill(g, {"A"}, {{c.cell}});
		bool unheld = false;
		vm::SheetWriteOptions o;
		o.charset = tk::CHARSET_WIN1252;
		o.unheld = &unheld;
		vm::QdxFileText(g, {c.header}, o);
		EXPECT_EQ(unheld, c.unheld) << c.cell << " " << c.header;
		// Cleared so the QDX result cannot pass for the CSV one: in the third case only the info
		// value has the letters, so QDX reports true and CSV must report false.
		unheld = false;
		vm::CsvFileText(g, o);
		EXPECT_EQ(unheld, c.unheld && std::string(c.header) == "Kent") << c.cell;
	}
}

TEST(SheetWriters, CsvReadsBackThroughTheSplitter)
{
	tk::GridModel g;
	Fill(g, {"A\"q", "B"}, {{"x,\"y\"", "two\xC2\xACn\xC2\xAClines"}});
	// The quoted line break is turned back into the break mark before the text is cut, so the
	// titles and one row give two lines, not three.
	std::vector<std::string> lines = vm::SplitNonEmptyLines(vm::NormaliseCsvText(vm::CsvFileText(g, {})));
	ASSERT_EQ(lines.size(), 2u);
	EXPECT_EQ(vm::SplitCsv(lines[0], ','), (std::vector<std::string>{"A\"q", "B"}));
	EXPECT_EQ(vm::SplitCsv(lines[1], ','), (std::vector<std::string>{"x,\"y\"", "two\xC2\xACn\xC2\xAClines"}));
}

TEST(SheetWriters, Qdx)
{
	tk::GridModel g;
	Fill(g, {"Surname", "Notes"}, {{"O\"Brien", "a\xC2\xACn\xC2\xAC" "b"}});
	vm::SheetWriteOptions o;
	o.fulltextcol = 1;
	std::string expected = "<INFO>,\nJohn Smith Kent,\n,\nthird,\n";
	// Three values were given, one of them blank, and seven empty lines bring the info block to
	// ten. Each line ends in one comma because the sheet has two columns.
	for(int i = 0; i < 7; i++)
		expected += ",\n";
	expected += "</INFO>,\n\"Surname\",\"Notes\"\n\"O\"\"Brien\",\"a\xC2\xACn\xC2\xAC" "b\"\n";
	EXPECT_EQ(vm::QdxFileText(g, {"John Smith, Kent", "  ", "thi\"rd"}, o), expected);
	tk::GridModel one;
	Fill(one, {"A"}, {});
	// One column needs no padding commas, so an empty info line is a single blank.
	EXPECT_EQ(vm::QdxFileText(one, {"v"}, o).substr(0, 11), "<INFO>\nv\n \n");
}

TEST(SheetWriters, FreeBmd)
{
	tk::GridModel g;
	Fill(g, {"Sur, name", "Fore\"name"}, {{"\"a", "b"}});
	std::vector<std::string> info{"+INFO", "me@x.org ", "kestrels", "S", "B,M", "UTF-8"};
	EXPECT_EQ(vm::FreeBmdFileText(g, info, {}), "+INFO,me@x.org,kestrels,S,BM,UTF-8\n+FORMAT,Sur name,Forename\n\"\"\"a\",\"b\"\n");
	EXPECT_EQ(vm::MissingFreeBmdEntry(info), -1);
	info[1] = "   ";
	EXPECT_EQ(vm::MissingFreeBmdEntry(info), 1);
	// A list too short counts as missing its next entry, here index 1.
	EXPECT_EQ(vm::MissingFreeBmdEntry({"+INFO"}), 1);
}

TEST(SheetWriters, FreeCen)
{
	tk::GridModel g;
	Fill(g, {"A\"", "B"}, {{"1", "2"}});
	std::string text = vm::FreeCenFileText(g, {"RG12\"", "", "", ""}, {});
	std::string head = "\"RG12\",\"\",\"\",\"\",\"FRC\"" + std::string(20, ',') + "\n";
	EXPECT_EQ(text, head + "A,B\n" + vm::kFreeCenFormatLine + "\n\"1\",\"2\"\n");
	EXPECT_EQ(std::string(vm::kFreeCenFormatLine).size(), 266u);
	EXPECT_EQ(vm::MissingFreeCenEntry({}), 0);
	EXPECT_EQ(vm::MissingFreeCenEntry({"x"}), -1);
}

TEST(SheetWriters, FreeRegCleansItsListInPlace)
{
	tk::GridModel g;
	Fill(g, {"A,b"}, {{"1"}});
	std::vector<std::string> info{"+INFO", "e", "pa,ss", "BURIALS", "UTF-8", "n", "c", "f", "d", "cn", "ce", "m", "", "", "1"};
	EXPECT_EQ(vm::MissingFreeRegEntry(info), -1);
	std::string text = vm::FreeRegFileText(g, info, {});
	EXPECT_EQ(text, "+INFO,e,pass,SEQUENCED,BURIALS,UTF-8,FRG\n#,CCC,n,c,f,d\n#,CREDIT,cn,ce\n#,m,,\n+LDS\n\"Ab\"\n\"1\"\n");
	// The writer changes the caller's list: "pa,ss" has lost its comma there as well as in the
	// text.
	EXPECT_EQ(info[2], "pass");
	info[14] = "+LDS";
	EXPECT_EQ(vm::FreeRegFileText(g, info, {}).find("+LDS"), std::string::npos);
	info[11] = " ";
	EXPECT_EQ(vm::MissingFreeRegEntry(info), 11);
}
