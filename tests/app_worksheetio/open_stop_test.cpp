// Opening a big file shows the progress window, and its Stop is heeded in every phase of the
// reading, not only once rows are made: the sheet shown before stays as it was.
#include "tests/app/app_fixture.h"

#include "worksheetio/open_memory.h"

namespace {

class OpenStop : public AppTest {};

// What a power cut can leave (a file of NUL bytes only) and a file of one huge line of letters:
// one line each, as big as needs the progress window.
TEST_F(OpenStop, StopInAnyPhaseOfTheReadLeavesTheSheetAsItWas)
{
	const std::string sheet = Write("sheet.csv", "Name,Place\r\nAnn,Leeds\r\n");
	const size_t bytes = static_cast<size_t>(vm::kOpenProgressBytes);
	const std::string nul(bytes, '\0'), letters(bytes, 'a');
	SetArgs({sheet});
	vellumark& w = Start();
	w.Open();
	screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
	const std::string title = w.GetTitle();
	for(const std::string* content : {&nul, &letters}) {
		const std::string damaged = Write(content == &nul ? "damaged.csv" : "letters.csv", *content);
		// The k-th look at events for the Stop is a click on it. The first looks fall in the file
		// read and the character set; then the first lines of the file, its one line of 64 MB, are
		// read with a look at least every megabyte, so that looks 3 to 60 all fall while that line
		// is cut, copied and cleaned. The open ends at the look that saw the click.
		for(int k : {1, 2, 3, 4, 5, 30, 60}) {
			SCOPED_TRACE(damaged + " " + std::to_string(k));
			int looks = 0;
			std::function<void()> look = [&] {
				if(++looks < k || !w.progress.IsOpen()) {
					screen.QueueEvent(look);
					return;
				}
				screen.Click(w.progress, tk::Point(308, 74)); // Stop
			};
			screen.QueueEvent(look);
			screen.AnswerPrompt("File Loading was stopped!", "OK");
			w.pendingworksheet = damaged;
			w.OpenWorksheet();
			EXPECT_EQ(looks, k);
			EXPECT_TRUE(screen.AllAnswersUsed());
			EXPECT_FALSE(w.progress.IsOpen());
			EXPECT_EQ(SheetCells(w), (std::vector<std::vector<std::string>>{{"Name", "Place"}, {"Ann", "Leeds"}}));
			EXPECT_EQ(w.worksheetpath, sheet);
			EXPECT_EQ(w.GetTitle(), title);
			EXPECT_FALSE(w.worksheetgrid.IsModified());
		}
		EXPECT_TRUE(tk::LoadFile(damaged) == *content);
	}
}

} // namespace
