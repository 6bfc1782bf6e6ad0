/*
 * Checks the text written for templates, line by line and by reading it back. One writer takes a
 * header and rows in a temporary or a master layout; another writes the template of a new document
 * with a header of its own shape. The line numbers tested follow from a fixed count of lines for
 * the header and for each row, so a key added or moved shifts those after it. The round trips need
 * the reader to undo what the writer does to hints.
 */
#include "templates/template_reader.h"
#include "templates/template_writer.h"

#include <gtest/gtest.h>

#include "toolkit/core/bytes.h"

namespace {

// The middle row carries the awkward cells, a hint with a bar and a null MAXCHARS, and the row
// after it shows whether they disturb what follows.
std::vector<vm::TemplateRow> Rows()
{
	std::vector<vm::TemplateRow> rows{vm::DefaultTemplateRow("Surname", 120), vm::DefaultTemplateRow("Age at", 80)};
	rows[1][vm::kHintCell] = "a|b";
	rows[1][vm::kMaxCharsCell] = tk::CellValue();
	rows.push_back(vm::DefaultTemplateRow("X", 90));
	return rows;
}

TEST(TemplateWriter, TemporaryLayout)
{
	vm::TemplateHeader h{"census", -1, 0, "2.7.2", ""};
	std::string text = vm::WriteTemplate(h, Rows(), vm::TemplateLayout::Temporary);
	std::vector<std::string> lines = tk::Split(text, "\r\n", true);
	ASSERT_EQ(lines.size(), 7u + 3 * 14 + 1);
	EXPECT_EQ(lines.back(), "");
	EXPECT_EQ(lines[0], "{");
	EXPECT_EQ(lines[1], "TEMPLATE=census>>");
	// No full text column is -1 in the header and 0 in the file; column 1 is written as 2.
	EXPECT_EQ(lines[2], "FULLTEXT=0>>");
	EXPECT_EQ(lines[3], "ROWSYNC=0>>");
	EXPECT_EQ(lines[4], " PICKLISTDROP=1>>");
	EXPECT_EQ(lines[5], " VERSION=2.7.2>>");
	EXPECT_EQ(lines[6], "}");
	EXPECT_EQ(lines[7], "{");
	EXPECT_EQ(lines[8], "FIELD=Surname>>");
	EXPECT_EQ(lines[20], "COLUMNSYNC=0");
	EXPECT_EQ(lines[21], "{");
	EXPECT_EQ(lines[30], "HINT=a|b>>");
	EXPECT_EQ(lines[32], "MAXCHARS=>>");
	// The first LF must directly follow the first CR, so no bare LF comes before it.
	EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
}

TEST(TemplateWriter, MasterLayoutAndAuthor)
{
	vm::TemplateHeader h{"census", 1, 30, "2.7.2", "Jo"};
	std::string text = vm::WriteTemplate(h, Rows(), vm::TemplateLayout::Master);
	std::vector<std::string> lines = tk::Split(text, "\r\n", true);
	// The master layout closes each row with a brace, 15 lines instead of 14. The author shares
	// the VERSION line, so the header still takes seven.
	ASSERT_EQ(lines.size(), 7u + 3 * 15 + 1);
	EXPECT_EQ(lines[2], "FULLTEXT=2>>");
	EXPECT_EQ(lines[5], " VERSION=2.7.2>>AUTHOR=Jo");
	EXPECT_EQ(lines[21], "}");
}

TEST(TemplateWriter, RoundTripKeepsEveryCell)
{
	std::vector<vm::TemplateRow> rows = Rows();
	rows[0][vm::kAutoCaseCell] = 5;
	rows[0][vm::kFixedListCell] = "names.txt";
	rows[2][vm::kColumnSyncCell] = -12;
	vm::TemplateHeader h{"census", 1, 30, "2.7.2", "Jo"};
	for(vm::TemplateLayout layout : {vm::TemplateLayout::Temporary, vm::TemplateLayout::Master}) {
		std::string once = vm::WriteTemplate(h, rows, layout);
		vm::TemplateRead r = vm::ReadTemplate(once, vm::TemplatePass::Load, true);
		ASSERT_EQ(r.rows.size(), rows.size());
		// Cells 10, 11 and 13 are not compared. The others are compared as text, so a number and
		// the same digits held as a string would match.
		for(size_t i = 0; i < rows.size(); i++)
			for(int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14})
				EXPECT_EQ(r.rows[i][static_cast<size_t>(c)].ToString(), rows[i][static_cast<size_t>(c)].ToString())
					<< i << "," << c;
		EXPECT_EQ(r.templateid, "census");
		EXPECT_EQ(r.author, "Jo");
		EXPECT_EQ(r.fulltextcol, 1);
		// Writing the rows just read must give the same text again, so repeated saving does not
		// alter a template.
		EXPECT_EQ(vm::WriteTemplate(h, r.rows, layout), once);
	}
}

