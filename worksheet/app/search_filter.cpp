// The search filter bar: rows that do not hold the criteria are hidden, the others tinted.
#include "shell/vellumark.h"

#include "toolkit/core/translate.h"
#include "toolkit/draw/program_images.h"
#include "toolkit/gui/prompt.h"
#include "worksheet/search_filter.h"

namespace {

// Hiding or showing rows moves every row below; the view follows the cursor row, the one the
// user works on, rather than staying at a scroll position that now shows other rows, and the keys
// typed next go there, not into the bar.
void FollowCursor(vellumark& w)
{
	tk::GridCtrl& grid = w.worksheetgrid;
	int row = grid.GetCursorRow();
	if(grid.IsRow(row) && !grid.IsRowHidden(row))
		grid.ScrollIntoView(row, grid.GetCursorColumn());
	w.FocusWorksheet();
}

void ShowEveryRow(vellumark& w)
{
	w.worksheetgrid.ShowAllRows();
	FollowCursor(w);
}

} // namespace

void vellumark::SetupSearchFilter()
{
	Add(searchcriteria.RightPos(32, 498).BottomPos(1, 26));
	Add(closesearchbutton.RightPos(530, 26).BottomPos(1, 26));
	Add(searchbutton.RightPos(5, 26).BottomPos(1, 26));
	Add(opensearchbutton.RightPos(5, 26).BottomPos(1, 26));
	closesearchbutton.SetImage(Images::Get(Images::I_arrowsright_24)).Tip(tk::t_("Close search filter"));
	searchbutton.SetImage(Images::Get(Images::I_search)).Tip(tk::t_("Search for criteria and filter results"));
	opensearchbutton.SetImage(Images::Get(Images::I_searchopen_24)).Tip(tk::t_("Open search filter"));
	for(tk::Ctrl* c : std::initializer_list<tk::Ctrl*>{&searchcriteria, &closesearchbutton, &searchbutton, &opensearchbutton})
		c->NoTabFocus();
	// A search reads the sheet as the user sees it: an edit left open is taken first.
	closesearchbutton.WhenAction = Gated([this] { CloseSearchFilter(); });
	searchbutton.WhenAction = Gated([this] { RunSearchFilter(); });
	opensearchbutton.WhenAction = [this] { OpenSearchFilter(); };
	searchcriteria.WhenEnter = Gated([this] { RunSearchFilter(); });
	searchcriteria.Clear();
	CloseSearchFilter();
}

void vellumark::OpenSearchFilter()
{
	int t = tabview.Get(), n = tabview.GetCount();
	if(t <= 1 && n >= 2) {
		closesearchbutton.Show();
		searchcriteria.Show();
		searchbutton.Show();
		searchbutton.WantFocus();
		opensearchbutton.Hide();
		searchfilteron = true;
		statuslabel.Hide();
		searchcriteria.SetFocus();
		searchcriteria.Refresh();
	}
	else if(t == 2 || n == 1)
		tk::PromptOK(tk::t_("Search is not available in Textpad"));
}

void vellumark::CloseSearchFilter()
{
	searchcriteria.Clear();
	ResetRowColours();
	ShowEveryRow(*this);
	closesearchbutton.Hide();
	searchcriteria.Hide();
	searchbutton.Hide();
	opensearchbutton.Show();
	searchfilteron = false;
	statuslabel.Show();
}

void vellumark::HideSearchFilter()
{
	CloseSearchFilter();
	int top = tk::MenuBar::GetStdHeight() + 5;
	if(tabview.Get() > 1 || tabview.GetCount() == 1) {
		statuslabel.Hide();
		opensearchbutton.Hide();
		mainsplitter.VSizePos(top, 5);
	}
	else
		mainsplitter.VSizePos(top, 28);
}

void vellumark::ResetRowColours()
{
	if(worksheetgrid.GetRowCount() <= 1 || !worksheetloaded)
		return;
	tk::OverridePointer(tk::Pointer::Wait);
	worksheetgrid.SuspendUpdates();
	tk::Color paper = cellbgcolour.GetData();
	for(int r = 0; r < worksheetgrid.GetRowCount(); r++)
		worksheetgrid.SetRowPaper(r, paper);
	worksheetgrid.ResumeUpdates();
	worksheetgrid.Refresh();
	tk::ResetPointer();
}

void vellumark::RunSearchFilter()
{
	int rows = worksheetgrid.GetRowCount();
	if(rows <= 1 || !worksheetloaded)
		return;
	std::string text = searchcriteria.GetText();
	if(text.empty() || text == "*") {
		ResetRowColours();
		ShowEveryRow(*this);
		return;
	}
	tk::OverridePointer(tk::Pointer::Wait);
	int columns = worksheetgrid.GetColumnCount();
	tk::Progress searching;
	bool show_progress = static_cast<long long>(columns) * rows > 20000 && tabview.Get() == 0 && tabview.GetCount() >= 2;
	if(show_progress) {
		searching.Reset();
		searching.Title(tk::t_("Searching..."));
		searching.SetTotal(rows);
		searching.Create();
	}
	worksheetgrid.SuspendUpdates();
	std::vector<std::string> titles;
	for(int c = 0; c < columns; c++)
		titles.push_back(worksheetgrid.GetHeader(c));
	vm::SearchMatcher matcher(vm::ParseSearchCriteria(text), titles);
	tk::Color tint = matcher.LastCriterionEmpty() ? cellbgcolour.GetData() : tk::Color(255, 240, 240);
	std::vector<char> shown = vm::SearchRows(worksheetgrid, matcher, [&](int done) {
		if(show_progress)
			searching.SetPos(done - 1);
	});
	// Every row, hidden ones of an earlier search too, is shown or hidden anew; hidden ones keep
	// their tint.
	worksheetgrid.FilterRows(shown, tint);
	worksheetgrid.ResumeUpdates();
	FollowCursor(*this);
	worksheetgrid.Refresh();
	tk::ResetPointer();
	if(show_progress)
		searching.Close();
}
