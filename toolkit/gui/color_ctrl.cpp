/*
 * Adds the value text "#rrggbb" beside a colour pusher's swatch, leaving the null colour to the
 * base class label.
 */
#include "toolkit/gui/color_ctrl.h"

#include <cstdio>

namespace tk {

std::string FormatColor(Color c)
{
	if(c.IsNull())
		return std::string();
	char buf[8];
	std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.GetR(), c.GetG(), c.GetB());
	return buf;
}

std::string ColorCtrl::GetLabel() const
{
	return GetData().IsNull() ? ColorPusher::GetLabel() : FormatColor(GetData());
}

} // namespace tk
