// The keyboard as an input: from a fixed seed, random walks of the worksheet's keys and clicks
// (arrows, Tab, Home and End, the Page keys, Enter, Escape, the next-line key, the value from above,
// clicks on cells, rows inserted and deleted with the tool bar, the search filter on and off) with
// a word typed between them, sent as real events to the main window. The test keeps its own model
// of the sheet, the cursor and the open edit, built from what each key is for, and checks after
// every step that the sheet shows what the model says (the keyboard focus in the grid, or in its
// editor while it edits, among it), and at the end that the saved file holds every word where the
// model has it, each as often as the model holds it: once, unless copied from above, cut in two by
// a word typed into it, or gone with an Escape or its row.
#include "tests/app_worksheet/input_fixture.h"

#include "toolkit/core/files.h"
#include "worksheetio/csv_text.h"

#include <iostream>
#include <random>
#include <sstream>

namespace {

constexpr int kRows = 30;
constexpr int kColumns = 4;

// What the user expects of the sheet: its cells, the rows the filter hides, the cursor and the
// edit open in its cell (the editor's text and caret).
class SheetModel {
public:
	std::vector<std::vector<std::string>> cells;
	std::vector<bool> hidden;
	int row = 0, col = 0;
	bool editing = false;
	std::string text;
	size_t caret = 0;

	int Rows() const { return static_cast<int>(cells.size()); }
	// The first shown row from `r` on, going by `step`; -1 when none.
	int ShownFrom(int r, int step) const
	{
		while(r >= 0 && r < Rows() && hidden[static_cast<size_t>(r)])
			r += step;
		return r >= 0 && r < Rows() ? r : -1;
	}
	// The cursor never stands on a hidden row: the next shown one, else the one before.
	int ShownNear(int r) const
	{
		const int after = ShownFrom(r, 1);
		return after >= 0 ? after : ShownFrom(std::min(r, Rows()) - 1, -1);
	}
	int ShownCount() const { return static_cast<int>(std::count(hidden.begin(), hidden.end(), false)); }

