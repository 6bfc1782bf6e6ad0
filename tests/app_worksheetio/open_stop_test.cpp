// Opening a big file shows the progress window, and its Stop is heeded at every moment of the
// open: the sheet shown before stays as it was, or the rows read so far come as a sheet without a
// file, and no Save then writes over either file.
#include "tests/app/app_fixture.h"

#include <algorithm>
#include <functional>

#include "toolkit/core/translate.h"
#include "toolkit/gui/file_sel.h"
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

// The looks at events for the Stop (Progress::Canceled) of one open, with the progress window as
// each found it; the Stop is clicked, as a user clicks it, at the first look `stopat` takes while
// it is shown.
struct Looks {
	Looks(tk::Headless& s, vellumark& window) : screen(s), w(window) {}
	tk::Headless& screen;
	vellumark& w;
	int count = 0;
	bool watching = false, queued = false, clicked = false;
	std::function<bool(int look)> stopat;
	struct Seen {
		std::string text;
		int pos, total;
		size_t prompts; // asked in this open
	};
	std::vector<Seen> seen;
	size_t prompts = 0; // before the open

	void Look()
	{
		queued = false;
		if(!watching)
			return;
		seen.push_back({w.progress.GetText(), w.progress.GetPos(), w.progress.GetTotal(), screen.GetPrompts().size() - prompts});
		++count;
		if(w.progress.IsOpen() && !w.progress.GetStopRect().IsEmpty() && stopat(count)) {
			screen.Click(w.progress, w.progress.GetStopRect().CenterPoint());
			clicked = true;
			watching = false;
			return;
		}
		Queue();
	}
	void Queue()
	{
		queued = true;
		screen.QueueEvent([this] { Look(); });
	}
	// Opens `file` as the recent-files menu does.
	void Open(const std::string& file, std::function<bool(int)> at)
	{
		count = 0;
		seen.clear();
		prompts = screen.GetPrompts().size();
		stopat = std::move(at);
		watching = true;
		clicked = false;
		Queue();
		w.pendingworksheet = file;
		w.OpenWorksheet();
		watching = false;
		// The look still waiting runs now, and ends.
		if(queued)
			screen.ProcessEvents();
	}
	bool Reading() const { return w.progress.GetText().starts_with(tk::t_("Reading ")); }
	bool Loading() const { return w.progress.GetText().starts_with(tk::t_("Loading  ")); }
};

