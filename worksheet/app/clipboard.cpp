// Clipboard copy and paste of cells, rows and the whole worksheet, and drops on the main window.
#include "shell/vellumark.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/translate.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/clip.h"
#include "worksheet/cell_markers.h"
#include "worksheet/clip_text.h"
#include "worksheet/job_progress.h"
#include "worksheet/live_rules.h"
#include "worksheetio/sheet_writers.h"

#include <algorithm>

namespace {

// The text from `from` on as the clipboard carries it. UTF8_STRING must be UTF-8: without a set, a
// byte a cell kept from its file goes as the sheet shows it. With one, the text keeps only what the
// set can hold (blanks for the rest) and travels as UTF-8, so no receiver sees the set's raw bytes
// as broken UTF-8. The set changes letters only, never the commas, quotes and line ends: ASCII
// stays as it is.
void ClipboardForm(std::string& text, size_t from, int charset)
{
	if(charset <= 0 || charset == 255) {
		tk::ShowInvalidUtf8(text, from);
		return;
	}
	if(tk::IsAscii(std::string_view(text).substr(from)))
		return;
	std::string inset = tk::CharsetToUtf8(tk::Utf8ToCharset(std::string_view(text).substr(from), charset), charset);
	text.resize(from);
	text += inset;
}

} // namespace

std::string vellumark::ToClipboardCharset(const std::string& text) const
{
	std::string shown = text;
	ClipboardForm(shown, 0, settings.charset);
	return shown;
}

void vellumark::PasteToCell()
{
	int col = worksheetgrid.GetCursorColumn();
	if(worksheetgrid.GetCursorRow() < 0 || !tk::IsClipboardAvailableText())
		return;
	if(col < 0 || col >= static_cast<int>(celleditors.size()) || !celleditors[static_cast<size_t>(col)])
		return;
	if(!worksheetgrid.IsEditing())
		worksheetgrid.StartEdit();
	celleditors[static_cast<size_t>(col)]->Insert(tk::ReadClipboardText());
	worksheetgrid.MarkUpdated();
}

bool vellumark::CopyCell()
{
	int row = worksheetgrid.GetCursorRow(), col = worksheetgrid.GetCursorColumn();
	if(!worksheetgrid.IsRow(row) || col < 0)
		return false;
	worksheetgrid.EndEdit();
	std::string text = worksheetgrid.GetText(row, col);
	tk::ShowInvalidUtf8(text);
	return tk::WriteClipboardText(text);
}

void vellumark::CutCell()
{
	int row = worksheetgrid.GetCursorRow(), col = worksheetgrid.GetCursorColumn();
	if(!worksheetgrid.IsRow(row) || col < 0)
		return;
	if(!CopyCell())
		return;
	worksheetgrid.Set(row, col, std::string());
	worksheetgrid.SetModified();
}

void vellumark::GetValueFromAbove()
{
	int row = worksheetgrid.GetCursorRow(), col = worksheetgrid.GetCursorColumn();
	if(!worksheetgrid.IsRow(row) || row == 0 || col < 0)
		return;
	worksheetgrid.CancelEdit();
	worksheetgrid.Set(row, col, worksheetgrid.GetText(row - 1, col));
	worksheetgrid.SetModified();
}

void vellumark::IncrementFromAbove()
{
	int row = worksheetgrid.GetCursorRow(), col = worksheetgrid.GetCursorColumn();
	if(!worksheetgrid.IsRow(row) || row == 0 || col < 0)
		return;
	std::optional<int> above = vm::ScanCellNumber(worksheetgrid.GetText(row - 1, col));
	if(!above || *above < 0 || *above == INT32_MAX)
		return;
	worksheetgrid.CancelEdit();
	worksheetgrid.Set(row, col, std::to_string(*above + 1));
	worksheetgrid.SetModified();
}

