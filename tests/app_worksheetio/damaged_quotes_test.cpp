// Sheets whose quotes are out of step, opened from the File menu: refused with one message that
// names where the bad record begins and ends, the sheet open before and the file untouched,
// whatever is saved after. The same sheets with their quotes right, cells with line breaks
// included, open whole; and over many files with slipped quotes, each is refused where its damage
// begins or opens with every record no slip touched as it was.
#include "tests/app_exports/exports_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "tests/support/damaged_csv.h"
#include "worksheetio/csv_text.h"

namespace {

class DamagedQuotes : public ExportsTest {
protected:
	// 100,000 rows of four quoted fields (over 4 MB, so read on several threads); `row` lets a test
	// change a row's text.
	static std::string BigSheet(const std::function<std::string(int, std::string)>& row)
	{
		std::string text = "\"Number\",\"Name\",\"Place\",\"Note\"\n";
		for(int i = 1; i <= 100000; i++) {
			const std::string n = std::to_string(i);
			text += row(i, "\"" + n + "\",\"Name " + n + "\",\"Place " + n + "\",\"Note on the record " + n + "\"\n");
		}
		return text;
	}

	vellumark& StartOnSmallSheet()
	{
		SetArgs({Write("small.csv", "\"Name\",\"Place\"\n\"Ann\",\"York\"\n")});
		vellumark& w = Start();
		w.Open();
		screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
		started = screen.GetPrompts().size();
		return w;
	}
	// The texts of the boxes shown since the start.
	std::vector<std::string> Shown() const
	{
		std::vector<std::string> texts;
		for(size_t i = started; i < screen.GetPrompts().size(); i++)
			texts.push_back(screen.GetPrompts()[i].text);
		return texts;
	}
	size_t started = 0;

	// Opens `path` from the File menu as a user does.
	void OpenFromMenu(const std::string& path)
	{
		Choose("Open", path);
		MainMenu({"File", "Open Document File"});
	}
	// The sheet's cells, its titles apart.
	static std::vector<std::vector<std::string>> Rows(const vellumark& w)
	{
		std::vector<std::vector<std::string>> cells = SheetCells(w);
		cells.erase(cells.begin());
		return cells;
	}
};

TEST_F(DamagedQuotes, AStrayQuoteAfterALostOneIsRefusedAndTheFileKept)
{
	// Row 10 loses the quote that closes its name; row 300 holds a stray quote in its name.
	const std::string text = BigSheet([](int i, std::string line) {
		if(i == 10)
			line.erase(line.find("\",\"Place"), 1);
		if(i == 300)
			line.insert(line.find("Name") + 2, "\"");
		return line;
	});
	const std::string path = Write("big.csv", text);
	vellumark& w = StartOnSmallSheet();
	screen.AnswerPrompt("big.csv is damaged: the quote opened in line 11 closes in line 301.", "OK");
	Choose("Open", path);
	MainMenu({"File", "Open Document File"});
	EXPECT_TRUE(screen.AllAnswersUsed());
	// One message, naming the quote; no report of rows and columns.
	EXPECT_EQ(Shown(), std::vector<std::string>{"big.csv is damaged: the quote opened in line 11 closes in line 301."});
	EXPECT_EQ(w.worksheetpath, Path("small.csv"));
	EXPECT_EQ(SheetCells(w), (std::vector<std::vector<std::string>>{{"Name", "Place"}, {"Ann", "York"}}));
	EXPECT_TRUE(tk::LoadFile(path) == text);
	// Saving goes to the sheet that is open, never over the damaged file.
	w.worksheetgrid.SetModified();
	Press(tk::K_CTRL | tk::K_S);
	EXPECT_TRUE(tk::LoadFile(path) == text);
	EXPECT_EQ(tk::LoadFile(Path("small.csv")), "\"Name\",\"Place\"\n\"Ann\",\"York\"\n");
}

TEST_F(DamagedQuotes, ALineBreakInsideQuotesOfTheTitlesWidthOpens)
{
	const std::string text = BigSheet([](int i, std::string line) {
		if(i == 300)
			line.insert(line.find("Name") + 4, "\n");
		return line;
	});
	const std::string path = Write("big.csv", text);
	vellumark& w = StartOnSmallSheet();
	Choose("Open", path);
	MainMenu({"File", "Open Document File"});
	EXPECT_EQ(Shown(), std::vector<std::string>{});
	EXPECT_EQ(w.worksheetpath, path);
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 100000);
	ASSERT_EQ(w.worksheetgrid.GetColumnCount(), 4);
	EXPECT_EQ(w.worksheetgrid.GetText(299, 1), "Name" + std::string(vm::kCellBreak) + " 300");
	EXPECT_EQ(w.worksheetgrid.GetText(300, 3), "Note on the record 301");
	w.worksheetgrid.SetModified();
	Press(tk::K_CTRL | tk::K_S);
	EXPECT_TRUE(tk::LoadFile(path) == text);
}

