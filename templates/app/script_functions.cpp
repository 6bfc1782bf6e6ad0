// The functions that condition scripts call: messages, texts, cells, columns and positions.
#include "shell/vellumark.h"

#include "templates/condition_script.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/esc/esc_value.h"

#include <algorithm>

namespace {

// Clears the flag that lets column functions start while a script function runs, and sets it
// again however the function ends: a raised script error must not stop every later script.
class ScriptBusy {
public:
	explicit ScriptBusy(bool& ready) : ready_(ready) { ready_ = false; }
	~ScriptBusy() { ready_ = true; }
	ScriptBusy(const ScriptBusy&) = delete;
	ScriptBusy& operator=(const ScriptBusy&) = delete;

private:
	bool& ready_;
};

// Holds the grid's repainting while a function writes a whole column: one refresh at the end
// instead of one a cell.
class ColumnWrite {
public:
	explicit ColumnWrite(tk::GridCtrl& grid) : grid_(grid) { grid_.SuspendUpdates(); }
	~ColumnWrite() { grid_.ResumeUpdates(); }
	ColumnWrite(const ColumnWrite&) = delete;
	ColumnWrite& operator=(const ColumnWrite&) = delete;

private:
	tk::GridCtrl& grid_;
};

// The argument as a text, or the script error for any other kind.
std::string TextArgument(tk::EscEscape& e, const char* error = "Scripting error! Invalid argument")
{
	if(!e[0].IsArray())
		e.ThrowError(tk::t_(error));
	return e[0].GetText();
}

std::optional<int> WholeNumber(std::string_view text)
{
	tk::IntValue v = tk::StrIntValue(text);
	return v.IsNumber() ? std::optional<int>(v.value) : std::nullopt;
}

bool IsBlank(const std::string& text)
{
	return tk::TrimBoth(text).empty();
}

} // namespace

void vellumark::ScriptBox(tk::EscEscape& e, const std::string& markup)
{
	// A script showing boxes in a loop would hold the user in them until its operation limit, for
	// thousands of boxes: once it shows a second one in the same run, the box offers the way out.
	if(++scriptboxes < 2) {
		tk::PromptOK(markup);
		return;
	}
	const int answer = tk::Prompt({"", markup, false, tk::Image(),
	                               {{tk::t_("OK"), tk::IDOK}, {tk::t_("Stop this script"), tk::IDCANCEL}}, tk::IDOK});
	if(answer == tk::IDCANCEL)
		e.StopRun();
}

namespace {

void ShowPlain(vellumark& w, tk::EscEscape& e, const std::string& text)
{
	w.ScriptBox(e, tk::MarkupEscape(text));
}

// The general rule for a void argument: a notice, and no result.
bool VoidNotice(vellumark& w, tk::EscEscape& e, const char* text = "Scripting error! Void argument")
{
	if(!e[0].IsVoid())
		return false;
	w.ScriptBox(e, tk::t_(text));
	return true;
}

} // namespace

// A host function that walks a whole column is linear work that always covers every row, however
// big the sheet. Each call costs the script a fixed share of its operation limit instead, so that
// a script calling it in a loop is still stopped after some twenty passes.
constexpr size_t kColumnPassOperations = 2500;

static void ChargeColumnPass()
{
	tk::EscCharge(kColumnPassOperations * tk::kEscWorkPerOperation);
}

// A cell that holds only white space or nothing, read in place.
static bool IsBlankCell(const tk::CellValue& v)
{
	if(v.IsNull())
		return true;
	return v.IsText() ? tk::TrimView(v.GetText()).empty() : IsBlank(v.ToString());
}

// The first worksheet column titled exactly `title`, or -1.
static int FindTitledColumn(const tk::GridCtrl& grid, const std::string& title)
{
	for(int c = 0; c < grid.GetColumnCount(); c++)
		if(grid.GetHeader(c) == title)
			return c;
	return -1;
}

void vellumark::ScriptPrompt(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	if(e[0].IsVoid())
		return;
	if(e[0].IsArray())
		ShowPlain(*this, e, e[0].GetText());
	else if(e[0].IsNumber())
		ShowPlain(*this, e, tk::EscFormatNumber(e[0].GetNumber()));
	else
		e.ThrowError(tk::t_("Invalid prompt() in script "));
}