void vellumark::CopyRowToClipboard()
{
	int row = worksheetgrid.GetCursorRow(), col = worksheetgrid.GetCursorColumn();
	int columns = worksheetgrid.GetColumnCount();
	if(columns == 0 || !worksheetgrid.IsRow(row) || col < 0)
		return;
	worksheetgrid.EndEdit();
	int from = col, to = columns - 1;
	if(tk::GetShift()) {
		from = 0;
		to = std::min(col, columns - 1);
	}
	bool convert = clipdialog.convertlf.Get() != 0;
	std::string text;
	if(!tk::GetCtrl()) {
		for(int c = from; c <= to; c++) {
			std::string value = worksheetgrid.GetText(row, c);
			if(tk::TrimView(value).empty())
				continue;
			if(convert)
				value = vm::RowCopyLines(value);
			text += tk::TrimBoth(worksheetgrid.GetHeader(c)) + ": " + value + "\r\n";
		}
	}
	else {
		std::string titles, values;
		for(int c = from; c <= to; c++) {
			std::string value = worksheetgrid.GetText(row, c);
			if(ColumnOption(c, 1) != 1 || tk::TrimView(value).empty())
				continue;
			if(convert)
				value = vm::RowCopyCsv(value);
			if(!titles.empty()) {
				titles += ",";
				values += ",";
			}
			titles += tk::TrimBoth(worksheetgrid.GetHeader(c));
			values += vm::QuoteCsv(value);
		}
		text = titles + "\r\n" + values;
	}
	text = ToClipboardCharset(text);
	if(!tk::WriteClipboardText(text))
		return;
	clipdialog.Title(tk::t_("Copy to clipboard"));
	if(clipdialog.IsOpen())
		clipdialog.Close();
	clipdialog.close.SetLabel(tk::t_("Close"));
	clipdialog.text.SetText(text);
	clipdialog.Open(this);
}


void vellumark::CopyAllToClipboard()
{
	worksheetgrid.EndEdit();
	tk::OverridePointer(tk::Pointer::Wait);
	const int columns = worksheetgrid.GetColumnCount(), rows = worksheetgrid.GetRowCount();
	vm::JobProgress shown(progress, tk::t_("Copying to the clipboard"), static_cast<long long>(rows) * columns, rows,
	                      vm::JobProgress::CanStop);
	std::string text;
	for(int c = 0; c < columns; c++) {
		if(c)
			text += ",";
		text += "\"" + tk::TrimBoth(worksheetgrid.GetHeader(c)) + "\"";
	}
	text += "\r\n";
	// The titles are not put in the set; without one, a byte a title kept from its file goes as the
	// sheet shows it.
	const int charset = settings.charset;
	if(charset <= 0 || charset == 255)
		tk::ShowInvalidUtf8(text);
	// The rows as the CSV save makes them, in the copy's own form, built once in place behind the
	// titles and handed over as they are.
	vm::SheetWriteOptions o;
	o.replace = CommaQuoteReplacer();
	o.proceed = [&shown](int row) { return shown.Step(row); };
	vm::RowForm form;
	form.trimstart = true;
	form.lineend = "\r\n";
	form.marks = vm::WholeCopyValue;
	form.markbytes = "_^\\\xC2";
	form.finish = [charset](std::string& lines, size_t from) { ClipboardForm(lines, from, charset); };
	const bool made = vm::AppendSheetRows(text, worksheetgrid, o, form);
	tk::ResetPointer();
	// Stopped, the clipboard keeps what it held.
	if(!made) {
		NoteJobEnd(tk::t_("Copy ALL stopped: the clipboard is as it was"));
		return;
	}
	tk::WriteClipboardText(std::move(text));
	NoteJobEnd(std::string());
}

void vellumark::DragAndDrop(tk::Point p, tk::PasteClip& clip)
{
	if(!worksheetloaded)
		return;
	int col = worksheetgrid.GetCursorColumn();
	EditString* editor =
		col >= 0 && col < static_cast<int>(celleditors.size()) ? celleditors[static_cast<size_t>(col)].get() : nullptr;
	// Pressing on the drag's source (the image list) took the focus from the open cell editor;
	// the drop goes back into it.
	if(editor && worksheetgrid.IsEditing()) {
		editor->SetFocus();
		editor->SelectAll();
	}
	if(editor && editor->HasFocus() && clip.IsAvailableText()) {
		clip.Accept();
		if(clip.IsPaste()) {
			dragtext = clip.GetText();
			editor->SetText(dragtext);
		}
	}
	// The marker shows where a drop would land; the drop itself ends the drag, and the marker.
	dropshown = clip.IsAccepted() && !clip.IsPaste();
	droppos = dropshown ? p : tk::Point();
	Refresh();
}

void vellumark::DragLeave()
{
	dropshown = false;
	droppos = tk::Point();
	Refresh();
}

std::string vellumark::GetSelectionData(const std::string& format) const
{
	if(format == "MyAppData")
		return tk::MakeInternalDragData(dragtext);
	return dragtext;
}

void vellumark::Paint(tk::Draw& w)
{
	tk::Size sz = GetView().GetSize();
	w.DrawRect(0, 0, sz.cx, sz.cy, tk::SColorFace());
}

// The marker shows over the control the drop lands on.
void vellumark::PaintOver(tk::Draw& w)
{
	if(dropshown)
		w.DrawRect(droppos.x - 1, droppos.y - 1, 3, 3, tk::Color(0, 0, 255));
}