TEST(TemplateWriter, HintsWithMarkupCharactersComeBackWhole)
{
	// Each hint holds characters that the grammar or an escape could claim. The one with "&#61;"
	// must not come back with "=" in its place.
	const char* const hints[] = {"maiden name = name at birth", "see >> below", "a > b", "{braced}", "one } two { three",
	                             "&#61; stays as typed", "x&y", "=>>{}&#"};
	for(const char* hint : hints) {
		std::vector<vm::TemplateRow> rows = Rows();
		rows[1][vm::kHintCell] = hint;
		rows[1][vm::kMaxCharsCell] = 7; // a key after the hint must survive too
		vm::TemplateHeader h{"census", -1, 30, "2.7.2", ""};
		for(vm::TemplateLayout layout : {vm::TemplateLayout::Temporary, vm::TemplateLayout::Master}) {
			vm::TemplateRead r = vm::ReadTemplate(vm::WriteTemplate(h, rows, layout), vm::TemplatePass::Load, true);
			// A brace or ">>" taken from the hint as markup could change the number of rows, so
			// this is asserted before the cells are read.
			ASSERT_EQ(r.rows.size(), rows.size()) << hint;
			EXPECT_EQ(r.rows[1][vm::kHintCell].ToString(), hint);
			EXPECT_EQ(r.rows[1][vm::kMaxCharsCell].ToString(), "7") << hint;
			EXPECT_EQ(r.rows[2][vm::kTitleCell].ToString(), "X") << hint;
		}
		std::string doc = vm::WriteNewDocumentTemplate("census", "2.7.2", 0, 40, rows);
		vm::TemplateRead d = vm::ReadTemplate(doc, vm::TemplatePass::Load, true);
		ASSERT_EQ(d.rows.size(), rows.size()) << hint;
		EXPECT_EQ(d.rows[1][vm::kHintCell].ToString(), hint);
	}
	// Files written before keep reading as they always did.
	vm::TemplateRead old = vm::ReadTemplate("{FIELD=A>>HINT=Smith & Sons; 5 > 4>>WIDTH=9>>}", vm::TemplatePass::Load, true);
	ASSERT_EQ(old.rows.size(), 1u);
	EXPECT_EQ(old.rows[0][vm::kHintCell].ToString(), "Smith & Sons; 5 > 4");
	EXPECT_EQ(old.rows[0][vm::kWidthCell].ToString(), "9");
}

TEST(TemplateWriter, NewDocumentLayout)
{
	std::vector<vm::TemplateRow> rows{vm::DefaultTemplateRow("Name", 100), vm::DefaultTemplateRow("Age", 100)};
	// The full text column is passed here as the file counts it: 2 is written as 2 and reads back
	// as index 1. In TemplateHeader the same column is 1.
	std::string text = vm::WriteNewDocumentTemplate("census", "2.7.2", 2, 40, rows);
	std::vector<std::string> lines = tk::Split(text, "\r\n", true);
	ASSERT_EQ(lines.size(), 3u + 2 * 15 + 1);
	EXPECT_EQ(lines[0], "{TEMPLATE=census>> ");
	EXPECT_EQ(lines[1], " VERSION=2.7.2>> ");
	EXPECT_EQ(lines[2], "FULLTEXT=2 >> ROWSYNC=40 >> PICKLISTDROP=1}");
	EXPECT_EQ(lines[4], "FIELD=Name>>");
	EXPECT_EQ(lines[5], "VISIBLE=1>>");
	EXPECT_EQ(lines[6], "WIDTH=100>>");
	EXPECT_EQ(lines[12], "HINT=>>");
	EXPECT_EQ(lines[15], "HYPERLINK=0>>");
	EXPECT_EQ(lines[16], "COLUMNSYNC=0");
	EXPECT_EQ(lines[17], "}");
	// With 0 for the full text column the FULLTEXT entry is left out, so the third line starts at
	// ROWSYNC.
	EXPECT_EQ(tk::Split(vm::WriteNewDocumentTemplate("x", "2", 0, 0, {}), "\r\n", true)[2],
	          "ROWSYNC=0 >> PICKLISTDROP=1}");
	vm::TemplateRead r = vm::ReadTemplate(text, vm::TemplatePass::Load, true);
	EXPECT_EQ(r.rows.size(), 2u);
	EXPECT_EQ(r.fulltextcol, 1);
}

TEST(TemplateWriter, LearnsTitleWords)
{
	// The bar-separated list grows in place, so each call sees what earlier ones added. Two titles
	// hold "age", yet it is stored once and in lower case.
	std::string words = "surname";
	vm::LearnTitleWord(words, "Age at Death", true);
	vm::LearnTitleWord(words, "SUR", true);      // inside "surname"
	vm::LearnTitleWord(words, "x y", true);      // one letter
	vm::LearnTitleWord(words, "errors", true);
	vm::LearnTitleWord(words, "   ", true);
	vm::LearnTitleWord(words, "Age", true);
	EXPECT_EQ(words, "surname|age");
}

} // namespace
