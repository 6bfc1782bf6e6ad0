#include "toolkit/gui/fit_text.h"

#include <algorithm>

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

} // namespace

std::string FitText(Ctrl& owner, const Rect& room, const std::string& text, const Font& f, const TextCut& cut)
{
	int width = room.Width();
	if(text.empty() || f.GetTextWidth(text) <= width)
		return text;
	owner.AddCutTip(room, text);
	size_t from = std::min(cut.from, text.size()), to = std::min(cut.to, text.size());
	if(from < to && (from > 0 || to < text.size())) {
		std::string head = text.substr(0, from), part = text.substr(from, to - from), tail = text.substr(to);
		int left = width - f.GetTextWidth(head) - f.GetTextWidth(tail);
		std::string shown = left > 0 ? Cut(part, f, left, cut.at) : std::string();
		// "…" and the letters kept around it.
		if(Utf8Length(shown) > kReadablePart || Utf8Length(shown) >= Utf8Length(part))
			return head + shown + tail;
		const std::string gone = head + kEllipsis + tail;
		if(cut.part_may_go && f.GetTextWidth(gone) <= width)
			return gone;
	}
	return Cut(text, f, width, cut.at);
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
