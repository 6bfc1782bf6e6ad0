/*
 * Turns zoom steps, percentages and view sizes into picture sizes and zooms, without holding any
 * state. Both size functions use one truncating product, and the functions that step down share
 * the lower limit of -0.85. FitZoom and PercentZoom walk down from 0 in whole steps, so the zoom
 * they give is a stop and not the exact ratio.
 */
#include "imageview/zoom_math.h"

#include <cmath>

namespace vm {

namespace {

int Part(int length, float zoom)
{
	// The cast cuts toward zero: 3 pixels at zoom -0.5 give -1, so the scaled side is 2.
	return static_cast<int>(static_cast<float>(length) * zoom);
}

constexpr double kZoomFloor = -0.85;

} // namespace

tk::Size ScaledSize(tk::Size size, float zoom)
{
	return tk::Size(size.cx + Part(size.cx, zoom), size.cy + Part(size.cy, zoom));
}

tk::Size StretchedSize(tk::Size size, float zoom)
{
	return tk::Size(size.cx + Part(size.cx, zoom), size.cy - Part(size.cy, zoom));
}

float ZoomInStep(float zoom, float step)
{
	return zoom < 2.0f ? zoom + step : zoom;
}

float ZoomOutStep(float zoom, float step)
{
	return static_cast<double>(zoom) > kZoomFloor ? zoom - step : zoom;
}

float StretchZoomStep(float zoom, float step, bool in, tk::Size picture)
{
	auto shows = [picture](float z) { return StretchedSize(picture, z).cy >= 1; };
	float z = in ? ZoomInStep(zoom, step) : ZoomOutStep(zoom, step);
	if(shows(z))
		return z;
	if(shows(zoom))
		return zoom;
	// Below a zoom of 1 any picture keeps a row; the steps reach it.
	for(int i = 0; i < 10000 && !shows(z) && static_cast<double>(z) > kZoomFloor; i++)
		z -= step;
	return z;
}

float PercentZoom(float percent, float step, tk::Size picture, tk::Size view)
{
	float target = static_cast<float>(static_cast<double>(percent - 100.0f) * 0.01);
	// A percentage of 100 or more would still take one step below full size: show full size.
	if(target >= 0)
		return 0;
	if(picture.cx <= view.cx && picture.cy <= view.cy)
		return 0;
	// With `percent` 60 and `step` 0.25 the target is -0.4, so z goes to -0.25, then -0.5, and
	// stops there, at 50 %.
	float z = 0;
	for(int i = 0; i < 101; i++) {
		z -= step;
		if(z <= target || static_cast<double>(z) <= kZoomFloor)
			break;
	}
	return z;
}

FitResult FitZoom(float step, tk::Size picture, tk::Size view)
{
	FitResult r;
	r.size = picture;
	if(view.cy < picture.cy || view.cx < picture.cx) {
		for(;;) {
			r.size = ScaledSize(picture, r.zoom);
			if(r.size.cx <= view.cx && r.size.cy <= view.cy)
				break;
			// Looks one step ahead so that the zoom stays above the floor; the picture may then
			// still be larger than the view.
			if(static_cast<double>(r.zoom - step) <= kZoomFloor)
				break;
			r.zoom -= step;
		}
	}
	r.offset = tk::Point((view.cx - r.size.cx) / 2, (view.cy - r.size.cy) / 2);
	return r;
}

int ZoomPercent(float zoom)
{
	return static_cast<int>(std::floor(static_cast<double>(zoom) / 0.01 + 100 + 0.5));
}

} // namespace vm
