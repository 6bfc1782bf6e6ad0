#pragma once
// A PDF file drawn page by page through CairoDraw, one pixel mapped to one point (1/72 inch)
// unless a scale is given.
#include <memory>
#include <string>

#include "toolkit/draw/cairo_draw.h"

namespace tk {

class PdfSurface {
public:
	// Starts the document; pages are `page` points large. Check IsOpen(). The file is written by Close().
	PdfSurface(const std::string& path, Size page);
	~PdfSurface();
	PdfSurface(const PdfSurface&) = delete;
	PdfSurface& operator=(const PdfSurface&) = delete;

	bool IsOpen() const { return surface != nullptr; }
	// The drawing of the current page.
	Draw& GetDraw() { return *draw; }
	// Ends the current page and starts the next one.
	void NewPage();
	// Writes the file; false when cairo reports an error. Called by the destructor when not done.
	bool Close();

private:
	cairo_surface_t* surface = nullptr;
	std::unique_ptr<CairoDraw> draw;
	Size page;
	std::string path;
	std::string bytes;
};

} // namespace tk
