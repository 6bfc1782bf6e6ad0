#include "shell/status_line_ctrl.h"

#include <algorithm>

#include "toolkit/core/bytes.h"
#include "toolkit/core/utf8.h"
#include "toolkit/draw/text_wrap.h"
#include "toolkit/gui/fit_text.h"

namespace vm {

namespace {

std::string Joined(const std::string& lead, const std::vector<std::string>& parts)
{
	std::string text = lead;
	for(const std::string& p : parts)
		text += p;
	return text;
}

// A segment " [word:value] " cut to `width` in its value, so that it still says what it counts and
// keeps eight letters of the value at least; empty when it cannot.
std::string CutSegment(const std::string& segment, const tk::Font& font, int width)
{
	size_t colon = segment.find(':');
	size_t close = colon == std::string::npos ? colon : segment.find(']', colon);
	if(close == std::string::npos)
		return std::string();
	std::string head = segment.substr(0, colon + 1), tail = segment.substr(close);
	int room = width - font.GetTextWidth(head) - font.GetTextWidth(tail);
	std::string value = tk::ElideMiddleToWidth(segment.substr(colon + 1, close - colon - 1), font, room);
	return room > 0 && tk::Utf8Length(value) >= 8 ? head + value + tail : std::string();
}

} // namespace

std::string FitStatusSegments(const std::string& lead, const std::vector<StatusSegment>& segments,
                              const tk::Font& font, int width)
{
	std::vector<const StatusSegment*> kept;
	for(const StatusSegment& s : segments)
		if(!s.text.empty())
			kept.push_back(&s);
	for(;;) {
		std::vector<std::string> parts;
		for(const StatusSegment* s : kept)
			parts.push_back(s->text);
		std::string text = Joined(lead, parts);
		int over = font.GetTextWidth(text) - width;
		if(over <= 0 || parts.empty())
			return parts.empty() ? tk::ElideMiddleToWidth(text, font, width) : text;
		// The widest segment gives up the room when it keeps a third of the line and a readable part
		// of its value, or when it is the last.
		size_t widest = 0;
		for(size_t i = 1; i < parts.size(); i++)
			if(font.GetTextWidth(parts[i]) > font.GetTextWidth(parts[widest]))
				widest = i;
		int room = font.GetTextWidth(parts[widest]) - over;
		std::string cut = room >= width / 3 ? CutSegment(parts[widest], font, room) : std::string();
		if(!cut.empty() || kept.size() == 1) {
			parts[widest] = cut.empty() ? tk::ElideMiddleToWidth(parts[widest], font, std::max(room, 0)) : cut;
			return Joined(lead, parts);
		}
		auto least = std::min_element(kept.begin(), kept.end(),
		                              [](const StatusSegment* a, const StatusSegment* b) { return a->rank < b->rank; });
		kept.erase(least);
	}
}

void StatusLine::SetSegments(std::string l, std::vector<StatusSegment> s)
{
	lead = std::move(l);
	segments = std::move(s);
	std::string text = lead;
	for(const StatusSegment& segment : segments)
		text += segment.text;
	Label::SetText(std::move(text));
	Fit();
}

StatusLine& StatusLine::SetText(std::string text)
{
	SetSegments(std::string(), {{std::move(text), 0}});
	return *this;
}

void StatusLine::Fit()
{
	int width = GetView().Width();
	shown = width > 0 ? FitStatusSegments(lead, segments, GetFont(), width) : GetText();
	Refresh();
}

void StatusLine::Paint(tk::Draw& w)
{
	// Segments left out or cut: the whole line is the tip.
	tk::NoteShortened(*this, tk::Rect(GetView().GetSize()), tk::TrimBoth(shown), tk::TrimBoth(GetText()));
	tk::DrawAlignedText(w, tk::Rect(GetView().GetSize()), shown, GetFont(),
	                    IsEnabled() ? GetInk() : tk::SColorDisabled(), GetAlign());
}

} // namespace vm
