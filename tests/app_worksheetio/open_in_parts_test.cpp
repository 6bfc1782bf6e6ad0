// A sheet named on the command line read in many parts on several threads: the rows on both sides
// of every cut hold their own cells, and the sheet saves back byte for byte.
#include "tests/app/app_fixture.h"

#include "worksheetio/csv_parts.h"
#include "worksheetio/csv_text.h"

namespace {

// Small parts for the test's file, whatever its size; the opener's own sizes again after it.
struct SmallParts {
	explicit SmallParts(size_t bytes) { vm::ForceOpenPartBytes(bytes); }
	~SmallParts() { vm::ForceOpenPartBytes(0); }
};

class OpenInParts : public AppTest {};

TEST_F(OpenInParts, RowsAtEveryCutHoldTheirCellsAndSaveBackTheSame)
{
	const std::string title = "\"Number\",\"Name\",\"Note\"\n";
	std::string body;
	std::vector<std::vector<std::string>> expected;
	for(int i = 0; i < 3000; i++) {
		const std::string n = std::to_string(i);
		// Line breaks and doubled quotes inside quotes, wherever the cuts fall.
		if(i % 7 == 3) {
			body += "\"" + n + "\",\"two\nlines " + n + "\",\"a \"\"quoted\"\" word\"\n";
			expected.push_back({n, "two" + std::string(vm::kCellBreak) + "lines " + n, "a \"quoted\" word"});
		}
		else {
			body += "\"" + n + "\",\"Name " + n + "\",\"\"\n";
			expected.push_back({n, "Name " + n, ""});
		}
	}
	const std::string path = Write("parts.csv", title + body);
	const size_t partsize = 4096;
	const std::vector<vm::CsvPart> cuts = vm::CutCsvText(body, '\n', partsize, 2);
	ASSERT_GT(cuts.size(), 10u);

	SmallParts small(partsize);
	SetArgs({path});
	vellumark& w = Start();
	ASSERT_EQ(w.worksheetpath, path);
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 3000);
	for(const vm::CsvPart& part : cuts) {
		// The first field of the part's first record is its row's number.
		const int first = std::stoi(body.substr(part.begin + 1, 8));
		for(int r : {first - 1, first}) {
			if(r < 0)
				continue;
			for(int c = 0; c < 3; c++)
				EXPECT_EQ(w.worksheetgrid.GetText(r, c), expected[static_cast<size_t>(r)][static_cast<size_t>(c)])
					<< "row " << r << " column " << c;
		}
	}
	EXPECT_EQ(w.statusrecords, " [records:3000] ");
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	EXPECT_TRUE(screen.AllAnswersUsed());

	w.worksheetgrid.SetModified();
	ASSERT_TRUE(w.Key(tk::K_CTRL | tk::K_S, 1));
	EXPECT_TRUE(tk::LoadFile(path) == title + body);
}

// A damaged file read in many parts is refused as one read whole is: the message names the line
// where the bad quote opened, wherever the cuts fall around it, and the file stays as it was.
TEST_F(OpenInParts, DamagedQuotesAreNamedByTheirLine)
{
	// Rows with line breaks inside quotes before the damage, rows without quotes after it.
	std::string rows, plain;
	for(int i = 0; i < 400; i++) {
		rows += "\"" + std::to_string(i) + "\",\"two\nlines\"\n";
		plain += std::to_string(i) + ",plain\n";
	}
	const std::string title = "\"Number\",\"Note\"\n";
	const std::string wide = "\"x\ny\"" + std::string(2100, ',') + "\n";
	// A closing quote lost and a stray one 201 lines on: the rows between run into one record,
	// longer than a part, wider than the title.
	std::string folded = "\"7\",\"lost\n";
	for(int i = 0; i < 200; i++)
		folded += "\"8\",\"x\"\n";
	folded += "\"9\",\"st\"ray\"\n";
	struct Case {
		std::string text;
		std::string message;
	};
	// The title is line 1; each row above takes two lines.
	const Case cases[] = {
		{title + "\"open,1\n" + plain, "damaged: the quote opened in line 2 is never closed."},
		{title + rows + rows + "1,\"open\n" + plain, "damaged: the quote opened in line 1602 is never closed."},
		{title + rows + wide + rows, "damaged: the quote opened in line 802 closes in line 803."},
		{title + rows + folded + plain, "damaged: the quote opened in line 802 closes in line 1003."},
		{title + "\"1\",\"lost\n\"2\",\"x\"\n\"3\",a\"\n" + rows, "damaged: the quote opened in line 2 closes in line 4."},
		{title + rows + folded + rows + folded, "damaged: the quote opened in line 802 closes in line 1003."},
	};
	for(const Case& c : cases)
		for(size_t partsize : {size_t(0), size_t(1000)}) {
			const std::string path = Write("damaged.csv", c.text);
			SmallParts small(partsize);
			SetArgs({path});
			screen.AnswerPrompt("damaged.csv is " + c.message, "OK");
			vellumark& w = Start();
			EXPECT_TRUE(screen.AllAnswersUsed()) << c.message << " parts of " << partsize;
			EXPECT_NE(w.worksheetpath, path) << c.message;
			EXPECT_TRUE(tk::LoadFile(path) == c.text);
			QuitApp(w);
		}
}

