/*
 * Turns rich text into page painters for a report and paints them by index.
 */
#include "toolkit/report/report.h"

#include "toolkit/richtext/rich_layout.h"

namespace tk {

void Report::Put(const RichText& text)
{
	auto copy = std::make_shared<RichText>(text);
	// Each painter holds both pointers, so text and layout live as long as one of the pages does.
	auto paged = std::make_shared<RichPages>(*copy, page);
	for(int n = 0; n < paged->GetCount(); n++)
		AddPage([copy, paged, n](Draw& w, double zoom) { paged->Paint(w, n, zoom); });
}

void Report::Paint(Draw& w, int n, double zoom) const
{
	if(n >= 0 && n < GetCount())
		pages[static_cast<size_t>(n)](w, zoom);
}

} // namespace tk
