#pragma once
// The printer dialog: the installed printers (the default one chosen), the copies and the pages
// to print. Run() gives IDOK when the user chose to print.
#include <string>
#include <vector>

#include "toolkit/gui/button.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/edit_int_spin.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/option.h"
#include "toolkit/gui/top_window.h"

namespace tk {

class PrinterDialog : public TopWindow {
public:
	PrinterDialog();

	// Fills the choice; `pages` is the document's page count, `current` its current page (from 1).
	void Setup(const std::vector<std::string>& printers, const std::string& default_printer, int pages, int current);

	std::string GetPrinter() const { return printer.GetKeyString(); }
	int GetCopies() const;
	// The page range chosen, from 1, both ends included.
	int GetFirstPage() const;
	int GetLastPage() const;

	DropList printer;
	EditIntSpin copies;
	Option current_only;
	Button print, cancel;

private:
	Label printer_label, copies_label;
	int pages = 1, current = 1;
};

} // namespace tk
