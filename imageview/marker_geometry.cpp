/*
 * Derives the marker's rectangle from its fields on each call.
 */
#include "imageview/marker_geometry.h"

namespace vm {

tk::Rect MarkerGeometry::MarkerRect(int area_width) const
{
	// `left` and `width` are ignored here: area 100 gives width 96.
	if(autowidth)
		return tk::RectC(2, top, area_width - 4, height);
	return tk::RectC(left, top, width, height);
}

} // namespace vm
