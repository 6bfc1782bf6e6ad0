#pragma once
// The status line under the worksheet: segments in a fixed order, each ranked by how much it
// matters, always drawn on one line. When the whole text does not fit its box, the least
// important segments are left out and the widest one left (a long file name) is cut in its
// middle; the full text is then the line's tool tip.
#include <string>
#include <vector>

#include "toolkit/draw/font.h"
#include "toolkit/gui/label.h"

namespace vm {

struct StatusSegment {
	std::string text; // empty for a segment not set
	int rank = 0;     // the lowest rank is left out first
};

// The line that `lead` and the segments make in `width` pixels of `font`.
std::string FitStatusSegments(const std::string& lead, const std::vector<StatusSegment>& segments,
                              const tk::Font& font, int width);

class StatusLine : public tk::Label {
public:
	// The text is `lead` followed by every segment in order; GetText gives it whole.
	void SetSegments(std::string lead, std::vector<StatusSegment> segments);
	// A plain text, fitted as one segment.
	StatusLine& SetText(std::string text);
	// What the line shows in its present width.
	const std::string& GetShown() const { return shown; }

	void Layout() override { Fit(); }
	void Paint(tk::Draw& w) override;

private:
	std::string lead;
	std::vector<StatusSegment> segments;
	std::string shown;

	void Fit();
};

} // namespace vm
