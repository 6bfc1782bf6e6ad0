// A big sheet whose quotes are out of step, opened from the File menu: refused with one message
// that names where the bad record begins and ends, the sheet open before and the file untouched,
// whatever is saved after. The same sheet with its quotes right, a cell with a line break
// included, opens whole.
#include "tests/app_exports/exports_fixture.h"

#include <functional>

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

} // namespace
