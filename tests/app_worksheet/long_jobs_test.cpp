// Whole-sheet commands on big sheets: the progress window of long sorts and copies, the picklist
// panel kept up to date as cells are left, and Copy ALL's character set line by line.
#include "tests/app_worksheet/worksheet_fixture.h"

#include "toolkit/core/charset.h"
#include "toolkit/draw/cairo_draw.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/popup_menu.h"

namespace {

class LongJobs : public WorksheetTest {
protected:
	// A sheet of `columns` columns and `rows` rows whose first column holds dates out of order.
	vellumark& DatedSheet(int rows, int columns)
	{
		std::vector<std::string> fields;
		for(int c = 0; c < columns; c++)
			fields.push_back("FIELD=C" + std::to_string(c) + ">>WIDTH=40>>");
		vellumark& w = Loaded("SORTING=1\r\n", fields);
		w.worksheetgrid.SetRowCount(rows);
		for(int r = 0; r < rows; r++)
			w.worksheetgrid.Set(r, 0, "12 Jan " + std::to_string(1000 + (r * 7 + 500) % 1000));
		return w;
	}
	// The texts the progress window showed while `run` ran.
	std::vector<std::string> ProgressShown(vellumark& w, const std::function<void()>& run)
	{
		std::vector<std::string> shown;
		tk::SetDrawnTextObserver([&](const tk::DrawnText& d) {
			if(w.progress.IsOpen())
				shown.push_back(d.text);
		});
		run();
		tk::SetDrawnTextObserver(nullptr);
		return shown;
	}
	// Right-clicks the first cell and clicks the items of `path` in the menus that open in turn.
	void CellMenu(vellumark& w, const std::vector<std::string>& path)
	{
		for(const std::string& item : path)
			screen.QueueModal([this, item](tk::TopWindow& m) {
				auto* menu = dynamic_cast<tk::PopupMenu*>(&m);
				ASSERT_NE(menu, nullptr) << item;
				const std::vector<tk::BarItem>& items = menu->GetBar().GetItems();
				for(size_t i = 0; i < items.size(); i++)
					if(items[i].text == item) {
						screen.Click(*menu, menu->GetItemRect(static_cast<int>(i)).CenterPoint());
						return;
					}
				ADD_FAILURE() << item << " is not in the menu";
				m.EventKey(tk::K_ESCAPE);
			});
		screen.RightClick(w.worksheetgrid, CellPoint(w, 0, 0));
	}
	static std::vector<std::string> Panel(const vellumark& w)
	{
		std::vector<std::string> items;
		for(int i = 0; i < w.picklistview.GetCount(); i++)
			items.push_back(w.picklistview.GetText(i));
		return items;
	}
};

TEST_F(LongJobs, LongSortsAndCopiesShowTheProgressWindowAndShortOnesDoNot)
{
	struct Case {
		const char* what;
		int rows, columns;
		std::function<void(vellumark&)> run;
		std::vector<std::string> shown;
		bool copies = false;
	};
	auto header_click = [this](vellumark& w) { screen.Click(w.worksheetgrid, HeaderPoint(w, 0)); };
	auto dates = [](vellumark& w) {
		w.worksheetgrid.SetCursor(0, 0);
		w.SortAsDates();
	};
	auto copy_all = [](vellumark& w) { w.CopyAllToClipboard(); };
	const std::vector<std::string> none;
	const Case cases[] = {
		{"header click", 250000, 1, header_click, {"Sorting..."}},
		{"Sort as dates", 250000, 1, dates, {"Sorting..."}},
		{"Copy ALL", 250000, 16, copy_all, {"Copying to the clipboard"}, true},
		{"header click", 2000, 1, header_click, none},
		{"Sort as dates", 2000, 1, dates, none},
		{"Copy ALL", 2000, 16, copy_all, none, true},
	};
	for(const Case& k : cases) {
		vellumark& w = DatedSheet(k.rows, k.columns);
		std::vector<std::string> shown = ProgressShown(w, [&] { k.run(w); });
		std::erase(shown, "Stop");
		shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
		EXPECT_EQ(shown, k.shown) << k.what << " " << k.rows;
		EXPECT_FALSE(w.progress.IsOpen()) << k.what;
		if(k.copies) {
			const std::string text = tk::ReadClipboardText();
			EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), k.rows + 1) << k.what;
		}
		else {
			EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "12 Jan 1000") << k.what;
			EXPECT_EQ(w.worksheetgrid.GetText(k.rows - 1, 0), "12 Jan 1999") << k.what;
		}
		app.reset();
	}
}

