#pragma once
// Printing through CUPS' command-line clients: printers listed with lpstat, a job spooled with
// lp from a PDF rendering of the pages. Every command runs from an argument vector.
#include <string>
#include <vector>

#include "toolkit/report/report.h"

namespace tk {

// The installed printers ("lpstat -e") and the default one ("lpstat -d"); empty when there is
// none or CUPS' client is missing.
std::vector<std::string> ListPrinters(std::string* default_printer = nullptr);

struct PrintJob {
	std::string printer;
	std::string title;
	int copies = 1;
	bool landscape = false;
};

// The argument vector that spools `pdf` for the job.
std::vector<std::string> LpArgs(const PrintJob& job, const std::string& pdf);

// Spools a PDF file; false with the reason in `error` when lp could not run or failed.
bool PrintPdfFile(const PrintJob& job, const std::string& pdf, std::string* error = nullptr);

// The whole print: the printer dialog (a clear message when no printer exists), the pages chosen
// rendered to a temporary PDF, and the job. False when nothing was printed.
bool PrintReport(const Report& report, const std::string& job_name, int current_page = 1);

} // namespace tk
