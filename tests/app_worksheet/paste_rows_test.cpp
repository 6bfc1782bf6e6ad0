// Rows pasted through the clip-paste window's "Paste": each pasted row is left as a row the user
// typed is, so the column rules, the condition script and the picklist see every one of them.
#include "tests/app_worksheet/input_fixture.h"

#include "toolkit/draw/cairo_draw.h"
#include "toolkit/gui/clip.h"

#include <algorithm>
#include <new>

namespace {

using Cells = std::vector<std::vector<std::string>>;
using Items = std::vector<std::string>;

class PasteRows : public InputTest {
protected:
	// No counts up, Place is copied from above, Image takes the picture's name, the hidden Seq and
	// Parish count up and copy from above as rows are left; Notes is the full-text column.
	vellumark& Register()
	{
		Write("include/conditions/sheet.vmc", "_Surname() { write(toupper(getvalue(\"?\"))); }\r\n");
		vellumark& w = Loaded("CLIPCOPYPASTEBUTTONS=1\r\n",
		                      {"FIELD=No>>VISIBLE=1>>WIDTH=40>>AUTOINC=1>>", "FIELD=Surname>>VISIBLE=1>>WIDTH=80>>PICKLIST=1>>",
		                       "FIELD=Forename>>VISIBLE=1>>WIDTH=80>>", "FIELD=Place>>VISIBLE=1>>WIDTH=80>>AUTOCOPY=1>>",
		                       "FIELD=Image>>VISIBLE=1>>WIDTH=80>>IMAGEREF=1>>", "FIELD=Seq>>VISIBLE=0>>AUTOINC=1>>",
		                       "FIELD=Parish>>VISIBLE=0>>AUTOCOPY=1>>", "FIELD=Notes>>VISIBLE=1>>WIDTH=80>>"},
		                      8);
		const Items first{"1", "Adams", "Ann", "Leeds", "", "10", "St Mary", ""};
		for(int c = 0; c < static_cast<int>(first.size()); c++)
			w.worksheetgrid.Set(0, c, first[static_cast<size_t>(c)]);
		w.BuildAutoPickLists(); // as an opened sheet has them
		w.currentimage = "/scans/book 3/p001.tif";
		return w;
	}
	// The clipboard's text through the tool bar's button and the window's "Paste".
	void PasteThroughTheWindow(vellumark& w, const std::string& text)
	{
		tk::ClearClipboard();
		tk::AppendClipboardText(text);
		ClickTool(w.worksheetbar, "paste to current row from clipboard");
		ASSERT_TRUE(w.clippastedialog.IsOpen());
		ASSERT_TRUE(w.clippastedialog.paste.IsEnabled());
		screen.Click(w.clippastedialog.paste);
	}
	// Rows from..to-1, every column but the full-text one, which the sheet does not show.
	static Cells Rows(const vellumark& w, int from, int to)
	{
		Cells cells;
		for(int r = from; r < to; r++) {
			cells.emplace_back();
			for(int c = 0; c < 7; c++)
				cells.back().push_back(w.worksheetgrid.GetText(r, c));
		}
		return cells;
	}
	static Items Panel(const vellumark& w)
	{
		Items items;
		for(int i = 0; i < w.picklistview.GetCount(); i++)
			items.push_back(w.picklistview.GetText(i));
		return items;
	}
};

const char* const kTable = "Surname,Forename,Place,Notes\nsmith,John,,first\nbrown,,York,\n  \njones,Mary,,third\n";

// The cursor's cell as the user leaves it before the paste, and what the pasted rows hold then.
struct PastedCase {
	const char* name;
	int row, col;
	bool typed;    // a letter typed in the cell and taken back with Escape: the cell was entered
	Cells rows;    // rows 1 to 4 afterwards
	Items list;    // the Surname column's picklist
	Items panel;   // the picklist panel
	int cursorrow;
};

void PrintTo(const PastedCase& c, std::ostream* os) { *os << c.name; }

class PasteRowsCase : public PasteRows, public ::testing::WithParamInterface<PastedCase> {};

TEST_P(PasteRowsCase, EveryPastedRowIsLeftAsATypedOneIs)
{
	const PastedCase& k = GetParam();
	vellumark& w = Register();
	ClickCell(w, k.row, k.col);
	if(k.typed) {
		screen.Type("x");
		Press(tk::K_ESCAPE);
	}
	PasteThroughTheWindow(w, kTable);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_FALSE(w.clippastedialog.IsOpen());
	EXPECT_EQ(Rows(w, 1, 5), k.rows);
	EXPECT_EQ(w.columnpicklists[1].Items(), k.list);
	EXPECT_EQ(Panel(w), k.panel);
	EXPECT_EQ(w.worksheetgrid.GetCursorRow(), k.cursorrow);
	EXPECT_EQ(w.worksheetgrid.GetCursorColumn(), k.col);
	const int rows = 25 + k.cursorrow - k.row; // the rows made under the cursor row
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), rows);
	EXPECT_EQ(w.statusrecords, " [records:" + std::to_string(rows) + "] ");
	for(int r = 0; r < rows; r++)
		ASSERT_EQ(w.worksheetgrid.Get(r, -1), tk::CellValue(r + 1)) << r;
	EXPECT_TRUE(w.worksheetgrid.IsModified());
	// The full-text panel holds the last pasted row's notes.
	EXPECT_EQ(w.fulltextedit.GetText(), "third");
	EXPECT_FALSE(w.cellentered);
}

