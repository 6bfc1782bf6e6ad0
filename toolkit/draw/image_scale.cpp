// Rescaling: an area average when shrinking, bilinear when enlarging, computed for any part of the
// result from the source pixels that part reads. A fitted view of a camera scan reads tens of
// megapixels per zoom step, so the inner loops are kept to plain additions where they can be.
#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "toolkit/draw/image_ops.h"
#include "toolkit/draw/parallel_rows.h"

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

// Makes the weights of taps [from, end) sum exactly to one, so that flat areas keep their exact
// value. The rounding remainder goes to the larger end tap, so that the full-coverage taps between
// keep equal weights (the passes below add those up before weighting them); only where that end
// is too small to take it (a reduction of hundreds of times) is it spread a unit a tap, so that
// no weight ever goes below zero.
void Normalise(std::vector<Tap>& taps, size_t from)
{
	size_t end = taps.size();
	if(end == from)
		return;
	int sum = 0;
	for(size_t k = from; k < end; k++)
		sum += taps[k].weight;
	int rest = kWeightOne - sum;
	size_t edge = taps[end - 1].weight > taps[from].weight ? end - 1 : from;
	if(taps[edge].weight + rest >= 0) {
		taps[edge].weight += rest;
		return;
	}
	// Ends only when rest is spent: the weights hold more than the units taken from them.
	for(size_t k = from; rest != 0; k = k + 1 == end ? from : k + 1)
		if(taps[k].weight > 0) {
			taps[k].weight--;
			rest++;
		}
}

// Filter taps mapping the output coordinates [o0, o1) of a `dn` wide output onto the source range
// [s0, s0 + sn), read from its far end when `mirror` is set; only the asked outputs get taps, so a
// part costs what it holds.
Taps MakeTaps(int s0, int sn, int dn, int o0, int o1, bool mirror = false)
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
		Normalise(t.taps, from);
		// The same weights on the mirrored pixels, so that a mirrored part is exactly the part of
		// the mirrored picture.
		if(mirror)
			for(size_t k = from; k < t.taps.size(); k++)
				t.taps[k].index = 2 * s0 + sn - 1 - t.taps[k].index;
	}
	t.first.push_back(static_cast<int>(t.taps.size()));
	return t;
}

// Runs of equal weights in taps[1, count - 1): calls run(k, e) for each, at most `longest` taps long.
template <class Run>
void EqualRuns(const Tap* taps, int count, int longest, Run run)
{
	for(int k = 1; k < count - 1;) {
		int e = k + 1;
		while(e < count - 1 && e - k < longest && taps[e].weight == taps[k].weight)
			e++;
		run(k, e);
		k = e;
	}
}

using U8x16 = uint8_t __attribute__((vector_size(16)));
using U16x16 = uint16_t __attribute__((vector_size(32)));
using U32x16 = uint32_t __attribute__((vector_size(64)));

// The helpers take their vectors by reference: wider vectors are never passed by value, whose
// calling convention would depend on the instruction set the code is built for.
void Widen(const uint8_t* p, U16x16& out)
{
	U8x16 v;
	std::memcpy(&v, p, sizeof v);
	out = __builtin_convertvector(v, U16x16);
}

void AddWidened(const uint8_t* p, U16x16& sum)
{
	U16x16 v;
	Widen(p, v);
	sum += v;
}

// acc += v * weight, with weight at most kWeightOne so that it fits 16 bits.
void AddWeighted(const U16x16& v, uint32_t weight, U32x16& acc)
{
#if defined(__SSE2__)
	// A 16 by 16 bit multiply gives the low and high halves of each product in two instructions,
	// where the generic 32-bit multiply takes several per four values without SSE4.1.
	const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
	const char* in = reinterpret_cast<const char*>(&v);
	char* out = reinterpret_cast<char*>(&acc);
	for(int half = 0; half < 2; half++) {
		__m128i x, a0, a1;
		std::memcpy(&x, in + 16 * half, sizeof x);
		std::memcpy(&a0, out + 32 * half, sizeof a0);
		std::memcpy(&a1, out + 32 * half + 16, sizeof a1);
		__m128i low = _mm_mullo_epi16(x, w), high = _mm_mulhi_epu16(x, w);
		a0 = _mm_add_epi32(a0, _mm_unpacklo_epi16(low, high));
		a1 = _mm_add_epi32(a1, _mm_unpackhi_epi16(low, high));
		std::memcpy(out + 32 * half, &a0, sizeof a0);
		std::memcpy(out + 32 * half + 16, &a1, sizeof a1);
	}
#else
	acc += __builtin_convertvector(v, U32x16) * weight;
#endif
}

