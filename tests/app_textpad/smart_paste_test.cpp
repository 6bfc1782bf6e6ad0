// Smart Paste through the clip-paste window of the real main window.
#include "tests/app_textpad/textpad_fixture.h"
#include "tests/support/person_lists.h"
#include "tests/support/test_paths.h"
#include "toolkit/core/base64.h"

namespace {

// The built filter program `name` copied into `filters`, as an installation has it; its path, or
// empty when it could not be put there.
std::string InstallFilter(const std::string& filters, const std::string& name)
{
	std::string program = filters + "/" + name;
	bool put = tk::RealizeDirectory(filters) &&
	           tk::CopyFile(testing_support::ProgramBinDir() + "/include/filters/" + name, program) &&
	           tk::ChangeMode(program, 0755);
	return put ? program : std::string();
}

} // namespace

TEST_F(TextPadTest, TableIntoThePreviewAndAStaleRunCannotPaste)
{
	vellumark& w = Start();
	SetClipboard("Name;Age;Place\r\nSmith;40;Leeds\r\nBrown;3\r\n");
	screen.AnswerPrompt("Some wrong size records were ignored!", "OK");
	w.SmartPaste();
	vm::ClipPasteDialog& d = w.clippastedialog;
	EXPECT_TRUE(d.IsOpen());
	EXPECT_EQ(d.csvtext, "\"Name\",\"Age\",\"Place\"\n\"Smith\",\"40\",\"Leeds\"\n");
	EXPECT_EQ(d.titletext, "Name|Age|Place\n");
	EXPECT_EQ(d.headerlabel.GetText(), "\"Name\",\"Age\",\"Place\"\n");
	ASSERT_EQ(d.pastegrid.GetColumnCount(), 3);
	EXPECT_EQ(d.pastegrid.GetHeader(2), "Place");
	EXPECT_EQ(d.pastegrid.GetRowCount(), 22);
	EXPECT_EQ(d.pastegrid.GetText(0, 0), "Smith");
	EXPECT_EQ(d.pastegrid.GetText(1, 0), "");
	EXPECT_FALSE(d.paste.IsEnabled()); // no worksheet loaded

	// A blank clipboard afterwards leaves nothing that "Paste" could insert.
	SetClipboard("   \n");
	w.SmartPaste();
	EXPECT_EQ(d.csvtext, "");
	EXPECT_FALSE(d.paste.IsEnabled());
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(TextPadTest, RecordModeAndTheLockIsOpened)
{
	vellumark& w = Start();
	w.worksheetlocked = true;
	SetClipboard("Name: John Smith\nBorn: 1850\n");
	w.clippastedialog.filtertype.SetKey("RECORD");
	w.SmartPaste();
	EXPECT_FALSE(w.worksheetlocked);
	EXPECT_EQ(w.clippastedialog.csvtext, "\"Name\",\"Born\"\n\"John Smith\",\"1850\"\n");
	EXPECT_EQ(w.clippastedialog.titletext, "Name|Born");
}

TEST_F(TextPadTest, FilterProgramRunsOnTheClipboard)
{
	std::string filters = Path("include/filters");
	std::string program = InstallFilter(filters, "tabs2rows");
	ASSERT_FALSE(program.empty());
	ASSERT_TRUE(tk::SaveFile(filters + "/filter.tmp", "left over"));
	vellumark& w = Start();
	vm::ClipPasteDialog& d = w.clippastedialog;
	ASSERT_EQ(d.filtertype.GetCount(), 3); // TABLE, RECORD, tabs2rows (filter.tmp is never offered)
	EXPECT_EQ(d.filtertype.GetTextAt(2), "tabs2rows");
	ASSERT_TRUE(d.filtertype.SetKey(tk::Encode64(program)));
	SetClipboard("a\tb\tc\nd\te\tf\n");
	w.SmartPaste();
	EXPECT_EQ(d.csvtext, "\"a\",\"b\",\"c\"\n\"d\",\"e\",\"f\"\n");
	EXPECT_FALSE(tk::FileExists(filters + "/filter.tmp"));
	// The program gone from disk: the run ends and nothing can be pasted.
	ASSERT_TRUE(tk::DeleteFile(program));
	w.SmartPaste();
	EXPECT_EQ(d.csvtext, "");
}

TEST_F(TextPadTest, DeathListArrivesWholeWithQuotesAndShortRecords)
{
	std::string program = InstallFilter(Path("include/filters"), "deathlist2csv");
	ASSERT_FALSE(program.empty());
	vellumark& w = Start();
	vm::ClipPasteDialog& d = w.clippastedialog;
	ASSERT_TRUE(d.filtertype.SetKey(tk::Encode64(program)));
	// The second person has one key fewer than the first; no "wrong size" message may come.
	SetClipboard("Mary \"Polly\" Brown\nBorn: 1 Jan 1900\nDied: 2 Feb 1950\nState: Ohio\n"
	             "John Smith\nBorn: 3 Mar 1901 Died: 4 Apr 1960\n");
	w.SmartPaste();
	EXPECT_TRUE(screen.AllAnswersUsed());
	ASSERT_EQ(d.pastegrid.GetColumnCount(), 4);
	EXPECT_EQ(d.pastegrid.GetHeader(0), "Name");
	EXPECT_EQ(d.pastegrid.GetHeader(3), "State");
	EXPECT_EQ(d.pastegrid.GetText(0, 0), "Mary \"Polly\" Brown");
	EXPECT_EQ(d.pastegrid.GetText(0, 3), "Ohio");
	EXPECT_EQ(d.pastegrid.GetText(1, 0), "John Smith");
	EXPECT_EQ(d.pastegrid.GetText(1, 2), "4 Apr 1960");
	EXPECT_EQ(d.pastegrid.GetText(1, 3), "");
}

// A result list has no title line: with Smart Paste on, its first row matches no column and Paste
// says so, pastes nothing and leaves the window open; with Smart Paste turned off in the window, the
// same Paste puts every row in by position.
TEST_F(TextPadTest, ResultListWithoutTitlesSaysNothingMatchedUntilSmartPasteIsOff)
{
	std::string program = InstallFilter(Path("include/filters"), "resultlist2rows");
	ASSERT_FALSE(program.empty());
	std::string sheet = Path("register.csv");
	ASSERT_TRUE(tk::SaveFile(sheet, "\"Name\",\"Year\",\"Place\"\r\n\"Anna Nowak\",\"1799\",\"Krak\xC3\xB3w\"\r\n"));
	vellumark& w = Start();
	w.pendingworksheet = sheet;
	w.OpenWorksheet();
	ASSERT_TRUE(w.worksheetloaded);
	const int rows = w.worksheetgrid.GetRowCount();
	vm::ClipPasteDialog& d = w.clippastedialog;
	ASSERT_TRUE(d.filtertype.SetKey(tk::Encode64(program)));
	const std::string first = "J\xC3\xB3zef \xC5\x81ukasiewicz\t1800\t\xC5\x81\xC3\xB3" "d\xC5\xBA\tImage\tTranscript\tVIEW\n";
	std::string list = first;
	for(int i = 1; i <= 50; i++)
		list += "Person " + std::to_string(i) + "\t" + std::to_string(1800 + i) + "\tRadom\tImage\tTranscript\tVIEW\n";
	SetClipboard(list);
	w.SmartPaste();
	ASSERT_TRUE(d.paste.IsEnabled());
	EXPECT_EQ(d.pastegrid.GetText(49, 0), "Person 50");
	screen.AnswerPrompt("No column of the sheet is titled like the first line (J\xC3\xB3zef \xC5\x81ukasiewicz, 1800, "
	                    "\xC5\x81\xC3\xB3" "d\xC5\xBA): nothing was pasted. Turn Smart Paste off to paste by position.",
	                    "OK");
	screen.Click(d.paste);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_TRUE(d.IsOpen());
	EXPECT_EQ(w.worksheetgrid.GetRowCount(), rows);
	EXPECT_FALSE(w.worksheetgrid.IsModified());

	screen.Click(d.smartpaste); // its action reads the clipboard again
	ASSERT_EQ(d.smartpaste.Get(), 0);
	ASSERT_TRUE(d.paste.IsEnabled());
	screen.Click(d.paste);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_FALSE(d.IsOpen());
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), rows + 51);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "Anna Nowak");
	EXPECT_EQ(w.worksheetgrid.GetText(1, 0), "J\xC3\xB3zef \xC5\x81ukasiewicz");
	EXPECT_EQ(w.worksheetgrid.GetText(1, 2), "\xC5\x81\xC3\xB3" "d\xC5\xBA");
	EXPECT_EQ(w.worksheetgrid.GetText(51, 1), "1850");
	EXPECT_EQ(w.statusrecords, " [records:" + std::to_string(rows + 51) + "] ");
}