// A title line whose quote was lost and closed by a stray one two rows on, ten titles over rows of
// three fields folded four rows or a thousand into one, and the other slips of the table: each
// refused, naming the line where the quote opened and the line its record ends on, never "runs
// past the column limit"; the sheet open before stays, and neither a save nor the refusals touch
// the files.
TEST_F(DamagedQuotes, FoldedRecordsAreRefusedNamingBothLines)
{
	const std::vector<testing_support::FoldedFile> files = testing_support::FoldedFiles();
	vellumark& w = StartOnSmallSheet();
	for(const testing_support::FoldedFile& f : files) {
		const std::string path = Write(f.name, f.text);
		const std::string message = f.name + " is damaged: the quote opened in line " + std::to_string(f.opened) +
		                            " closes in line " + std::to_string(f.closes) + ".";
		screen.AnswerPrompt(message, "OK");
		const size_t before = screen.GetPrompts().size();
		OpenFromMenu(path);
		ASSERT_EQ(screen.GetPrompts().size(), before + 1) << f.name;
		EXPECT_EQ(screen.GetPrompts().back().text, message);
		EXPECT_EQ(w.worksheetpath, Path("small.csv")) << f.name;
		EXPECT_EQ(SheetCells(w), (std::vector<std::vector<std::string>>{{"Name", "Place"}, {"Ann", "York"}})) << f.name;
		EXPECT_TRUE(tk::LoadFile(path) == f.text) << f.name;
	}
	EXPECT_TRUE(screen.AllAnswersUsed());
	w.worksheetgrid.SetModified();
	Press(tk::K_CTRL | tk::K_S);
	for(const testing_support::FoldedFile& f : files)
		EXPECT_TRUE(tk::LoadFile(Path(f.name)) == f.text) << f.name;
	EXPECT_EQ(tk::LoadFile(Path("small.csv")), "\"Name\",\"Place\"\n\"Ann\",\"York\"\n");
}

// Files whose notes run over several lines (in any column, with commas, doubled quotes, a blank
// line, CR LF or lone CR line ends, in rows narrower than their titles, in the title row) open
// from the menu with every cell; saved and opened again, they come back the same.
TEST_F(DamagedQuotes, NotesOverSeveralLinesOpenAndComeBackAfterASave)
{
	vellumark& w = StartOnSmallSheet();
	for(const testing_support::SoundFile& f : testing_support::SoundFiles()) {
		const std::string path = Write(f.name, f.text);
		// Rows narrower than their titles are reported, as ever.
		if(f.name == "narrow.csv")
			screen.AnswerPrompt("The following column errors were found", "OK");
		const size_t before = screen.GetPrompts().size();
		OpenFromMenu(path);
		EXPECT_TRUE(screen.AllAnswersUsed()) << f.name;
		for(size_t i = before; i < screen.GetPrompts().size(); i++)
			EXPECT_EQ(screen.GetPrompts()[i].text.find("damaged"), std::string::npos) << screen.GetPrompts()[i].text;
		ASSERT_EQ(w.worksheetpath, path) << f.name;
		std::vector<std::vector<std::string>> want;
		for(const std::vector<std::string>& row : f.rows) {
			want.emplace_back();
			for(size_t c = 0; c < static_cast<size_t>(w.worksheetgrid.GetColumnCount()); c++)
				want.back().push_back(c < row.size() ? w.ReplaceCommaQuote(row[c]) : std::string());
		}
		const std::vector<std::vector<std::string>> cells = Rows(w);
		EXPECT_EQ(cells, want) << f.name;
		// Saved with every column, the narrow rows are reported no more.
		Press(tk::K_CTRL | tk::K_S);
		OpenFromMenu(path);
		EXPECT_TRUE(screen.AllAnswersUsed()) << f.name;
		EXPECT_EQ(w.worksheetpath, path) << f.name;
		EXPECT_EQ(Rows(w), cells) << f.name << " saved:\n" << tk::LoadFile(path);
	}
}

