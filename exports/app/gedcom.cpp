// The GEDCOM export command: file choice, column recognition with the offer of a person-id
// column, the writer and the file.
#include "exports/app/export_steps.h"
#include "exports/gedcom_ids.h"
#include "exports/gedcom_writer.h"
#include "shell/vellumark.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/date_time.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/prompt.h"

using tk::t_;

namespace {

// A row counts as blank when every cell is empty after TrimCell.
bool IsBlankRow(const tk::GridCtrl& grid, int row)
{
	for(int c = 0; c < grid.GetColumnCount(); c++)
		if(!vm::TrimCell(grid.GetText(row, c)).empty())
			return false;
	return true;
}

// Before writing, the user sees the repeated ids, the links naming no row and what the writer
// found in the marriages, and may stop.
bool ConfirmGedcomIds(const vm::GedcomIdCheck& check, const vm::GedcomNotices& notices)
{
	if(check.Clean() && notices.Empty())
		return true;
	tk::PromptOptions o;
	o.plain = true;
	o.text = vm::GedcomIdQuestion(check, notices);
	o.buttons = {{t_("Continue"), 1}, {t_("Cancel"), 0}};
	o.close_result = 0;
	return tk::Prompt(o) == 1;
}

} // namespace

// Changes the worksheet itself, not just the exported table, and only after a Yes; a No or a
// closed prompt returns false with the grid untouched.
bool vellumark::AddGedcomPersonIdColumn()
{
	tk::PromptOptions o;
	o.plain = true;
	o.text = t_("A 'Person_Id' column was not found!\n") + t_("Shall I add one for you?");
	o.buttons = {{t_("Yes"), 1}, {t_("No"), 0}};
	o.close_result = 0;
	if(tk::Prompt(o) != 1)
		return false;
	// The grid is handed the address of this object, so it is static and outlives the call.
	static const ConvertText convert;
	int col = worksheetgrid.AddColumn("Person_Id", settings.cellwidth > 0 ? settings.cellwidth : 100);
	// The editor is owned by celleditors and lives on the heap, so its address holds when the
	// vector grows.
	celleditors.push_back(std::make_unique<EditString>());
	worksheetgrid.Edit(col, *celleditors.back());
	worksheetgrid.SetConvert(col, &convert);
	// Only rows with content are counted: a filled, a blank and a filled row get I1, nothing and
	// I2, so an id need not match its row number.
	int n = 0;
	for(int r = 0; r < worksheetgrid.GetRowCount(); r++)
		if(!IsBlankRow(worksheetgrid, r))
			worksheetgrid.Set(r, col, "I" + std::to_string(++n));
	return true;
}

// Builds the whole text in memory and writes it only after the last question, so a cancel at any
// prompt leaves a file already at that path as it was.
void vellumark::ExportGedcom()
{
	// The notes and sources are read from the linked files of an import that may still be saving.
	FinishGedcomFiles();
	vm::SaveChoice choice{t_("GEDCOM files"), "*.ged", "ged", t_("Export to gedcom"), {}, {}, false};
	if(!worksheetpath.empty())
		choice.preset = tk::ForceExt(tk::ReplaceAll(tk::ReplaceAll(worksheetpath, "\"", ""), ".ged", ""), ".ged");
	std::optional<std::string> chosen = vm::ChooseSaveFile(choice);
	if(!chosen)
		return;
	// The extension is settled before the overwrite question, so the file asked about is the one
	// written.
	const std::string path = tk::ForceExt(*chosen, ".ged");
	if(!vm::AskOverwrite(path, "A file with that name already exists!"))
		return;
	// From here on the progress window is open, and each way out has to close it.
	progress.Reset();
	progress.SetText(t_("exporting to ged"));
	progress.Create();
	vm::ExportTable table = GetExportTable();
	vm::GedcomColumns columns = vm::RecognizeGedcomColumns(table.Titles());
	if(!columns.HasMinimum()) {
		// The column is offered only when the id is all that is missing; otherwise the export is
		// refused without that question.
		bool added = columns.OnlyIdMissing() && AddGedcomPersonIdColumn();
		if(!added) {
			progress.Close();
			tk::PromptOK(vm::GedcomRefusalText(columns));
			return;
		}
		// The added column is the last one: with six columns before, the count is now 7 and the id
		// index 6. The table was copied before the ids existed, so it is read again.
		columns.id = worksheetgrid.GetColumnCount() - 1;
		table = GetExportTable();
	}
	vm::GedcomHeader header{versionstring, tk::FormatMonthDayYear(tk::GetSysTime()), tk::GetFileName(path),
	                        tk::GetCurrentLanguage(), settings.charset};
	vm::GedcomNotices notices;
	std::string text = vm::BuildGedcom(
		table, columns, header, {gedfamkeys, gedfammembers, gedindifams}, settings.ukdate == 1,
		[this](const std::string& step, int row, int count) {
			// The label is set only when the step changes, while the row count moves on every
			// call.
			if(progress.GetText() != t_(step))
				progress.SetText(t_(step));
			progress.Set(row, count);
			tk::ProcessEvents();
		},
		&notices);
	// This question has to follow BuildGedcom, which is what fills the notices.
	if(!ConfirmGedcomIds(vm::CheckGedcomIds(table, columns), notices)) {
		gedfamkeys.Clear();
		gedfammembers.Clear();
		gedindifams.Clear();
		progress.Close();
		return;
	}
	if(!vm::WriteExportFile(path, vm::DeclaredText(text, tk::CHARSET_UTF8))) {
		progress.Close();
		return;
	}
	gedfamkeys.Clear();
	gedfammembers.Clear();
	gedindifams.Clear();
	// The bar is shown full for a moment before the window closes.
	progress.Set(progress.GetTotal(), progress.GetTotal());
	tk::Sleep(200);
	progress.Close();
}