INSTANTIATE_TEST_SUITE_P(CursorCells, PasteRowsCase, ::testing::Values(
	// The tool bar's click ends the edit the click on the cell opened, and the cell's rule fills it:
	// the row is no longer free, and the paste goes under it.
	PastedCase{"counted_column", 1, 0, false,
	           {{"2", "", "", "", "", "11", "St Mary"},
	            {"3", "smith", "John", "", "", "12", "St Mary"},
	            {"4", "brown", "", "York", "", "13", "St Mary"},
	            {"5", "jones", "Mary", "", "", "", ""}},
	           {"Adams"}, {}, 4},
	PastedCase{"copied_column", 1, 3, false,
	           {{"", "", "", "Leeds", "", "11", "St Mary"},
	            {"", "smith", "John", "Leeds", "", "12", "St Mary"},
	            {"", "brown", "", "York", "", "13", "St Mary"},
	            {"", "jones", "Mary", "York", "", "", ""}},
	           {"Adams"}, {}, 4},
	PastedCase{"picture_column", 1, 4, false,
	           {{"", "", "", "", "p001", "11", "St Mary"},
	            {"", "smith", "John", "", "p001", "12", "St Mary"},
	            {"", "brown", "", "York", "p001", "13", "St Mary"},
	            {"", "jones", "Mary", "", "p001", "", ""}},
	           {"Adams"}, {}, 4},
	// Entered and left with Escape, the cell keeps its state: the column's script runs on every row
	// left and the panel follows the list as rows are moved into.
	PastedCase{"entered_picklist_column", 1, 1, true,
	           {{"", "SMITH", "John", "", "", "11", "St Mary"},
	            {"", "BROWN", "", "York", "", "12", "St Mary"},
	            {"", "JONES", "Mary", "", "", "", ""},
	            {"", "", "", "", "", "", ""}},
	           {"Adams", "SMITH", "BROWN", "JONES"}, {"Adams", "BROWN", "SMITH"}, 3},
	// Its edit ended by the tool bar, the column takes each value left, and the panel stays as the
	// click on the cell showed it.
	PastedCase{"picklist_column", 1, 1, false,
	           {{"", "smith", "John", "", "", "11", "St Mary"},
	            {"", "brown", "", "York", "", "12", "St Mary"},
	            {"", "jones", "Mary", "", "", "", ""},
	            {"", "", "", "", "", "", ""}},
	           {"Adams", "smith", "brown", "jones"}, {"Adams"}, 3},
	// A cursor row that holds data gets a new row under it for every pasted line.
	PastedCase{"filled_row", 0, 0, false,
	           {{"2", "smith", "John", "", "", "11", "St Mary"},
	            {"3", "brown", "", "York", "", "12", "St Mary"},
	            {"4", "jones", "Mary", "", "", "", ""},
	            {"", "", "", "", "", "", ""}},
	           {"Adams"}, {}, 3}),
	[](const ::testing::TestParamInfo<PastedCase>& info) { return std::string(info.param.name); });

// An index of `rows` persons, one surname each, under the title line.
std::string Index(int rows)
{
	std::string text = "Surname,Forename,Place\n";
	for(int r = 0; r < rows; r++)
		text += "Name" + std::to_string(100000 + r) + ",Jan,Radom\n";
	return text;
}