namespace {

struct ListPaste {
	const char* name;
	const char* program;
	std::string clipboard;
	std::vector<std::vector<std::string>> rows; // the worksheet's Name, Born, State, Died afterwards
	std::string leftout = {};                   // the box that names keys no column took
};

void PrintTo(const ListPaste& c, std::ostream* os) { *os << c.name; }

class ListPasteTest : public TextPadTest, public ::testing::WithParamInterface<ListPaste> {};

// A person list through the real filter program and the Paste button into an open worksheet:
// every value lands in the column of its own key.
TEST_P(ListPasteTest, ValuesLandUnderTheirOwnKeys)
{
	const ListPaste& c = GetParam();
	std::string program = InstallFilter(Path("include/filters"), c.program);
	ASSERT_FALSE(program.empty());
	std::string sheet = Path("people.csv");
	ASSERT_TRUE(tk::SaveFile(sheet, "\"Name\",\"Born\",\"State\",\"Died\"\r\n"));
	vellumark& w = Start();
	w.pendingworksheet = sheet;
	w.OpenWorksheet();
	ASSERT_TRUE(w.worksheetloaded);
	vm::ClipPasteDialog& d = w.clippastedialog;
	ASSERT_TRUE(d.filtertype.SetKey(tk::Encode64(program)));
	SetClipboard(c.clipboard);
	w.SmartPaste();
	ASSERT_TRUE(d.paste.IsEnabled()) << d.csvtext;
	if(!c.leftout.empty())
		screen.AnswerPrompt(c.leftout, "OK");
	screen.Click(d.paste);
	EXPECT_TRUE(screen.AllAnswersUsed());
	std::vector<std::vector<std::string>> rows;
	for(int r = 0; r < w.worksheetgrid.GetRowCount(); r++) {
		rows.emplace_back();
		for(int col = 0; col < 4; col++)
			rows.back().push_back(w.worksheetgrid.GetText(r, col));
	}
	EXPECT_EQ(rows, c.rows) << d.csvtext;
}

INSTANTIATE_TEST_SUITE_P(PersonLists, ListPasteTest, ::testing::Values(
	ListPaste{"key_missing_in_the_middle", "deathlist2csv",
	          "John Smith\nBorn: 1900\nState: Ohio\nDied: 1950\nMary Jones\nBorn: 1901\nDied: 1960\n",
	          {{"John Smith", "1900", "Ohio", "1950"}, {"Mary Jones", "1901", "", "1960"}}},
	ListPaste{"extra_key", "deathlist2csv",
	          "Ann\nBorn: 1\nState: Ohio\nBob\nBorn: 2\nCounty: Lake\nDied: 3\nState: Iowa\n",
	          {{"Ann", "1", "Ohio", ""}, {"Bob", "2", "Iowa", "3"}},
	          "County: no column of that title; its values were not pasted"},
	ListPaste{"keys_before_the_first_name_line", "deathlist2csv",
	          "State: all\nBorn: -\nAnn\nBorn: 1\nState: Ohio\nDied: 2\n",
	          {{"", "-", "all", ""}, {"Ann", "1", "Ohio", "2"}}},
	// The sheet has one State column: a second State never empties what the first put there.
	ListPaste{"repeated_key", "ssnlist2csv",
	          "Ann\nSSN: 1\nState: Ohio\nState: Iowa\nBob\nSSN: 2\nState: Utah\n",
	          {{"Ann", "", "Iowa", ""}, {"Bob", "", "Utah", ""}},
	          "SSN: no column of that title; its values were not pasted"},
	ListPaste{"repeated_key_in_a_later_person", "ssnlist2csv",
	          "Ann\nSSN: 1\nBorn: 1900\nState: Ohio\nBob\nSSN: 2\nState: Utah\nBorn: 1910\nState: Iowa\n",
	          {{"Ann", "1900", "Ohio", ""}, {"Bob", "1910", "Iowa", ""}},
	          "SSN: no column of that title; its values were not pasted"}),
	[](const ::testing::TestParamInfo<ListPaste>& info) { return std::string(info.param.name); });

} // namespace

