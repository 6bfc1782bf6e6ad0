#include "worksheetio/csv_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vm {

LineTally TallyLines(std::string_view text, size_t from, size_t to, char end, char separator, size_t longest,
                     const RecordTest& folded, const CountStep& step)
{
	LineTally t;
	LineCount& c = t.count;
	const char* const p = text.data();
	const size_t n = to;
	constexpr size_t none = std::string_view::npos;
	// Every quote flips the inside-quotes flag, as in NormaliseCsvText: a line end with the flag on
	// lies inside a record, the others end one. Blocks of 64 bytes are taken at once, the flag at
	// each byte being the running XOR of the quote bits up to it.
	bool inside = false;
	size_t start = from; // of the record being read
	size_t begun = from; // where the record being read began, for the count of records
	// Records ending at the line ends `closes` of the block at `i`, those of a line end alone (or
	// a CR LF) left out.
	auto tally = [&](size_t i, uint64_t closes) {
		for(uint64_t m = closes; m; m &= m - 1) {
			const size_t at = i + static_cast<size_t>(__builtin_ctzll(m));
			c.records += at > begun && !(at == begun + 1 && p[begun] == '\r');
			begun = at + 1;
		}
	};
	// The first line end inside the record being read, and inside the widest record found.
	size_t spanned = none, widespan = none;
	// `closed`: the record ends outside quotes (only the text's last one may not).
	auto record = [&](size_t stop, bool closed = true) {
		if(stop - start >= longest) {
			const size_t k = static_cast<size_t>(std::count(p + start, p + stop, separator));
			if(k > c.most || (k == c.most && spanned != none)) {
				c.most = k;
				widespan = spanned;
			}
		}
		if(spanned != none && closed && folded && t.foldspan == none && folded(text, start, stop)) {
			t.foldspan = spanned;
			t.foldend = stop;
		}
		spanned = none;
	};
	// One block at `i` of `bits` bytes, with the masks of its line ends and its quotes.
	// `counted`: the block's line ends are counted already.
	auto block = [&](size_t i, uint64_t ends, uint64_t quotes, unsigned bits, bool counted) {
		uint64_t flag = quotes;
		flag ^= flag << 1;
		flag ^= flag << 2;
		flag ^= flag << 4;
		flag ^= flag << 8;
		flag ^= flag << 16;
		flag ^= flag << 32;
		const uint64_t all = bits == 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
		if(inside)
			flag = ~flag;
		flag &= all;
		inside = (flag >> (bits - 1)) & 1;
		const uint64_t closes = ends & ~flag, within = ends & flag;
		if(!counted)
			c.ends += static_cast<size_t>(__builtin_popcountll(ends));
		tally(i, closes);
		if(!closes) {
			if(within && spanned == none)
				spanned = i + static_cast<size_t>(__builtin_ctzll(within));
			return;
		}
		const unsigned last = 63u - static_cast<unsigned>(__builtin_clzll(closes));
		// Bits below `b`, for b from 0 to 64.
		const auto below = [](unsigned b) { return b >= 64 ? ~uint64_t(0) : (uint64_t(1) << b) - 1; };
		// Records wholly inside the block may be long enough to count, or carried over a line end
		// where such records are asked after: each is looked at then.
		const unsigned first = static_cast<unsigned>(__builtin_ctzll(closes));
		if(longest < 64 || (folded && t.foldspan == none && (within & below(last) & ~below(first + 1)))) {
			unsigned from = 0;
			for(uint64_t m = closes; m; m &= m - 1) {
				const unsigned b = static_cast<unsigned>(__builtin_ctzll(m));
				if(const uint64_t own = within & below(b) & ~below(from); own && spanned == none)
					spanned = i + static_cast<size_t>(__builtin_ctzll(own));
				record(i + b);
				start = i + b + 1;
				from = b + 1;
			}
		}
		else {
			// Records wholly inside these bytes are short; only the one reaching into them may be long.
			if(const uint64_t own = within & below(first); own && spanned == none)
				spanned = i + static_cast<size_t>(__builtin_ctzll(own));
			record(i + first);
			start = i + last + 1;
		}
		// Line ends inside quotes after the last record end are the next record's.
		if(const uint64_t after = within & ~below(last + 1))
			spanned = i + static_cast<size_t>(__builtin_ctzll(after));
	};
	// Whether the count is given up at `i`, a block's start: asked at each kCountStep bytes.
	const auto givenup = [&](size_t i) {
		if(!step || i == from || (i - from) % kCountStep != 0 || !step())
			return false;
		c.stopped = true;
		return true;
	};
	size_t i = from;
#if defined(__SSE2__)
	const __m128i endbytes = _mm_set1_epi8(end), quotebytes = _mm_set1_epi8('"'), zero = _mm_setzero_si128();
	// Line ends are counted in bytes side by side, 255 steps at most between sums: no popcount.
	__m128i counts = zero;
	unsigned steps = 0;
	auto sum = [&] {
		const __m128i s = _mm_sad_epu8(counts, zero);
		c.ends += static_cast<size_t>(_mm_cvtsi128_si32(s)) + static_cast<size_t>(_mm_extract_epi16(s, 4));
		counts = zero;
		steps = 0;
	};
	// 64 bytes a step: the flag's running XOR costs the same for a block of 64 as of 16.
	for(; i + 64 <= n; i += 64) {
		if(givenup(i))
			return t;
		uint64_t em = 0, qm = 0;
		for(unsigned k = 0; k < 64; k += 16) {
			const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + k));
			const __m128i e = _mm_cmpeq_epi8(x, endbytes);
			counts = _mm_sub_epi8(counts, e);
			em |= uint64_t(static_cast<uint32_t>(_mm_movemask_epi8(e))) << k;
			qm |= uint64_t(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, quotebytes)))) << k;
		}
		if(++steps == 63)
			sum();
		if(em | qm)
			block(i, em, qm, 64, true);
	}
	sum();
