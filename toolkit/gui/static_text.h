#pragma once
// A text shown for reading only: a Label that is centred unless told otherwise and may carry a
// background.
#include "toolkit/gui/label.h"

namespace tk {

class StaticText : public Label {
public:
	StaticText() { AlignCenter(); }
	explicit StaticText(std::string text) : Label(std::move(text)) { AlignCenter(); }

	StaticText& Background(Color c) { paper = c; Refresh(); return *this; }
	Color GetBackground() const { return paper; }

	void Paint(Draw& w) override;

private:
	Color paper = NullColor;
};

} // namespace tk
