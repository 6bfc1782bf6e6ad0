#include "worksheetio/import_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "worksheetio/sheet_rows.h"

namespace {

vm::ConvertedSheet SheetOf(const std::vector<std::vector<std::string_view>>& rows)
{
	vm::ConvertedSheet s;
	for(const auto& r : rows)
		s.AddRow(r);
	return s;
}

std::vector<std::vector<std::string>> RowsOf(const vm::ConvertedSheet& s, bool extended)
{
	std::vector<std::vector<std::string>> out;
	s.Rows(extended, [&](std::span<const std::string_view> f) { out.emplace_back(f.begin(), f.end()); });
	return out;
}

// The rows come back as given, quotes undone, and the text is the file the reader would cut them
// from; a byte the reader would change makes the rows unreadable instead.
TEST(ConvertedSheet, RowsComeBackAsGivenOrNotAtAll)
{
	const vm::ConvertedSheet s = SheetOf({{"A", "B"}, {"x", ""}, {"say \"hi\"", "a,b"}, {"", "\"\""}});
	EXPECT_EQ(s.Text(), "\"A\",\"B\"\r\n\"x\",\"\"\r\n\"say \"\"hi\"\"\",\"a,b\"\r\n\"\",\"\"\"\"\"\"\r\n");
	EXPECT_EQ(s.Head(), "\"A\",\"B\"\r\n");
	EXPECT_EQ(s.Body(), s.Head().size());
	const std::vector<std::vector<std::string>> expected = {{"x", ""}, {"say \"hi\"", "a,b"}, {"", "\"\""}};
	EXPECT_EQ(RowsOf(s, false), expected);
	EXPECT_EQ(s.RowCount(), 3u);
	EXPECT_TRUE(s.PrintableAscii());

	const vm::ConvertedSheet letters = SheetOf({{"A"}, {"\xC3\xA9"}});
	EXPECT_FALSE(letters.PrintableAscii());
	EXPECT_FALSE(letters.Readable(false));
	// Letters in UTF-8 read as they stand; a byte that is not UTF-8 leaves the set to be worked out.
	EXPECT_TRUE(letters.Straight(true));
	EXPECT_FALSE(letters.Straight(false));
	EXPECT_TRUE(s.Straight(false));
	EXPECT_FALSE(SheetOf({{"A"}, {"Ren\xE9"}}).Straight(true));
	EXPECT_TRUE(SheetOf({{"A"}, {"Ren\xE9"}}).Readable(true));
	EXPECT_EQ(RowsOf(letters, true), std::vector<std::vector<std::string>>{{"\xC3\xA9"}});
	for(const char* bad : {"a\nb", "a\rb", "\x01"})
		EXPECT_FALSE(SheetOf({{"A"}, {bad}}).Readable(true)) << bad;
	EXPECT_FALSE(SheetOf({{"A", "B"}, {"short"}}).Readable(true));
}

// A quote or a byte outside printable ASCII is seen wherever it stands in a field of any length.
TEST(ConvertedSheet, EveryMarkedByteIsSeen)
{
	for(size_t n = 1; n <= 20; n++)
		for(size_t at = 0; at < n; at++)
			for(char mark : {'"', '\x7F', '\x1F', '\xC3', ' ', '~'}) {
				std::string field(n, 'a');
				field[at] = mark;
				const vm::ConvertedSheet s = SheetOf({{"A"}, {field}});
				const bool printable = mark == '"' || mark == ' ' || mark == '~';
				EXPECT_EQ(s.PrintableAscii(), printable) << n << " " << at << " " << int(mark);
				EXPECT_EQ(RowsOf(s, true), std::vector<std::vector<std::string>>{{field}}) << n << " " << at << " " << int(mark);
			}
}

// A sheet built in parts, each with the title line and then appended in order, is the sheet of
// all its rows: the text, the rows and what the marks of the later parts' fields tell.
TEST(ConvertedSheet, PartsAppendedEqualTheRowsAddedAtOnce)
{
	using Rows = std::vector<std::vector<std::string_view>>;
	const std::vector<Rows> cases = {
		{{"plain", "row"}, {"a", "b"}, {"", ""}},
		{{"a", "b"}, {"say \"hi\"", "x"}, {"c", "d"}},
		{{"a", "b"}, {"c", "\xC3\xA9"}, {"e", "f"}},
		{{"a", "b"}, {"line\nend", "x"}, {"c", "d"}},
		{{"a", "b"}, {"c", "d"}, {"short"}},
		{{"\"q\"", "\x7F"}, {"x", "y"}, {"e", "f"}},
	};
	const std::vector<std::string_view> titles = {"A", "B"};
	for(size_t c = 0; c < cases.size(); c++) {
		Rows all = {titles};
		all.insert(all.end(), cases[c].begin(), cases[c].end());
		const vm::ConvertedSheet whole = SheetOf(all);
		// Cut before every row, and into a part of no rows.
		for(size_t cut = 0; cut <= cases[c].size(); cut++) {
			Rows first = {titles}, second = {titles};
			first.insert(first.end(), cases[c].begin(), cases[c].begin() + static_cast<std::ptrdiff_t>(cut));
			second.insert(second.end(), cases[c].begin() + static_cast<std::ptrdiff_t>(cut), cases[c].end());
			vm::ConvertedSheet s = SheetOf(first);
			s.Append(SheetOf(second));
			EXPECT_EQ(s.Text(), whole.Text()) << c << " " << cut;
			EXPECT_EQ(s.RowCount(), whole.RowCount()) << c << " " << cut;
			EXPECT_EQ(s.PrintableAscii(), whole.PrintableAscii()) << c << " " << cut;
			for(bool extended : {false, true}) {
				EXPECT_EQ(s.Readable(extended), whole.Readable(extended)) << c << " " << cut;
				EXPECT_EQ(s.Straight(extended), whole.Straight(extended)) << c << " " << cut;
				EXPECT_EQ(RowsOf(s, extended), RowsOf(whole, extended)) << c << " " << cut;
			}
			// Taken cell by cell, the parts' rows are the whole's.
			tk::CellValue a[2], b[2];
			for(size_t i = 0; i < whole.RowCount() && s.Readable(true); i++) {
				s.TakeRow(i, a);
				vm::ConvertedSheet(whole).TakeRow(i, b);
				EXPECT_TRUE(a[0] == b[0] && a[1] == b[1]) << c << " " << cut << " " << i;
			}
		}
	}
}

// A row given by the fields it has, in any order, is the row given whole: its text, its cells and
// what its bytes tell; a field past the title line's width makes the sheet unreadable.
TEST(ConvertedSheet, RowsGivenByTheirFieldsEqualWholeRows)
{
	using Field = vm::ConvertedSheet::Field;
	struct Case {
		std::vector<Field> fields;
		std::vector<std::string_view> whole;
	};
	const std::string longtext(40, 'x');
	const std::vector<Case> cases = {
		{{}, {"", "", ""}},
		{{{2, "c"}, {0, "a"}}, {"a", "", "c"}},
		{{{0, "a"}, {2, "c"}}, {"a", "", "c"}},
		{{{1, "b"}, {1, "again"}}, {"", "again", ""}},
		{{{1, "say \"hi\""}, {1, ""}}, {"", "say \"hi\"", ""}},
		{{{0, "Ren\xC3\xA9"}, {2, longtext}}, {"Ren\xC3\xA9", "", longtext}},
		{{{0, "Ren\xE9"}}, {"Ren\xE9", "", ""}},
		{{{1, "line\nend"}}, {"", "line\nend", ""}},
	};
	const std::vector<std::string_view> titles = {"A", "B", "C"};
	for(size_t c = 0; c < cases.size(); c++) {
		vm::ConvertedSheet sparse = SheetOf({titles, {"x", "y", "z"}}), whole = SheetOf({titles, {"x", "y", "z"}, cases[c].whole});
		sparse.AddRow(std::span<const Field>(cases[c].fields));
		EXPECT_EQ(sparse.Text(), whole.Text()) << c;
		EXPECT_EQ(sparse.RowCount(), 2u) << c;
		EXPECT_EQ(sparse.PrintableAscii(), whole.PrintableAscii()) << c;
		for(bool extended : {false, true}) {
			EXPECT_EQ(sparse.Readable(extended), whole.Readable(extended)) << c;
			EXPECT_EQ(sparse.Straight(extended), whole.Straight(extended)) << c;
		}
		tk::CellValue a[3] = {tk::CellValue(5), tk::CellValue(std::string(30, 'o')), tk::CellValue()}, b[3];
		sparse.TakeRow(1, a);
		whole.TakeRow(1, b);
		for(size_t k = 0; k < 3; k++)
			EXPECT_TRUE(a[k] == b[k]) << c << " " << k;
	}
	vm::ConvertedSheet wide = SheetOf({titles});
	const Field past[] = {{3, "d"}};
	wide.AddRow(std::span<const Field>(past));
	EXPECT_FALSE(wide.Readable(true));
}

// Long texts that come again share their cells; texts alike in their length and ends stay apart,
// and each taken cell keeps its text when the cells taken before it go.
TEST(ConvertedSheet, RepeatedLongTextsKeepTheirOwnText)
{
	const std::string path = "/home/user/tree_ged_files/source/bi_S1.txt", place = "Canterbury, Kent, England";
	std::string middle = path;
	middle[10] = 'X';
	vm::ConvertedSheet s = SheetOf({{"A", "B", "C"}});
	for(int i = 0; i < 600; i++) {
		const std::vector<std::string_view> row = {path, i % 2 ? std::string_view(middle) : std::string_view(place), path};
		s.AddRow(row);
	}
	std::vector<std::vector<tk::CellValue>> taken;
	for(size_t i = 0; i < s.RowCount(); i++) {
		std::vector<tk::CellValue> cells(3);
		s.TakeRow(i, cells);
		taken.push_back(std::move(cells));
	}
	for(size_t i = 0; i < taken.size(); i++) {
		EXPECT_EQ(taken[i][0].GetText(), path) << i;
		EXPECT_EQ(taken[i][1].GetText(), i % 2 ? middle : place) << i;
		EXPECT_EQ(taken[i][2].GetText(), path) << i;
		if(i % 3 == 0)
			taken[i] = {tk::CellValue("typed"), tk::CellValue(), tk::CellValue()};
	}
	for(size_t i = 0; i < taken.size(); i++)
		EXPECT_EQ(taken[i][0].GetText(), i % 3 ? std::string_view(path) : std::string_view("typed")) << i;
}

struct KeptSheet : testing::Test {
	std::string folder, path;
	void SetUp() override
	{
		char pattern[] = "/tmp/vm_kept_sheet_XXXXXX";
		folder = mkdtemp(pattern);
		path = tk::AppendFileName(folder, "tree~tmp.csv");
	}
	void TearDown() override { tk::DeleteFolderDeep(folder); }
};

// A kept sheet stands for its path alone, once, whatever is at the path; another look-up lets it go.
TEST_F(KeptSheet, TakenOnceForItsPathOnly)
{
	for(const bool fileThere : {false, true}) {
		if(fileThere) {
			ASSERT_TRUE(tk::SaveFile(path, "\"other\"\r\n"));
		}
		vm::ConvertedSheet s = SheetOf({{"A"}, {"one"}});
		const std::string text = s.Text();
		s.path = path;
		vm::KeepConvertedSheet(std::move(s));
		EXPECT_FALSE(vm::TakeConvertedSheet(path + ".other"));
		EXPECT_FALSE(vm::TakeConvertedSheet(path)) << "let go by the other look-up";
		s = SheetOf({{"A"}, {"one"}});
		s.path = path;
		vm::KeepConvertedSheet(std::move(s));
		std::optional<vm::ConvertedSheet> taken = vm::TakeConvertedSheet(path);
		ASSERT_TRUE(taken);
		EXPECT_EQ(taken->Text(), text);
		EXPECT_FALSE(vm::TakeConvertedSheet(path)) << "taken twice";
	}
	// An empty kept sheet stands for nothing.
	vm::KeepConvertedSheet(vm::ConvertedSheet());
	EXPECT_FALSE(vm::TakeConvertedSheet(""));
}

// Rows set on several threads land in their own rows, substituted as the one-by-one loading does.
TEST(ConvertedSheet, RowsAddedAtOnceEqualRowsAddedOneByOne)
{
	vm::ConvertedSheet s;
	const std::string_view titles[] = {"A", "B", "C"};
	s.AddRow(titles);
	std::vector<std::string> cells;
	for(int i = 0; i < 20000; i++)
		for(int k = 0; k < 3; k++)
			cells.push_back(k == 1 ? "row " + std::to_string(i) + ", with a comma and \"quotes\"" : std::to_string(i * 3 + k));
	for(int i = 0; i < 20000; i++) {
		const std::string_view row[] = {cells[3 * i], cells[3 * i + 1], cells[3 * i + 2]};
		s.AddRow(row);
	}
	vm::RowLoader loader;
	loader.replace = [](const std::string& f) { return "<" + f + ">"; };
	auto grid = [] {
		auto g = std::make_unique<tk::GridModel>();
		for(const char* t : {"A", "B", "C"})
			g->AddColumn(t);
		return g;
	};
	auto atonce = grid(), onebyone = grid();
	{
		vm::RowLoading loading(*onebyone, loader, 1);
		s.Rows(false, [&](vm::CsvFields f) { loading.Add(f); });
		loading.Finish();
	}
	{
		// The cells move into their rows: the sheet's are taken.
		vm::RowLoading loading(*atonce, loader, 1);
		ASSERT_TRUE(loading.AddRows(static_cast<int>(s.RowCount()), 3, [&](int i, std::span<tk::CellValue> cells) {
			s.TakeRow(static_cast<size_t>(i), cells);
		}));
		EXPECT_EQ(loading.Finish().rows, 20000);
	}
	ASSERT_EQ(atonce->GetRowCount(), 20000);
	for(int r = 0; r < 20000; r++)
		for(int c = 0; c < 3; c++)
			ASSERT_EQ(atonce->GetText(r, c), onebyone->GetText(r, c)) << r << " " << c;
	EXPECT_EQ(atonce->GetText(7, 1), "<row 7, with a comma and \"quotes\">");

	// Another width is refused with nothing added.
	auto narrow = grid();
	vm::RowLoading other(*narrow, loader, 0);
	EXPECT_FALSE(other.AddRows(1, 2, [](int, std::span<tk::CellValue>) {}));
	EXPECT_EQ(other.Finish().rows, 0);
}

} // namespace
