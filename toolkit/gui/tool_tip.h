#pragma once
// Tool tips: once the pointer has rested on a control with a tip (its own or its nearest
// parent's) for the global delay, a small window with the text appears below the pointer. It
// goes when the pointer leaves the control, a key or button is pressed, or the tip changes.
// The windows call the Track functions; nothing else needs to.
#include <string>

#include "toolkit/gui/top_window.h"

namespace tk {

class ToolTip : public TopWindow {
public:
	ToolTip();
	void Set(std::string text);
	const std::string& GetText() const { return text; }
	void Paint(Draw& w) override;
	Size GetTipSize() const; // text and padding

private:
	std::string text;
};

// The pointer moved over `over` (null: over nothing of ours) at `screen`.
void TrackToolTipMove(Ctrl* over, Point screen);
// A key or button press: the tip goes and stays away until the pointer reaches another control.
void TrackToolTipPress();
// `c` is leaving its window or being destroyed.
void TrackToolTipForget(Ctrl* c);

// The tip on screen, or null.
const ToolTip* GetShownToolTip();

} // namespace tk
