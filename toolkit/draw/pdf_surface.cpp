/*
 * Cairo streams the PDF into a string in memory, each page drawn through a CairoDraw of its own,
 * and Close() saves that string.
 */
#include "toolkit/draw/pdf_surface.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include "toolkit/core/files.h"

namespace tk {

static cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length)
{
	static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
	return CAIRO_STATUS_SUCCESS;
}

PdfSurface::PdfSurface(const std::string& path, Size page) : page(page), path(path)
{
	// Cairo keeps the address of `bytes` and appends there until the surface is finished.
	cairo_surface_t* s = cairo_pdf_surface_create_for_stream(Collect, &bytes, page.cx, page.cy);
	if(cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
		cairo_surface_destroy(s);
		return;
	}
	surface = s;
	draw = std::make_unique<CairoDraw>(surface, page);
}

PdfSurface::~PdfSurface()
{
	Close();
}

void PdfSurface::NewPage()
{
	if(!surface)
		return;
	// A reference taken from GetDraw() earlier dangles from here on.
	draw.reset();
	cairo_surface_show_page(surface);
	draw = std::make_unique<CairoDraw>(surface, page);
}

bool PdfSurface::Close()
{
	if(!surface)
		return false;
	draw.reset();
	// Finishing still sends output through Collect, so `bytes` is complete only afterwards.
	cairo_surface_finish(surface);
	bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy(surface);
	// Makes the destructor's Close() after an explicit one do nothing.
	surface = nullptr;
	// The whole file is written at once, so a failed run never leaves half a PDF behind.
	return ok && SaveFile(path, bytes);
}

} // namespace tk
