// The column control: its fifteen columns with their editors and display converters, its events,
// and its refresh from the worksheet.
#include "shell/vellumark.h"

#include "templates/template_row.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/translate.h"

namespace {

// texts[0] for every value but the integers 1 .. texts.size() - 1.
std::string Pick(const tk::CellValue& v, std::initializer_list<const char*> texts)
{
	const char* const* t = texts.begin();
	// With the three texts of IncConvert, 2 gives "yes (overwrite)", while 0, 3 or a value that is
	// not an integer falls back to "no".
	if(v.IsInt() && v.ToInt() >= 1 && v.ToInt() < static_cast<int64_t>(texts.size()))
		return tk::t_(t[v.ToInt()]);
	return tk::t_(t[0]);
}

} // namespace

std::string vellumark::BoolConvert::Format(const tk::CellValue& v) const { return Pick(v, {"no", "yes"}); }
std::string vellumark::ShowConvert::Format(const tk::CellValue& v) const { return Pick(v, {"Hide", "Show"}); }
std::string vellumark::IncConvert::Format(const tk::CellValue& v) const
{
	// The place of a text in the list is the stored value, so the order here must match the
	// entries put into colautoincdrop.
	return Pick(v, {"no", "yes", "yes (overwrite)"});
}
std::string vellumark::RepeatConvert::Format(const tk::CellValue& v) const
{
	return Pick(v, {"no", "yes", "yes (overwrite)"});
}
std::string vellumark::ImageRefConvert::Format(const tk::CellValue& v) const
{
	return Pick(v, {"no", "yes (name)", "yes (path)"});
}
std::string vellumark::CapsConvert::Format(const tk::CellValue& v) const
{
	// Seven texts make 6 the highest value with a text of its own: 5 shows UpperCase, the same
	// number that colautocasedrop stores for it.
	return Pick(v, {"no", "SentenceCase (strict)", "SentenceCase", "TitleCase (strict)", "TitleCase", "UpperCase",
	                "LowerCase"});
}

