/*
 * Checks the text conversions behind worksheet cells, copying, sorting, pasting, links and image
 * positions. The functions under test take plain values and return results to compare, so no sheet
 * or window is needed. Markers typed in a cell turn into line breaks and tabs or into copy texts,
 * sort keys are strings whose plain order gives the wanted order, and a pasted header is matched
 * to column titles through a normalised key.
 */
#include "worksheet/cell_markers.h"
#include "worksheet/clip_text.h"
#include "worksheet/image_sync.h"
#include "worksheet/sort_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(CellMarkers, FullTextReadsEveryForm)
{
	EXPECT_EQ(vm::DecodeCellMarkers("a\xC2\xACn\xC2\xAC" "b"), "a\nb");
	EXPECT_EQ(vm::DecodeCellMarkers("x_^y"), "x\ny");
	EXPECT_EQ(vm::DecodeCellMarkers("x^^y"), "x\ny");
	EXPECT_EQ(vm::DecodeCellMarkers("x_n_y\\nz"), "x\ny\nz");
	EXPECT_EQ(vm::DecodeCellMarkers("a\xC2\xACt\xC2\xAC" "b\\tc"), "a\tb\tc");
	// While typing, a CR LF pair becomes one written \n marker so the text stays on one line; on
	// leaving the cell it becomes a real line break. Tabs turn into three blanks in both.
	EXPECT_EQ(vm::FullTextWhileTyping("a\r\nb\tc"), "a\\nb   c");
	EXPECT_EQ(vm::FullTextOnLeave("a\r\nb\tc"), "a\nb   c");
}

// A whole copy keeps line breaks as a written \n with blanks before it, two for the ¬n¬ form and
// one for \n. The "_n" in "first_name" must survive, as only "_n_" is a marker. Row copies write
// real CR LF breaks, and the CSV one also turns tabs into blanks.
TEST(CellMarkers, WholeCopyMarksLineBreaks)
{
	EXPECT_EQ(vm::WholeCopyValue("a\xC2\xACn\xC2\xAC" "b"), "a  \\nb");
	EXPECT_EQ(vm::WholeCopyValue("a\\nb"), "a \\nb");
	EXPECT_EQ(vm::WholeCopyValue("a\xC2\xACt\xC2\xAC" "b"), "a   b");
	EXPECT_EQ(vm::WholeCopyValue("first_name"), "first_name");
	EXPECT_EQ(vm::RowCopyLines("a\\nb\xC2\xACt\xC2\xAC" "c"), "a\r\nb\tc");
	EXPECT_EQ(vm::RowCopyCsv("a\\nb\\tc"), "a\r\nb   c");
}

// Year comes first and day and month are padded to two digits, so comparing keys as text follows
// the calendar. The uk flag matters only for all-number dates that do not start with the year:
// 5.3.99 gives "99 03 05" with it and "99 05 03" without. The month is not range checked, hence
// "1900 25 12", and a text without a date is its own key.
TEST(SortKeys, DatesSortByYearMonthDay)
{
	struct Row {
		const char* in;
		bool uk;
		const char* key;
	};
	const Row rows[] = {
		{"25/12/1900", true, "1900 12 25"}, {"25/12/1900", false, "1900 25 12"}, {"12 Jan 1900", false, "1900 01 12"},
		{"12 Jan 1900", true, "1900 01 12"}, {"Jan 12, 1900", true, "1900 01 12"}, {"1900-3-5", false, "1900 03 05"},
		{"5.3.99", true, "99 03 05"}, {"5.3.99", false, "99 05 03"}, {"abt 1850", false, "1850"},
		{"September 1850", false, "1850 09"}, {"Q1 1850", false, "1850 01"}, {"undated", false, "undated"},
		{"", false, ""},
	};
	for(const Row& r : rows)
		EXPECT_EQ(vm::DateSortKey(r.in, r.uk), r.key) << r.in;
}

TEST(SortKeys, WordsAndCharacters)
{
	// Hyphens split words just as blanks do, and the key is lower-cased; the last-word key below
	// keeps its case.
	EXPECT_EQ(vm::BackwardsWordsSortKey("Mary-Ann Smith"), "smith ann mary");
	EXPECT_EQ(vm::LastWordSortKey("John  Smith "), "Smith");
	EXPECT_EQ(vm::LastWordSortKey("   "), "   ");
	// The trailing blank is kept and so leads the reversed key, while a cell of blanks alone gives
	// an empty key.
	EXPECT_EQ(vm::BackwardsCharsSortKey("Smith "), " htimS");
	EXPECT_EQ(vm::BackwardsCharsSortKey(" \t"), "");
}

TEST(PasteSeparator, FromTheFirstLine)
{
	EXPECT_EQ(vm::DetectPasteSeparator("a;b;c"), ';');
	// With one of each present, the bar wins over the semicolon, and so does the comma in the next
	// check; a line with no separator falls back to the comma.
	EXPECT_EQ(vm::DetectPasteSeparator("a;b|c"), '|');
	EXPECT_EQ(vm::DetectPasteSeparator("a,b;c"), ',');
	EXPECT_EQ(vm::DetectPasteSeparator("a\tb\tc"), '\t');
	EXPECT_EQ(vm::DetectPasteSeparator("a|b"), '|');
	EXPECT_EQ(vm::DetectPasteSeparator("ab"), ',');
	EXPECT_EQ(vm::SmartPasteKey(" First Name"), vm::SmartPasteKey("FIRST_NAME"));
	EXPECT_EQ(vm::SmartPasteKey("sur-name"), "surname");
}

