/*
 * Draws pages through cairo into a PDF collected in memory, and saves it only after the surface
 * has finished without error. The constructor starts the first page, NewPage ends one and starts
 * the next, and Finish ends the last and closes the document.
 */
#include "toolkit/report/pdf_draw.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include "toolkit/core/files.h"

namespace tk {

namespace {

// A page 4960 dots wide becomes 595.2 points.
constexpr double kPointsPerDot = 72.0 / 600.0;

cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length)
{
	static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
	return CAIRO_STATUS_SUCCESS;
}

} // namespace

PdfDraw::PdfDraw(Size page_dots) : page(page_dots)
{
	cairo_surface_t* s = cairo_pdf_surface_create_for_stream(Collect, &bytes, page.cx * kPointsPerDot,
	                                                         page.cy * kPointsPerDot);
	// Cairo reports failure through a surface in an error state, not null, and that surface must
	// be released too.
	if(cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
		cairo_surface_destroy(s);
		return;
	}
	surface = s;
	cr = cairo_create(surface);
	cairo_scale(cr, kPointsPerDot, kPointsPerDot);
	draw = std::make_unique<CairoDraw>(cr, page);
}

PdfDraw::~PdfDraw()
{
	// Goes first because it draws on the context, which in turn uses the surface.
	draw.reset();
	if(cr)
		cairo_destroy(cr);
	if(surface)
		cairo_surface_destroy(surface);
}

void PdfDraw::NewPage()
{
	if(!surface)
		return;
	draw.reset();
	cairo_show_page(cr);
	draw = std::make_unique<CairoDraw>(cr, page);
}

bool PdfDraw::Finish(const std::string& path)
{
	if(!surface)
		return false;
	draw.reset();
	// The last page is shown explicitly: cairo leaves out a final page with nothing drawn on it.
	cairo_show_page(cr);
	cairo_destroy(cr);
	cr = nullptr;
	// Finishing writes the rest of the document into bytes, so the status is read after it.
	cairo_surface_finish(surface);
	bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy(surface);
	surface = nullptr;
	return ok && SaveFile(path, bytes);
}

bool SaveReportPdf(const Report& report, const std::string& path)
{
	if(report.IsEmpty())
		return false;
	PdfDraw pdf(report.GetPageSize());
	if(!pdf.IsOpen())
		return false;
	for(int n = 0; n < report.GetCount(); n++) {
		if(n > 0)
			pdf.NewPage();
		report.Paint(pdf.GetDraw(), n, 1.0);
	}
	return pdf.Finish(path);
}

} // namespace tk