class BigPaste : public PasteRows {
protected:
	// A sheet whose Surname column has a picklist, Adams in the first row and Zeta in the last,
	// the first row's Surname entered and left with Escape, as a user looks at the picklist before
	// pasting; the sheet is saved as `name`.
	vellumark& IndexSheet(const std::string& name)
	{
		vellumark& w = Loaded("CLIPCOPYPASTEBUTTONS=1\r\n", {"FIELD=Surname>>VISIBLE=1>>WIDTH=90>>PICKLIST=1>>",
		                                                      "FIELD=Forename>>VISIBLE=1>>WIDTH=90>>",
		                                                      "FIELD=Place>>VISIBLE=1>>WIDTH=90>>"});
		w.worksheetgrid.Set(0, 0, "Adams");
		w.worksheetgrid.Set(24, 0, "Zeta");
		w.BuildAutoPickLists();
		w.worksheetpath = Path(name);
		ClickCell(w, 0, 0);
		screen.Type("x");
		Press(tk::K_ESCAPE);
		return w;
	}
	// The sheet after a paste of the first `pasted` rows of Index(): Adams, those rows, the 23
	// empty rows and Zeta, numbered and counted, the picklist panel showing its list in order.
	void ExpectPasted(vellumark& w, int pasted)
	{
		const tk::GridCtrl& g = w.worksheetgrid;
		ASSERT_EQ(g.GetRowCount(), 25 + pasted);
		EXPECT_EQ(w.statusrecords, " [records:" + std::to_string(25 + pasted) + "] ");
		EXPECT_EQ(g.GetText(0, 0), "Adams");
		for(int r = 0; r < pasted; r++)
			ASSERT_EQ(g.GetText(1 + r, 0), "Name" + std::to_string(100000 + r)) << r;
		EXPECT_EQ(g.GetText(pasted, 2), pasted > 0 ? "Radom" : "");
		EXPECT_EQ(g.GetText(pasted + 1, 0), "");
		EXPECT_EQ(g.GetText(24 + pasted, 0), "Zeta");
		for(int r = 0; r < g.GetRowCount(); r++)
			ASSERT_EQ(g.Get(r, -1), tk::CellValue(r + 1)) << r;
		EXPECT_FALSE(w.clippastedialog.IsOpen());
		EXPECT_FALSE(w.progress.IsOpen());
	}
	// The texts the progress window showed while `run` ran.
	std::vector<std::string> ProgressShown(vellumark& w, const std::function<void()>& run)
	{
		std::vector<std::string> shown;
		tk::SetDrawnTextObserver([&](const tk::DrawnText& d) {
			if(w.progress.IsOpen() && d.text != "Stop" && (shown.empty() || shown.back() != d.text))
				shown.push_back(d.text);
		});
		run();
		tk::SetDrawnTextObserver(nullptr);
		return shown;
	}
	static Items Sorted(Items items)
	{
		std::sort(items.begin(), items.end());
		return items;
	}
};

// The smallest paste whose window shows.
constexpr int kShownRows = static_cast<int>(vm::JobProgress::kShownFromWork / vm::JobProgress::kPasteVisitsPerRow) + 1;

