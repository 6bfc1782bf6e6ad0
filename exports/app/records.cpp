// One text file per record, in a folder named after the worksheet.
#include "exports/record_text.h"
#include "shell/vellumark.h"
#include "templates/picklist.h"
#include "toolkit/core/files.h"
#include "toolkit/core/save_limits.h"
#include "toolkit/core/paths.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/file_sel.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/save_guard.h"

using tk::t_;

// Asks first, then needs a worksheet path, because the new folder's name is derived from it. Each
// row with text in its first cell becomes one file; a refused question or cancelled folder choice
// ends the command before anything is created.
void vellumark::ExportRecordsAsText()
{
	if(tk::PromptYesNo(t_("EXPORT all records as text files") + ". &" + t_("Are you sure?")) != tk::IDYES)
		return;
	if(worksheetpath.empty()) {
		tk::PromptOK(t_("This document does not have a filename!"));
		return;
	}
	tk::FileSel fs;
	if(tk::DirectoryExists(imagefolder))
		fs.ActiveDir(imagefolder);
	if(!fs.ExecuteSelectDir(t_("Select Target Folder")))
		return;
	const std::string folder = tk::AppendFileName(fs.Get(), vm::RecordFolderName(worksheetpath));
	tk::RealizeDirectory(folder);
	progress.Reset();
	progress.SetText(t_("Exporting Files"));
	progress.Set(0, worksheetgrid.GetRowCount());
	progress.Create();
	const vm::ExportTable table = GetExportTable();
	const vm::RecordTextOptions options{settings.ftfseparator, settings.ftfjustify};
	// A long first cell is cut to the longest name the folder takes.
	const size_t name_max = tk::SaveFileNameMax(folder);
	int n = 0;
	for(int r = 0; r < table.GetRowCount(); r++) {
		progress.Set(r, table.GetRowCount());
		// Rows with a blank first cell get no file and use up no number: the first cells "Oak",
		// blank and "Elm" give files 1 and 2.
		std::string first = vm::TrimCell(table.Cell(r, 0));
		if(first.empty())
			continue;
		const std::string path =
		    folder + "/" + vm::RecordFileName(++n, vm::CleanPickListName(first, settings.extendedchars != 0), name_max);
		// The first failure ends the export; files already written stay, and the grid keeps its
		// modified mark.
		if(!tk::SaveFile(path, vm::RecordText(table, r, options))) {
			tk::ExclaimUnsaved(path, t_("Unable to open") + " " + tk::MarkupEscape(path));
			progress.Close();
			return;
		}
	}
	tk::Sleep(1000);
	progress.Close();
	worksheetgrid.ClearModified();
	tk::PromptOK(t_("Files were saved to") + " " + tk::MarkupEscape(folder));
}
