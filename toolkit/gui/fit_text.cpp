#include "toolkit/gui/fit_text.h"

#include <algorithm>
#include <vector>

#include "toolkit/core/utf8.h"
#include "toolkit/draw/text_wrap.h"

namespace tk {

namespace {

std::string Cut(const std::string& text, const Font& f, int width, CutAt at)
{
	return at == CutAt::MIDDLE ? ElideMiddleToWidth(text, f, width) : ElideToWidth(text, f, width);
}

// The fewest letters a cut part keeps before the whole text is cut instead: less says nothing.
constexpr size_t kReadablePart = 4;
const char* const kEllipsis = "\u2026";

bool Readable(const std::string& shown, const std::string& part)
{
	return Utf8Length(shown) > kReadablePart || Utf8Length(shown) >= Utf8Length(part);
}

// What a cut part shows once no cut of it to the room is readable, in the order tried: a few
// letters more than kReadablePart, kept where its cut keeps them (a middle cut keeps more of the
// end: the folio, the extension), or "…" for a part that may go; then nothing, for a part that may
// go or one that a next part follows (once that next part has gone).
std::vector<std::string> LeastForms(const std::string& part, CutAt at, bool may_go, bool next)
{
	const size_t n = Utf8Length(part);
	if(n == 0)
		return {std::string()};
	std::vector<std::string> forms;
	if(may_go)
		forms.push_back(kEllipsis);
	else if(n <= kReadablePart + 1)
		forms.push_back(part);
	else if(at == CutAt::END)
		forms.push_back(Utf8Mid(part, 0, kReadablePart + 1) + kEllipsis);
	else
		forms.push_back(Utf8Mid(part, 0, 2) + kEllipsis + Utf8Mid(part, n - (kReadablePart - 1)));
	if(may_go || next)
		forms.push_back(std::string());
	return forms;
}

// A text as its cut sees it: the parts cut first and next, and the text around them that stays.
struct Pieces {
	std::string head, first, between, second, tail;
	bool has_first = false, has_second = false;
};

Pieces Split(const std::string& text, const TextCut& cut)
{
	Pieces p;
	const size_t from = std::min(cut.from, text.size()), to = std::max(from, std::min(cut.to, text.size()));
	p.has_first = from < to && (from > 0 || to < text.size());
	const size_t nf = std::max(to, std::min(cut.next_from, text.size()));
	const size_t nt = std::max(nf, std::min(cut.next_to, text.size()));
	p.has_second = nf < nt && cut.next_from >= to;
	if(!p.has_first && !p.has_second)
		return p;
	const size_t first_from = p.has_first ? from : to, first_to = to;
	p.head = text.substr(0, first_from);
	p.first = text.substr(first_from, first_to - first_from);
	if(p.has_second) {
		p.between = text.substr(to, nf - to);
		p.second = text.substr(nf, nt - nf);
		p.tail = text.substr(nt);
	}
	else
		p.between = text.substr(to);
	return p;
}

} // namespace

std::string FitText(Ctrl& owner, const Rect& room, const std::string& text, const Font& f, const TextCut& cut)
{
	int width = room.Width();
	if(text.empty() || f.GetTextWidth(text) <= width)
		return text;
	owner.AddCutTip(room, text);
	const Pieces p = Split(text, cut);
	auto fits = [&](const std::string& shown) { return f.GetTextWidth(shown) <= width; };
	if(p.has_first) {
		const std::string rest = p.between + p.second + p.tail;
		int left = width - f.GetTextWidth(p.head) - f.GetTextWidth(rest);
		std::string shown = left > 0 ? Cut(p.first, f, left, cut.at) : std::string();
		// "…" and the letters kept around it.
		if(Readable(shown, p.first))
			return p.head + shown + rest;
	}
	if(p.has_first || p.has_second)
		// The first part down to its least; then the next part cut at its end, down to "…" and to
		// nothing; only then the first part's "…" goes too.
		for(const std::string& first : LeastForms(p.first, cut.at, cut.part_may_go, p.has_second)) {
			const std::string head = p.head + first + p.between;
			if(fits(head + p.second + p.tail))
				return head + p.second + p.tail;
			if(!p.has_second)
				continue;
			int left = width - f.GetTextWidth(head) - f.GetTextWidth(p.tail);
			std::string shown = left > 0 ? ElideToWidth(p.second, f, left) : std::string();
			if(Readable(shown, p.second) && fits(head + shown + p.tail))
				return head + shown + p.tail;
			for(const char* gone : {kEllipsis, ""})
				if(fits(head + gone + p.tail))
					return head + gone + p.tail;
		}
	return Cut(text, f, width, cut.at);
}

int LeastWidth(const std::string& text, const Font& f, const TextCut& cut, bool keep_next)
{
	const Pieces p = Split(text, cut);
	if(!p.has_first && !p.has_second)
		return f.GetTextWidth(text);
	const std::vector<std::string> forms = LeastForms(p.first, cut.at, cut.part_may_go, p.has_second);
	if(keep_next)
		return f.GetTextWidth(p.head + forms.front() + p.between + p.second + p.tail);
	return f.GetTextWidth(p.head + forms.back() + p.between + p.tail);
}

CaptionLines FitCaption(Ctrl& owner, const Rect& room, const std::string& text, const Font& f)
{
	CaptionLines laid = LayCaption(text, f, room);
	int lh = f.GetLineHeight();
	// A box of one line brings two lines closer to hold them; a taller one holds the lines whose
	// letters it holds: the last one's blank foot may stand out of it.
	size_t holds = room.Height() >= 2 * lh ? static_cast<size_t>((room.Height() + lh - f.GetHeight()) / lh) : 2;
	if(laid.lines.size() > holds) {
		std::string rest;
		for(size_t i = holds - 1; i < laid.lines.size(); i++)
			rest += (i == holds - 1 ? "" : " ") + laid.lines[i];
		laid.lines.resize(holds);
		laid.lines.back() = ElideToWidth(rest, f, room.Width());
		laid.tops = CaptionTops(static_cast<int>(holds), f, room);
		owner.AddCutTip(room, text);
	}
	// One line that could not be wrapped: a single long word.
	else if(laid.lines.size() == 1 && room.Width() > 0 && f.GetTextWidth(text) > room.Width())
		laid.lines[0] = FitText(owner, room, text, f);
	return laid;
}

void NoteShortened(Ctrl& owner, const Rect& room, const std::string& shown, const std::string& whole)
{
	if(shown != whole)
		owner.AddCutTip(room, whole);
}

} // namespace tk
