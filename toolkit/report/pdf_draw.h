#pragma once
// A PDF document drawn page by page in dots (600 to the inch): the page size in points is the
// size in dots times 72/600, kept exact. The file is written at once by Finish, through a
// temporary name, so a failed run leaves no half-written PDF.
#include <memory>
#include <string>

#include "toolkit/draw/cairo_draw.h"
#include "toolkit/report/report.h"

namespace tk {

class PdfDraw {
public:
	explicit PdfDraw(Size page_dots);
	~PdfDraw();
	PdfDraw(const PdfDraw&) = delete;
	PdfDraw& operator=(const PdfDraw&) = delete;

	bool IsOpen() const { return surface != nullptr; }
	// The drawing of the current page, in dots.
	Draw& GetDraw() { return *draw; }
	void NewPage();
	// Ends the document and writes it to `path`; false when cairo or the write failed.
	bool Finish(const std::string& path);

private:
	Size page;
	std::string bytes;
	cairo_surface_t* surface = nullptr;
	cairo_t* cr = nullptr;
	std::unique_ptr<CairoDraw> draw;
};

// Every page of the report as a PDF file at `path`; false on failure (or for an empty report).
bool SaveReportPdf(const Report& report, const std::string& path);

} // namespace tk