// Stop in the window of a long copy or sort, clicked at 30 %, ends the job there: the clipboard
// keeps what it held, the rows keep their order, and the status line says so.
TEST_F(LongJobs, StopInTheProgressWindowLeavesTheClipboardAndTheRowOrderAsTheyWere)
{
	struct Case {
		const char* what;
		int columns;
		std::function<void(vellumark&)> run;
		const char* note;
	};
	const char* kCopyNote = "Copy ALL stopped: the clipboard is as it was";
	const char* kSortNote = "Sort stopped: the rows keep their order";
	const Case cases[] = {
		{"Copy ALL", 16, [this](vellumark& w) { CellMenu(w, {"Copy ALL Worksheet"}); }, kCopyNote},
		{"Sort as dates", 1, [this](vellumark& w) { CellMenu(w, {"Special Sort", "Sort as dates"}); }, kSortNote},
		{"header click", 1, [this](vellumark& w) { screen.Click(w.worksheetgrid, HeaderPoint(w, 0)); }, kSortNote},
	};
	for(const Case& k : cases) {
		// The smallest sheet whose job shows its window.
		vellumark& w = DatedSheet(static_cast<int>(vm::JobProgress::kShownFromWork / (k.columns == 1 ? vm::JobProgress::kSortVisitsPerRow : k.columns)), k.columns);
		const std::vector<std::string> order = Column(w, 0);
		tk::WriteClipboardText("held before");
		const std::shared_ptr<bool> clicked = StopPast(w.progress, 30);
		k.run(w);
		EXPECT_TRUE(*clicked) << k.what;
		EXPECT_FALSE(w.progress.IsOpen()) << k.what;
		EXPECT_EQ(tk::ReadClipboardText(), "held before") << k.what;
		EXPECT_TRUE(Column(w, 0) == order) << k.what;
		EXPECT_FALSE(w.worksheetgrid.IsSorted()) << k.what;
		EXPECT_NE(w.statuslabel.GetText().find(k.note), std::string::npos) << k.what << ": " << w.statuslabel.GetText();
		keep_looking.reset();
		app.reset();
	}
}

// The note of a stopped job is what the status line shows last of all in the default window,
// whatever else it leaves out; it goes when a later job ends as asked.
TEST_F(LongJobs, AStoppedJobsNoteStaysOnTheLineUntilALaterJobEnds)
{
	const char* kCopyNote = "Copy ALL stopped: the clipboard is as it was";
	const char* kSortNote = "Sort stopped: the rows keep their order";
	auto copy_all = [this](vellumark& w) { CellMenu(w, {"Copy ALL Worksheet"}); };
	auto header_click = [this](vellumark& w) { screen.Click(w.worksheetgrid, HeaderPoint(w, 0)); };
	struct Case {
		const char* what;
		std::function<void(vellumark&)> stopped, later;
		const char* note;
	};
	const Case cases[] = {
		{"sort, then Copy ALL", header_click, copy_all, kSortNote},
		{"Copy ALL, then a sort", copy_all, header_click, kCopyNote},
	};
	for(const Case& k : cases) {
		SCOPED_TRACE(k.what);
		// The smallest sheet on which both jobs show their window.
		vellumark& w = DatedSheet(static_cast<int>(vm::JobProgress::kShownFromWork / vm::JobProgress::kSortVisitsPerRow), 16);
		w.SetRect(tk::RectC(0, 0, 1000, 760));
		// A long file name and every segment set: the line cannot hold them all.
		w.statusfile = " [datafile:parish-register-of-st-mary-the-virgin-baptisms-1813-1837-copy.csv] ";
		w.UpdateStatusLabel();
		const std::shared_ptr<bool> clicked = StopPast(w.progress, 30);
		k.stopped(w);
		ASSERT_TRUE(*clicked);
		keep_looking.reset();
		std::string shown;
		tk::SetDrawnTextObserver([&](const tk::DrawnText& d) {
			if(d.text.find("[records:") != std::string::npos || d.text.find(k.note) != std::string::npos)
				shown = d.text;
		});
		screen.Render(w);
		EXPECT_NE(shown.find(k.note), std::string::npos) << shown;
		EXPECT_NE(w.statuslabel.GetShown(), w.statuslabel.GetText()) << "the line was not too long";
		k.later(w);
		screen.Render(w);
		tk::SetDrawnTextObserver(nullptr);
		EXPECT_EQ(w.statuslabel.GetText().find("stopped"), std::string::npos) << w.statuslabel.GetText();
		EXPECT_EQ(shown.find("stopped"), std::string::npos) << shown;
		app.reset();
	}
}

