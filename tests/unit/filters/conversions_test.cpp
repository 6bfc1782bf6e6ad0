// The six conversions as plain functions: each row is an input and the exact expected result.
#include "filters/frame/conversions.h"
#include "filters/frame/filter_frame.h"
#include "tests/support/person_lists.h"
#include "tests/support/temp_folder.h"
#include "toolkit/core/files.h"

#include <gtest/gtest.h>

#include <string>

using filters::Conversion;

namespace {

// One row of the tables below. GivesExactResult runs the input through the conversion and compares
// the whole text byte for byte, so line ends, quotes and a missing final newline all count.
struct Case {
	// Reaches the test output through PrintTo. The suites are instantiated without a name
	// generator, so gtest numbers the tests, and a row put in the middle shifts the numbers after
	// it.
	const char* name;
	Conversion convert;
	std::string input;
	std::string expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing row would be shown as a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Empty on purpose: it only ties the parameter type to the suite, so that both tables below run
// through the same test body.
class ConversionTest : public ::testing::TestWithParam<Case> {};

TEST_P(ConversionTest, GivesExactResult)
{
	const Case& c = GetParam();
	EXPECT_EQ(filters::ApplyFilter(c.input, c.convert), c.expected);
}

// Two persons in seven lines, with five "Key: value" pairs between them. Mary Jones has no State,
// which makes her the record that needs padding.
const std::string kFivePersonLines =
	"John Smith\n"
	"Born: 1 Jan 1900\n"
	"Died: 2 Feb 1950\n"
	"State: Ohio\n"
	"Mary Jones\n"
	"Born: 3 Mar 1901\n"
	"Died: 4 Apr 1960\n";

// A row that expects nothing fails on one condition only. deathlist_without_mark has five pairs
// but no "state"; deathlist_four_counted_lines has the mark but four pairs. "Ann Born: 1900 Died:
// 1950" passes with three more lines because the death list puts Died on a line of its own, making
// five. A value ends at a second colon: "10:30" gives "10", and the SSN list, which does not split
// at Died, gives "1900 Died". Titles stand in order of first appearance, and a key repeated within
// one person gets a second column of the same title.
INSTANTIATE_TEST_SUITE_P(KeyValue, ConversionTest, ::testing::Values(
	Case{"blank_input_gives_empty", filters::DeathListToCsv, " \t\r\n\n ", ""},
	Case{"empty_input_gives_empty", filters::TabsToRows, "", ""},
	Case{"deathlist_without_mark", filters::DeathListToCsv,
	     "John\nBorn: 1\nDied: 2\nPlace: x\nMary\nBorn: 3\nDied: 4\n", ""},
	Case{"deathlist_two_persons", filters::DeathListToCsv, kFivePersonLines,
	     "\"Name\",\"Born\",\"Died\",\"State\"\n"
	     "\"John Smith\",\"1 Jan 1900\",\"2 Feb 1950\",\"Ohio\"\n"
	     // A record with fewer keys is padded to the title line, so a table reader keeps it.
	     "\"Mary Jones\",\"3 Mar 1901\",\"4 Apr 1960\",\"\"\n"},
	Case{"deathlist_mark_in_any_case", filters::DeathListToCsv,
	     "NAME STATE\nAnn\nA: 1\nB: 2\nC: 3\nD: 4\nE: 5\n",
	     // The first record, here the lone heading line, gives the first title; the longer record
	     // after it adds its further keys.
	     "\"Name\",\"A\",\"B\",\"C\",\"D\",\"E\"\n"
	     "\"NAME STATE\",\"\",\"\",\"\",\"\",\"\"\n"
	     "\"Ann\",\"1\",\"2\",\"3\",\"4\",\"5\"\n"},
	Case{"deathlist_four_counted_lines", filters::DeathListToCsv, "state\nAnn\nA: 1\nB: 2\nC: 3\nD: 4\n", ""},
	Case{"deathlist_died_on_the_name_line", filters::DeathListToCsv,
	     "Ann Born: 1900 Died: 1950\nState: Ohio\nCounty: Lake\nTown: Mentor\n",
	     "\"Ann Born\",\"Died\",\"State\",\"County\",\"Town\"\n"
	     "\"1900\",\"1950\",\"Ohio\",\"Lake\",\"Mentor\"\n"},
	Case{"deathlist_time_and_quote", filters::DeathListToCsv,
	     "Ann\nTime: 10:30\nNote: say \"hi\"\nState: Ohio\nA: 1\nB: 2\n",
	     "\"Name\",\"Time\",\"Note\",\"State\",\"A\",\"B\"\n"
	     "\"Ann\",\"10\",\"say \"\"hi\"\"\",\"Ohio\",\"1\",\"2\"\n"},
	Case{"deathlist_quotes_doubled_in_names_and_keys", filters::DeathListToCsv,
	     "Mary \"Polly\" Brown\nBorn: 1900\nThe \"Place\": Ohio\nState: x\nAnn\nBorn: 1910\nState: y\n",
	     "\"Name\",\"Born\",\"The \"\"Place\"\"\",\"State\"\n"
	     "\"Mary \"\"Polly\"\" Brown\",\"1900\",\"Ohio\",\"x\"\n"
	     "\"Ann\",\"1910\",\"\",\"y\"\n"},
	Case{"deathlist_crlf_line_ends", filters::DeathListToCsv,
	     "Ann\r\nA: 1\r\nB: 2\r\nState: x\r\nC: 3\r\nD: 4\r\n",
	     "\"Name\",\"A\",\"B\",\"State\",\"C\",\"D\"\n"
	     "\"Ann\",\"1\",\"2\",\"x\",\"3\",\"4\"\n"},
	// Values go under their own keys, whatever keys a person lacks, adds or repeats.
	Case{"deathlist_key_missing_in_the_middle", filters::DeathListToCsv,
	     "John Smith\nBorn: 1900\nState: Ohio\nDied: 1950\nMary Jones\nBorn: 1901\nDied: 1960\n",
	     "\"Name\",\"Born\",\"State\",\"Died\"\n"
	     "\"John Smith\",\"1900\",\"Ohio\",\"1950\"\n"
	     "\"Mary Jones\",\"1901\",\"\",\"1960\"\n"},
	Case{"deathlist_extra_key_in_a_later_person", filters::DeathListToCsv,
	     "Ann\nBorn: 1\nState: Ohio\nBob\nBorn: 2\nCounty: Lake\nState: Iowa\n",
	     "\"Name\",\"Born\",\"State\",\"County\"\n"
	     "\"Ann\",\"1\",\"Ohio\",\"\"\n"
	     "\"Bob\",\"2\",\"Iowa\",\"Lake\"\n"},
	Case{"deathlist_keys_before_the_first_name_line", filters::DeathListToCsv,
	     "Source: Index\nState: all\nAnn\nBorn: 1\nState: Ohio\nDied: 2\n",
	     "\"Source\",\"State\",\"Name\",\"Born\",\"Died\"\n"
	     "\"Index\",\"all\",\"\",\"\",\"\"\n"
	     "\"\",\"Ohio\",\"Ann\",\"1\",\"2\"\n"},
	Case{"deathlist_repeated_key_in_the_first_person", filters::DeathListToCsv,
	     "Ann\nBorn: 1\nState: Ohio\nState: Iowa\nBob\nBorn: 2\nState: Utah\n",
	     "\"Name\",\"Born\",\"State\",\"State\"\n"
	     "\"Ann\",\"1\",\"Ohio\",\"Iowa\"\n"
	     "\"Bob\",\"2\",\"Utah\",\"\"\n"},
	Case{"deathlist_repeated_key_in_a_later_person", filters::DeathListToCsv,
	     "Ann\nBorn: 1\nState: Ohio\nBob\nState: Utah\nBorn: 2\nState: Iowa\n",
	     "\"Name\",\"Born\",\"State\",\"State\"\n"
	     "\"Ann\",\"1\",\"Ohio\",\"\"\n"
	     "\"Bob\",\"2\",\"Utah\",\"Iowa\"\n"},
	Case{"ssnlist_key_missing_in_the_middle", filters::SsnListToCsv,
	     "Ann\nSSN: 1\nBorn: 1900\nState: Ohio\nBob\nSSN: 2\nState: Iowa\n",
	     "\"Name\",\"SSN\",\"Born\",\"State\"\n"
	     "\"Ann\",\"1\",\"1900\",\"Ohio\"\n"
	     "\"Bob\",\"2\",\"\",\"Iowa\"\n"},
	Case{"ssnlist_needs_upper_case_mark", filters::SsnListToCsv,
	     "ssn list\nAnn\nA: 1\nB: 2\nC: 3\nD: 4\nE: 5\n", ""},
	Case{"ssnlist_keeps_died_on_its_line", filters::SsnListToCsv,
	     "Ann Lee\n  SSN: 123\nBorn: 1900 Died: 1950\nState: Ohio\nBob\nSSN: 456\nBorn: 1910\n",
	     "\"Name\",\"SSN\",\"Born\",\"State\"\n"
	     "\"Ann Lee\",\"123\",\"1900 Died\",\"Ohio\"\n"
	     "\"Bob\",\"456\",\"1910\",\"\"\n"},
	Case{"residence_sections_prefix_keys", filters::ResidenceToCsv,
	     "Person details\nName: Ann\nResidence:\nCity: Lima\nState: Ohio\nCounty: Allen\n"
	     "Paid:\nRent: 10\nOwner: yes\n",
	     "\"Name\",\"LKR_City\",\"LKR_State\",\"LKR_County\",\"LLBP_Rent\",\"LLBP_Owner\"\n"
	     "\"Ann\",\"Lima\",\"Ohio\",\"Allen\",\"10\",\"yes\"\n"},
	Case{"residence_too_few_lines", filters::ResidenceToCsv,
	     "Residence:\nCity: Lima\nState: Ohio\nPaid:\nRent: 10\n", ""}
));

// Neighbouring rows show where the three filters differ. TabsToRows drops one leading tab, so
// "\t\tx\ty" gives ";x;y", while ResultListToRows keeps it as an empty first cell. A table with
// text before it is cut out and closed with "</table>" even if the input never closes it; one at
// the very start leaves the text as it is. A link word goes together with the tab before it, also
// when it only begins a cell: "a\tImages here\tb" loses "\tImage" and becomes "as here;b".
INSTANTIATE_TEST_SUITE_P(TabRows, ConversionTest, ::testing::Values(
	Case{"tabs_two_lines", filters::TabsToRows, "a\tb\tc\nd\te\tf\n", "a;b;c\nd;e;f\n"},
	Case{"tabs_tab_blank_joins_cells", filters::TabsToRows, "a\t b\tc\t\n", "ab;c\n"},
	Case{"tabs_leading_tab_removed_once", filters::TabsToRows, "\t\tx\ty", ";x;y"},
	Case{"tabs_leading_blanks_trimmed", filters::TabsToRows, " \n\t x\ty", "x;y"},
	Case{"tabs_blank_tab_rows_collapse", filters::TabsToRows, "a\tb\n \t \tc\n", "a;b\nc\n"},
	Case{"htmltable_without_table", filters::HtmlTableToRows, "a\tb\nc\td", "a;b\nc;d"},
	Case{"htmltable_at_start_not_cut", filters::HtmlTableToRows, "<table>a\tb</table>tail\tx",
	     "<table>a;b</table>tail;x"},
	Case{"htmltable_cut_between_text", filters::HtmlTableToRows,
	     "before\tx\n<table class=\"t\">a\tb\nc\td</table>\nafter\ty",
	     "<table class=\"t\">a;b\nc;d</table>"},
	Case{"htmltable_only_further_tables", filters::HtmlTableToRows, "x<table<table", "<table</table>"},
	Case{"htmltable_unclosed_runs_to_next", filters::HtmlTableToRows, "x<table>a\tb<table>c",
	     "<table>a;b</table>"},
	Case{"resultlist_link_cells_dropped", filters::ResultListToRows,
	     "Ann\t1900\tLima\tImage\tTranscript\tVIEW\n", "Ann;1900;Lima\n"},
	Case{"resultlist_na_line_joins_rows", filters::ResultListToRows,
	     "Ann\t1900\t\nN/A\nLima\tOhio\n", "Ann;1900;Lima;Ohio\n"},
	Case{"resultlist_keeps_leading_semicolon", filters::ResultListToRows, "\tAnn\tx", ";Ann;x"},
	Case{"resultlist_word_prefix_removed", filters::ResultListToRows, "a\tImages here\tb", "as here;b"},
	Case{"resultlist_blanks_around_tabs", filters::ResultListToRows, "a \t b \nc\td\t \n", "a;b\nc;d\n"}
));

// A record has to satisfy its filter on its own, mark and number of pairs included, because the
// test derives the expected large result from the conversion of one and of two records.
struct RecordCase {
	const char* name;
	Conversion convert;
	std::string record; // one whole record, with its line end
	bool one_row;       // every record adds fields to the one row, rather than a row of its own
};

// What the filter leaves in filter.tmp for `input`.
std::string Filtered(const testing_support::TempFolder& folder, Conversion convert, const std::string& input)
{
	std::string path = folder.File("filter.tmp");
	// EXPECT rather than ASSERT, since ASSERT returns without a value and would not compile in a
	// function that returns a string. A failed step is reported and the run goes on.
	EXPECT_TRUE(tk::SaveFile(path, input));
	EXPECT_EQ(filters::RunFilterInFolder(folder.Path(), convert), 0);
	return tk::LoadFile(path);
}

// A megabyte of one record repeated comes out as that record's conversion repeated (a row each,
// or for the residence page more fields on its lines); arbitrary bytes come back as their plain
// conversion, written whole.
TEST(ConversionRobustness, BinaryAndLargeInputsFinish)
{
	// The tabs and htmltable records carry bytes that are not valid UTF-8: C3 without a
	// continuation byte, and FF. They have to come through a conversion unchanged.
	const RecordCase cases[] = {
		{"deathlist", filters::DeathListToCsv, "Ann\nA: 1\nB: 2\nState: x\nC: 3\nD: 4\n", false},
		{"ssnlist", filters::SsnListToCsv, "Ann\nSSN: 1\nB: 2\nC: 3\nD: 4\nE: 5\n", false},
		{"residence", filters::ResidenceToCsv, "Residence:\nA: 1\nState: 2\nC: 3\nPaid:\nD: 4\nE: 5\n", true},
		{"tabs", filters::TabsToRows, "Ann Smith\tstate 1900\t\xC3(\xFF\tLima\n", false},
		{"htmltable", filters::HtmlTableToRows, "<table>a\tb\n\xC3(\xFF\td</table>\n", false},
		{"resultlist", filters::ResultListToRows, "Ann Smith\t1900\tDied: Lima\tImage\n", false},
	};
	std::string binary;
	// 37 is odd, so i * 37 takes all 256 byte values in each run of 256 steps, 16 times over in
	// 4096. The first byte is zero, so text handled as a C string would end at once.
	for(int i = 0; i < 4096; i++)
		binary += static_cast<char>((i * 37) & 0xFF);
	// Shared by all runs: each call of Filtered replaces filter.tmp, so a result may hold nothing
	// of the longer one before it.
	testing_support::TempFolder folder;
	for(const RecordCase& c : cases) {
		std::string one = Filtered(folder, c.convert, c.record);
		std::string two = Filtered(folder, c.convert, c.record + c.record);
		// The second record must add something. Otherwise the row taken from the difference below
		// would be empty and the large comparison would prove little.
		ASSERT_GT(two.size(), one.size()) << c.name;
		ASSERT_FALSE(one.empty()) << c.name;
		// Rounded down, so the input stays within a megabyte: the death list record has 33 bytes,
		// which gives 31775 copies and 1048575 bytes.
		const size_t count = (1u << 20) / c.record.size();
		std::string many;
		for(size_t i = 0; i < count; i++)
			many += c.record;
		std::string expected;
		if(c.one_row) {
			// Every line of the one record grows by its fields again.
			size_t start = 0;
			// Relies on every line of the single result ending in a newline, as the title line and
			// the value line of the residence page do; the next line starts just after it.
			while(start < one.size()) {
				size_t end = one.find('\n', start);
				std::string line = one.substr(start, end - start);
				expected += line;
				for(size_t i = 1; i < count; i++)
					expected += "," + line;
				expected += "\n";
				start = end + 1;
			}
		}
		else {
			// A header once, then a row per record.
			ASSERT_TRUE(two.starts_with(one)) << c.name;
			// What the second record added is one row without the header. For the filters that
			// write no header it equals the first row.
			std::string row = two.substr(one.size());
			expected = one;
			// Starts at 1 because the first record's row is already in the single result.
			for(size_t i = 1; i < count; i++)
				expected += row;
		}
		std::string got = Filtered(folder, c.convert, many);
		EXPECT_EQ(got.size(), expected.size()) << c.name;
		// Compared as a bool, so a mismatch does not print two texts of megabyte size; the size
		// check above gives the first hint.
		EXPECT_TRUE(got == expected) << c.name;
		// The content of this result is left open. The check is that the way through the file
		// neither shortens nor changes what the conversion gives in memory.
		EXPECT_EQ(Filtered(folder, c.convert, binary), filters::ApplyFilter(binary, c.convert)) << c.name;
	}
}

// Text before a colon that differs per person gives no column per person: the shared keys keep
// theirs, the rest is gathered as "Key: value" pairs in one last column, so the result stays a
// few times the list, and nothing of any person is lost.
TEST(KeyValueFilters, PerPersonKeysAreGatheredIntoOneColumn)
{
	// Each person brings two keys nobody else has, so a column for each would make 10000 columns.
	// At three bytes for an empty cell and its comma, 5000 rows would need about 150 MB.
	const int persons = 5000;
	const std::string list = testing_support::SsnPersonList(persons);
	const std::string csv = filters::ApplyFilter(list, filters::SsnListToCsv);
	EXPECT_LT(csv.size(), 3 * list.size());
	const std::string titles = csv.substr(0, csv.find('\n'));
	EXPECT_EQ(titles, "\"Name\",\"SSN\",\"Born\",\"Died\",\"State\",\"Keys without a column of their own\"");
	// Starts after the newline of the title line; from here on it stands at the beginning of the
	// next unread row.
	size_t rows = 0, at = titles.size() + 1;
	for(int i = 0; i < persons; i++) {
		const std::string n = std::to_string(i);
		size_t end = csv.find('\n', at);
		// Has to stop the test: without a line end there is no next row to move on to.
		ASSERT_NE(end, std::string::npos) << i;
		static const char* const places[] = {"Leeds", "York", "Hull", "Ripon", "Selby"};
		// Has to follow the formulas SsnPersonList builds its persons with. For i = 41 this is
		// Person41, 14 Jan 1881, 15 Feb 1951, Record 4041 and York. The gathered pairs keep the
		// person's order and are joined by "; ".
		const std::string expected = "\"Person" + n + " Smith\",\"" + testing_support::PersonSsn(i) + "\",\"" +
		                             std::to_string(1 + i % 28) + " Jan " + std::to_string(1880 + i % 40) + "\",\"" +
		                             std::to_string(1 + i % 27) + " Feb " + std::to_string(1950 + i % 40) +
		                             "\",\"Ohio\",\"Record " + std::to_string(4000 + i) +
		                             " retrieved 10: 30 from index; Buried at " + places[i % 5] + " " + n + ": yes\"";
		EXPECT_EQ(csv.substr(at, end - at), expected)
			<< i;
		at = end + 1;
		rows++;
	}
	EXPECT_EQ(rows, static_cast<size_t>(persons));
	// The last row ends in a newline and nothing follows it, no further row and no remainder.
	EXPECT_EQ(at, csv.size());
}

// Up to the cap every key keeps a column of its own, also one that a single person has.
TEST(KeyValueFilters, AFewKeysOfOnePersonKeepTheirColumns)
{
	std::string list;
	// Forty keys that one person each has, which with Name and SSN makes 42 columns. The SSN key
	// also supplies the mark the filter looks for.
	for(int i = 0; i < 40; i++)
		list += "Person" + std::to_string(i) + "\nSSN: " + std::to_string(i) + "\nNote " + std::to_string(i) + ": x\n";
	const std::string csv = filters::ApplyFilter(list, filters::SsnListToCsv);
	const std::string titles = csv.substr(0, csv.find('\n'));
	EXPECT_TRUE(titles.starts_with("\"Name\",\"SSN\",\"Note 0\",\"Note 1\",")) << titles;
	// Ending on the last person's own key also shows that no gathering column was added after it.
	EXPECT_TRUE(titles.ends_with(",\"Note 39\"")) << titles;
}

} // namespace
