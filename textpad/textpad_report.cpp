/*
 * Lays a rich text out once and gives the report one paint callback for each resulting page.
 */
#include "textpad/textpad_report.h"

#include <memory>

#include "toolkit/richtext/rich_layout.h"

namespace vm {

tk::Report TextPadReport(const tk::RichText& text, tk::Size page, tk::Size area)
{
	tk::Report report(page);
	auto copy = std::make_shared<tk::RichText>(text);
	// Each callback shares ownership of copy and layout.
	auto pages = std::make_shared<tk::RichPages>(*copy, area);
	for(int n = 0; n < pages->GetCount(); n++)
		report.AddPage([copy, pages, n](tk::Draw& w, double zoom) { pages->Paint(w, n, zoom); });
	return report;
}

} // namespace vm