#endif
	for(; i < n; i += 64) {
		if(givenup(i))
			return t;
		const unsigned bits = static_cast<unsigned>(std::min<size_t>(64, n - i));
		uint64_t em = 0, qm = 0;
		for(unsigned k = 0; k < bits; k++) {
			em |= uint64_t(p[i + k] == end) << k;
			qm |= uint64_t(p[i + k] == '"') << k;
		}
		if(em | qm)
			block(i, em, qm, bits, false);
	}
	t.inside = inside;
	t.spanned = spanned;
	// The last record, when no line end closes it.
	c.records += n > begun && !(n == begun + 1 && p[begun] == '\r');
	record(n, !inside);
	t.widespan = widespan;
	return t;
}

LineCount JoinLineTallies(std::string_view text, std::span<const LineTally> parts)
{
	constexpr size_t none = std::string_view::npos;
	LineCount c;
	// The widest record is the last of those with the most separators that is carried over a line
	// end, or the first of them when none is: a part's own widest record joins so.
	size_t widespan = none;
	for(const LineTally& t : parts) {
		if(t.count.stopped)
			return LineCount{.stopped = true};
		c.ends += t.count.ends;
		c.records += t.count.records;
		if(t.count.most > c.most || (t.count.most == c.most && t.widespan != none)) {
			c.most = t.count.most;
			widespan = t.widespan;
		}
	}
	// The quote that opened a span is the last one before its first line end inside quotes (the
	// flag is on there, so that quote turned it on); a quote left open with no line end after it
	// is the text's last quote.
	auto opener = [&](size_t at) { return text.rfind('"', at); };
	if(!parts.empty() && parts.back().inside)
		c.openquote = opener(parts.back().spanned);
	if(widespan != none)
		c.spanquote = opener(widespan);
	for(const LineTally& t : parts)
		if(t.foldspan != none) {
			c.foldquote = opener(t.foldspan);
			c.foldend = t.foldend;
			break;
		}
	return c;
}

LineCount CountLines(std::string_view text, char end, char separator, size_t longest, const RecordTest& folded,
                     const CountStep& step)
{
	const LineTally whole = TallyLines(text, 0, text.size(), end, separator, longest, folded, step);
	return JoinLineTallies(text, std::span<const LineTally>(&whole, 1));
}

void SplitCsvInto(std::string_view line, char separator, std::vector<std::string>& fields)
{
	// Fields are reused rather than reallocated: a loader calls this once per row.
	size_t count = 0;
	auto next = [&]() -> std::string& {
		if(count == fields.size())
			fields.emplace_back();
		std::string& f = fields[count++];
		f.clear();
		return f;
	};
	std::string* field = &next();
	bool quoted = false;
	size_t i = 0;
	const size_t n = line.size();
	while(i < n) {
		char c = line[i];
		if(quoted) {
			if(c == '"') {
				if(i + 1 < n && line[i + 1] == '"') {
					field->push_back('"');
					i += 2;
					continue;
				}
				quoted = false;
				i++;
				continue;
			}
			// Copy the run up to the next quote in one step.
			size_t end = line.find('"', i);
			if(end == std::string_view::npos)
				end = n;
			field->append(line.data() + i, end - i);
			i = end;
			continue;
		}
		if(c == '"' && field->empty()) {
			quoted = true;
			i++;
			continue;
		}
		if(c == separator) {
			field = &next();
			i++;
			continue;
		}
		if(c == '\r' || c == '\n')
			break;
		// The run of plain bytes in one step: a huge field is then built at its size.
		size_t end = i + 1;
		while(end < n && line[end] != separator && line[end] != '"' && line[end] != '\r' && line[end] != '\n')
			end++;
		field->append(line.data() + i, end - i);
		i = end;
	}
	fields.resize(count);
}

size_t CountCsvFields(std::string_view line, char separator)
{
	return EachCsvField(line, separator, [](bool) {});
}