// Fills the drop lists first, then adds the columns that use them, then binds the events. The
// control must have no columns yet: the width goes to the number AddColumn returns, but the
// converter and editor go to the loop index, and the two have to be the same column.
void vellumark::SetupColumnControl()
{
	// The table below passes on the addresses of these converters, so they are static and outlive
	// this call.
	static const BoolConvert bool_convert;
	static const ShowConvert show_convert;
	static const IncConvert inc_convert;
	static const ImageRefConvert imageref_convert;
	static const RepeatConvert repeat_convert;
	static const CapsConvert caps_convert;

	// Keys count up from 0 in the order of the texts, which makes each key the number that the
	// matching converter turns back into text.
	auto entries = [](tk::DropList& d, std::initializer_list<const char*> texts) {
		int key = 0;
		for(const char* t : texts)
			d.Add(key++, tk::t_(t));
	};
	entries(colvisibledrop, {"Hide", "Show"});
	entries(colpicklistdrop, {"no", "yes"});
	entries(colautoincdrop, {"no", "yes", "yes(overwrite)"});
	entries(colimagerefdrop, {"no", "yes(name)", "yes(path)"});
	entries(colautocopydrop, {"no", "yes", "yes(overwrite)"});
	entries(colautocasedrop, {"no", "SentenceCase(strict)", "SentenceCase", "TitleCase(strict", "TitleCase",
	                          "UpperCase", "LowerCase"});
	entries(colhyperlinkdrop, {"no", "yes"});
	LoadPickListNames();

	// Changing the rows starts switched off; ApplyOptions later opens appending, removing and
	// moving unless the template's column options are locked.
	columncontrol.Inserting(false).Appending(false).Duplicating(false).Removing(false).Moving(false).Editing(true);
	columncontrol.Indicator(true);
	columncontrol.SetDefaultRowHeight(30);
	// A null convert leaves the column without a converter, and a null drop means that this table
	// gives it no editor; some of those columns get one after the loop.
	struct Col {
		const char* caption;
		int width;
		const tk::Convert* convert;
		tk::DropList* drop;
	};
	// The position of an entry is its cell number in a template row, so entries must not be
	// reordered without the vm cell constants. FixedList has a drop list but no converter, because
	// its cells are not numbers to be put into words here.
	const Col cols[vm::kTemplateCellCount] = {
		{tk::tt_("Column Title"), 180, nullptr, nullptr},
		{tk::tt_("Column Visible"), 120, &show_convert, &colvisibledrop},
		{tk::tt_("Width"), 80, nullptr, nullptr},
		{tk::tt_("PickList"), 80, &bool_convert, &colpicklistdrop},
		{tk::tt_("AutoInc"), 80, &inc_convert, &colautoincdrop},
		{tk::tt_("ImageRef"), 80, &imageref_convert, &colimagerefdrop},
		{tk::tt_("AutoCopy"), 80, &repeat_convert, &colautocopydrop},
		{tk::tt_("AutoCase"), 100, &caps_convert, &colautocasedrop},
		{tk::tt_("Hint"), 2, nullptr, nullptr},
		{tk::tt_("FixedList"), 100, nullptr, &colfixedlistdrop},
		{tk::tt_("Hint"), 100, nullptr, nullptr},
		{tk::tt_("MaxChars"), 80, nullptr, nullptr},
		{tk::tt_("Hyperlink"), 80, &bool_convert, &colhyperlinkdrop},
		{"", 50, nullptr, nullptr},
		{"Sync", 0, nullptr, nullptr},
	};
	// An 80 wide column whose translated caption needs 95 becomes 95; the widths 2 and 0 are left
	// as they are.
	for(int i = 0; i < vm::kTemplateCellCount; i++) {
		const Col& c = cols[i];
		// The last two captions are not translated.
		int col = columncontrol.AddColumn(i < vm::kSpacerCell ? tk::t_(c.caption) : std::string(c.caption), c.width);
		// A shown column is at least as wide as its caption in the language of the run.
		if(c.width > 2)
			columncontrol.SetColumnWidth(col, std::max(c.width, columncontrol.GetHeaderFitWidth(col)));
		if(c.convert)
			columncontrol.SetConvert(i, c.convert);
		// An empty cell (a column the template leaves shown) shows no entry and stays empty unless
		// the user picks one: read as key 0 it would hide the column at the edit's end.
		if(tk::DropList* d = c.drop)
			columncontrol.Edit(i, *d);
	}
	columncontrol.Edit(vm::kTitleCell, coltitleedit);
	columncontrol.Edit(vm::kWidthCell, colwidthedit);
	columncontrol.Edit(vm::kMaxCharsCell, colmaxcharsedit);
	// The columns are hidden rather than left out, so the cell numbers after them stay valid.
	columncontrol.HideColumn(vm::kHintCell);
	columncontrol.HideColumn(vm::kSpacerCell);
	edithintbutton.SetLabel(tk::t_("Edit Hint")).NoFrame();
	edithintbutton.WhenAction = [this] { EditHint(); };
	columncontrol.Edit(vm::kHintButtonCell, edithintbutton);
	BindTemplateHandlers();
}

// Connects edits in the column control to the code that keeps the worksheet in step.
// SetupColumnControl calls it last, when the editors are already in place.
void vellumark::BindTemplateHandlers()
{
	colwidthedit.WhenAction = [this] { OnWidthEdited(); };
	columncontrol.WhenCursor = [this] { OnColumnControlCursor(); };
	// Only marks the control as changed; nothing is carried to the sheet at this point.
	columncontrol.WhenUpdateCell = [this] { columncontrolchanged = true; };
	columncontrol.WhenEndEdit = [this] { CheckColumnNames(); };
	columncontrol.WhenAppendRow = [this] { OnColumnAdded(); };
	// The row number passed in is ignored, since OnColumnControlDrag works from the control's own
	// cursor.
	columncontrol.WhenBeforeRemoveRow = [this](int) { return OnColumnControlDrag(); };
	columncontrol.WhenRemovedRow = [this] { OnColumnRemoved(); };
	// The flag is set before OnColumnMoved answers, so it stays set even when the answer is false.
	columncontrol.WhenMoveRow = [this](int from, int to) {
		columncontrolchanged = true;
		return OnColumnMoved(from, to);
	};
	// The template windows write the column control and the sheet from what they hold.
	hintdialog.save.WhenAction = Gated([this] { SaveHint(); });
	fulleditdialog.save.WhenAction = Gated([this] { SaveFullEdit(); });
	savetemplatedialog.ok.WhenAction = Gated([this] { OnSaveMasterTemplate(); });
	newdocdialog.ok.WhenAction = Gated([this] { CreateTemplate(); });
	picklistview.WhenLeftDouble = [this] { InsertPickListItem(); };
	picklistview.WhenBar = [this](tk::Bar& bar) { ColumnPickListMenu(bar); };
}

