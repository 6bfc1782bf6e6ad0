#pragma once
// An off-screen window of the headless back end: it keeps what the toolkit told it and paints
// invalidated areas into its own picture when asked to paint now.
#include <memory>

#include "toolkit/draw/image_draw.h"
#include "toolkit/gui/top_window.h"

namespace tk {

class Headless;

class HeadlessWindow : public WindowDriver {
public:
	HeadlessWindow(Headless& screen, TopWindow& window) : screen(screen), window(window) {}

	void Show(bool s) override { shown = s; }
	void SetRect(const Rect& r) override;
	void SetTitle(const std::string&) override {}
	void SetIcons(const Image&, const Image&) override {}
	void SetStyle(const WindowStyle&) override {}
	void SetMaximized(bool) override {}
	void SetMinimized(bool) override {}
	void Invalidate(const Rect& r) override;
	void PaintNow() override;
	void SetPointer(Pointer p) override { pointer = p; }
	void Capture(bool) override {}
	void Activate() override { window.EventActivate(true); }

	bool IsShown() const { return shown; }
	Image GetPicture() const { return surface ? surface->GetImage() : Image(); }
	Pointer GetPointer() const { return pointer; }

private:
	Headless& screen;
	TopWindow& window;
	bool shown = false;
	Pointer pointer = Pointer::Arrow;
	Rect invalid;
	std::unique_ptr<ImageDraw> surface;
};

} // namespace tk