// A long paste shows its window and runs to its end; a short one shows none; Stop half-way keeps
// the rows pasted so far, says how many, and the sheet is saved with them.
TEST_F(BigPaste, LongPasteShowsItsWindowAndStopHalfWayKeepsTheRowsPastedSoFar)
{
	struct Case {
		const char* what;
		int rows;
		int stopat; // percent of the bar; 0: no Stop
		std::vector<std::string> shown;
	};
	const std::vector<std::string> window{"Pasting rows"};
	const Case cases[] = {
		{"short", 2000, 0, {}},
		{"long", kShownRows, 0, window},
		{"stopped", kShownRows, 50, window},
	};
	for(const Case& k : cases) {
		SCOPED_TRACE(k.what);
		vellumark& w = IndexSheet(std::string(k.what) + ".csv");
		const std::shared_ptr<bool> clicked = k.stopat ? StopPast(w.progress, k.stopat) : std::make_shared<bool>(false);
		EXPECT_EQ(ProgressShown(w, [&] { PasteThroughTheWindow(w, Index(k.rows)); }), k.shown);
		keep_looking.reset();
		EXPECT_EQ(*clicked, k.stopat > 0);
		EXPECT_TRUE(screen.AllAnswersUsed());
		int pasted = w.worksheetgrid.GetRowCount() - 25;
		if(k.stopat) {
			// Stop is looked at every 4096 rows.
			EXPECT_GE(pasted, k.rows / 2 - 4096);
			EXPECT_LT(pasted, k.rows);
			const std::string note = "Paste stopped: " + std::to_string(pasted) + " of " + std::to_string(k.rows) + " rows pasted";
			EXPECT_NE(w.statuslabel.GetText().find(note), std::string::npos) << w.statuslabel.GetText();
		}
		else
			EXPECT_EQ(pasted, k.rows);
		ExpectPasted(w, pasted);
		// Every row left added its surname; the panel shows the list as the last row was entered.
		const Items& list = w.columnpicklists[0].Items();
		ASSERT_EQ(list.size(), static_cast<size_t>(pasted) + 2);
		EXPECT_EQ(list.back(), "Name" + std::to_string(100000 + pasted - 1));
		EXPECT_EQ(Panel(w), Sorted(Items(list.begin(), list.end() - 1)));

		Press(tk::K_CTRL | tk::K_S);
		EXPECT_FALSE(w.worksheetgrid.IsModified());
		const std::vector<std::string> saved = tk::Split(tk::LoadFile(w.worksheetpath), "\n", false);
		ASSERT_EQ(saved.size(), static_cast<size_t>(26 + pasted));
		EXPECT_NE(saved[1].find("Adams"), std::string::npos) << saved[1];
		EXPECT_NE(saved[static_cast<size_t>(pasted) + 1].find("Name" + std::to_string(100000 + pasted - 1)), std::string::npos);
		EXPECT_NE(saved.back().find("Zeta"), std::string::npos) << saved.back();
		QuitApp(w);
	}
}

// Memory that runs out half-way through a paste (here in the event of a row moved into) ends it
// there: the rows pasted so far stay, numbered and counted, the window closes, the box says so.
TEST_F(BigPaste, PasteCutShortByMemoryKeepsTheRowsNumberedAndCounted)
{
	vellumark& w = IndexSheet("index.csv");
	int moves = 0;
	const std::function<void()> changed = w.worksheetgrid.WhenChangeRow;
	w.worksheetgrid.WhenChangeRow = [&moves, changed] {
		changed();
		if(++moves == 1000)
			throw std::bad_alloc();
	};
	screen.AnswerPrompt("There is not enough memory to finish this command. It ended part-way", "OK");
	PasteThroughTheWindow(w, Index(5000));
	EXPECT_TRUE(screen.AllAnswersUsed());
	ExpectPasted(w, 999);
	EXPECT_NE(w.statuslabel.GetText().find("Paste stopped: 999 of 5000 rows pasted"), std::string::npos)
		<< w.statuslabel.GetText();
}

