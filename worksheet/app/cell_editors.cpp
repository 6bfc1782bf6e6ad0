// The cell editors and the rules the text follows while it is typed.
#include "shell/vellumark.h"

#include "templates/text_clean.h"
#include "worksheet/live_rules.h"

#include <algorithm>

void vellumark::SetupCellEditors()
{
	for(std::unique_ptr<EditString>& e : celleditors) {
		if(!e)
			continue;
		e->WhenAction = [this] { OnEditorChange(); };
		e->WhenBar = [this](tk::Bar& bar) { CellMenu(bar); };
	}
}

bool vellumark::WriteCursorCell(const std::string& text)
{
	int r = worksheetgrid.GetCursorRow(), c = worksheetgrid.GetCursorColumn();
	if(!worksheetgrid.IsRow(r) || c < 0 || c >= worksheetgrid.GetColumnCount())
		return false;
	worksheetgrid.Set(r, c, text);
	// An open editor writes its own text back when the cell is left: it must hold the new value
	// too, or the old text would overwrite it.
	if(worksheetgrid.IsEditing() && c < static_cast<int>(celleditors.size()) && celleditors[static_cast<size_t>(c)]) {
		EditString& editor = *celleditors[static_cast<size_t>(c)];
		editor.SetText(text);
		editor.SetCaret(editor.GetLength());
	}
	worksheetgrid.MarkUpdated();
	return true;
}

void vellumark::ApplyEditorRule(EditString& editor, const std::function<std::string(const std::string&)>& rule)
{
	// The text is read once for the rule, however long it is (a whole transcript in one cell).
	const std::string text = editor.GetText();
	std::string ruled = rule(text);
	// An unchanged text is left alone, so a completion's selection survives the later rules.
	if(ruled == text)
		return;
	int caret = editor.GetCaret();
	editor.SetText(ruled);
	editor.SetCaret(std::min(caret, editor.GetLength()));
}

void vellumark::OnEditorChange()
{
	int c = worksheetgrid.GetCursorColumn();
	int r = worksheetgrid.GetCursorRow();
	if(c == fulltextcol)
		return;
	// The type-ahead alone reads and clears `skipautocomplete`: the other rules always run, so
	// one Backspace cannot switch them off for the rest of the run.
	LiveCommaQuote(c, r);
	LiveCase(c, r);
	PickListMatch();
	EnforceMaxChars(c, r);
}

namespace {

vellumark::EditString* EditorOf(std::vector<std::unique_ptr<vellumark::EditString>>& editors, int column, int row)
{
	if(column < 0 || row < 0 || column >= static_cast<int>(editors.size()))
		return nullptr;
	return editors[static_cast<size_t>(column)].get();
}

} // namespace

void vellumark::LiveCommaQuote(int column, int row)
{
	EditString* e = EditorOf(celleditors, column, row);
	if(!e || e->IsEmpty() || vm::CommaQuoteKept(settings.comma, settings.quote))
		return;
	ApplyEditorRule(*e, [this](const std::string& text) { return ReplaceCommaQuote(text); });
}

void vellumark::LiveCase(int column, int row)
{
	EditString* e = EditorOf(celleditors, column, row);
	if(!e || holdautoedit)
		return;
	int mode = ColumnOption(column, 7);
	if(mode == 0 || e->IsEmpty())
		return;
	ApplyEditorRule(*e, [mode](const std::string& text) { return vm::ApplyAutoCase(text, mode); });
}

void vellumark::EnforceMaxChars(int column, int row)
{
	EditString* e = EditorOf(celleditors, column, row);
	if(!e)
		return;
	int max = ColumnOption(column, 11);
	if(max < 1 || e->IsEmpty())
		return;
	ApplyEditorRule(*e, [max](const std::string& text) { return vm::CutToMaxChars(text, max); });
}

void vellumark::ChildGotFocus()
{
	// This window's own focus: a click that opens a cell editor may come before the window is the
	// active one again (after another window of the program had the keyboard).
	if(auto* e = dynamic_cast<tk::EditField*>(GetFocusChild()); e && settings.autoselect == 0) {
		int from = 0, to = 0;
		if(e->GetSelection(from, to))
			e->SetCaret(std::min(from, to));
		if(settings.cursoratend)
			e->MoveEnd();
	}
	markermsgbox.Hide();
}
