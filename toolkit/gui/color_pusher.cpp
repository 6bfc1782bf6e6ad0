/*
 * Shows a colour value as a swatch and lets the user change it through a drop-down palette. Click
 * and keys both end in Drop, which runs a ColorPopup and reports a changed value through Action.
 * Paint fits the swatch and the text from the virtual GetLabel into the field, so a derived class
 * can change the text without painting.
 */
#include "toolkit/gui/color_pusher.h"

#include "toolkit/core/translate.h"
#include "toolkit/gui/color_popup.h"

namespace tk {

ColorPusher::ColorPusher()
{
	WantFocus();
	SetFrame(FieldFrame());
	null_text = t_("No colour");
}

const std::vector<Color>& ColorPusher::GetPalette()
{
	static const std::vector<Color> palette = [] {
		std::vector<Color> p;
		// Integer steps from black to white: 0, 36, 72, 109, 145, 182, 218, 255.
		for(int g = 0; g < 8; g++)
			p.push_back(Color(g * 255 / 7, g * 255 / 7, g * 255 / 7));
		const int hues[][3] = {{255, 0, 0}, {255, 128, 0}, {255, 255, 0}, {0, 192, 0}, {0, 192, 192}, {0, 0, 255}, {128, 0, 255}, {255, 0, 255}};
		for(int shade : {96, 160, 255, 1000})
			for(auto& h : hues) {
				// Shades up to 255 darken the hue, so 128 at 96 gives 48; the 1000 row goes three
				// fifths of the way to white, so 128 gives 204 and 0 gives 153.
				auto mix = [shade](int v) { return shade <= 255 ? v * shade / 255 : v + (255 - v) * 3 / 5; };
				p.push_back(Color(mix(h[0]), mix(h[1]), mix(h[2])));
			}
		p.push_back(Color(255, 255, 192));
		p.push_back(Color(240, 240, 255));
		p.push_back(Color(255, 240, 240));
		p.push_back(Color(28, 170, 0));
		return p;
	}();
	return palette;
}

std::string ColorPusher::GetLabel() const
{
	return color.IsNull() ? null_text : std::string();
}

void ColorPusher::Drop()
{
	if(!IsEnabled())
		return;
	ColorPopup popup(GetPalette(), kColumns, with_null, null_text, color);
	Rect r = GetScreenRect();
	Color chosen = color;
	// SetData does not call Action, so it is called here, and only for a real change.
	if(popup.Execute(Point(r.left, r.bottom), chosen) == IDOK && chosen != color) {
		SetData(chosen);
		Action();
	}
}

void ColorPusher::LeftDown(Point, dword)
{
	Drop();
}

bool ColorPusher::Key(dword key, int)
{
	if(key == K_SPACE || key == K_ENTER || key == (K_ALT | K_DOWN)) {
		Drop();
		return true;
	}
	return false;
}

void ColorPusher::Paint(Draw& w)
{
	Rect r(GetView().GetSize());
	w.DrawRect(r, IsEnabled() ? SColorPaper() : SColorFace());
	Rect sw = r.Deflated(3);
	std::string label = GetLabel();
	Font f = StdFont();
	// Only a colour with a label gives up width; otherwise the swatch fills the field.
	if(!label.empty() && !color.IsNull())
		sw.right = sw.left + sw.Height() * 2;
	if(!color.IsNull()) {
		w.DrawRect(sw, color);
		w.DrawFrame(sw, SColorShadow());
	}
	else if(!label.empty() && f.GetTextWidth(label) + 8 > r.Width()) {
		// A swatch too small for the words says "no colour" with a struck-out box.
		w.DrawFrame(sw, SColorShadow());
		w.DrawLine(sw.left, sw.bottom - 1, sw.right - 1, sw.top, 1, SColorShadow());
		label.clear();
	}
	if(!label.empty())
		w.DrawText(color.IsNull() ? 4 : sw.right + 6, (r.Height() - f.GetLineHeight()) / 2, label, f,
		           IsEnabled() ? SColorText() : SColorDisabled());
	if(HasFocus())
		w.DrawFrame(r.Deflated(1), SColorHighlight());
}

} // namespace tk
