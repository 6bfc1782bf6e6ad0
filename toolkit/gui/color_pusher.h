#pragma once
// A colour chooser shown as a swatch: a click opens a palette, whose first row offers "No colour"
// when the pusher allows none. The value is a colour or the null colour.
#include <string>
#include <vector>

#include "toolkit/gui/ctrl.h"

namespace tk {

class ColorPusher : public Ctrl {
public:
	ColorPusher();

	void SetData(Color c) { color = c; Refresh(); }
	Color GetData() const { return color; }
	ColorPusher& WithNull(bool b = true) { with_null = b; return *this; }
	bool IsWithNull() const { return with_null; }
	ColorPusher& NullText(std::string t) { null_text = std::move(t); Refresh(); return *this; }
	// Opens the palette as a click does.
	void Drop();

	// The palette, row by row.
	static const std::vector<Color>& GetPalette();
	static constexpr int kColumns = 8;

	void Paint(Draw& w) override;
	void LeftDown(Point p, dword flags) override;
	bool Key(dword key, int count) override;
	void GotFocus() override { Refresh(); }
	void LostFocus() override { Refresh(); }

protected:
	virtual std::string GetLabel() const;

private:
	Color color = NullColor;
	bool with_null = true;
	std::string null_text;
};

} // namespace tk
