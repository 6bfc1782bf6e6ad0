#include "imageview/view_render.h"

#include <algorithm>
#include <utility>

#include "toolkit/draw/image_ops.h"

namespace vm {

namespace {

// The rectangle r of the picture turned `turns` times, read straight from the unturned picture.
tk::Image CropTurned(const tk::Image& img, int turns, const tk::Rect& r)
{
	int w = img.GetWidth(), h = img.GetHeight();
	tk::ImageBuffer b(r.GetSize(), tk::NoFill());
	for(int y = 0; y < r.Height(); y++) {
		tk::RGBA* out = b[y];
		int ty = r.top + y;
		for(int x = 0; x < r.Width(); x++) {
			int tx = r.left + x;
			switch(turns) {
			case 1: out[x] = img[h - 1 - tx][ty]; break;
			case 2: out[x] = img[h - 1 - ty][w - 1 - tx]; break;
			case 3: out[x] = img[tx][w - 1 - ty]; break;
			default: out[x] = img[ty][tx]; break;
			}
		}
	}
	return tk::Image(std::move(b));
}

tk::Image Display(tk::Image img, const ViewFilters& f)
{
	if(f.sharpen > 0)
		img = tk::Sharpen(img, f.sharpen);
	return tk::Contrast(img, f.contrast);
}

// The picture with its rows as columns: pixel (x, y) moves to (y, x).
tk::Image Transposed(const tk::Image& img)
{
	tk::ImageBuffer b(tk::Size(img.GetHeight(), img.GetWidth()), tk::NoFill());
	for(int y = 0; y < img.GetHeight(); y++) {
		const tk::RGBA* row = img[y];
		for(int x = 0; x < img.GetWidth(); x++)
			b[x][y] = row[x];
	}
	return tk::Image(std::move(b));
}

// A turned picture read from the unturned one: the turns mirror these axes of the unturned
// picture (and an odd number of them then swaps its axes).
tk::Mirror TurnMirror(int turns)
{
	switch(turns) {
	case 1: return {false, true};
	case 2: return {true, true};
	case 3: return {true, false};
	default: return {};
	}
}

} // namespace

tk::Image ApplySource(const tk::Image& img, const ViewFilters& f, const tk::Rect& part)
{
	switch(f.source) {
	case SourceFilter::Tint: return tk::Colorize(img, f.tint, f.tintalpha, part);
	case SourceFilter::Negative: return tk::NegativeGray(img, part);
	case SourceFilter::Grey: return tk::Grayscale(img, part);
	case SourceFilter::None: break;
	}
	return tk::Crop(img, part);
}

tk::Image ApplySource(const tk::Image& img, const ViewFilters& f)
{
	return ApplySource(img, f, tk::Rect(img.GetSize()));
}

bool HasSourceFilter(const ViewFilters& f)
{
	return f.source == SourceFilter::Negative || f.source == SourceFilter::Grey ||
	       (f.source == SourceFilter::Tint && f.tintalpha > 0 && !f.tint.IsNull());
}

tk::Size TurnedSize(tk::Size size, int turns)
{
	return turns % 2 ? tk::Size(size.cy, size.cx) : size;
}

tk::Image RenderWhole(const tk::Image& picture, tk::Size shown, const ViewFilters& f)
{
	if(picture.IsEmpty() || shown.IsEmpty())
		return tk::Image();
	tk::Image img = picture;
	for(int i = 0; i < f.turns % 4; i++)
		img = tk::RotateClockwise(img);
	if(img.GetSize() != shown)
		img = tk::Rescale(img, shown);
	img = Display(ApplySource(img, f), f);
	img.SetHotSpot(tk::Point());
	return img;
}

tk::Image RenderPart(const tk::Image& picture, tk::Size shown, const tk::Rect& part_in, const ViewFilters& f)
{
	tk::Rect part = part_in.Intersected(tk::Rect(shown));
	if(picture.IsEmpty() || part.IsEmpty())
		return tk::Image();
	int turns = f.turns % 4;
	tk::Size turned = TurnedSize(picture.GetSize(), turns);
	// Sharpening reads one pixel around the part; the picture's own edges repeat as in the whole.
	tk::Rect wide = f.sharpen > 0 ? part.Inflated(1).Intersected(tk::Rect(shown)) : part;
	tk::Image scaled;
	if(turned == shown)
		// Unturned, the source filter reads the shown part straight from the picture: no copy first.
		scaled = turns == 0 ? ApplySource(picture, f, wide) : ApplySource(CropTurned(picture, turns, wide), f);
	else {
		// Scaled in the unturned picture's axes, then turned: only the drawn part is turned, and
		// the area average of the turned picture is that of the mirrored one, weight for weight.
		bool across = turns % 2 != 0;
		tk::Size size = TurnedSize(shown, turns);
		tk::Rect r = across ? tk::Rect(wide.top, wide.left, wide.bottom, wide.right) : wide;
		scaled = tk::RescalePart(picture, tk::Point(0, 0), picture.GetSize(), size, r, TurnMirror(turns));
		if(across)
			scaled = Transposed(scaled);
		// The source filter on the pixels shown, before sharpening reads their neighbours.
		scaled = ApplySource(scaled, f);
	}
	scaled = Display(scaled, f);
	tk::Image out = tk::Crop(scaled, part.Offseted(tk::Point(-wide.left, -wide.top)));
	out.SetHotSpot(tk::Point());
	return out;
}

} // namespace vm
