#pragma once
// Small pictures, archives and PDF files made for the image viewer's tests.
#include <string>
#include <vector>

#include "tests/unit/core/zip_builder.h"
#include "toolkit/core/files.h"
#include "toolkit/draw/image.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/pdf_surface.h"

namespace imageview_test {

// Left half red, right half blue.
inline tk::Image TwoColours(int cx, int cy)
{
	tk::ImageBuffer b(cx, cy);
	for(int y = 0; y < cy; y++)
		for(int x = 0; x < cx; x++)
			b[y][x] = x < cx / 2 ? tk::RGBA{255, 0, 0, 255} : tk::RGBA{0, 0, 255, 255};
	return tk::Image(std::move(b));
}

inline tk::Image Plain(int cx, int cy, tk::RGBA c)
{
	return tk::Image(tk::ImageBuffer(cx, cy, c));
}

inline std::string Png(const tk::Image& img)
{
	return tk::EncodePng(img);
}

// An archive of (stored name, bytes) entries, deflated.
inline bool WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
	testing_support::ZipBuilder zip;
	for(const auto& [name, data] : entries) {
		testing_support::ZipEntry e;
		e.name = name;
		e.data = data;
		e.deflate = !data.empty();
		zip.Add(e);
	}
	return tk::SaveFile(path, zip.Build());
}

// A PDF of `pages` pages, each filled with one colour.
inline bool WritePdf(const std::string& path, int pages)
{
	tk::PdfSurface pdf(path, tk::Size(120, 80));
	if(!pdf.IsOpen())
		return false;
	for(int i = 0; i < pages; i++) {
		if(i > 0)
			pdf.NewPage();
		pdf.GetDraw().DrawRect(0, 0, 120, 80, tk::Color(0, 160, 0));
	}
	return pdf.Close();
}

} // namespace imageview_test