// The vertical pass for one output row: the source rows of `taps` weighted into `out`, n channel
// values from column `lo`, kept whole (nothing is rounded before the horizontal pass, so the
// result does not depend on which axis goes first, and a turned view scaled in the picture's own
// axes equals the turned picture scaled). Rows of equal weight are first added as 16-bit
// sums (up to 257 rows of 255 fit) and weighted once. The values go 16 at a time, a stretch of
// them at a time, so that the sums stay in the first-level cache while each source row streams
// past; a remainder of fewer than 16 is done one by one.
void WeighRows(const Image& img, int lo, size_t n, const Tap* taps, int count, uint32_t* out)
{
	constexpr size_t kBlocks = 64;
	U32x16 acc[kBlocks];
	U16x16 sum[kBlocks];
	auto row = [&](int k) { return reinterpret_cast<const uint8_t*>(img[taps[k].index] + lo); };
	size_t whole = n / 16;
	for(size_t b0 = 0; b0 < whole; b0 += kBlocks) {
		size_t m = std::min(kBlocks, whole - b0);
		size_t at = b0 * 16;
		auto weigh_row = [&](int k) {
			const uint8_t* r = row(k) + at;
			U16x16 v;
			for(size_t i = 0; i < m; i++) {
				Widen(r + 16 * i, v);
				AddWeighted(v, static_cast<uint32_t>(taps[k].weight), acc[i]);
			}
		};
		for(size_t i = 0; i < m; i++)
			acc[i] = U32x16{};
		weigh_row(0);
		if(count > 1)
			weigh_row(count - 1);
		EqualRuns(taps, count, 257, [&](int k, int e) {
			const uint8_t* r = row(k) + at;
			for(size_t i = 0; i < m; i++)
				Widen(r + 16 * i, sum[i]);
			for(int j = k + 1; j < e; j++) {
				const uint8_t* rj = row(j) + at;
				for(size_t i = 0; i < m; i++)
					AddWidened(rj + 16 * i, sum[i]);
			}
			for(size_t i = 0; i < m; i++)
				AddWeighted(sum[i], static_cast<uint32_t>(taps[k].weight), acc[i]);
		});
		std::memcpy(out + at, acc, m * sizeof acc[0]);
	}
	for(size_t i = whole * 16; i < n; i++) {
		uint32_t a = 0;
		for(int k = 0; k < count; k++)
			a += row(k)[i] * static_cast<uint32_t>(taps[k].weight);
		out[i] = a;
	}
}

using U32x4 = uint32_t __attribute__((vector_size(16)));
using U64x4 = uint64_t __attribute__((vector_size(32)));

// The four channels of pixel x of a vertical-pass row.
U32x4 Channels(const uint32_t* row, int x)
{
	U32x4 v;
	std::memcpy(&v, row + static_cast<size_t>(x) * 4, sizeof v);
	return v;
}

void AddWeighted(const U32x4& v, uint32_t weight, U64x4& sum)
{
#if defined(__SSE2__)
	// The 32 by 32 bit multiply into 64 bits takes two of the four values at a time.
	const __m128i w = _mm_set1_epi32(static_cast<int>(weight));
	__m128i x, s0, s1;
	std::memcpy(&x, &v, sizeof x);
	char* out = reinterpret_cast<char*>(&sum);
	std::memcpy(&s0, out, sizeof s0);
	std::memcpy(&s1, out + 16, sizeof s1);
	__m128i even = _mm_mul_epu32(x, w), odd = _mm_mul_epu32(_mm_srli_epi64(x, 32), w);
	s0 = _mm_add_epi64(s0, _mm_unpacklo_epi64(even, odd));
	s1 = _mm_add_epi64(s1, _mm_unpackhi_epi64(even, odd));
	std::memcpy(out, &s0, sizeof s0);
	std::memcpy(out + 16, &s1, sizeof s1);
#else
	sum += __builtin_convertvector(v, U64x4) * static_cast<uint64_t>(weight);
#endif
}