// Stray bytes among letters of two to four bytes, read in parts that cut through letters: the
// same count of stray bytes as a reading in one part, every cell as it stands, every row numbered.
TEST_F(OpenInParts, LettersAcrossCutsAndStrayBytesReadAsInOnePart)
{
	const std::string letters[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC5\x81\xC3\xB3" "d\xC5\xBA"};
	std::string text = "\"Number\",\"Name\"\n";
	for(int i = 0; i < 3000; i++)
		text += "\"" + std::to_string(i) + "\",\"" + letters[i % 4] + (i % 500 == 7 ? "\xFF" : "") + "\"\n";
	const std::string path = Write("letters.csv", text);
	size_t onepart = 0;
	for(size_t partsize : {size_t(0), size_t(97), size_t(1001)}) {
		SmallParts small(partsize);
		SetArgs({path});
		vellumark& w = Start();
		ASSERT_EQ(w.worksheetgrid.GetRowCount(), 3000) << partsize;
		if(partsize == 0)
			onepart = w.filebadbytes;
		EXPECT_EQ(w.filebadbytes, 6u) << partsize;
		EXPECT_EQ(w.filebadbytes, onepart) << partsize;
		for(int r : {0, 7, 1234, 2999}) {
			EXPECT_EQ(w.worksheetgrid.GetText(r, 1), letters[r % 4] + (r % 500 == 7 ? "\xFF" : "")) << r;
			EXPECT_EQ(w.worksheetgrid.GetText(r, -1), std::to_string(r + 1)) << r;
		}
		EXPECT_GE(w.worksheetgrid.GetColumnWidth(-1), w.RowNumberWidth());
		// Opened again over the sheet, as from the menu: numbered again.
		w.pendingworksheet = path;
		w.OpenWorksheet();
		ASSERT_EQ(w.worksheetgrid.GetRowCount(), 3000) << partsize;
		for(int r : {0, 1234, 2999})
			EXPECT_EQ(w.worksheetgrid.GetText(r, -1), std::to_string(r + 1)) << r;
		QuitApp(w);
	}
}

} // namespace

namespace {

// While a big sheet is read with the progress window up (a save just before left it there), the
// events looked at for its Stop are not taken by the main window: a click in the sheet, typed
// letters and its close box come to nothing, and the sheet arrives whole and unchanged.
TEST_F(OpenInParts, InputForTheMainWindowDuringTheReadIsNotTaken)
{
	std::string text = "\"Number\",\"Name\"\n";
	for(int i = 0; i < 20000; i++)
		text += "\"" + std::to_string(i) + "\",\"Name " + std::to_string(i) + "\"\n";
	const std::string path = Write("busy.csv", text);
	SmallParts small(4096);
	vellumark& w = Start();
	w.Open();
	w.pendingworksheet = Write("small.csv", text.substr(0, text.find("\"3\"")));
	w.OpenWorksheet();
	w.worksheetgrid.SetModified();
	ASSERT_TRUE(w.Key(tk::K_CTRL | tk::K_S, 1));
	ASSERT_TRUE(w.progress.IsOpen());
	// Sent at the first look at events once the parts are being read into rows (earlier looks pass
	// it on): the sheet shown is the one before, the new one is made aside.
	bool reached = false;
	std::function<void()> input = [&] {
		if(!w.progress.GetText().starts_with("Loading  ") || w.progress.GetPos() == 0) {
			screen.QueueEvent(input);
			return;
		}
		reached = true;
		screen.Click(w.worksheetgrid, tk::Point(150, 40));
		w.EventKey('z', 1);
		w.EventKey(tk::K_ENTER, 1);
		w.EventCloseRequest();
	};
	screen.QueueEvent(input);
	w.pendingworksheet = path;
	w.OpenWorksheet();
	ASSERT_TRUE(reached); // the events came while the new sheet's cells were being filled
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 20000);
	for(int r : {0, 1, 10000, 19999}) {
		EXPECT_EQ(w.worksheetgrid.GetText(r, 0), std::to_string(r));
		EXPECT_EQ(w.worksheetgrid.GetText(r, 1), "Name " + std::to_string(r));
	}
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	EXPECT_TRUE(w.IsOpen());
	EXPECT_FALSE(PromptSeen("QUIT"));
	w.worksheetgrid.SetModified();
	ASSERT_TRUE(w.Key(tk::K_CTRL | tk::K_S, 1));
	EXPECT_TRUE(tk::LoadFile(path) == text);
}

} // namespace