// Fields go to the first column of their title's key, or by position; a line whose titles match
// no column has no field that can go anywhere.
TEST(PasteColumns, ByTitleOrByPosition)
{
	const std::vector<std::string> titles{"Surname", "FIRST_NAME", "surname", "Place"};
	const vm::PasteColumns bytitle({"first name", "Age", " SUR-NAME ", "place"}, titles, true);
	// "Age" has no column, " SUR-NAME " takes column 0 rather than the later "surname" at 2, and
	// the fifth entry lies past the header.
	const std::vector<int> expected{1, -1, 0, 3, -1};
	for(size_t k = 0; k < expected.size(); k++)
		EXPECT_EQ(bytitle.Target(k), expected[k]) << k;
	EXPECT_TRUE(bytitle.AnyTarget());
	const vm::PasteColumns none({"J\xC3\xB3zef \xC5\x81ukasiewicz", "1800", "\xC5\x81\xC3\xB3" "d\xC5\xBA"}, titles, true);
	EXPECT_FALSE(none.AnyTarget());
	EXPECT_EQ(none.Target(0), -1);
	const vm::PasteColumns byplace({"x", "y"}, titles, false);
	EXPECT_EQ(byplace.Target(0), 0);
	EXPECT_EQ(byplace.Target(3), 3); // past the header, within the columns
	EXPECT_EQ(byplace.Target(4), -1);
	EXPECT_TRUE(byplace.AnyTarget());
	EXPECT_FALSE(vm::PasteColumns({"a"}, {}, false).AnyTarget());

	EXPECT_EQ(vm::ListedFields({"J\xC3\xB3zef \xC5\x81ukasiewicz", "1800", "\xC5\x81\xC3\xB3" "d\xC5\xBA"}, 120),
	          "J\xC3\xB3zef \xC5\x81ukasiewicz, 1800, \xC5\x81\xC3\xB3" "d\xC5\xBA");
	// Cut inside the two bytes of the L with stroke: before it.
	EXPECT_EQ(vm::ListedFields({"ab \xC5\x81x"}, 4), "ab ...");
	EXPECT_EQ(vm::ListedFields({}, 10), "");
}

TEST(Links, TemplatesAndLinkCells)
{
	std::vector<vm::CellLink> links = vm::LinkTemplateLinks("http://x/p#.htm,12, 13");
	// The part before the first comma is the template, and each later value, trimmed, replaces its
	// # and becomes the label.
	ASSERT_EQ(links.size(), 2u);
	// The size was asserted above because indexing a shorter vector would be undefined.
	EXPECT_EQ(links[0].target, "http://x/p12.htm");
	EXPECT_EQ(links[1].label, "13");
	EXPECT_EQ(vm::LinkTemplateLinks("/d/p#.txt,1")[0].target, "/d/p1.txt");
	EXPECT_TRUE(vm::LinkTemplateLinks("a,b,c").empty());
	EXPECT_TRUE(vm::LinkTemplateLinks("#x,1,2").empty());
	// A template without values gives no links.
	EXPECT_TRUE(vm::LinkTemplateLinks("http://x/#").empty());
	EXPECT_TRUE(vm::LooksLikeLink("/records/1861"));
	EXPECT_TRUE(vm::LooksLikeLink(" notes.TXT"));
	EXPECT_TRUE(vm::LooksLikeLink("HTTP://x"));
	EXPECT_FALSE(vm::LooksLikeLink("https://x"));
	EXPECT_FALSE(vm::LooksLikeLink("Smith"));
	EXPECT_EQ(vm::QuoteCsv("a\"b"), "\"a\"\"b\"");
}

// The vertical offset is the start offset minus rows moved times row height times one plus the
// zoom: from row 4 to 10 at 0.5 that is 6 * 40 * 1.5, or -360. The column offset scales only the
// position, so -300 at zoom 1 gives -600 + 100 = -500.
TEST(ImageSync, RowAndColumnOffsets)
{
	EXPECT_EQ(vm::SyncOffsetY(0, 40, 0.f, 5, 2), -120);
	EXPECT_EQ(vm::SyncOffsetY(0, 40, 0.5f, 10, 4), -360);
	EXPECT_EQ(vm::SyncOffsetY(0, 40, -0.25f, 5, 4), -30);
	EXPECT_EQ(vm::SyncOffsetY(10, 40, 0.f, 1, 3), 90); // above the start row: further down
	EXPECT_EQ(vm::ColumnSyncOffset(-300, 100, 0, 0.f), -200);
	EXPECT_EQ(vm::ColumnSyncOffset(-300, 100, 0, 1.f), -500);
	EXPECT_EQ(vm::ColumnSyncOffset(-300, 100, 0, -0.5f), -50);
	// A position of 0 gives the same offset as 1.
	EXPECT_EQ(vm::ColumnSyncOffset(0, 100, 0, 0.f), vm::ColumnSyncOffset(1, 100, 0, 0.f));
}

} // namespace