// The horizontal pass for one output row: `width` pixels from the vertical-pass row `in` (which
// starts at source column lo), with the same grouping of equal weights.
void WeighColumns(const uint32_t* in, int lo, const Taps& h, int width, RGBA* out)
{
	constexpr int shift = 2 * kWeightBits;
	constexpr uint64_t half = uint64_t(1) << (shift - 1);
	for(int x = 0; x < width; x++) {
		const Tap* taps = &h.taps[static_cast<size_t>(h.first[x])];
		int count = h.first[x + 1] - h.first[x];
		U64x4 s = {};
		AddWeighted(Channels(in, taps[0].index - lo), static_cast<uint32_t>(taps[0].weight), s);
		if(count > 1)
			AddWeighted(Channels(in, taps[count - 1].index - lo), static_cast<uint32_t>(taps[count - 1].weight), s);
		// A vertical sum is below 2^22, so 1024 of them still add up within 32 bits.
		EqualRuns(taps, count, 1024, [&](int k, int e) {
			U32x4 run = Channels(in, taps[k].index - lo);
			for(int j = k + 1; j < e; j++)
				run += Channels(in, taps[j].index - lo);
			AddWeighted(run, static_cast<uint32_t>(taps[k].weight), s);
		});
		s = (s + half) >> shift;
		out[x] = {static_cast<uint8_t>(std::min<uint64_t>(255, s[0])), static_cast<uint8_t>(std::min<uint64_t>(255, s[1])),
		          static_cast<uint8_t>(std::min<uint64_t>(255, s[2])), static_cast<uint8_t>(std::min<uint64_t>(255, s[3]))};
	}
}

// The part `part` of scaling the source rectangle `src` to `size`; img holds the source pixel
// (x, y) at (x - origin.x, y - origin.y).
Image ScalePart(const Image& img, Point origin, const Rect& src, Size size, const Rect& part, Mirror mirror = {})
{
	Taps h = MakeTaps(src.left - origin.x, src.Width(), size.cx, part.left, part.right, mirror.x);
	Taps v = MakeTaps(src.top - origin.y, src.Height(), size.cy, part.top, part.bottom, mirror.y);
	int lo = h.taps.front().index, hi = lo;
	for(const Tap& t : h.taps) {
		lo = std::min(lo, t.index);
		hi = std::max(hi, t.index);
	}
	ImageBuffer b(part.GetSize(), NoFill());
	// Vertical pass into one row of the columns the part reads, then the horizontal pass from it.
	size_t n = static_cast<size_t>(hi - lo + 1) * 4;
	auto rows = [&](int from, int to) {
		std::vector<uint32_t> weighed(n);
		for(int y = from; y < to; y++) {
			int k = v.first[static_cast<size_t>(y)];
			WeighRows(img, lo, n, &v.taps[static_cast<size_t>(k)], v.first[static_cast<size_t>(y) + 1] - k, weighed.data());
			WeighColumns(weighed.data(), lo, h, part.Width(), b[y]);
		}
	};
	// Rows are independent.
	ParallelRows(part.Height(), static_cast<long long>(v.taps.size()) * static_cast<long long>(n) + static_cast<long long>(h.taps.size()) * part.Height(), rows);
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

Image Rescale(const Image& img, Size size)
{
	return Rescale(img, size, Rect(img.GetSize()));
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

Image RescalePart(const Image& img, Point origin, Size whole, Size size, const Rect& part_in, Mirror mirror)
{
	Rect part = part_in.Intersected(Rect(size));
	if(img.IsEmpty() || whole.IsEmpty() || part.IsEmpty())
		return Image();
	return ScalePart(img, origin, Rect(whole), size, part, mirror);
}

} // namespace tk
