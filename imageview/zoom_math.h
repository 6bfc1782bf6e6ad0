#pragma once
// The image viewer's zoom arithmetic: a zoom is an offset from full size (0 = 100 %), stepped in
// single precision so that the stops are the same on every machine.
#include "toolkit/draw/geometry.h"

namespace vm {

// (w + trunc(w z), h + trunc(h z)), the products in single precision.
tk::Size ScaledSize(tk::Size size, float zoom);
// Wider and lower as the zoom grows: (w + trunc(w z), h - trunc(h z)).
tk::Size StretchedSize(tk::Size size, float zoom);

// One step larger, below 2.0 only; one step smaller, above -0.85 only.
float ZoomInStep(float zoom, float step);
float ZoomOutStep(float zoom, float step);

// One stretch step from `zoom`, never to a zoom that leaves `picture` less than a pixel high:
// such a step is not taken, and from a zoom that already does (the plain zoom goes further) the
// stretch steps down until the picture shows.
float StretchZoomStep(float zoom, float step, bool in, tk::Size picture);

// The zoom for a percentage: steps down from 0 until the zoom reaches the percentage or -0.85,
// and only when the picture does not fit the view already; 100 % or more is full size.
float PercentZoom(float percent, float step, tk::Size picture, tk::Size view);

// The largest step at which the picture fits the view (not below -0.85 + step) and where it is
// drawn then, centred (the offset may be negative).
struct FitResult {
	float zoom = 0;
	tk::Size size;
	tk::Point offset;
};
FitResult FitZoom(float step, tk::Size picture, tk::Size view);

// The zoom in whole percent, an exact half rounded up.
int ZoomPercent(float zoom);

} // namespace vm