void vellumark::ScriptMessage(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	if(e[0].IsVoid() || e[0].IsNumber())
		return;
	if(!e[0].IsArray())
		e.ThrowError(tk::t_("Invalid Message() in script "));
	if(scriptmessages.IsEmpty())
		return;
	const std::string id = e[0].GetText();
	std::string message = scriptmessages.Get(id, std::string());
	if(message.empty())
		message = id + " " + tk::t_("has no message") + " ";
	ShowPlain(*this, e, message);
}

void vellumark::ScriptToUpper(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	if(!VoidNotice(*this, e))
		e = tk::EscValue(tk::ToUpper(CleanText(TextArgument(e))));
}

void vellumark::ScriptToLower(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	if(!VoidNotice(*this, e))
		e = tk::EscValue(tk::ToLower(CleanText(TextArgument(e))));
}

void vellumark::ScriptCapFirst(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	if(!VoidNotice(*this, e))
		e = tk::EscValue(vm::CapFirst(CleanText(TextArgument(e))));
}

void vellumark::ScriptCapAll(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	if(!VoidNotice(*this, e))
		e = tk::EscValue(tk::InitCaps(CleanText(TextArgument(e))));
}

void vellumark::ScriptToText(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	e = tk::EscValue(tk::EscEscape::Printable(e[0]));
}

void vellumark::ScriptFind(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	if(VoidNotice(*this, e, "Scripting error! Void argument in find()"))
		return;
	std::vector<std::string> parts = vm::ScriptParts(TextArgument(e), true);
	if(!parts.empty())
		parts[0] = CleanText(parts[0]);
	if(std::optional<int> at = vm::ScriptFind(parts))
		e = tk::EscValue(*at);
}

void vellumark::ScriptWrite(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	if(e[0].IsVoid())
		return;
	std::string text;
	if(e[0].IsArray())
		text = CleanText(e[0].GetText());
	else if(e[0].IsNumber())
		text = tk::EscFormatNumber(e[0].GetNumber());
	else
		e.ThrowError(tk::t_("Invalid Write() command"));
	const int r = worksheetgrid.GetCursorRow(), c = worksheetgrid.GetCursorColumn();
	if(worksheetgrid.IsRow(r) && c >= 0 && c < worksheetgrid.GetColumnCount())
		worksheetgrid.Set(r, c, text);
}

void vellumark::ScriptGetValue(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	std::vector<std::string> parts = vm::ScriptParts(e[0].IsArray() ? e[0].GetText() : std::string(), false);
	if(parts.empty())
		return;
	for(size_t i = 0; i < parts.size() && i < 2; i++)
		parts[i] = CleanText(parts[i]);
	const int current_row = worksheetgrid.GetCursorRow(), current_col = worksheetgrid.GetCursorColumn();
	int row = current_row, col = current_col;
	if(parts.size() == 2) {
		col = parts[0] == "?" ? current_col : FindTitledColumn(worksheetgrid, parts[0]);
		std::optional<int> n = WholeNumber(parts[1]);
		row = n && *n >= 0 ? *n : current_row - 1;
	}
	else if(parts[0] != "?") {
		int titled = FindTitledColumn(worksheetgrid, parts[0]);
		col = titled >= 0 ? titled : current_col;
	}
	if(!worksheetgrid.IsRow(row) || col < 0 || col >= worksheetgrid.GetColumnCount())
		return;
	e = tk::EscValue(worksheetgrid.GetText(row, col));
}

void vellumark::ScriptCopy(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	if(e[0].IsVoid())
		return;
	std::vector<std::string> parts = vm::ScriptParts(TextArgument(e, "Scripting error! Invalid Copy() argument"), false);
	if(parts.size() < 2)
		return;
	std::optional<int> mode = 0;
	if(parts.size() == 3)
		mode = WholeNumber(CleanText(parts[2]));
	const int source = FindTitledColumn(worksheetgrid, CleanText(parts[0]));
	const int target = FindTitledColumn(worksheetgrid, CleanText(parts[1]));
	const int r = worksheetgrid.GetCursorRow();
	if(!mode || source < 0 || target < 0 || !worksheetgrid.IsRow(r))
		return;
	if(*mode == 1 || (*mode == 0 && worksheetgrid.GetText(r, target).empty()))
		worksheetgrid.Set(r, target, worksheetgrid.GetText(r, source));
}

