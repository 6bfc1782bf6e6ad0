#pragma once
// A colour chooser that also shows the colour's value as text ("#rrggbb") beside its swatch.
#include "toolkit/gui/color_pusher.h"

namespace tk {

class ColorCtrl : public ColorPusher {
protected:
	std::string GetLabel() const override;
};

// "#rrggbb", or "" for the null colour.
std::string FormatColor(Color c);

} // namespace tk