// A table whose titles the sheet's columns only partly have, pasted into a register of Name, Year
// and Place: the rows go in under the titles that match, a box then names those no column took,
// whose values were not pasted, and Ctrl+S writes what the sheet shows. A byte-order mark before
// the first title is no part of it.
TEST_F(PasteRows, TitlesNoColumnTakesAreNamedOnceTheRowsAreIn)
{
	struct Case {
		const char* what;
		std::string table;
		std::string box; // empty: none
		Cells rows;      // Name, Year and Place of the rows pasted
	};
	const Case cases[] = {
		{"a mark and an unmatched title", "\xEF\xBB\xBFname,YEAR,Parish\nAnna,1799,Radom\nJ\xC3\xB3zef,1800,\xC5\x81\xC3\xB3" "d\xC5\xBA\n",
		 "Parish: no column of that title; its values were not pasted",
		 {{"Anna", "1799", ""}, {"J\xC3\xB3zef", "1800", ""}}},
		{"two titles, one with blanks", "Name\t Remarks \tYear\tParish\tPlace\nAnna\tsee folio 12\t1799\t\tRadom\nJan\t\t1800\tKrak\xC3\xB3w\t\n",
		 "Remarks, Parish: no column of these titles; their values were not pasted",
		 {{"Anna", "1799", "Radom"}, {"Jan", "1800", ""}}},
		{"values under no title", "Name;;Year\nAnna;x;1799\n", "(no title): no column of that title; its values were not pasted",
		 {{"Anna", "1799", ""}}},
		{"nothing but blanks under it", "Name,Year,Notes\nAnna,1799,\nJan,1800,  \n", "", {{"Anna", "1799", ""}, {"Jan", "1800", ""}}},
		{"a mark before quoted titles", "\xEF\xBB\xBF\"Name\",\"Year\",\"Place\"\r\n\"Anna\",\"1799\",\"Radom\"\r\n", "",
		 {{"Anna", "1799", "Radom"}}},
	};
	for(const Case& k : cases) {
		SCOPED_TRACE(k.what);
		vellumark& w = Loaded("CLIPCOPYPASTEBUTTONS=1\r\n", {"FIELD=Name>>VISIBLE=1>>WIDTH=90>>", "FIELD=Year>>VISIBLE=1>>WIDTH=60>>",
		                                                      "FIELD=Place>>VISIBLE=1>>WIDTH=90>>"});
		w.worksheetpath = Path(std::string(k.what) + ".csv");
		if(!k.box.empty())
			screen.AnswerPrompt(k.box, "OK");
		PasteThroughTheWindow(w, k.table);
		EXPECT_TRUE(screen.AllAnswersUsed());
		EXPECT_FALSE(w.clippastedialog.IsOpen());
		Press(tk::K_CTRL | tk::K_S);
		const std::vector<std::string> saved = tk::Split(tk::ReplaceAll(tk::LoadFile(w.worksheetpath), "\r", ""), "\n", false);
		ASSERT_GT(saved.size(), k.rows.size()) << tk::LoadFile(w.worksheetpath);
		EXPECT_EQ(saved[0], "\"Name\",\"Year\",\"Place\"");
		for(size_t r = 0; r < k.rows.size(); r++)
			EXPECT_EQ(saved[r + 1], "\"" + tk::Join(k.rows[r], "\",\"") + "\"");
		EXPECT_EQ(saved[k.rows.size() + 1], "\"\",\"\",\"\"");
		QuitApp(w);
	}
}

// The box that names the titles left out speaks of the rows pasted: a paste stopped half-way
// still names them, after the rows it kept.
TEST_F(BigPaste, AStoppedPasteStillNamesTheTitlesLeftOut)
{
	vellumark& w = IndexSheet("index.csv");
	std::string table = "Surname,Forename,Parish\n";
	for(int r = 0; r < kShownRows; r++)
		table += "Name" + std::to_string(100000 + r) + ",Jan,St Mary\n";
	const std::shared_ptr<bool> clicked = StopPast(w.progress, 50);
	screen.AnswerPrompt("Parish: no column of that title; its values were not pasted", "OK");
	PasteThroughTheWindow(w, table);
	keep_looking.reset();
	EXPECT_TRUE(*clicked);
	EXPECT_TRUE(screen.AllAnswersUsed());
	const int pasted = w.worksheetgrid.GetRowCount() - 25;
	EXPECT_LT(pasted, kShownRows);
	EXPECT_NE(w.statuslabel.GetText().find("Paste stopped: " + std::to_string(pasted) + " of "), std::string::npos);
	EXPECT_EQ(w.worksheetgrid.GetText(pasted, 1), "Jan");
	EXPECT_EQ(w.worksheetgrid.GetText(pasted, 2), "");
}

// An edit left open in the main window while the clip-paste window is up is the sheet's before
// the paste writes: it stays in its cell and its row is then no longer free.
TEST_F(PasteRows, AnEditLeftOpenIsKeptAndThePasteGoesUnderIt)
{
	vellumark& w = Register();
	tk::ClearClipboard();
	tk::AppendClipboardText(kTable);
	ClickTool(w.worksheetbar, "paste to current row from clipboard");
	ASSERT_TRUE(w.clippastedialog.IsOpen());
	w.EventActivate(true); // the user clicks back into the main window
	ClickCell(w, 1, 2);
	screen.Type("typed");
	ASSERT_TRUE(w.worksheetgrid.IsEditing());
	screen.Click(w.clippastedialog.paste);
	EXPECT_FALSE(w.clippastedialog.IsOpen());
	EXPECT_EQ(Rows(w, 1, 3), (Cells{{"", "", "typed", "", "", "11", "St Mary"}, {"", "smith", "John", "", "", "12", "St Mary"}}));
	EXPECT_EQ(w.worksheetgrid.GetText(4, 1), "jones");
}

} // namespace