// A long pasted index whose lines carry per-person text before the colon: the preview gets the
// shared keys' columns and one gathered column, every person's SSN in its row.
TEST_F(TextPadTest, LongListWithPerPersonKeysGivesAFewColumns)
{
	std::string program = InstallFilter(Path("include/filters"), "ssnlist2csv");
	ASSERT_FALSE(program.empty());
	vellumark& w = Start();
	vm::ClipPasteDialog& d = w.clippastedialog;
	ASSERT_TRUE(d.filtertype.SetKey(tk::Encode64(program)));
	const int persons = 5000;
	const std::string list = testing_support::SsnPersonList(persons);
	SetClipboard(list);
	w.SmartPaste();
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_LT(d.csvtext.size(), 3 * list.size());
	ASSERT_EQ(d.pastegrid.GetColumnCount(), 6);
	EXPECT_EQ(d.pastegrid.GetHeader(1), "SSN");
	EXPECT_EQ(d.pastegrid.GetHeader(5), "Keys without a column of their own");
	ASSERT_GE(d.pastegrid.GetRowCount(), persons);
	for(int i = 0; i < persons; i++)
		ASSERT_EQ(d.pastegrid.GetText(i, 1), testing_support::PersonSsn(i)) << i;
	EXPECT_EQ(d.pastegrid.GetText(7, 5), "Record 4007 retrieved 10: 30 from index; Buried at Hull 7: yes");
}
