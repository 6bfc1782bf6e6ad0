#include "toolkit/draw/image_ops.h"

#include <algorithm>
#include <vector>

#include "toolkit/draw/parallel_rows.h"
#include "toolkit/draw/tint_row.h"

namespace tk {

namespace {

// The part r of img (inside it) with row(from, to, n) making each of its rows; `ops` is the cost
// per pixel, in the units of ParallelRows. The whole picture keeps its hot spot.
template <class Row>
Image MapRows(const Image& img, const Rect& r, Row row, int ops)
{
	if(img.IsEmpty() || r.IsEmpty())
		return Image();
	ImageBuffer b(r.GetSize(), NoFill());
	// A filter of a whole scan (24 MP) is made once per change, on the usable cores.
	ParallelRows(r.Height(), static_cast<long long>(r.Width()) * r.Height() * ops, [&](int from, int to) {
		for(int y = from; y < to; y++)
			row(img[r.top + y] + r.left, b[y], r.Width());
	});
	if(r == Rect(img.GetSize()))
		b.SetHotSpot(img.GetHotSpot());
	return Image(std::move(b));
}

template <class F>
Image MapPixels(const Image& img, const Rect& r, F f, int ops = 1)
{
	return MapRows(img, r, [&](const RGBA* s, RGBA* d, int n) {
		for(int x = 0; x < n; x++)
			d[x] = f(s[x]);
	}, ops);
}

template <class F>
Image MapPixels(const Image& img, F f, int ops = 1)
{
	return MapPixels(img, Rect(img.GetSize()), f, ops);
}

uint8_t Clamp8(int v)
{
	return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

int Gray(RGBA p)
{
	return (77 * p.r + 151 * p.g + 28 * p.b) >> 8;
}

} // namespace

Image Crop(const Image& img, const Rect& r)
{
	if(r == Rect(img.GetSize()))
		return img;
	ImageBuffer b(r.GetSize(), NoFill());
	for(int y = 0; y < r.Height(); y++)
		std::copy_n(img[r.top + y] + r.left, r.Width(), b[y]);
	return Image(std::move(b));
}

Image RotateClockwise(const Image& img)
{
	if(img.IsEmpty())
		return Image();
	int w = img.GetWidth();
	int h = img.GetHeight();
	ImageBuffer b(Size(h, w), NoFill());
	// In tiles, so both the reads and the writes stay within a few cache lines; each output row of a
	// tile is written in one run, which costs less than a run of reads down a column would save.
	constexpr int kTile = 64;
	for(int y0 = 0; y0 < w; y0 += kTile)
		for(int x0 = 0; x0 < h; x0 += kTile) {
			int y1 = std::min(w, y0 + kTile);
			int x1 = std::min(h, x0 + kTile);
			for(int y = y0; y < y1; y++) {
				RGBA* dst = b[y];
				for(int x = x0; x < x1; x++)
					dst[x] = img[h - 1 - x][y];
			}
		}
	Point hot = img.GetHotSpot();
	b.SetHotSpot(Point(h - 1 - hot.y, hot.x));
	return Image(std::move(b));
}

Image Grayscale(const Image& img, const Rect& part)
{
	return MapPixels(img, part, [](RGBA p) {
		uint8_t g = static_cast<uint8_t>(Gray(p));
		return RGBA{g, g, g, p.a};
	});
}

Image Colorize(const Image& img, Color c, int alpha, const Rect& part)
{
	alpha = std::clamp(alpha, 0, 256);
	if(alpha == 0 || c.IsNull())
		return Crop(img, part);
	const int tint[3] = {c.GetR(), c.GetG(), c.GetB()};
	return MapRows(img, part, [&](const RGBA* s, RGBA* d, int n) { TintRow(s, d, n, tint, alpha); }, 4);
}

Image Colorize(const Image& img, Color c, int alpha)
{
	return Colorize(img, c, alpha, Rect(img.GetSize()));
}

Image Grayscale(const Image& img)
{
	return Grayscale(img, Rect(img.GetSize()));
}

Image NegativeGray(const Image& img)
{
	return NegativeGray(img, Rect(img.GetSize()));
}

Image Contrast(const Image& img, int amount)
{
	if(amount == 256)
		return img;
	uint8_t table[256];
	for(int v = 0; v < 256; v++)
		table[v] = Clamp8(128 + ((v - 128) * amount >> 8));
	return MapPixels(img, [&](RGBA p) { return RGBA{table[p.r], table[p.g], table[p.b], p.a}; });
}

Image Sharpen(const Image& img, int amount)
{
	if(img.IsEmpty() || amount <= 0)
		return img;
	int w = img.GetWidth();
	int h = img.GetHeight();
	ImageBuffer b(Size(w, h), NoFill());
	// Column sums of the three rows, padded by the repeated edge columns, so that each pixel adds
	// three of them instead of reading nine neighbours. Rows are independent.
	ParallelRows(h, static_cast<long long>(w) * h * 4, [&](int from, int to) {
		std::vector<int> cols(static_cast<size_t>(w + 2) * 3);
		for(int y = from; y < to; y++) {
			const RGBA* rows[3] = {img[std::max(y - 1, 0)], img[y], img[std::min(y + 1, h - 1)]};
			for(int x = 0; x < w; x++) {
				int* c = &cols[static_cast<size_t>(x + 1) * 3];
				c[0] = rows[0][x].r + rows[1][x].r + rows[2][x].r;
				c[1] = rows[0][x].g + rows[1][x].g + rows[2][x].g;
				c[2] = rows[0][x].b + rows[1][x].b + rows[2][x].b;
			}
			std::copy_n(&cols[3], 3, &cols[0]);
			std::copy_n(&cols[static_cast<size_t>(w) * 3], 3, &cols[static_cast<size_t>(w + 1) * 3]);
			RGBA* out = b[y];
			const RGBA* mid = rows[1];
			for(int x = 0; x < w; x++) {
				const int* c = &cols[static_cast<size_t>(x) * 3];
				RGBA p = mid[x];
				// The centre against the mean of its 8 neighbours, amount/128 of the difference added.
				auto sharp = [&](int v, int s) { return Clamp8(v + ((9 * v - s) * amount / (8 * 128))); };
				out[x] = {sharp(p.r, c[0] + c[3] + c[6]), sharp(p.g, c[1] + c[4] + c[7]), sharp(p.b, c[2] + c[5] + c[8]), p.a};
			}
		}
	});
	b.SetHotSpot(img.GetHotSpot());
	return Image(std::move(b));
}

Image NegativeGray(const Image& img, const Rect& part)
{
	return MapPixels(img, part, [](RGBA p) {
		uint8_t n = static_cast<uint8_t>(255 - Gray(p));
		return RGBA{n, n, n, p.a};
	});
}

} // namespace tk