size_t FirstCsvFieldSize(std::string_view line, char separator)
{
	// As SplitCsvInto reads: a quote opens only while the field's text is empty.
	bool quoted = false, empty = true;
	for(size_t i = 0; i < line.size(); i++) {
		const char c = line[i];
		if(quoted) {
			if(c != '"')
				empty = false;
			else if(i + 1 < line.size() && line[i + 1] == '"') {
				empty = false;
				i++;
			}
			else
				quoted = false;
		}
		else if(c == '"' && empty)
			quoted = true;
		else if(c == separator || c == '\r' || c == '\n')
			return i;
		else
			empty = false;
	}
	return line.size();
}

std::vector<std::string> SplitCsv(std::string_view line, char separator)
{
	std::vector<std::string> fields;
	SplitCsvInto(line, separator, fields);
	return fields;
}

std::string NormaliseCsvText(std::string_view text)
{
	std::string out;
	if(NormaliseCsvText(text, out).data() == text.data())
		return std::string(text);
	return out;
}

namespace {

// Whether NormaliseCsvText changes `text`: it holds a CR, or an LF after an odd number of quotes.
// 64 bytes a step, the inside-quotes flag at each byte being the running XOR of the quote bits up
// to it: a big table that needs no change is read at memory speed.
bool LineEndsChange(std::string_view text)
{
	const char* const p = text.data();
	const size_t n = text.size();
	if(n && std::memchr(p, '\r', n))
		return true;
	bool inside = false;
	size_t i = 0;
#if defined(__SSE2__)
	const __m128i lfbytes = _mm_set1_epi8('\n'), quotebytes = _mm_set1_epi8('"');
	for(; i + 64 <= n; i += 64) {
		uint64_t lm = 0, qm = 0;
		for(unsigned k = 0; k < 64; k += 16) {
			const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + k));
			lm |= uint64_t(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, lfbytes)))) << k;
			qm |= uint64_t(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, quotebytes)))) << k;
		}
		if(!qm) {
			if(inside && lm)
				return true;
			continue;
		}
		for(unsigned shift = 1; shift < 64; shift *= 2)
			qm ^= qm << shift;
		if(inside)
			qm = ~qm;
		// An LF is no quote: the flag at its bit is that of the quotes before it.
		if(lm & qm)
			return true;
		inside = (qm >> 63) != 0;
	}
#endif
	for(; i < n; i++) {
		if(p[i] == '"')
			inside = !inside;
		else if(p[i] == '\n' && inside)
			return true;
	}
	return false;
}

} // namespace

std::string_view NormaliseCsvText(std::string_view text, std::string& out)
{
	out.clear();
	if(!LineEndsChange(text))
		return text;
	const char* const p = text.data();
	const size_t n = text.size();
	// The next CR and LF from `i` on (n: none left), each looked for again once passed.
	const auto next = [&](char c, size_t i) {
		const void* hit = i < n ? std::memchr(p + i, c, n - i) : nullptr;
		return hit ? static_cast<size_t>(static_cast<const char*>(hit) - p) : n;
	};
	size_t cr = next('\r', 0), lf = next('\n', 0);
	// A text without a CR whose line ends all fall outside quotes is its own result: only line
	// ends change, so the bytes between two that change are copied at once.
	bool inside = false;
	size_t copied = 0; // bytes of `text` before this are in `out`
	size_t counted = 0; // the quotes before this are counted into `inside`
	const auto change = [&](size_t at, std::string_view with) {
		if(out.empty())
			out.reserve(n + n / 64);
		out.append(p + copied, at - copied);
		out.append(with);
	};
	while(true) {
		const size_t j = std::min(cr, lf);
		if(j == n)
			break;
		// Every quote flips the flag; the flag runs over the whole text, not per line.
		inside ^= (std::count(p + counted, p + j, '"') & 1) != 0;
		counted = j + 1;
		if(p[j] == '\r') {
			cr = next('\r', j + 1);
			if(j + 1 < n && p[j + 1] == '\n') {
				// CR LF: the LF that follows decides; the CR goes.
				change(j, {});
				copied = j + 1;
				continue;
			}
		}
		else
			lf = next('\n', j + 1);
		// LF, CR LF and a lone CR (classic Mac files) all end a line; inside quotes they are the
		// cell's line break.
		if(inside)
			change(j, kCellBreak);
		else if(p[j] == '\r')
			change(j, "\n");
		else
			continue;
		copied = j + 1;
	}
	if(copied == 0)
		return text;
	out.append(p + copied, n - copied);
	return out;
}

std::string RemoveBom(std::string_view line)
{
	return std::string(AfterBom(line));
}

std::string_view AfterBom(std::string_view text)
{
	if(text.size() >= 2 && text[0] == '\xFF' && text[1] == '\xFE')
		return text.substr(2);
	if(text.size() >= 3 && text[0] == '\xEF' && text[1] == '\xBB' && text[2] == '\xBF')
		return text.substr(3);
	return text;
}

std::vector<std::string> SplitNonEmptyLines(std::string_view text)
{
	std::vector<std::string> lines;
	size_t start = 0;
	while(start <= text.size()) {
		size_t end = text.find('\n', start);
		if(end == std::string_view::npos)
			end = text.size();
		if(end > start)
			lines.emplace_back(text.substr(start, end - start));
		start = end + 1;
	}
	return lines;
}

} // namespace vm