// A Stop at each moment of a big open: while the file is read, while its records are counted,
// while its rows are made, once they are all made, and just before the question about column
// titles. Each ends the open at once with no question: the sheet shown before stays, its file,
// title and status with it, or the rows made so far are kept as a sheet of no file. Ctrl+S then
// writes the small sheet's own file again or asks for a name; no file is ever cut.
TEST_F(OpenStop, StopAtAnyMomentEndsTheOpenAndNoSaveCutsAFile)
{
	// Both as the program writes them, so that a save of their whole sheet writes them byte for byte.
	const std::string small = "\"Name\",\"Place\"\n\"Ann\",\"Leeds\"\n";
	const std::string sheet = Write("sheet.csv", small);
	std::string lines = "\"Name\",\"Place\",\"Year\",\"Notes\"\n";
	for(int i = 0; lines.size() < static_cast<size_t>(vm::kOpenProgressBytes); i++)
		lines += "\"Surname" + std::to_string(i) + "\",\"Place " + std::to_string(i % 97) + "\",\"" + std::to_string(1800 + i % 200) +
		         "\",\"a note of the census that runs on for a while\"\n";
	const int records = static_cast<int>(std::count(lines.begin(), lines.end(), '\n')) - 1;
	const std::string big = Write("big.csv", lines);
	const std::string nul(static_cast<size_t>(vm::kOpenProgressBytes), '\0');
	const std::string damaged = Write("damaged.csv", nul);
	SetArgs({sheet});
	vellumark& w = Start();
	w.Open();
	screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
	const std::string title = w.GetTitle(), status = w.statuslabel.GetText();
	Looks looks(screen, w);
	const auto never = [](int) { return false; };

	// Once the read is over its bar is full: then comes the question about titles, for the file
	// of NUL bytes, and for the other the rows; once they are all in, their bar is full too.
	const auto readdone = [&](int) { return looks.Reading() && w.progress.GetPos() == 1000; };
	const auto rowsdone = [&](int) {
		return looks.Loading() && w.progress.GetTotal() > 0 && w.progress.GetPos() == w.progress.GetTotal();
	};
	screen.AnswerPrompt("Cannot find column titles", "Yes");
	looks.Open(damaged, never);
	ASSERT_TRUE(screen.AllAnswersUsed());
	const auto asked = std::find_if(looks.seen.begin(), looks.seen.end(), [](const Looks::Seen& s) { return s.prompts > 0; });
	ASSERT_NE(asked, looks.seen.end());
	ASSERT_NE(asked, looks.seen.begin());
	EXPECT_EQ(asked[-1].text.substr(0, 8), "Reading ");
	EXPECT_EQ(asked[-1].pos, 1000);
	looks.Open(big, never);
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), records);
	// The window that stays a moment once the sheet is in offers no Stop it could not heed.
	EXPECT_TRUE(w.progress.IsOpen());
	EXPECT_TRUE(w.progress.GetStopRect().IsEmpty());
	EXPECT_TRUE(std::any_of(looks.seen.begin(), looks.seen.end(), [](const Looks::Seen& s) {
		return s.text.starts_with("Loading  ") && s.pos == s.total;
	}));
	screen.Reset();
	screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
	looks.Open(sheet, never);
	ASSERT_EQ(w.GetTitle(), title);

	enum Left { SheetAsItWas, RowsOfNoFile };
	const struct {
		const char* moment;
		const std::string& file;
		std::function<bool(int)> stopat;
		Left left;
	} cases[] = {
		{"reading", big, [&](int) { return looks.Reading() && w.progress.GetPos() > 0 && w.progress.GetPos() < 500; }, SheetAsItWas},
		{"counting", big, [&](int) { return looks.Reading() && w.progress.GetPos() > 500; }, SheetAsItWas},
		{"making rows", big, [&](int) { return looks.Loading() && w.progress.GetPos() > 0; }, RowsOfNoFile},
		{"rows made", big, rowsdone, SheetAsItWas},
		{"before the titles question", damaged, readdone, SheetAsItWas},
	};
	for(const auto& c : cases) {
		SCOPED_TRACE(c.moment);
		screen.AnswerPrompt(c.left == SheetAsItWas ? "File Loading was stopped!" : "Records may be missing!", "OK");
		looks.Open(c.file, c.stopat);
		EXPECT_TRUE(looks.clicked);
		EXPECT_TRUE(screen.AllAnswersUsed());
		EXPECT_FALSE(w.progress.IsOpen());
		if(c.left == SheetAsItWas) {
			EXPECT_EQ(SheetCells(w), (std::vector<std::vector<std::string>>{{"Name", "Place"}, {"Ann", "Leeds"}}));
			EXPECT_EQ(w.worksheetpath, sheet);
			EXPECT_EQ(w.GetTitle(), title);
			EXPECT_EQ(w.statuslabel.GetText(), status);
			EXPECT_FALSE(w.worksheetgrid.IsModified());
			// The sheet's own file, written again as it was.
			screen.Key(tk::K_CTRL | tk::K_S);
		}
		else {
			const int kept = w.worksheetgrid.GetRowCount();
			EXPECT_GT(kept, 0);
			EXPECT_LT(kept, records);
			EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "Surname0");
			EXPECT_EQ(w.worksheetgrid.GetText(kept - 1, 0), "Surname" + std::to_string(kept - 1));
			EXPECT_TRUE(w.worksheetpath.empty());
			EXPECT_EQ(w.GetTitle().find(".csv"), std::string::npos) << w.GetTitle();
			EXPECT_NE(w.statuslabel.GetText().find("open stopped: these rows have no file"), std::string::npos);
			EXPECT_NE(w.statuslabel.GetText().find("records:" + std::to_string(kept)), std::string::npos);
			EXPECT_TRUE(w.worksheetgrid.IsModified());
			// Save asks for a name: no file is the sheet's until the user gives one.
			bool chooser = false;
			screen.OnModal("Save As csv file", [&](tk::TopWindow& win) {
				chooser = true;
				win.Break(tk::IDCANCEL);
			});
			screen.Key(tk::K_CTRL | tk::K_S);
			EXPECT_TRUE(chooser);
			EXPECT_TRUE(w.worksheetgrid.IsModified());
			// A name the user chooses takes the rows, and the sheet is then that file's.
			const std::string named = Path("kept.csv");
			screen.OnModal("Save As csv file", [named](tk::TopWindow& win) {
				tk::FileSel& fs = static_cast<tk::FileSel&>(win);
				fs.GetNameField().SetText(named);
				fs.Accept();
			});
			w.SaveAsCsv();
			const std::string written = tk::LoadFile(named);
			EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), kept + 1);
			EXPECT_TRUE(lines.starts_with(written));
			EXPECT_EQ(w.worksheetpath, named);
			EXPECT_FALSE(w.worksheetgrid.IsModified());
			tk::DeleteFile(named);
			looks.Open(sheet, never);
		}
		EXPECT_TRUE(tk::LoadFile(sheet) == small);
		EXPECT_TRUE(tk::LoadFile(big) == lines);
		EXPECT_TRUE(tk::LoadFile(damaged) == nul);
		EXPECT_TRUE(screen.AllAnswersUsed());
	}
}

