#include "toolkit/draw/tint_row.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tk {

namespace {

// Every step stays within 16 bits: the grey's weighted sum, grey times tint (x / 255 is
// (x + 1 + (x >> 8)) >> 8 for the products of two bytes) and the distance to the tinted grey times
// alpha. Taking the distance unsigned, (u * alpha + 128) >> 8 rounds it half away from zero.
inline uint8_t Mix(unsigned v, unsigned grey, unsigned tint, unsigned alpha)
{
	const unsigned x = grey * tint;
	const unsigned t = (x + 1 + (x >> 8)) >> 8;
	const unsigned pull = ((t > v ? t - v : v - t) * alpha + 128) >> 8;
	return static_cast<uint8_t>(t > v ? v + pull : v - pull);
}

#if defined(__SSE2__)
// Four pixels at a time, two of them in each register of 16-bit lanes: the same steps as Mix.
int TintRowVector(const RGBA* s, RGBA* d, int n, const int tint[3], int alpha)
{
	const __m128i zero = _mm_setzero_si128();
	const __m128i weights = _mm_setr_epi16(77, 151, 28, 0, 77, 151, 28, 0);
	const __m128i tints = _mm_setr_epi16(static_cast<short>(tint[0]), static_cast<short>(tint[1]), static_cast<short>(tint[2]), 0,
	                                     static_cast<short>(tint[0]), static_cast<short>(tint[1]), static_cast<short>(tint[2]), 0);
	const __m128i alphas = _mm_set1_epi16(static_cast<short>(alpha));
	const __m128i one = _mm_set1_epi16(1);
	const __m128i half = _mm_set1_epi16(128);
	const __m128i alphachannel = _mm_set1_epi32(static_cast<int>(0xff000000u));
	auto two = [&](__m128i v) {
		// 77 R + 151 G and 28 B per pixel in 32 bits, added across, then the grey in all four lanes.
		__m128i sum = _mm_madd_epi16(v, weights);
		sum = _mm_srli_epi32(_mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1))), 8);
		__m128i grey = _mm_packs_epi32(sum, sum);
		grey = _mm_unpacklo_epi16(grey, grey);
		const __m128i x = _mm_mullo_epi16(grey, tints);
		const __m128i t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
		const __m128i distance = _mm_sub_epi16(_mm_max_epi16(t, v), _mm_min_epi16(t, v));
		const __m128i pull = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(distance, alphas), half), 8);
		const __m128i up = _mm_cmpgt_epi16(t, v);
		return _mm_sub_epi16(_mm_add_epi16(v, _mm_and_si128(up, pull)), _mm_andnot_si128(up, pull));
	};
	int x = 0;
	for(; x + 4 <= n; x += 4) {
		const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
		__m128i out = _mm_packus_epi16(two(_mm_unpacklo_epi8(p, zero)), two(_mm_unpackhi_epi8(p, zero)));
		out = _mm_or_si128(_mm_andnot_si128(alphachannel, out), _mm_and_si128(alphachannel, p));
		_mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
	}
	return x;
}
#endif

} // namespace

void TintRow(const RGBA* s, RGBA* d, int n, const int tint[3], int alpha)
{
	int x = 0;
#if defined(__SSE2__)
	x = TintRowVector(s, d, n, tint, alpha);
#endif
	for(; x < n; x++) {
		const RGBA p = s[x];
		const unsigned grey = (77u * p.r + 151u * p.g + 28u * p.b) >> 8;
		d[x] = {Mix(p.r, grey, tint[0], alpha), Mix(p.g, grey, tint[1], alpha), Mix(p.b, grey, tint[2], alpha), p.a};
	}
}

} // namespace tk
