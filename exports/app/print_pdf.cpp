// The worksheet printed or saved as a PDF file: its visible columns and all rows as one table.
#include "exports/app/export_steps.h"
#include "exports/worksheet_qtf.h"
#include "shell/vellumark.h"
#include "toolkit/core/paths.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/save_guard.h"
#include "toolkit/report/pdf_draw.h"
#include "toolkit/report/printing.h"
#include "toolkit/richtext/qtf.h"

using tk::t_;

namespace {

// Builds the table text, reporting each row to `step`.
std::string WorksheetDocument(const vm::WorksheetQtf& doc, const vellumark& w, const std::function<void(int, int)>& step)
{
	// The text is the head, one piece per row and the tail. The callback gets the row index before
	// the row is built, so with 3 rows it sees 0, 1 and 2 of 3; an empty worksheet gives head and
	// tail alone.
	std::string text = doc.Head();
	const int rows = doc.table.GetRowCount();
	for(int r = 0; r < rows; r++) {
		step(r, rows);
		std::vector<std::string> cells = doc.Cells(r);
		// Taken by reference, so the replaced text is what Row receives.
		for(std::string& c : cells)
			c = w.ReplaceCommaQuote(c);
		text += doc.Row(cells);
	}
	return text + vm::WorksheetQtf::Tail();
}

} // namespace

void vellumark::PrintWorksheet()
{
	if(!worksheetloaded)
		return;
	progress.Reset();
	progress.SetText(t_("Preparing to print..."));
	progress.Set(0, 0);
	progress.Create();
	const vm::ExportTable table = GetExportTable();
	vm::WorksheetQtf doc{table, vm::QtfTarget::PRINT};
	std::string text = WorksheetDocument(doc, *this, [this](int r, int n) { progress.Set(r, n); });
	progress.Close();
	tk::Report report(vm::PrintPageSize(doc.TotalWidth()));
	report.Put(tk::ParseQTF(text));
	tk::PrintReport(report, t_("Print Worksheet"), 1);
}

void vellumark::ExportPdf()
{
	tk::SetStdFont(tk::StdFont(settings.gridfontsize));
	vm::SaveChoice choice{t_("PDF files"), "*.pdf", "pdf", t_("Export to Pdf"), {}, {}, false};
	if(!worksheetpath.empty())
		choice.preset = tk::ForceExt(worksheetpath, ".pdf");
	std::optional<std::string> chosen = vm::ChooseSaveFile(choice);
	if(!chosen)
		return;
	progress.Reset();
	progress.SetText(t_("Getting table data..."));
	progress.Set(0, 100);
	progress.Create();
	// A copy of the worksheet's cells: events handled while the rows are built cannot change the
	// cells being exported.
	const vm::ExportTable table = GetExportTable();
	vm::WorksheetQtf doc{table, vm::QtfTarget::PDF, settings.gridfontsize};
	progress.SetText(t_("Building pdf..."));
	tk::ProcessEvents();
	std::string text = WorksheetDocument(doc, *this, [this](int r, int n) {
		progress.Set(r, n);
		// Lets the window redraw and show the new position while this loop keeps the program busy.
		tk::ProcessEvents();
	});
	// The page size follows the columns in the document: widths of 100 and 150 pixels ask for a
	// page for 250. Columns yields indexes into table.columns.
	int pixels = 0;
	for(int c : doc.Columns())
		pixels += table.columns[static_cast<size_t>(c)].width;
	tk::Report report(vm::PdfPageSize(pixels));
	report.Put(tk::ParseQTF(text));
	progress.SetText(t_("Saving") + " '" + tk::GetFileName(*chosen) + "'");
	progress.Set(100, 100);
	tk::ProcessEvents();
	tk::Sleep(50);
	// The result is kept so that the progress bar is gone before a failure message appears.
	bool saved = tk::SaveReportPdf(report, *chosen);
	progress.Close();
	if(!saved)
		tk::ExclaimUnsaved(*chosen, t_("cannot open") + " " + tk::MarkupEscape(*chosen));
}
