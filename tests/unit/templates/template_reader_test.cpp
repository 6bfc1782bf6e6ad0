/*
 * Checks how template text becomes rows of column cells plus values for the whole template. The
 * text holds KEY=value entries, parted by ">>" and grouped in braces; a FIELD opens a row, and the
 * column keys after it fill that row. One reader serves a full load and a reduced pass for new
 * documents, which differ on empty pieces, AUTOCASE and the pick list cell. Order matters: a
 * VERSION or a column key has no effect on what stands before it. The hint cases also write the
 * rows out and read them again, so they depend on the writer too.
 */
#include "templates/template_reader.h"
#include "templates/template_writer.h"
#include "toolkit/core/bytes.h"

#include <gtest/gtest.h>

namespace {

using vm::ReadTemplate;
using vm::TemplatePass;

// Full load that keeps non-ASCII text; cases that need the reduced pass, hooks or ASCII alone call
// ReadTemplate themselves.
vm::TemplateRead Load(const std::string& text) { return ReadTemplate(text, TemplatePass::Load, true); }

TEST(TemplateReader, LaterBlocksKeepTheCurrentColumn)
{
	// The second block has no FIELD, so its WIDTH goes to the row opened last and 120 replaces 90.
	vm::TemplateRead r = Load("{FIELD=A>>WIDTH=90}{WIDTH=120}");
	ASSERT_EQ(r.rows.size(), 1u);
	EXPECT_EQ(r.rows[0][vm::kWidthCell], tk::CellValue(120));
}

TEST(TemplateReader, TextAfterTheFirstCloseBraceIsIgnored)
{
	vm::TemplateRead r = Load("{FIELD=A>>WIDTH=90}HINT=x}");
	ASSERT_EQ(r.rows.size(), 1u);
	EXPECT_TRUE(r.rows[0][vm::kHintCell].IsNull());
	EXPECT_FALSE(r.hashints);
}

// Braces and "=" typed by hand inside a hint belong to the hint: the keys after it keep their
// column, and the hint is written back whole, in both readers. A hint that lost its ">>" leaves
// the file's braces to the grammar and keeps its "=".
TEST(TemplateReader, HandWrittenBracesAndEqualsSignsStayInTheHint)
{
	const std::string hint_cases[] = {"see {vol. 2} page", "{", "}", "a { b", "a } b", "{{x}}", "line one\nline {two}",
	                                  "Age = years at last birthday, e.g. 5 = five", "=", "a==b", "x {=} y",
	                                  "MAXCHARS=9 means nine"};
	for(const std::string& hint : hint_cases) {
		std::string file = "{\r\nTEMPLATE=t>>\r\n}\r\n{\r\nFIELD=A>>\r\nHINT=" + hint +
		                   ">>\r\nMAXCHARS=7>>\r\nCOLUMNSYNC=3\r\n}\r\n{\r\nFIELD=B>>\r\nHINT = " + hint + " >>\r\n}\r\n";
		for(TemplatePass pass : {TemplatePass::Load, TemplatePass::NewFromTemplate}) {
			vm::TemplateRead r = ReadTemplate(file, pass, true);
			ASSERT_EQ(r.rows.size(), 2u) << hint;
			if(pass == TemplatePass::Load) {
				// The load stores a line break as a bar, so "line one\nline {two}" is expected as
				// "line one|line {two}". The reduced pass has its hint left unchecked and is
				// tested on the cells around it.
				std::string bars = tk::ReplaceAll(hint, "\n", "|");
				EXPECT_EQ(r.rows[0][vm::kHintCell].ToString(), bars);
				EXPECT_EQ(r.rows[1][vm::kHintCell].ToString(), bars);
				vm::TemplateHeader h{"t", -1, 0, "2.7.2", ""};
				vm::TemplateRead again =
					ReadTemplate(vm::WriteTemplate(h, r.rows, vm::TemplateLayout::Master), TemplatePass::Load, true);
				ASSERT_EQ(again.rows.size(), 2u);
				EXPECT_EQ(again.rows[0][vm::kHintCell].ToString(), bars);
			}
			// The hint "MAXCHARS=9 means nine" would put 9 here if its text were taken for a key.
			EXPECT_EQ(r.rows[0][vm::kMaxCharsCell].ToString(), "7") << hint;
			EXPECT_EQ(r.rows[0][vm::kColumnSyncCell].ToString(), "3") << hint;
			EXPECT_EQ(r.rows[1][vm::kTitleCell].ToString(), "B") << hint;
		}
	}
	struct Unclosed {
		const char* file;
		const char* hint; // of the first column; the second one has width 5
	};
	const Unclosed unclosed_cases[] = {
		{"{FIELD=A>>HINT=no end\r\n}\r\n{FIELD=B>>WIDTH=5>>}", "no end"},
		{"{FIELD=A>>HINT=a = b\r\n}\r\n{FIELD=B>>WIDTH=5>>}", "a = b"},
		// Blocks on one line, as a hand-written template has them.
		{"{FIELD=A>>HINT=Age = years}{FIELD=B>>WIDTH=5>>}", "Age = years"},
		{"{FIELD=A>>HINT=x}  { FIELD = B>>HINT=y>>WIDTH=5>>}", "x"},
		{"{FIELD=A>>HINT=see {x} = 2>>}{FIELD=B>>WIDTH=5}", "see {x} = 2"},
	};
	for(const Unclosed& c : unclosed_cases) {
		vm::TemplateRead unclosed = Load(c.file);
		// A hint that ran on past its closing brace would swallow the second FIELD and leave one
		// row, so the count is asserted before rows[1] is touched.
		ASSERT_EQ(unclosed.rows.size(), 2u) << c.file;
		EXPECT_EQ(unclosed.rows[0][vm::kHintCell].ToString(), c.hint) << c.file;
		EXPECT_EQ(unclosed.rows[1][vm::kWidthCell].ToString(), "5") << c.file;
	}
	// Every other key keeps its rule: a value ends at its second "=".
	vm::TemplateRead other = Load("{FIELD=A>>MAXCHARS=5=6>>FIXEDLIST=a=b>>HINT=c=d>>}");
	ASSERT_EQ(other.rows.size(), 1u);
	EXPECT_EQ(other.rows[0][vm::kMaxCharsCell].ToString(), "5");
	EXPECT_EQ(other.rows[0][vm::kFixedListCell].ToString(), "a");
	EXPECT_EQ(other.rows[0][vm::kHintCell].ToString(), "c=d");
	// Only a HINT that starts an entry: a value or a title that holds the word keeps the grammar.
	vm::TemplateRead titled = Load("{FIELD=NOHINT=x {y}>>WIDTH=4>>}");
	ASSERT_EQ(titled.rows.size(), 1u);
	EXPECT_EQ(titled.rows[0][vm::kTitleCell].ToString(), "NOHINT");
}

TEST(TemplateReader, GrammarCases)
{
	// Entries count without braces too, an empty block opens no row, and keys must be in capitals.
	EXPECT_EQ(Load("x=1>>FIELD=Name").rows.size(), 1u);
	EXPECT_EQ(Load("{}").rows.size(), 0u);
	EXPECT_EQ(Load("{field=A}").rows.size(), 0u);
	// VISIBLE ends at its second "=", and the B that is left is no number, so the cell holds an
	// error that prints as empty text. An empty MAXCHARS stays null while an empty AUTOINC becomes
	// 0.
	vm::TemplateRead r = Load("{FIELD=A>>VISIBLE=B=C>>MAXCHARS=>>AUTOINC=>>WIDTH=abc}");
	ASSERT_EQ(r.rows.size(), 1u);
	EXPECT_TRUE(r.rows[0][vm::kVisibleCell].IsError());
	EXPECT_EQ(r.rows[0][vm::kVisibleCell].ToString(), "");
	EXPECT_TRUE(r.rows[0][vm::kMaxCharsCell].IsNull());
	EXPECT_EQ(r.rows[0][vm::kAutoIncCell], tk::CellValue(0));
	EXPECT_TRUE(r.rows[0][vm::kWidthCell].IsError());
	// Blanks and line ends around a title are trimmed; the blank inside it stays.
	EXPECT_EQ(Load("{FIELD= Sur name \r\n>>}").rows[0][vm::kTitleCell], tk::CellValue("Sur name"));
}

TEST(TemplateReader, ColumnKeysBeforeTheFirstFieldAreIgnored)
{
	vm::TemplateRead r = Load("{WIDTH=5>>ROWSYNC=30}{FIELD=A>>ROWSYNC=x}");
	// The 30 comes before any FIELD and is dropped, and x is no number, so rowsync is never set.
	EXPECT_FALSE(r.rowsync.has_value());
	EXPECT_EQ(Load("{FIELD=A>>ROWSYNC=30}").rowsync, 30);
}

TEST(TemplateReader, AutoCaseVersionRule)
{
	// The load turns AUTOCASE 3 into 4 unless a VERSION of 2.7.2 has been read by then. VERSION=1
	// does not prevent it, nor does a 2.7.2 that follows the column; the value 2 stays 2 and an
	// empty one gives 0.
	struct Case {
		const char* text;
		int expected;
	} cases[] = {
		{"{FIELD=A>>AUTOCASE=3}", 4},
		{"{FIELD=A>>AUTOCASE=2}", 2},
		{"{VERSION=2.7.2}{FIELD=A>>AUTOCASE=3}", 3},
		{"{VERSION=1}{FIELD=A>>AUTOCASE=3}", 4},
		{"{FIELD=A>>AUTOCASE=3}{VERSION=2.7.2}", 4},
		{"{FIELD=A>>AUTOCASE=}", 0},
	};
	for(const Case& c : cases)
		EXPECT_EQ(Load(c.text).rows.at(0)[vm::kAutoCaseCell], tk::CellValue(c.expected)) << c.text;
	// The reduced pass takes the number as written.
	EXPECT_EQ(ReadTemplate("{FIELD=A>>AUTOCASE=3}", TemplatePass::NewFromTemplate, true).rows.at(0)[vm::kAutoCaseCell],
	          tk::CellValue(3));
}

TEST(TemplateReader, TemplateLevelKeys)
{
	vm::TemplateRead r = Load("{TEMPLATE=ce\xC3\xA9 x>>FULLTEXT=2>>AUTHOR=Jo>>PICKLISTDROP= 0}");
	EXPECT_EQ(r.templateid, "ce\xC3\xA9 x");
	// FULLTEXT counts columns from 1 and fulltextcol from 0, so 2 becomes 1. The values 1 and
	// empty, tested below, both give -1.
	EXPECT_EQ(r.fulltextcol, 1);
	EXPECT_EQ(r.author, "Jo");
	// PICKLISTDROP=0 locks the fixed lists, and the blank before the 0 does no harm.
	EXPECT_TRUE(r.fixedlistslocked);
	// With the last argument false the two bytes of the accented letter are dropped.
	EXPECT_EQ(ReadTemplate("{TEMPLATE=ce\xC3\xA9}", TemplatePass::Load, false).templateid, "ce");
	EXPECT_EQ(Load("{FULLTEXT=1}").fulltextcol, -1);
	EXPECT_EQ(Load("{FULLTEXT=}").fulltextcol, -1);
	EXPECT_FALSE(Load("{PICKLISTDROP=1}").fixedlistslocked);
}

TEST(TemplateReader, HintsKeepLineBreaksAsBars)
{
	vm::TemplateRead r = Load("{FIELD=A>>HINT=one\r\ntwo|three>>}{FIELD=B>>HINT=>>}");
	// Just the LF turns into a bar, so the CR of the pair stays in front of it. A bar typed in the
	// file looks the same afterwards.
	EXPECT_EQ(r.rows[0][vm::kHintCell], tk::CellValue("one\r|two|three"));
	EXPECT_TRUE(r.hashints);
	// An empty HINT does not count as having hints.
	EXPECT_FALSE(Load("{FIELD=B>>HINT=>>}").hashints);
}

TEST(TemplateReader, FixedListsAndHooks)
{
	std::vector<std::pair<int, std::string>> lists;
	std::vector<int> opened;
	std::string author_id;
	vm::TemplateHooks hooks;
	hooks.fixed_list = [&](int row, const std::string& name) { lists.emplace_back(row, name); };
	hooks.field = [&](const vm::TemplateRead& r, int row) {
		opened.push_back(row);
		// The field hook runs once the title is in its row, so a hook may read it.
		EXPECT_FALSE(r.rows.at(static_cast<size_t>(row))[vm::kTitleCell].IsNull());
	};
	hooks.author = [&](const vm::TemplateRead& r) { author_id = r.templateid; };
	vm::TemplateRead r = ReadTemplate("{AUTHOR=x>>TEMPLATE=t}{FIELD=A>>FIXEDLIST=s.txt}{FIELD=B}",
	                                  TemplatePass::Load, true, hooks);
	// These checks stand before the second read, which is given the same hooks and the same
	// captured lists.
	EXPECT_EQ(lists, (std::vector<std::pair<int, std::string>>{{0, "s.txt"}}));
	EXPECT_EQ(opened, (std::vector<int>{0, 1}));
	// The author hook fires during the read, when the TEMPLATE entry after AUTHOR has not been
	// seen, so the id is still empty.
	EXPECT_EQ(author_id, "");
	EXPECT_TRUE(r.haspicklists);
	// The load reports a fixed list through haspicklists and leaves this cell null; the reduced
	// pass puts 1 in it.
	EXPECT_TRUE(r.rows[0][vm::kPickListCell].IsNull());
	vm::TemplateRead n = ReadTemplate("{FIELD=A>>FIXEDLIST=s.txt}", TemplatePass::NewFromTemplate, true, hooks);
	EXPECT_EQ(n.rows[0][vm::kPickListCell], tk::CellValue(1));
}

TEST(TemplateReader, ReducedPassDropsEmptyPiecesAndLineEnds)
{
	// Dropping line ends first mends the broken FIELD key, and dropping empty pieces makes
	// VISIBLE==0 read as VISIBLE=0 and the bare FIELD= open no column. Both columns are therefore
	// hidden.
	vm::TemplateRead n = ReadTemplate("{FI\r\nELD=A>>FIELD=>>VISIBLE==0>>}{FIELD=B>>VISIBLE=0}",
	                                  TemplatePass::NewFromTemplate, true);
	ASSERT_EQ(n.rows.size(), 2u);
	EXPECT_EQ(n.rows[0][vm::kTitleCell], tk::CellValue("A"));
	EXPECT_EQ(n.hidden, 2);
	EXPECT_EQ(ReadTemplate("{TEMPLATE=a&b}", TemplatePass::NewFromTemplate, true).templateid, "a&b");
	// The load counts the empty FIELD as a column.
	EXPECT_EQ(Load("{FIELD=A>>FIELD=>>}").rows.size(), 2u);
}

} // namespace
