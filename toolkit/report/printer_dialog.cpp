/*
 * Lays out the print choice, fills it from the caller's printers and page count, and turns the
 * controls back into a copy count and a page range. Setup comes before Run; the getters read the
 * controls afterwards.
 */
#include "toolkit/report/printer_dialog.h"

#include "toolkit/core/translate.h"

namespace tk {

PrinterDialog::PrinterDialog() : copies(1, 99)
{
	Title(t_("Print"));
	SetRect(Rect(0, 0, 400, 170));
	printer_label.SetText(t_("Printer"));
	copies_label.SetText(t_("Copies"));
	current_only.SetLabel(t_("Current page only"));
	print.SetLabel(t_("Print"));
	cancel.SetLabel(t_("Cancel"));
	Add(printer_label.LeftPos(10, 80).TopPos(14, 22));
	Add(printer.HSizePos(100, 10).TopPos(12, 26));
	Add(copies_label.LeftPos(10, 80).TopPos(50, 22));
	Add(copies.LeftPos(100, 70).TopPos(48, 26));
	Add(current_only.LeftPos(100, 250).TopPos(84, 22));
	Add(print.RightPos(100, 80).BottomPos(10, 28));
	Add(cancel.RightPos(10, 80).BottomPos(10, 28));
	copies.SetData(1);
	print.WhenAction = [this] { Break(IDOK); };
	cancel.WhenAction = [this] { Break(IDCANCEL); };
}

void PrinterDialog::Setup(const std::vector<std::string>& printers, const std::string& default_printer, int page_count,
                          int current_page)
{
	printer.ClearList();
	int chosen = 0;
	// With no match the first printer stays chosen.
	for(size_t i = 0; i < printers.size(); i++) {
		printer.Add(printers[i], printers[i]);
		if(printers[i] == default_printer)
			chosen = static_cast<int>(i);
	}
	if(!printers.empty())
		printer.SetIndex(chosen);
	pages = std::max(page_count, 1);
	// The page count is at least 1 by now, so clamp gets a valid range; page 9 of 4 becomes 4.
	current = std::clamp(current_page, 1, pages);
	current_only.Set(0);
}

int PrinterDialog::GetCopies() const
{
	int n = copies.GetData();
	// A value outside 1 to 99 counts as one copy.
	return n >= 1 && n <= 99 ? n : 1;
}

int PrinterDialog::GetFirstPage() const
{
	return current_only.Get() ? current : 1;
}

int PrinterDialog::GetLastPage() const
{
	return current_only.Get() ? current : pages;
}

} // namespace tk
