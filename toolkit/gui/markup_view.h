#pragma once
// Shows message markup (see markup.h) wrapped to the control's width; clicking a link runs
// WhenLink with its target (by default the desktop opens it).
#include <functional>
#include <string>
#include <vector>

#include "toolkit/gui/ctrl.h"
#include "toolkit/gui/markup.h"

namespace tk {

class MarkupView : public Ctrl {
public:
	MarkupView();

	MarkupView& SetText(const std::string& markup);
	// Shows the text literally, line feeds as line breaks.
	MarkupView& SetPlainText(const std::string& text) { return SetText(MarkupEscape(text)); }
	const std::string& GetText() const { return markup; }
	const std::vector<MarkupRun>& GetRuns() const { return runs; }
	MarkupView& SetFont(const Font& f) { font = f; Refresh(); return *this; }

	// Height the text needs when wrapped to `width`.
	int GetHeight(int width) const;
	int GetWidestLine() const;

	std::function<void(const std::string& target)> WhenLink;

	void Paint(Draw& w) override;
	void LeftDown(Point p, dword flags) override;
	Pointer CursorImage(Point p, dword flags) override;

private:
	std::string markup;
	std::vector<MarkupRun> runs;
	Font font;
	struct Link {
		Rect rect;
		std::string target;
	};
	std::vector<Link> links;

	Font RunFont(const MarkupStyle& st) const;
	// Places each word; `put` receives its position; returns the total height.
	int Flow(int width, const std::function<void(int x, int y, const std::string&, const MarkupStyle&, const Font&)>& put) const;
	const Link* LinkAt(Point p) const;
};

} // namespace tk
