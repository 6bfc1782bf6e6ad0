#include "toolkit/draw/text_wrap.h"

#include "toolkit/core/utf8.h"

namespace tk {

namespace {

bool IsBlank(char32_t c)
{
	return c == U' ' || c == U'\t';
}

int Width(const std::u32string& text, int from, int to, const Font& font)
{
	return font.GetTextWidth(ToUtf8(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from))));
}

// Lines of one paragraph [from, to) (no line feed inside).
void WrapParagraph(const std::u32string& text, int from, int to, const Font& font, int width,
                   std::vector<WrappedLine>& out)
{
	int start = from;
	while(true) {
		if(width <= 0 || Width(text, start, to, font) <= width) {
			out.push_back({start, to});
			return;
		}
		// The last blank after which the line still fits.
		int fit_end = -1, next = -1;
		for(int i = start; i < to; i++) {
			if(!IsBlank(text[static_cast<size_t>(i)]) || i == start)
				continue;
			if(IsBlank(text[static_cast<size_t>(i - 1)]))
				continue;
			if(Width(text, start, i, font) > width)
				break;
			fit_end = i;
		}
		if(fit_end > start) {
			next = fit_end;
			while(next < to && IsBlank(text[static_cast<size_t>(next)]))
				next++;
		}
		else {
			// One word wider than the box: as many letters as fit, at least one.
			int n = start + 1;
			while(n < to && Width(text, start, n + 1, font) <= width)
				n++;
			fit_end = next = n;
		}
		out.push_back({start, fit_end});
		if(next >= to)
			return;
		start = next;
	}
}

} // namespace

std::vector<WrappedLine> WrapText(const std::u32string& text, const Font& font, int width)
{
	std::vector<WrappedLine> out;
	int n = static_cast<int>(text.size());
	int from = 0;
	while(true) {
		int to = from;
		while(to < n && text[static_cast<size_t>(to)] != U'\n')
			to++;
		WrapParagraph(text, from, to, font, width, out);
		if(to >= n)
			break;
		from = to + 1;
	}
	return out;
}

std::vector<std::string> WrapTextLines(std::string_view utf8, const Font& font, int width)
{
	std::u32string text = ToUtf32(utf8);
	std::vector<std::string> out;
	for(const WrappedLine& l : WrapText(text, font, width))
		out.push_back(ToUtf8(text.substr(static_cast<size_t>(l.start), static_cast<size_t>(l.end - l.start))));
	return out;
}

namespace {

const char* const kEllipsis = "\u2026";

// The most characters `cut(n)` can keep within `width`, found by halving.
template <class Cut>
std::string LongestCut(size_t length, const Font& font, int width, Cut cut)
{
	if(font.GetTextWidth(kEllipsis) > width)
		return std::string(); // no room even for the ellipsis
	size_t lo = 0, hi = length;
	while(lo < hi) {
		size_t mid = (lo + hi + 1) / 2;
		if(font.GetTextWidth(cut(mid)) <= width)
			lo = mid;
		else
			hi = mid - 1;
	}
	return cut(lo);
}

} // namespace

std::string ElideToWidth(const std::string& text, const Font& font, int width)
{
	if(font.GetTextWidth(text) <= width)
		return text;
	return LongestCut(Utf8Length(text), font, width, [&](size_t keep) { return Utf8Mid(text, 0, keep) + kEllipsis; });
}

std::string ElideMiddleToWidth(const std::string& text, const Font& font, int width)
{
	if(font.GetTextWidth(text) <= width)
		return text;
	size_t length = Utf8Length(text);
	// A name's end (its page, folio or number, its extension) tells it from its neighbours more
	// than its start, which it often shares with them: three quarters of what is kept are its end.
	return LongestCut(length, font, width, [&](size_t keep) {
		size_t head = (keep + 3) / 4, tail = keep - head;
		return Utf8Mid(text, 0, head) + kEllipsis + Utf8Mid(text, length - tail, tail);
	});
}

} // namespace tk
