// Opening a big file shows the progress window, and its Stop is heeded in every phase of the
// reading, not only once rows are made: the sheet shown before stays as it was.
#include "tests/app/app_fixture.h"

#include "worksheetio/open_memory.h"

namespace {

class OpenStop : public AppTest {};

// What a power cut can leave (a file of NUL bytes only), a file of one huge line of letters and
// one of many short lines, each as big as needs the progress window.
TEST_F(OpenStop, StopInAnyPhaseOfTheReadLeavesTheSheetAsItWas)
{
	const std::string sheet = Write("sheet.csv", "Name,Place\r\nAnn,Leeds\r\n");
	const size_t bytes = static_cast<size_t>(vm::kOpenProgressBytes);
	const std::string nul(bytes, '\0'), letters(bytes, 'a');
	std::string lines = "Name,Place\n";
	while(lines.size() < bytes)
		lines += "Ann,Leeds\n";
	SetArgs({sheet});
	vellumark& w = Start();
	w.Open();
	screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
	const std::string title = w.GetTitle();
	// The k-th look at events for the Stop is a click on it; the open ends at the look that saw
	// the click. Looks 1 to 3 fall between the pieces of the file read (four for the file of
	// short lines, a little longer), then come one after the read and one after the character
	// set. The first lines of the files of one line, their one line of 64 MB, are read with a
	// look at least every megabyte, so that looks 6 to 60 all fall while that line is cut, copied
	// and cleaned (to look 200); then the line count looks once for each megabyte counted, at
	// least 60 times however many threads count: 220 and 250 fall there. The file of short lines
	// has its first lines at once and its line count from look 8 on.
	const struct {
		const char* name;
		const std::string* content;
		std::vector<int> looks;
	} files[] = {
		{"damaged.csv", &nul, {1, 2, 3, 4, 5, 30, 60, 220, 250}},
		{"letters.csv", &letters, {1, 2, 3, 4, 5, 30, 60, 220, 250}},
		{"lines.csv", &lines, {2, 20, 60}},
	};
	for(const auto& file : files) {
		const std::string damaged = Write(file.name, *file.content);
		for(int k : file.looks) {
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
		EXPECT_TRUE(tk::LoadFile(damaged) == *file.content);
	}
}

} // namespace
