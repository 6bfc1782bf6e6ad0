#include "imageview/view_render.h"

#include <algorithm>

#include "toolkit/draw/image_ops.h"

namespace vm {

namespace {

tk::Image ApplySource(const tk::Image& img, const ViewFilters& f)
{
	switch(f.source) {
	case SourceFilter::Tint: return f.tintalpha > 0 ? tk::Colorize(img, f.tint, f.tintalpha) : img;
	case SourceFilter::Negative: return tk::NegativeGray(img);
	case SourceFilter::Grey: return tk::Grayscale(img);
	case SourceFilter::None: break;
	}
	return img;
}

bool HasSourceFilter(const ViewFilters& f)
{
	return f.source == SourceFilter::Negative || f.source == SourceFilter::Grey ||
	       (f.source == SourceFilter::Tint && f.tintalpha > 0 && !f.tint.IsNull());
}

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

} // namespace

tk::Size TurnedSize(tk::Size size, int turns)
{
	return turns % 2 ? tk::Size(size.cy, size.cx) : size;
}

tk::Image RenderWhole(const tk::Image& picture, tk::Size shown, const ViewFilters& f)
{
	if(picture.IsEmpty() || shown.IsEmpty())
		return tk::Image();
	tk::Image img = ApplySource(picture, f);
	for(int i = 0; i < f.turns % 4; i++)
		img = tk::RotateClockwise(img);
	if(img.GetSize() != shown)
		img = tk::Rescale(img, shown);
	img = Display(img, f);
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
	if(turned == shown) {
		scaled = turns == 0 ? tk::Crop(picture, wide) : CropTurned(picture, turns, wide);
		if(HasSourceFilter(f))
			scaled = ApplySource(scaled, f);
	}
	else {
		auto [x0, x1] = tk::RescaleSpan(turned.cx, shown.cx, wide.left, wide.right);
		auto [y0, y1] = tk::RescaleSpan(turned.cy, shown.cy, wide.top, wide.bottom);
		tk::Rect need(x0, y0, x1, y1);
		if(turns == 0 && !HasSourceFilter(f))
			scaled = tk::RescalePart(picture, tk::Point(0, 0), turned, shown, wide);
		else {
			// Only the source pixels the part reads are turned and filtered.
			tk::Image src = ApplySource(CropTurned(picture, turns, need), f);
			scaled = tk::RescalePart(src, need.TopLeft(), turned, shown, wide);
		}
	}
	scaled = Display(scaled, f);
	tk::Image out = tk::Crop(scaled, part.Offseted(tk::Point(-wide.left, -wide.top)));
	out.SetHotSpot(tk::Point());
	return out;
}

} // namespace vm
