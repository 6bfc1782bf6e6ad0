#include "toolkit/gui/tool_tip.h"

#include <algorithm>

#include "toolkit/core/bytes.h"
#include "toolkit/gui/timer.h"

namespace tk {

namespace {

constexpr int kPad = 3;
constexpr int kBelowPointer = 20; // clear of the pointer, so the tip never covers what it explains

struct TipState {
	Ctrl* ctrl = nullptr;  // the control whose tip is pending or shown
	std::string text;
	Point at;              // where the pointer rests
	bool suppressed = false;
	int timer = 0;
	ToolTip* window = nullptr; // made once and kept: a tip may go from inside its own event
};

TipState& State()
{
	static TipState s;
	return s;
}

// The tip of `c` where the pointer rests on the screen.
std::string TipOf(const Ctrl& c, Point screen)
{
	return c.HasTips() ? c.GetTipAt(screen - c.GetScreenView().TopLeft()) : std::string();
}

// The control under the pointer or its nearest parent with a tip there.
Ctrl* WithTip(Ctrl* c, Point screen)
{
	for(; c; c = c->GetParent())
		if(!TipOf(*c, screen).empty())
			return c;
	return nullptr;
}

void HideTip()
{
	TipState& s = State();
	KillTimeCallback(s.timer);
	if(s.window)
		s.window->Close();
}

void ShowTip()
{
	TipState& s = State();
	s.timer = 0;
	if(!s.ctrl || !s.ctrl->IsVisible() || TipOf(*s.ctrl, s.at) != s.text)
		return;
	if(!s.window)
		s.window = new ToolTip;
	s.window->Set(s.text);
	Size sz = s.window->GetTipSize();
	Rect wa = HasDriver() ? GetDriver().GetWorkArea() : Rect(0, 0, 1920, 1080);
	Point p(s.at.x, s.at.y + kBelowPointer);
	if(p.y + sz.cy > wa.bottom)
		p.y = s.at.y - kBelowPointer / 2 - sz.cy; // no room below: above the pointer
	p.x = std::clamp(p.x, wa.left, std::max(wa.left, wa.right - sz.cx));
	s.window->SetRect(Rect(p, sz));
	s.window->Open(nullptr);
}

} // namespace

ToolTip::ToolTip()
{
	Popup();
	NoActivate();
	IgnoreMouse();
}

void ToolTip::Set(std::string t)
{
	text = std::move(t);
	Refresh();
}

Size ToolTip::GetTipSize() const
{
	// One line a line feed: a cut text's whole on the first, the control's own tip below it.
	Font f = StdFont();
	int width = 0, lines = 0;
	for(const std::string& line : SplitBytes(text, '\n')) {
		width = std::max(width, f.GetTextWidth(line));
		lines++;
	}
	return Size(width + 2 * kPad + 2, std::max(lines, 1) * f.GetLineHeight() + 2 * kPad);
}

void ToolTip::Paint(Draw& w)
{
	Size sz = GetView().GetSize();
	w.DrawRect(Rect(sz), SColorInfo());
	Color line = SColorShadow();
	w.DrawRect(0, 0, sz.cx, 1, line);
	w.DrawRect(0, sz.cy - 1, sz.cx, 1, line);
	w.DrawRect(0, 0, 1, sz.cy, line);
	w.DrawRect(sz.cx - 1, 0, 1, sz.cy, line);
	Font f = StdFont();
	int y = kPad;
	for(const std::string& line : SplitBytes(text, '\n')) {
		w.DrawText(kPad + 1, y, line, f, SColorText());
		y += f.GetLineHeight();
	}
}

void TrackToolTipMove(Ctrl* over, Point screen)
{
	TipState& s = State();
	if(s.window && over && over->GetTopWindow() == s.window && s.window->IsOpen())
		return; // the pointer crossed the tip itself
	Ctrl* c = WithTip(over, screen);
	int delay = GetToolTipDelay();
	if(!c || delay >= 99999) {
		HideTip();
		s.ctrl = nullptr;
		s.suppressed = false;
		return;
	}
	if(c == s.ctrl && TipOf(*c, screen) == s.text) {
		if(!GetShownToolTip() && !s.suppressed) {
			// Still resting: the wait starts again where the pointer now is.
			s.at = screen;
			KillTimeCallback(s.timer);
			s.timer = SetTimeCallback(delay, ShowTip);
		}
		return;
	}
	HideTip();
	s.ctrl = c;
	s.text = TipOf(*c, screen);
	s.at = screen;
	s.suppressed = false;
	s.timer = SetTimeCallback(delay, ShowTip);
}

void TrackToolTipPress()
{
	TipState& s = State();
	HideTip();
	if(s.ctrl)
		s.suppressed = true;
}

void TrackToolTipForget(Ctrl* c)
{
	TipState& s = State();
	if(s.ctrl && (s.ctrl == c || s.ctrl->IsDescendantOf(*c))) {
		HideTip();
		s.ctrl = nullptr;
	}
}

const ToolTip* GetShownToolTip()
{
	const ToolTip* w = State().window;
	return w && w->IsOpen() ? w : nullptr;
}

} // namespace tk
