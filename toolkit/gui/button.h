#pragma once
// A push button with a caption and/or an image; WhenAction runs on click, Space or Enter.
#include <string>

#include "toolkit/gui/ctrl.h"
#include "toolkit/gui/frame.h"

namespace tk {

class Button : public Ctrl {
public:
	Button();

	Button& SetLabel(std::string text) { label = std::move(text); Refresh(); return *this; }
	const std::string& GetLabel() const { return label; }
	Button& SetImage(const Image& img) { image = img; Refresh(); return *this; }
	// Drops a border frame set around the button; the button keeps its own face and outline.
	Button& NoFrame() { SetFrame(NullFrame()); return *this; }
	bool IsPushed() const { return pushed; }
	// Runs the click as a user click would.
	void PseudoPush();

	void Paint(Draw& w) override;
	void LeftDown(Point p, dword flags) override;
	void LeftUp(Point p, dword flags) override;
	void MouseLeave() override;
	bool Key(dword key, int count) override;
	Size GetMinSize() const override;

private:
	std::string label;
	Image image;
	bool pushed = false;
};

} // namespace tk