// The open's window tells what it reads: its bar moves while the file is read and its records
// counted, and the rows to load are the file's records, however many of them hold line breaks
// inside quotes; in English and in French.
TEST_F(OpenStop, ProgressCountsRecordsAndMovesWhileTheFileIsRead)
{
	std::string text = "\"Name\",\"Note\"\n";
	int records = 0;
	for(; text.size() < static_cast<size_t>(vm::kOpenProgressBytes); records++)
		text += records % 3 ? "\"Ann " + std::to_string(records) + "\",\"one line\"\n"
		                    : "\"Bob " + std::to_string(records) + "\",\"two\nlines, or\nthree\"\n";
	const std::string big = Write("notes.csv", text);
	for(const std::string language : {"EN-GB", "FR-FR"}) {
		SCOPED_TRACE(language);
		tk::SaveFile(Path("include/language/lang.ini"), "LANGUAGE=" + language + "\r\n");
		vellumark& w = Start();
		w.Open();
		screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
		Looks looks(screen, w);
		looks.Open(big, [](int) { return false; });
		EXPECT_EQ(w.worksheetgrid.GetRowCount(), records);
		std::vector<int> read;
		bool loading = false;
		// The rows' bar counts the records too: it nears its end while they are still made.
		int made = 0;
		for(const Looks::Seen& s : looks.seen) {
			if(s.text.starts_with(tk::t_("Reading ")) && s.total == 1000)
				read.push_back(s.pos);
			const bool rows = s.text == tk::t_("Loading  ") + std::to_string(records) + " Records";
			loading = loading || rows;
			if(rows && s.pos < s.total) {
				EXPECT_EQ(s.total, records);
				made = std::max(made, s.pos);
			}
		}
		EXPECT_TRUE(loading);
		EXPECT_GE(made * 100, records * 95);
		// The bar at several places between empty and full, each further on.
		EXPECT_GE(read.size(), 4u);
		EXPECT_TRUE(std::is_sorted(read.begin(), read.end()));
		EXPECT_GT(std::count_if(read.begin(), read.end(), [](int p) { return p > 0 && p < 500; }), 0);
		EXPECT_GT(std::count_if(read.begin(), read.end(), [](int p) { return p > 500 && p < 1000; }), 0);
		app.reset();
		tk::CloseTopWindows();
		screen.Reset();
	}
	tk::SetLanguage("EN-GB");
}

// The status line counts the bytes of a UTF-8 file that form no letter: one byte, two bytes.
TEST_F(OpenStop, StatusCountsOneByteAndBytesNotUtf8)
{
	const std::string one = Write("one.csv", "Name,Place\nAnn,Leeds \xE9 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\n");
	const std::string two = Write("two.csv", "Name,Place\nAnn,Leeds \xE9\xE9 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\n");
	const struct {
		const char* language;
		const char* onebyte;
		const char* twobytes;
	} cases[] = {
		{"EN-GB", "[1 byte not UTF-8, shown as", "[2 bytes not UTF-8, shown as"},
		{"FR-FR", "[1 octet hors UTF-8, affiché comme", "[2 octets hors UTF-8, affichés comme"},
	};
	for(const auto& c : cases) {
		SCOPED_TRACE(c.language);
		tk::SaveFile(Path("include/language/lang.ini"), std::string("LANGUAGE=") + c.language + "\r\n");
		SetArgs({one});
		vellumark& w = Start();
		EXPECT_NE(w.statuslabel.GetText().find(c.onebyte), std::string::npos) << w.statuslabel.GetText();
		w.pendingworksheet = two;
		w.OpenWorksheet();
		EXPECT_NE(w.statuslabel.GetText().find(c.twobytes), std::string::npos) << w.statuslabel.GetText();
		app.reset();
		tk::CloseTopWindows();
		screen.Reset();
	}
	tk::SetLanguage("EN-GB");
}

} // namespace