// Many files with one to three quotes dropped or put in on any line, the title line included,
// opened one after another from the menu: each is refused by a box that names the line where the
// damage begins (never before the first record a slip touched) and left as it was, or it opens
// with every record no slip touched as it was, in order.
TEST_F(DamagedQuotes, SlippedQuotesAreRefusedOrLeaveEveryOtherRecordAsItWas)
{
	vellumark& w = StartOnSmallSheet();
	// The number after `words` in `text`, or -1.
	const auto after = [](const std::string& text, const std::string& words) {
		const size_t at = text.find(words);
		return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + words.size());
	};
	int refused = 0, opened = 0;
	for(uint32_t seed = 0; seed < 300; seed++) {
		const testing_support::DamagedCsv file = testing_support::MakeDamagedCsv(seed, 1 + static_cast<int>(seed % 3));
		const std::string path = Write("slip" + std::to_string(seed) + ".csv", file.text);
		const std::string sheet = w.worksheetpath;
		// Whichever of these the file brings; any other box fails the test.
		screen.Reset();
		screen.WhenFailure = [&](const std::string& message) { ADD_FAILURE() << file.seed << ": " << message; };
		screen.AnswerPrompt("is damaged", "OK");
		screen.AnswerPrompt("The following column errors were found", "OK");
		OpenFromMenu(path);
		const tk::HeadlessPrompt* damage = nullptr;
		for(const tk::HeadlessPrompt& p : screen.GetPrompts())
			if(p.text.find("is damaged") != std::string::npos)
				damage = &p;
		EXPECT_TRUE(tk::LoadFile(path) == file.text) << file.seed;
		if(damage) {
			refused++;
			const int line = after(damage->text, "is damaged: the quote opened in line "), closes = after(damage->text, " closes in line ");
			ASSERT_GT(line, 0) << damage->text;
			EXPECT_TRUE(closes > 0 || damage->text.ends_with(" is never closed.")) << damage->text;
			EXPECT_EQ(testing_support::CheckRefusalNamed(file, line, std::max(closes, 0)), "") << file.text;
			EXPECT_EQ(w.worksheetpath, sheet) << file.seed;
			// A save goes to the sheet that is open.
			Press(tk::K_CTRL | tk::K_S);
			EXPECT_TRUE(tk::LoadFile(path) == file.text) << file.seed;
			continue;
		}
		opened++;
		ASSERT_EQ(w.worksheetpath, path) << file.seed;
		const std::vector<std::vector<std::string>> cells = SheetCells(w);
		const std::vector<std::vector<std::string>> rows(cells.begin() + 1, cells.end());
		EXPECT_EQ(testing_support::CheckRecordsKept(file, cells[0], rows,
		                                            [&](const std::string& v) { return w.ReplaceCommaQuote(v); }),
		          "")
			<< file.text;
	}
	// Both ways out are taken (most slips leave a quote open or fold rows).
	EXPECT_GT(refused, 200);
	EXPECT_GE(opened, 3);
}

} // namespace
