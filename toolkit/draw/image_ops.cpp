#include "toolkit/draw/image_ops.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace tk {

namespace {

constexpr int kWeightBits = 14;
constexpr int kWeightOne = 1 << kWeightBits;

struct Tap {
	int index;
	int weight;
};

struct Taps {
	std::vector<int> first; // per output coordinate, start into `taps`
	std::vector<Tap> taps;
};

// Filter taps mapping the output coordinates [o0, o1) of a `dn` wide output onto the source range
// [s0, s0 + sn); only the asked outputs get taps, so a part costs what it holds.
Taps MakeTaps(int s0, int sn, int dn, int o0, int o1)
{
	Taps t;
	t.first.reserve(static_cast<size_t>(o1 - o0) + 1);
	double scale = double(sn) / dn;
	for(int i = o0; i < o1; i++) {
		t.first.push_back(static_cast<int>(t.taps.size()));
		size_t from = t.taps.size();
		if(sn >= dn) {
			double a = i * scale;
			double b = (i + 1) * scale;
			for(int j = static_cast<int>(a); j < sn && j < b; j++) {
				double cover = std::min<double>(b, j + 1) - std::max<double>(a, j);
				if(cover > 0)
					t.taps.push_back({s0 + j, static_cast<int>(cover / scale * kWeightOne + 0.5)});
			}
		}
		else {
			double c = (i + 0.5) * scale - 0.5;
			int j = static_cast<int>(std::floor(c));
			double f = c - j;
			int j0 = std::clamp(j, 0, sn - 1);
			int j1 = std::clamp(j + 1, 0, sn - 1);
			int w1 = static_cast<int>(f * kWeightOne + 0.5);
			t.taps.push_back({s0 + j0, kWeightOne - w1});
			t.taps.push_back({s0 + j1, w1});
		}
		// Weights sum exactly to one, so flat areas keep their exact value.
		int sum = 0;
		size_t big = from;
		for(size_t k = from; k < t.taps.size(); k++) {
			sum += t.taps[k].weight;
			if(t.taps[k].weight > t.taps[big].weight)
				big = k;
		}
		if(t.taps.size() > from)
			t.taps[big].weight += kWeightOne - sum;
	}
	t.first.push_back(static_cast<int>(t.taps.size()));
	return t;
}

template <class F>
Image MapPixels(const Image& img, F f)
{
	if(img.IsEmpty())
		return Image();
	ImageBuffer b(img.GetSize(), NoFill());
	const RGBA* s = img.Begin();
	RGBA* d = b.Begin();
	for(size_t i = 0, n = img.GetLength(); i < n; i++)
		d[i] = f(s[i]);
	b.SetHotSpot(img.GetHotSpot());
	return Image(std::move(b));
}

uint8_t Clamp8(int v)
{
	return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

int Gray(RGBA p)
{
	return (77 * p.r + 151 * p.g + 28 * p.b) >> 8;
}

// Runs rows(from, to) over [0, count), shared among a few threads when the work is large.
template <class Rows>
void ParallelRows(int count, long long work, Rows rows)
{
	int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
	if(work < (1 << 20) || threads == 1 || count < 2 * threads) {
		rows(0, count);
		return;
	}
	std::vector<std::thread> pool;
	int step = (count + threads - 1) / threads;
	for(int t = 1; t < threads; t++)
		pool.emplace_back(rows, std::min(count, t * step), std::min(count, (t + 1) * step));
	rows(0, step);
	for(std::thread& t : pool)
		t.join();
}

// The part `part` of scaling the source rectangle `src` to `size`; img holds the source pixel
// (x, y) at (x - origin.x, y - origin.y).
Image ScalePart(const Image& img, Point origin, const Rect& src, Size size, const Rect& part)
{
	Taps h = MakeTaps(src.left - origin.x, src.Width(), size.cx, part.left, part.right);
	Taps v = MakeTaps(src.top - origin.y, src.Height(), size.cy, part.top, part.bottom);
	int lo = h.taps.front().index, hi = lo;
	for(const Tap& t : h.taps)
		hi = std::max(hi, t.index);
	ImageBuffer b(part.GetSize(), NoFill());
	// Vertical pass into one accumulated row of the columns the part reads, then the horizontal
	// pass from it.
	int sw = hi - lo + 1;
	auto rows = [&](int from, int to) {
		std::vector<uint32_t> acc(static_cast<size_t>(sw) * 4);
		for(int y = from; y < to; y++) {
			std::fill(acc.begin(), acc.end(), 0);
			for(int k = v.first[y]; k < v.first[y + 1]; k++) {
				const Tap& tap = v.taps[k];
				const uint8_t* row = reinterpret_cast<const uint8_t*>(img[tap.index] + lo);
				uint32_t w = static_cast<uint32_t>(tap.weight);
				for(size_t i = 0, n = acc.size(); i < n; i++)
					acc[i] += row[i] * w;
			}
			for(uint32_t& a : acc)
				a >>= 6;
			RGBA* out = b[y];
			for(int x = 0; x < part.Width(); x++) {
				uint32_t r = 0, g = 0, bl = 0, a = 0;
				for(int k = h.first[x]; k < h.first[x + 1]; k++) {
					const Tap& tap = h.taps[k];
					const uint32_t* p = &acc[static_cast<size_t>(tap.index - lo) * 4];
					uint32_t w = static_cast<uint32_t>(tap.weight);
					r += p[0] * w;
					g += p[1] * w;
					bl += p[2] * w;
					a += p[3] * w;
				}
				constexpr int shift = 2 * kWeightBits - 6;
				constexpr uint32_t half = 1u << (shift - 1);
				out[x] = {static_cast<uint8_t>(std::min<uint32_t>(255, (r + half) >> shift)),
				          static_cast<uint8_t>(std::min<uint32_t>(255, (g + half) >> shift)),
				          static_cast<uint8_t>(std::min<uint32_t>(255, (bl + half) >> shift)),
				          static_cast<uint8_t>(std::min<uint32_t>(255, (a + half) >> shift))};
			}
		}
	};
	// Rows are independent.
	ParallelRows(part.Height(), static_cast<long long>(v.taps.size()) * sw + static_cast<long long>(h.taps.size()) * part.Height(), rows);
	b.SetHotSpot(img.GetHotSpot());
	return Image(std::move(b));
}

} // namespace

Image Rescale(const Image& img, Size size, const Rect& src_in)
{
	Rect src = src_in.Intersected(Rect(img.GetSize()));
	if(img.IsEmpty() || size.IsEmpty() || src.IsEmpty())
		return Image();
	return ScalePart(img, Point(0, 0), src, size, Rect(size));
}

std::pair<int, int> RescaleSpan(int sn, int dn, int o0, int o1)
{
	if(sn <= 0 || dn <= 0 || o0 >= o1)
		return {0, 0};
	Taps t = MakeTaps(0, sn, dn, std::max(o0, 0), std::min(o1, dn));
	int lo = sn, hi = 0;
	for(const Tap& tap : t.taps) {
		lo = std::min(lo, tap.index);
		hi = std::max(hi, tap.index + 1);
	}
	return lo < hi ? std::pair<int, int>(lo, hi) : std::pair<int, int>(0, 0);
}

Image RescalePart(const Image& img, Point origin, Size whole, Size size, const Rect& part_in)
{
	Rect part = part_in.Intersected(Rect(size));
	if(img.IsEmpty() || whole.IsEmpty() || part.IsEmpty())
		return Image();
	return ScalePart(img, origin, Rect(whole), size, part);
}

namespace {

// Two rows of `w` pixels halved into one: the rounded mean of each 2 x 2 block; a lone last
// column is the mean of its two pixels.
void HalvePair(const RGBA* a, const RGBA* b, int w, RGBA* out)
{
	const uint8_t* r0 = reinterpret_cast<const uint8_t*>(a);
	const uint8_t* r1 = reinterpret_cast<const uint8_t*>(b);
	uint8_t* o = reinterpret_cast<uint8_t*>(out);
	int pairs = w / 2;
	for(int x = 0; x < pairs; x++, r0 += 8, r1 += 8, o += 4)
		for(int c = 0; c < 4; c++)
			o[c] = static_cast<uint8_t>((r0[c] + r0[c + 4] + r1[c] + r1[c + 4] + 2) >> 2);
	if(w % 2)
		for(int c = 0; c < 4; c++)
			o[c] = static_cast<uint8_t>((r0[c] + r1[c] + 1) >> 1);
}

int HalvedLength(int n, int times)
{
	for(int i = 0; i < times; i++)
		n = (n + 1) / 2;
	return n;
}

// Row y of the picture halved `times` times (a lone last row pairs with itself at each step),
// computed from the source rows it covers only; scratch holds two rows per level.
void HalvedRow(const Image& img, int times, int y, RGBA* out, std::vector<std::vector<RGBA>>& scratch)
{
	int below = HalvedLength(img.GetHeight(), times - 1);
	int y1 = std::min(2 * y + 1, below - 1);
	if(times == 1) {
		HalvePair(img[2 * y], img[y1], img.GetWidth(), out);
		return;
	}
	int w = HalvedLength(img.GetWidth(), times - 1);
	std::vector<RGBA>& a = scratch[static_cast<size_t>(times - 1) * 2];
	std::vector<RGBA>& b = scratch[static_cast<size_t>(times - 1) * 2 + 1];
	a.resize(static_cast<size_t>(w));
	b.resize(static_cast<size_t>(w));
	HalvedRow(img, times - 1, 2 * y, a.data(), scratch);
	HalvedRow(img, times - 1, y1, b.data(), scratch);
	HalvePair(a.data(), b.data(), w, out);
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

Image ShrinkBy(const Image& img, int factor)
{
	int times = 0;
	while((2 << times) <= factor)
		times++;
	if(img.IsEmpty() || times == 0)
		return img;
	Size size(HalvedLength(img.GetWidth(), times), HalvedLength(img.GetHeight(), times));
	ImageBuffer b(size, NoFill());
	ParallelRows(size.cy, static_cast<long long>(img.GetLength()), [&](int from, int to) { ShrinkRows(img, factor, from, to, b); });
	return Image(std::move(b));
}

Size ShrunkSize(Size size, int factor)
{
	int times = 0;
	while((2 << times) <= factor)
		times++;
	return Size(HalvedLength(size.cx, times), HalvedLength(size.cy, times));
}

void ShrinkRows(const Image& img, int factor, int from, int to, ImageBuffer& out)
{
	int times = 0;
	while((2 << times) <= factor)
		times++;
	std::vector<std::vector<RGBA>> scratch(static_cast<size_t>(times) * 2);
	for(int y = from; y < to; y++)
		HalvedRow(img, times, y, out[y], scratch);
}

void HalveRows(const ImageBuffer& src, int from, int to, ImageBuffer& out)
{
	for(int y = from; y < to; y++)
		HalvePair(src[2 * y], src[std::min(2 * y + 1, src.GetHeight() - 1)], src.GetWidth(), out[y]);
}

Image Rescale(const Image& img, Size size)
{
	return Rescale(img, size, Rect(img.GetSize()));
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

Image Grayscale(const Image& img)
{
	return MapPixels(img, [](RGBA p) {
		uint8_t g = static_cast<uint8_t>(Gray(p));
		return RGBA{g, g, g, p.a};
	});
}

Image Colorize(const Image& img, Color c, int alpha)
{
	alpha = std::clamp(alpha, 0, 256);
	if(alpha == 0 || c.IsNull())
		return img;
	int cr = c.GetR(), cg = c.GetG(), cb = c.GetB();
	return MapPixels(img, [=](RGBA p) {
		int g = Gray(p);
		auto mix = [&](int v, int tint) {
			int d = (g * tint / 255 - v) * alpha; // rounded half away from zero, so alpha 256 reaches the tint
			return Clamp8(v + (d >= 0 ? (d + 128) >> 8 : -((-d + 128) >> 8)));
		};
		return RGBA{mix(p.r, cr), mix(p.g, cg), mix(p.b, cb), p.a};
	});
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
	// three of them instead of reading nine neighbours.
	std::vector<int> cols(static_cast<size_t>(w + 2) * 3);
	for(int y = 0; y < h; y++) {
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
	b.SetHotSpot(img.GetHotSpot());
	return Image(std::move(b));
}

Image NegativeGray(const Image& img)
{
	return MapPixels(img, [](RGBA p) {
		uint8_t n = static_cast<uint8_t>(255 - Gray(p));
		return RGBA{n, n, n, p.a};
	});
}

} // namespace tk
