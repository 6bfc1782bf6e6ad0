#pragma once
// Operations on pictures. Each returns a new picture and keeps the hot spot; an empty input gives
// an empty result.
#include <utility>

#include "toolkit/draw/image.h"

namespace tk {

// The part `src` of img (clipped to the picture) scaled to `size` with an area-average filter when
// shrinking and a bilinear one when enlarging. An empty size or part gives an empty picture.
Image Rescale(const Image& img, Size size, const Rect& src);
Image Rescale(const Image& img, Size size);
// The source span [first, last) that the outputs [o0, o1) of scaling `sn` pixels to `dn` read.
std::pair<int, int> RescaleSpan(int sn, int dn, int o0, int o1);
// Axes of the source read from their far end by RescalePart.
struct Mirror {
	bool x = false;
	bool y = false;
};
// The part `part` of Rescale(source, size) for a source `whole` large, computing only that part;
// img holds the source pixel (x, y) at (x - origin.x, y - origin.y) and must cover the spans
// RescaleSpan gives for the part's columns and rows (mirrored for a mirrored axis: [sn - to,
// sn - from)). Equal to the same part of the whole result; with `mirror`, to the same part of the
// result for the source mirrored along those axes.
Image RescalePart(const Image& img, Point origin, Size whole, Size size, const Rect& part, Mirror mirror = {});
// The part `r` of img (inside it) as a picture of its own; the picture itself when r is all of it.
Image Crop(const Image& img, const Rect& r);
// A quarter turn clockwise: the new width is the old height, and the top row of the result is the
// left column of the old picture read from bottom to top.
Image RotateClockwise(const Image& img);
// Grey with the 77/151/28 luminance weights; alpha kept.
Image Grayscale(const Image& img);
// The part (inside img) of each source filter's result, made from that part alone: a view shown at
// full size filters what it shows straight from the picture.
Image Grayscale(const Image& img, const Rect& part);
// Pulls every pixel towards its grey level tinted with c by alpha/256 (0 changes nothing).
Image Colorize(const Image& img, Color c, int alpha);
Image Colorize(const Image& img, Color c, int alpha, const Rect& part);
// amount 256 changes nothing; more spreads the channels away from the middle grey, less flattens.
Image Contrast(const Image& img, int amount);
// Unsharp mask over the 8 neighbours; amount 100 is the normal strength, more sharpens more,
// 0 or less changes nothing.
Image Sharpen(const Image& img, int amount = 100);
// The grey negative: g = (77 R + 151 G + 28 B) >> 8, then R = G = B = 255 - g; alpha kept.
Image NegativeGray(const Image& img);
Image NegativeGray(const Image& img, const Rect& part);

} // namespace tk