// Copies the sheet's present column widths back into the template rows and recolours them. Row i
// of the control describes column i of the sheet. Without a loaded document it does nothing.
void vellumark::UpdateColumnControl()
{
	if(!documentloaded)
		return;
	if(searchfilteron)
		CloseSearchFilter();
	const tk::Color colour = settings.templateprotect == 1 && mastertemplate ? tk::Color(255, 220, 220)
	                                                                         : tk::Color(240, 240, 255);
	// The first column is forced visible before the loop, so the visibility test there cannot skip
	// its width.
	if(columncontrol.GetRowCount() > 0)
		columncontrol.Set(0, vm::kVisibleCell, 1);
	// With the widths "120 0 80" and the middle column hidden in the sheet, shown rows 0 and 2
	// take 120 and 80 while row 1 keeps the width it had.
	std::vector<std::string> widths = tk::Split(worksheetgrid.GetColumnWidths(), " ", false);
	// ResumeUpdates below must be reached on every path, so no return may be added in between.
	worksheetgrid.SuspendUpdates();
	for(int i = 0; i < columncontrol.GetRowCount(); i++) {
		// A column the worksheet keeps hidden ("ID:" under protection, the full text) shows width 0
		// there: storing it would lose the width it has when shown.
		if(i < static_cast<int>(widths.size()) && columncontrol.Get(i, vm::kVisibleCell).ToInt() != 0 &&
		   !worksheetgrid.IsColumnHidden(i))
			columncontrol.Set(i, vm::kWidthCell, tk::StrInt(widths[static_cast<size_t>(i)]));
		// The colour goes to every row, including those whose width was passed over.
		columncontrol.SetRowPaper(i, colour);
	}
	columncontrol.Refresh();
	worksheetgrid.ResumeUpdates();
	UpdateToolBar();
}

// x is the column and y the row of the column control, so y is also the number of the sheet column
// being described.
void vellumark::OnColumnControlCursor()
{
	colgridcursor = tk::Point(columncontrol.GetCursorColumn(), columncontrol.GetCursorRow());
}

// Runs before a row is removed and prepares the sheet for losing a column: the open cell edit is
// cancelled, not accepted, and the cursor goes to the first cell so that it does not stay in the
// column concerned.
bool vellumark::OnColumnControlDrag()
{
	worksheetgrid.CancelEdit();
	if(worksheetgrid.GetRowCount() > 0 && worksheetgrid.GetColumnCount() > 0)
		worksheetgrid.SetCursor(0, 0);
	// Outside a drag the answer is true at once; the row count, the remembered row and the
	// template match matter only for a drag.
	if(!columncontrol.IsDragSource())
		return true;
	// A drag may not take the last row, which would leave no columns.
	if(columncontrol.GetRowCount() <= 1)
		return false;
	colgridcursor.y = columncontrol.GetCursorRow();
	if(mastertemplate)
		DropTemplateMatch();
	return true;
}

// Stores 1, the "yes" key of colhyperlinkdrop. A column number outside the control's rows is
// ignored.
void vellumark::SetColumnHyperlink(int column)
{
	if(column >= 0 && column < columncontrol.GetRowCount())
		columncontrol.Set(column, vm::kHyperlinkCell, 1);
}
