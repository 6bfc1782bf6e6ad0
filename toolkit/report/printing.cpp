/*
 * Lists printers, asks for the choice, renders the chosen pages to a temporary PDF and hands that
 * file to lp. PrintReport drives the rest: ListPrinters fills the dialog, SaveReportPdf writes the
 * file, PrintPdfFile runs the command built by LpArgs, and the file is deleted after success and
 * failure alike.
 */
#include "toolkit/report/printing.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/process.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/report/pdf_draw.h"
#include "toolkit/report/printer_dialog.h"

namespace tk {

namespace {

// Listing printers must not hang the program when the print service does not answer.
constexpr int kLpstatTimeoutMs = 10000;
constexpr int kLpTimeoutMs = 60000;

std::string Lpstat(const std::string& option)
{
	RunOptions o;
	o.capture_output = true;
	o.timeout_ms = kLpstatTimeoutMs;
	RunResult r = RunProcess({"lpstat", option}, o);
	// A command that did not start, a nonzero exit and no output all read as an empty string.
	return r.started && r.exit_code == 0 ? r.output : std::string();
}

std::string TempPdfPath()
{
	static std::atomic<int> counter{0};
	std::error_code ec;
	std::string folder = std::filesystem::temp_directory_path(ec).string();
	if(ec || folder.empty())
		folder = "/tmp";
	// The process id separates running programs and the atomic counter separates calls within one;
	// only a name is made here, no file.
	return folder + "/vellumark-print-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".pdf";
}

} // namespace

std::vector<std::string> ListPrinters(std::string* default_printer)
{
	std::vector<std::string> printers;
	for(const std::string& line : SplitBytes(Lpstat("-e"), '\n')) {
		std::string name = TrimBoth(line);
		if(!name.empty())
			printers.push_back(name);
	}
	if(default_printer) {
		default_printer->clear();
		std::string d = TrimBoth(Lpstat("-d"));
		// lpstat answers like "system default destination: office", so the name follows the last
		// colon; without a colon the default stays empty.
		size_t colon = d.rfind(':');
		if(colon != std::string::npos)
			*default_printer = TrimBoth(d.substr(colon + 1));
	}
	return printers;
}

std::vector<std::string> LpArgs(const PrintJob& job, const std::string& pdf)
{
	std::vector<std::string> args = {"lp", "-d", job.printer, "-n", std::to_string(std::max(job.copies, 1))};
	if(!job.title.empty()) {
		args.push_back("-t");
		args.push_back(job.title);
	}
	if(job.landscape) {
		args.push_back("-o");
		args.push_back("landscape");
	}
	// lp reads a name beginning with "-" as an option.
	args.push_back(!pdf.empty() && pdf[0] == '-' ? "./" + pdf : pdf);
	return args;
}

bool PrintPdfFile(const PrintJob& job, const std::string& pdf, std::string* error)
{
	RunOptions o;
	o.capture_error = true;
	o.timeout_ms = kLpTimeoutMs;
	RunResult r = RunProcess(LpArgs(job, pdf), o);
	if(r.started && r.exit_code == 0)
		return true;
	// A command that did not start has no error output, so it gets a fixed text.
	if(error)
		*error = r.started ? TrimBoth(r.error) : t_("The print command lp was not found.");
	return false;
}

bool PrintReport(const Report& report, const std::string& job_name, int current_page)
{
	std::string default_printer;
	std::vector<std::string> printers = ListPrinters(&default_printer);
	if(printers.empty()) {
		Exclamation(t_("No printer is installed."));
		return false;
	}
	PrinterDialog dlg;
	dlg.Setup(printers, default_printer, report.GetCount(), current_page);
	if(dlg.Run(true) != IDOK || dlg.GetPrinter().empty()) {
		dlg.Close();
		return false;
	}
	dlg.Close();
	Report chosen(report.GetPageSize());
	// The dialog counts from 1 and Paint from 0, hence n - 1. The painters hold the report by
	// reference, so chosen must not outlive this call. An empty report still yields one page,
	// since Setup raises the count to 1, and Paint draws nothing on it.
	for(int n = dlg.GetFirstPage(); n <= dlg.GetLastPage(); n++)
		chosen.AddPage([&report, n](Draw& w, double zoom) { report.Paint(w, n - 1, zoom); });
	const std::string pdf = TempPdfPath();
	if(!SaveReportPdf(chosen, pdf)) {
		Exclamation(t_("The pages could not be prepared for printing."));
		DeleteFile(pdf);
		return false;
	}
	std::string error;
	bool ok = PrintPdfFile({dlg.GetPrinter(), job_name, dlg.GetCopies(), report.IsLandscape()}, pdf, &error);
	DeleteFile(pdf);
	if(!ok) {
		PromptOptions o;
		o.plain = true;
		o.text = t_("Printing failed.") + (error.empty() ? std::string() : "\n" + error);
		o.buttons = {{t_("OK"), 1}};
		Prompt(o);
	}
	return ok;
}

} // namespace tk
