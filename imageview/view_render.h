#pragma once
// How the viewer computes what it draws. The drawn picture is, in this order: the quarter turns of
// the decoded picture, the scaling to the zoom, the source filter (tint, grey negative or grey),
// then sharpen and contrast. The source filter works pixel by pixel and (but for its rounding) is
// linear in the channels, so on the scaled pixels it gives the look of the filtered picture
// scaled, while costing what the view shows rather than the whole scan and needing no filtered
// copy of it. RenderPart computes any rectangle of that picture from the source pixels the
// rectangle needs, so the viewer never builds the whole scaled picture; RenderWhole is the same
// computation over the whole picture.
#include "toolkit/draw/image.h"

namespace vm {

enum class SourceFilter { None, Tint, Negative, Grey };

struct ViewFilters {
	SourceFilter source = SourceFilter::None;
	int tintalpha = 0;
	tk::Color tint;
	int turns = 0;      // quarter turns clockwise, 0 to 3
	int sharpen = 0;    // 0 or less: none
	int contrast = 256; // 256: none
};

// The source filter of `f` alone, on a whole picture or a part of it (the picture itself without one).
tk::Image ApplySource(const tk::Image& img, const ViewFilters& f);
// The part (inside img) of ApplySource(img, f).
tk::Image ApplySource(const tk::Image& img, const ViewFilters& f, const tk::Rect& part);
bool HasSourceFilter(const ViewFilters& f);

// The size after `turns` quarter turns.
tk::Size TurnedSize(tk::Size size, int turns);

tk::Image RenderWhole(const tk::Image& picture, tk::Size shown, const ViewFilters& f);
// `part` (clipped to `shown`) of RenderWhole(picture, shown, f).
tk::Image RenderPart(const tk::Image& picture, tk::Size shown, const tk::Rect& part, const ViewFilters& f);

} // namespace vm