TEST_F(LongJobs, PickListPanelStaysSortedAsEditedCellsAreLeft)
{
	vellumark& w = Loaded("", {"FIELD=Surname>>WIDTH=90>>PICKLIST=1>>", "FIELD=Age>>WIDTH=40>>"});
	w.worksheetgrid.SetRowCount(12);
	w.worksheetgrid.Set(0, 0, "Smith");
	w.worksheetgrid.Set(1, 0, "Jones");
	w.worksheetgrid.Set(2, 0, "Smith");
	w.BuildAutoPickLists(); // as an opened sheet has them
	screen.Click(w.worksheetgrid, CellPoint(w, 3, 0));
	using Items = std::vector<std::string>;
	struct Step {
		const char* typed;
		Items panel; // after the text is typed and the cell left for the one below
	};
	const Step steps[] = {
		{"Brown", {"Brown", "Jones", "Smith"}},
		{"Adams", {"Adams", "Brown", "Jones", "Smith"}},
		{"Jones", {"Adams", "Brown", "Jones", "Smith"}},
		{"Zeta", {"Adams", "Brown", "Jones", "Smith", "Zeta"}},
	};
	screen.Type("x");
	EXPECT_EQ(Panel(w), (Items{"Jones", "Smith"})); // the entry filled the panel
	screen.Key(tk::K_BACKSPACE);
	for(const Step& s : steps) {
		screen.Type(s.typed);
		screen.Key(tk::K_DOWN);
		EXPECT_EQ(Panel(w), s.panel) << s.typed;
		EXPECT_FALSE(w.picklistview.IsCursor()) << s.typed;
	}
	// A deleted item stays gone at the next leave, the left cell's new text comes in.
	w.picklistview.SetCursor(1);
	screen.AnswerPrompt("from picklist?", "Yes");
	w.DeletePickListItem();
	EXPECT_TRUE(screen.AllAnswersUsed());
	screen.Type("Cole");
	screen.Key(tk::K_DOWN);
	EXPECT_EQ(Panel(w), (Items{"Adams", "Cole", "Jones", "Smith", "Zeta"}));
	EXPECT_EQ(w.worksheetgrid.GetText(4, 0), "Adams");
	EXPECT_EQ(w.worksheetgrid.GetText(7, 0), "Cole");
}

TEST_F(LongJobs, CopyAllPutsEachLineInTheCharacterSet)
{
	vellumark& w = Sheet({"Name", "Place"}, {{"Ann", "Leeds"}, {"\xC5\x81ucja", "Z\xC3\xBCrich"}, {"Bob", "York"}});
	w.settings.charset = tk::CHARSET_WIN1252;
	w.CopyAllToClipboard();
	// Windows-1252 has the u with diaeresis but no L with stroke: that letter goes as a blank.
	EXPECT_EQ(tk::ReadClipboardText(), "\"Name\",\"Place\"\r\n\"Ann\",\"Leeds\"\r\n\" ucja\",\"Z\xC3\xBCrich\"\r\n\"Bob\",\"York\"\r\n");
}

// A sheet big enough for its lines to be made on several threads gives the text a small one gives,
// line for line: the same rows repeated give the small sheet's lines repeated, in every set.
TEST_F(LongJobs, CopyAllOfABigSheetIsTheSmallSheetsTextRepeated)
{
	const std::vector<std::string> titles = {"Name", "Place", "Note", "A", "B", "C", "D", "E", "F", "G"};
	const std::vector<std::vector<std::string>> rows = {
		{"Ann", "Leeds", "plain"},
		{"\xC5\x81ucja", "Z\xC3\xBCrich", "a \"quoted\" word"},
		{"Smith, John", "York", "two_n_lines"},
		{"  padded  ", "", "tab\\there"},
		{"bad \xFF byte", "Caf\xC3\xA9", "^^ mark"},
	};
	const int repeats = 1400; // 7,000 rows of 10 columns
	for(int charset : {0, static_cast<int>(tk::CHARSET_WIN1252)}) {
		vellumark& small = Sheet(titles, rows);
		small.settings.charset = charset;
		small.CopyAllToClipboard();
		const std::string one = tk::ReadClipboardText();
		const size_t body = one.find("\r\n") + 2;
		QuitApp(small);

		std::vector<std::vector<std::string>> many;
		for(int k = 0; k < repeats; k++)
			many.insert(many.end(), rows.begin(), rows.end());
		vellumark& big = Sheet(titles, many);
		big.settings.charset = charset;
		big.CopyAllToClipboard();
		std::string expected = one.substr(0, body);
		for(int k = 0; k < repeats; k++)
			expected += one.substr(body);
		EXPECT_TRUE(tk::ReadClipboardText() == expected) << "set " << charset;
		QuitApp(big);
	}
}

// Copy ALL from the cell menu twice in a row, on a sheet big enough for its lines to be made on
// several threads, gives the same text again while the first copy's text is on the clipboard.
TEST_F(LongJobs, CopyAllTwiceInARowGivesTheSameText)
{
	vellumark& w = DatedSheet(20000, 4);
	w.worksheetgrid.Set(3, 1, "a \"quoted\", word");
	w.worksheetgrid.Set(19999, 3, "  last_n_line ");
	CellMenu(w, {"Copy ALL Worksheet"});
	const std::string first = tk::ReadClipboardText();
	EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 20001);
	EXPECT_TRUE(first.ends_with("\"12 Jan 1493\",\"\",\"\",\"last  \\nline\"\r\n")) << first.substr(first.size() > 60 ? first.size() - 60 : 0);
	CellMenu(w, {"Copy ALL Worksheet"});
	EXPECT_TRUE(tk::ReadClipboardText() == first);
}

} // namespace