	void Open()
	{
		text = cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
		caret = text.size(); // the caret goes to the end of the text (CURSORATEND)
		editing = true;
	}
	void Accept()
	{
		if(editing)
			cells[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
		editing = false;
	}
	// The grid's cursor put on a cell: an open edit is written and goes on in the new cell.
	void MoveTo(int r, int c)
	{
		if(hidden[static_cast<size_t>(r)])
			r = ShownNear(r);
		if(r == row && c == col)
			return;
		const bool was = editing;
		Accept();
		row = r;
		col = c;
		if(was)
			Open();
	}
	// A command that ends the edit (a jump, a row command, the filter) and then places the cursor.
	void JumpTo(int r, int c)
	{
		Accept();
		MoveTo(r, c);
	}
	void Type(const std::string& word)
	{
		if(!editing)
			Open();
		text.insert(caret, word);
		caret += word.size();
	}
	// Rows whose cells hold `criterion` (lower case) in any column stay shown.
	void FilterBy(const std::string& criterion)
	{
		for(int r = 0; r < Rows(); r++) {
			bool hit = false;
			for(const std::string& cell : cells[static_cast<size_t>(r)])
				hit = hit || cell.find(criterion) != std::string::npos;
			hidden[static_cast<size_t>(r)] = !hit;
		}
		if(hidden[static_cast<size_t>(row)])
			row = ShownNear(row);
	}
};

// How often `word` stands in `text`.
size_t Count(const std::string& text, const std::string& word)
{
	size_t n = 0;
	for(size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
		n++;
	return n;
}

class KeyWalk : public InputTest {
protected:
	void SetUp() override
	{
		InputTest::SetUp();
		screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
	}

	// A fresh start on a sheet of kRows records opened from the command line; the model starts
	// from the same cells, the cursor put with a click on the first cell.
	vellumark& Begin(SheetModel& m)
	{
		std::string csv = "Surname,Forename,Parish,Notes\r\n";
		m = SheetModel();
		for(int r = 0; r < kRows; r++) {
			const std::string first = "r" + std::to_string(r + 10);
			csv += first + ",,,\r\n";
			m.cells.push_back({first, "", "", ""});
		}
		m.hidden.assign(kRows, false);
		tk::SaveFile(Path("include/vellumark.ini"), "");
		sheet = Path("walk.csv");
		tk::SaveFile(sheet, csv);
		SetArgs({sheet});
		vellumark& w = Start();
		w.Open();
		ClickCell(w, 0, 0);
		m.Open();
		return w;
	}
	// The record count one page of the grid moves by: the rows the view holds.
	static int PageRows(vellumark& w)
	{
		const tk::GridCtrl& g = w.worksheetgrid;
		return std::max(1, (g.GetView().Height() - g.GetHeaderHeight()) / std::max(1, g.GetDefaultRowHeight()));
	}
	static bool InView(vellumark& w, int row, int col)
	{
		const tk::Rect r = w.worksheetgrid.GetCellRect(row, col);
		return !r.IsEmpty() && w.worksheetgrid.GetDataArea().Contains(r.CenterPoint());
	}

	// The sheet as shown against the model; false, with the difference said, when they part.
	static bool Matches(vellumark& w, const SheetModel& m, std::string& why)
	{
		const tk::GridCtrl& g = w.worksheetgrid;
		std::ostringstream out;
		if(g.GetRowCount() != m.Rows())
			out << "rows " << g.GetRowCount() << ", model " << m.Rows() << "; ";
		if(g.GetCursorRow() != m.row || g.GetCursorColumn() != m.col)
			out << "cursor " << g.GetCursorRow() << "," << g.GetCursorColumn() << ", model " << m.row << "," << m.col << "; ";
		if(g.IsEditing() != m.editing)
			out << "editing " << g.IsEditing() << ", model " << m.editing << "; ";
		else if(m.editing) {
			const std::string shown = w.celleditors[static_cast<size_t>(m.col)]->GetText();
			if(shown != m.text)
				out << "editor \"" << shown << "\", model \"" << m.text << "\"; ";
			if(!w.celleditors[static_cast<size_t>(m.col)]->HasFocus())
				out << "the editor lacks the keyboard focus; ";
		}
		else if(!g.HasFocus())
			out << "the grid lacks the keyboard focus; ";
		for(int r = 0; r < std::min(g.GetRowCount(), m.Rows()); r++) {
			if(g.IsRowHidden(r) != m.hidden[static_cast<size_t>(r)])
				out << "row " << r << (g.IsRowHidden(r) ? " hidden" : " shown") << ", model not; ";
			for(int c = 0; c < kColumns; c++)
				if(g.GetText(r, c) != m.cells[static_cast<size_t>(r)][static_cast<size_t>(c)])
					out << "cell " << r << "," << c << " \"" << g.GetText(r, c) << "\", model \""
					    << m.cells[static_cast<size_t>(r)][static_cast<size_t>(c)] << "\"; ";
		}
		why = out.str();
		return why.empty();
	}

	std::string sheet;
};

// Words of five letters, each beginning with the only "q" any word holds: one cannot stand
// inside another, nor across two typed side by side.
std::string Word(int n)
{
	std::string w = "q";
	for(int i = 0; i < 4; i++, n /= 16)
		w += static_cast<char>('a' + n % 16);
	return w;
}

TEST_F(KeyWalk, EveryWordLandsWhereTheCursorIsAndIsSavedOnce)
{
	constexpr unsigned kSeed = 20240558;
	constexpr int kWalks = 300;
	constexpr int kSteps = 40;
	std::mt19937 random(kSeed);
	auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

	enum Step {
		UP, DOWN, LEFT, RIGHT, TAB, BACKTAB, HOME, END, CTRL_HOME, CTRL_END, PAGE_UP, PAGE_DOWN,
		CTRL_PAGE_UP, CTRL_PAGE_DOWN, ENTER, ESCAPE, NEXT_LINE, FROM_ABOVE, CLICK, INSERT, DELETE, FILTER,
		STEPS
	};
	static const char* const names[] = {"Up", "Down", "Left", "Right", "Tab", "Shift+Tab", "Home", "End",
	                                    "Ctrl+Home", "Ctrl+End", "PageUp", "PageDown", "Ctrl+PageUp",
	                                    "Ctrl+PageDown", "Enter", "Escape", "Ctrl+Enter", "Ctrl+R", "click",
	                                    "insert row", "delete row", "filter"};
	const tk::dword keys[] = {tk::K_UP, tk::K_DOWN, tk::K_LEFT, tk::K_RIGHT, tk::K_TAB, tk::K_SHIFT | tk::K_TAB,
	                          tk::K_HOME, tk::K_END, tk::K_CTRL | tk::K_HOME, tk::K_CTRL | tk::K_END, tk::K_PAGEUP,
	                          tk::K_PAGEDOWN, tk::K_CTRL | tk::K_PAGEUP, tk::K_CTRL | tk::K_PAGEDOWN, tk::K_ENTER,
	                          tk::K_ESCAPE, tk::K_CTRL | tk::K_ENTER, tk::K_CTRL | tk::K_R};
	int typed = 0, kept = 0, filtered = 0, deleted = 0;

	for(int walk = 0; walk < kWalks; walk++) {
		SheetModel m;
		vellumark& w = Begin(m);
		const int page = PageRows(w);
		std::vector<std::string> words;
		std::string trail;
		bool failed = false;
		for(int s = 0; s < kSteps && !failed; s++) {
			const Step step = static_cast<Step>(below(STEPS));
			trail += std::string(" ") + names[step];
			const int last_col = kColumns - 1;
			switch(step) {
			case UP:
			case DOWN: {
				const int dir = step == UP ? -1 : 1;
				const int next = m.ShownFrom(m.row + dir, dir);
				Press(keys[step]);
				if(next >= 0)
					m.MoveTo(next, m.col);
				break;
			}
			case LEFT:
			case RIGHT: {
				const int dir = step == LEFT ? -1 : 1;
				Press(keys[step]);
				if(m.editing)
					m.caret = step == LEFT ? (m.caret > 0 ? m.caret - 1 : 0) : std::min(m.text.size(), m.caret + 1);
				else if(m.col + dir >= 0 && m.col + dir <= last_col)
					m.MoveTo(m.row, m.col + dir);
				break;
			}
			case TAB:
			case BACKTAB: {
				const int dir = step == TAB ? 1 : -1;
				Press(keys[step]);
				if(m.col + dir >= 0 && m.col + dir <= last_col)
					m.MoveTo(m.row, m.col + dir);
				else
					m.Accept();
				break;
			}
			case HOME:
			case END:
				Press(keys[step]);
				if(m.editing)
					m.caret = step == HOME ? 0 : m.text.size();
				else
					m.JumpTo(m.row, step == HOME ? 0 : last_col);
				break;
			case CTRL_HOME:
			case CTRL_END:
				Press(keys[step]);
				m.JumpTo(step == CTRL_HOME ? m.ShownFrom(0, 1) : m.ShownFrom(m.Rows() - 1, -1),
				         step == CTRL_HOME ? 0 : last_col);
				break;
			case CTRL_PAGE_UP:
			case CTRL_PAGE_DOWN:
				Press(keys[step]);
				m.JumpTo(step == CTRL_PAGE_UP ? m.ShownFrom(0, 1) : m.ShownFrom(m.Rows() - 1, -1), m.col);
				break;
			case PAGE_UP:
			case PAGE_DOWN: {
				const int dir = step == PAGE_UP ? -1 : 1;
				int to = m.row;
				for(int n = 0; n < page; n++) {
					const int next = m.ShownFrom(to + dir, dir);
					if(next < 0)
						break;
					to = next;
				}
				Press(keys[step]);
				m.MoveTo(to, m.col);
				break;
			}
			case ENTER:
				Press(keys[step]);
				if(m.editing)
					m.Accept();
				else
					m.Open();
				break;
			case ESCAPE:
				Press(keys[step]);
				m.editing = false;
				break;
			case NEXT_LINE: {
				Press(keys[step]);
				if(!m.editing)
					break;
				// The record is finished; the next shown row opens at its first cell, a new row when
				// none is shown below.
				m.JumpTo(m.row, 0);
				if(m.ShownFrom(m.row + 1, 1) < 0) {
					m.cells.push_back(std::vector<std::string>(kColumns));
					m.hidden.push_back(false);
				}
				m.MoveTo(m.ShownFrom(m.row + 1, 1), 0);
				m.Open();
				break;
			}
			case FROM_ABOVE:
				Press(keys[step]);
				if(m.row > 0) {
					m.editing = false;
					m.cells[static_cast<size_t>(m.row)][static_cast<size_t>(m.col)] =
						m.cells[static_cast<size_t>(m.row) - 1][static_cast<size_t>(m.col)];
				}
				break;
			case CLICK: {
				// A cell in view, not the one being edited (a click there places the caret).
				std::vector<tk::Point> cells;
				for(int r = 0; r < m.Rows(); r++)
					for(int c = 0; c < kColumns; c++)
						if(!m.hidden[static_cast<size_t>(r)] && InView(w, r, c) && !(m.editing && r == m.row && c == m.col))
							cells.emplace_back(c, r);
				if(cells.empty())
					break;
				const tk::Point at = cells[static_cast<size_t>(below(static_cast<int>(cells.size())))];
				trail += " " + std::to_string(at.y) + "," + std::to_string(at.x);
				ClickCell(w, at.y, at.x);
				m.MoveTo(at.y, at.x);
				if(!m.editing)
					m.Open();
				break;
			}
			case INSERT:
				ClickTool(w.worksheetbar, "Insert a row above current row");
				m.Accept();
				m.cells.insert(m.cells.begin() + m.row, std::vector<std::string>(kColumns));
				m.hidden.insert(m.hidden.begin() + m.row, false);
				break;
			case DELETE:
				// One shown row is kept, so that the cursor always has somewhere to stand.
				if(m.ShownCount() < 2)
					break;
				screen.AnswerPrompt("Delete the selected row?", "Yes");
				ClickTool(w.worksheetbar, "Delete current row");
				m.Accept();
				m.cells.erase(m.cells.begin() + m.row);
				m.hidden.erase(m.hidden.begin() + m.row);
				m.row = m.ShownNear(m.row);
				deleted++;
				break;
			case FILTER: {
				if(w.searchfilteron) {
					screen.Click(w.closesearchbutton);
					m.Accept();
					m.hidden.assign(m.hidden.size(), false);
					trail += " off";
					break;
				}
				// By a word the sheet holds once the edit is taken, so that some row stays shown.
				SheetModel taken = m;
				taken.Accept();
				std::vector<std::string> held;
				for(const std::string& word : words)
					for(const std::vector<std::string>& cells : taken.cells)
						for(const std::string& cell : cells)
							if(cell.find(word) != std::string::npos)
								held.push_back(word);
				if(held.empty() || m.Rows() < 2) {
					trail += " (none)";
					break;
				}
				const std::string criterion = held[static_cast<size_t>(below(static_cast<int>(held.size())))];
				trail += " " + criterion;
				screen.Click(w.opensearchbutton);
				screen.Type(criterion);
				Press(tk::K_ENTER);
				m.Accept();
				m.FilterBy(criterion);
				filtered++;
				break;
			}
			case STEPS: break;
			}
			std::string why;
			if(!Matches(w, m, why)) {
				ADD_FAILURE() << "walk " << walk << " of seed " << kSeed << ", after" << trail << ": " << why;
				failed = true;
				break;
			}
			// A word typed after the step, mostly.
			if(below(5) > 0) {
				const std::string word = Word(typed++);
				words.push_back(word);
				trail += " \"" + word + "\"";
				screen.Type(word);
				m.Type(word);
				if(!Matches(w, m, why)) {
					ADD_FAILURE() << "walk " << walk << " of seed " << kSeed << ", after" << trail << ": " << why;
					failed = true;
				}
			}
		}
		if(failed) {
			app.reset();
			break;
		}
		Press(tk::K_CTRL | tk::K_S);
		m.Accept();
		std::vector<std::vector<std::string>> saved;
		for(const std::string& line : vm::SplitNonEmptyLines(tk::LoadFile(sheet)))
			saved.push_back(vm::SplitCsv(line, ','));
		ASSERT_FALSE(saved.empty()) << "walk " << walk;
		saved.erase(saved.begin());
		EXPECT_EQ(saved, m.cells) << "walk " << walk << " of seed " << kSeed << ":" << trail;
		std::string file_text, model_text;
		for(const std::vector<std::string>& cells : saved)
			for(const std::string& cell : cells)
				file_text += cell + "|";
		for(const std::vector<std::string>& cells : m.cells)
			for(const std::string& cell : cells)
				model_text += cell + "|";
		for(const std::string& word : words) {
			const size_t held = Count(model_text, word);
			EXPECT_EQ(Count(file_text, word), held) << word << " in walk " << walk << ":" << trail;
			kept += held > 0;
		}
		if(::testing::Test::HasFailure())
			break;
		app.reset();
	}
	std::cout << "key walk: " << kWalks << " walks of " << kSteps << " steps, " << typed << " words typed, " << kept
	          << " kept, " << deleted << " rows deleted, " << filtered << " filters\n";
}

} // namespace
