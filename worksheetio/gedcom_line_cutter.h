#pragma once
// Cuts a GEDCOM text into its lines and tells, as it cuts, what each line holds that the import
// must look at (a tab or "|", "1 CHAR", "@ INDI") and whether the whole text is plain ASCII.
#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vm::gedcom {

// A line of a text: from `start` to `end`, the place of its line-end byte or the text's end.
struct TextLine {
	size_t start, end;
	bool odd;     // it holds a tab to widen or a "|" to drop
	bool charset; // it holds "1 CHAR", which names the character set (as read: widening a tab or
	              // dropping a byte-order mark neither makes nor breaks the name)
	bool indi;    // it holds "@ INDI", which starts a person
};

// Whether a byte is one a field can hold as plain text: printable ASCII, or a tab (widened) or a
// line end (cut at), which no field keeps.
inline bool PlainByte(char c)
{
	return (c >= 32 && c < 127) || c == '\t' || c == '\n' || c == '\r';
}

// each(line) for the lines of a text in order, LF, CR LF and a lone CR each ending one (so CR LF
// leaves an empty line between them), classified as they are cut; whether every byte is plain.
// Sixteen bytes are compared at a time; only the bytes that end or mark a line, or may start
// "1 CHAR" or "@ INDI", are looked at one by one.
template <class Each>
bool ForTextLines(std::string_view text, Each each)
{
	const char* const p = text.data();
	const size_t n = text.size();
	TextLine line{0, 0, false, false, false};
	auto look = [&](size_t i) {
		switch(p[i]) {
		case '\n': case '\r':
			line.end = i;
			each(line);
			line = {i + 1, 0, false, false, false};
			break;
		case '\t': case '|': line.odd = true; break;
		case '1': line.charset = line.charset || text.substr(i).starts_with("1 CHAR"); break;
		case '@': line.indi = line.indi || text.substr(i).starts_with("@ INDI"); break;
		default: break;
		}
	};
	size_t i = 0;
	bool plain = true;
#if defined(__SSE2__)
	auto is = [](__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
	__m128i unplain = _mm_setzero_si128();
	for(; i + 18 <= n; i += 16) {
		const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
		const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
		const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 2));
		const __m128i ends = _mm_or_si128(is(a, '\n'), is(a, '\r'));
		const __m128i marks = _mm_or_si128(ends, _mm_or_si128(is(a, '\t'), is(a, '|')));
		// Below 32 as signed bytes: the control bytes and every byte from 128 on.
		unplain = _mm_or_si128(unplain, _mm_andnot_si128(_mm_or_si128(ends, is(a, '\t')), _mm_or_si128(_mm_cmplt_epi8(a, _mm_set1_epi8(32)), is(a, 127))));
		// "1 C" and "@ I": the starts of "1 CHAR" and "@ INDI", rare enough to be checked one by one.
		const __m128i starts = _mm_and_si128(is(b, ' '), _mm_or_si128(_mm_and_si128(is(a, '1'), is(c, 'C')), _mm_and_si128(is(a, '@'), is(c, 'I'))));
		for(unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(marks, starts))); m; m &= m - 1)
			look(i + static_cast<size_t>(std::countr_zero(m)));
	}
	plain = _mm_movemask_epi8(unplain) == 0;
#endif
	for(; i < n; i++) {
		plain = plain && PlainByte(p[i]);
		look(i);
	}
	if(line.start < n) {
		line.end = n;
		each(line);
	}
	return plain;
}

} // namespace vm::gedcom