void vellumark::ScriptCopyDown(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	if(VoidNotice(*this, e))
		return;
	std::optional<int> mode = WholeNumber(CleanText(TextArgument(e)));
	const int r = worksheetgrid.GetCursorRow(), c = worksheetgrid.GetCursorColumn();
	if(r <= 0 || !worksheetgrid.IsRow(r) || c < 0 || c >= worksheetgrid.GetColumnCount())
		return;
	if((mode && *mode >= 1) || IsBlank(worksheetgrid.GetText(r, c)))
		worksheetgrid.Set(r, c, worksheetgrid.GetText(r - 1, c));
}

void vellumark::ScriptIncDown(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	if(VoidNotice(*this, e))
		return;
	std::optional<int> mode = WholeNumber(CleanText(TextArgument(e)));
	const int r = worksheetgrid.GetCursorRow(), c = worksheetgrid.GetCursorColumn();
	if(r <= 0 || !worksheetgrid.IsRow(r) || c < 0 || c >= worksheetgrid.GetColumnCount())
		return;
	std::optional<int> above = WholeNumber(worksheetgrid.GetText(r - 1, c));
	if(!above || *above < 0)
		return;
	if((mode && *mode >= 1) || IsBlank(worksheetgrid.GetText(r, c)))
		worksheetgrid.Set(r, c, std::to_string(static_cast<long long>(*above) + 1));
}

void vellumark::ScriptColumnFill(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	if(VoidNotice(*this, e))
		return;
	std::optional<int> mode = WholeNumber(CleanText(TextArgument(e)));
	const int c = worksheetgrid.GetCursorColumn();
	if(c < 0 || c >= worksheetgrid.GetColumnCount() || worksheetgrid.GetRowCount() == 0)
		return;
	ChargeColumnPass();
	const tk::CellValue value(worksheetgrid.GetText(0, c));
	const bool all = mode && *mode >= 1;
	ColumnWrite hold(worksheetgrid);
	for(int r = 1; r < worksheetgrid.GetRowCount(); r++)
		if(all || IsBlankCell(worksheetgrid.Get(r, c)))
			worksheetgrid.Set(r, c, value);
}

void vellumark::ScriptColumnInc(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	if(VoidNotice(*this, e))
		return;
	std::vector<std::string> parts = vm::ScriptParts(TextArgument(e), false);
	const int c = worksheetgrid.GetCursorColumn();
	if(parts.size() < 3 || c < 0 || c >= worksheetgrid.GetColumnCount())
		return;
	ChargeColumnPass();
	ColumnWrite hold(worksheetgrid);
	vm::ColumnInc(WholeNumber(CleanText(parts[0])), WholeNumber(CleanText(parts[1])), WholeNumber(CleanText(parts[2])),
	              worksheetgrid.GetRowCount(), worksheetgrid.GetCursorRow(),
	              [this, c](int row) { return WholeNumber(worksheetgrid.GetText(row, c)); },
	              [this, c](int row, long long v) { worksheetgrid.Set(row, c, std::to_string(v)); });
}

void vellumark::ScriptBackColor(tk::EscEscape&) {}
void vellumark::ScriptTextColor(tk::EscEscape&) {}

void vellumark::ScriptGetRowNum(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	e = tk::EscValue(worksheetgrid.GetCursorRow());
}

void vellumark::ScriptGetColNum(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	e = tk::EscValue(worksheetgrid.GetCursorColumn());
}

void vellumark::ScriptGetRowCount(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	e = tk::EscValue(worksheetgrid.GetRowCount());
}

// The number of worksheet columns, which the name promises.
void vellumark::ScriptGetColCount(tk::EscEscape& e)
{
	ScriptBusy busy(scriptready);
	e = tk::EscValue(worksheetgrid.GetColumnCount());
}
