/*
 * Draws tool icons on a 16 x 16 canvas and keeps them for the rest of the program. GetRichImage
 * calls Make on the first request for an icon and afterwards returns the stored one, so its
 * references stay valid. Make picks the drawing by enum value and leaves letters, text lines and
 * bullets to three helpers. The store is filled without a lock, so calls must not overlap between
 * threads.
 */
#include "toolkit/richtext/rich_images.h"

#include <array>

#include "toolkit/draw/image_draw.h"

namespace tk {

namespace {

// Centres the text by its measured size: 10 pixels wide starts at x 3. Text wider than 16 gets a
// negative start and spills over both sides.
void Letter(ImageDraw& w, const char* text, bool bold, bool italic)
{
	Font f(Font::kSerifFace, 13);
	f.Bold(bold).Italic(italic);
	Size sz = f.GetTextSize(text);
	w.DrawText((16 - sz.cx) / 2, (16 - sz.cy) / 2, text, f, Black());
}

void Lines(ImageDraw& w, int align)
{
	static const int widths[4] = {12, 8, 12, 6};
	for(int i = 0; i < 4; i++) {
		int cx = align == 3 ? 12 : widths[i];
		// Alignment 0 is left, 1 centred, 2 right and 3 justified. A line of 8 pixels starts at 2,
		// 4 or 6; one of 12 starts at 2 in each case, as the margins are 2 pixels.
		int x = align == 0 || align == 3 ? 2 : align == 1 ? (16 - cx) / 2 : 14 - cx;
		w.DrawRect(x, 3 + i * 3, cx, 1, Black());
	}
}

void Bullet(ImageDraw& w, int kind)
{
	Rect r = RectC(2, 5, 6, 6);
	switch(kind) {
	case 0: w.DrawRect(r, Black()); break;
	case 1: w.DrawFrame(r, Black()); break;
	case 2: w.DrawEllipse(r, Black()); break;
	case 3: w.DrawEllipse(r, NullColor, 1, Black()); break;
	default: w.DrawRect(2, 8, 5, 1, Black()); break;
	}
	// Two short strokes stand for the text beside the bullet, whatever its kind.
	w.DrawRect(10, 5, 5, 1, Black());
	w.DrawRect(10, 10, 5, 1, Black());
}

Image Make(RichImg which)
{
	ImageDraw w(16, 16);
	switch(which) {
	case RichImg::UNDO: Letter(w, "\u21b6", true, false); break;
	case RichImg::REDO: Letter(w, "\u21b7", true, false); break;
	case RichImg::CUT:
		w.DrawLine(5, 1, 10, 10, 1, Black());
		w.DrawLine(10, 1, 5, 10, 1, Black());
		w.DrawEllipse(RectC(2, 9, 5, 5), NullColor, 1, Black());
		w.DrawEllipse(RectC(9, 9, 5, 5), NullColor, 1, Black());
		break;
	case RichImg::COPY:
		w.DrawFrame(2, 2, 8, 10, Black());
		// The white fill must come between the two frames, as it hides the part of the back sheet
		// that lies under the front one.
		w.DrawRect(6, 5, 8, 10, White());
		w.DrawFrame(6, 5, 8, 10, Black());
		break;
	case RichImg::PASTE:
		w.DrawRect(3, 3, 10, 12, Color(200, 160, 90));
		w.DrawFrame(3, 3, 10, 12, Black());
		w.DrawRect(6, 1, 4, 3, Gray());
		break;
	case RichImg::FIND:
		w.DrawEllipse(RectC(2, 2, 9, 9), NullColor, 2, Black());
		w.DrawLine(10, 10, 14, 14, 2, Black());
		break;
	case RichImg::BOLD: Letter(w, "B", true, false); break;
	case RichImg::ITALIC: Letter(w, "I", false, true); break;
	case RichImg::UNDERLINE: Letter(w, "U", false, false); w.DrawRect(3, 14, 10, 1, Black()); break;
	case RichImg::STRIKEOUT: Letter(w, "S", false, false); w.DrawRect(2, 8, 12, 1, Black()); break;
	case RichImg::CAPITALS: Letter(w, "AB", false, false); break;
	case RichImg::SUBSCRIPT: Letter(w, "x\u2082", false, false); break;
	case RichImg::SUPERSCRIPT: Letter(w, "x\u00b2", false, false); break;
	case RichImg::LEFT: Lines(w, 0); break;
	case RichImg::CENTER: Lines(w, 1); break;
	case RichImg::RIGHT: Lines(w, 2); break;
	case RichImg::JUSTIFY: Lines(w, 3); break;
	case RichImg::BOX_BULLET: Bullet(w, 0); break;
	case RichImg::WHITE_BOX_BULLET: Bullet(w, 1); break;
	case RichImg::ROUND_BULLET: Bullet(w, 2); break;
	case RichImg::WHITE_ROUND_BULLET: Bullet(w, 3); break;
	case RichImg::TEXT_BULLET: Bullet(w, 4); break;
	case RichImg::TO_PARA: Letter(w, "\u00b6", true, false); break;
	// The bar comes last because the longer lines reach x 14 and would cross it.
	case RichImg::PARA_FORMAT: Lines(w, 0); w.DrawRect(12, 2, 2, 12, LtBlue()); break;
	case RichImg::IMAGE:
		w.DrawRect(2, 3, 12, 10, Color(120, 170, 230));
		w.DrawPolygon(std::array<Point, 3>{Point(3, 12), Point(8, 6), Point(13, 12)}.data(), 3, Green());
		// The frame goes over the edges of the sky and the hill, so it must be drawn after them.
		w.DrawFrame(2, 3, 12, 10, Black());
		break;
	default: break;
	}
	return w.GetImage();
}

} // namespace

const Image& GetRichImage(RichImg which)
{
	// Both arrays are sized by COUNT, which must stay last in the enum and is not itself a valid
	// argument.
	static std::array<Image, static_cast<size_t>(RichImg::COUNT)> images;
	static std::array<bool, static_cast<size_t>(RichImg::COUNT)> made{};
	size_t i = static_cast<size_t>(which);
	if(!made[i]) {
		images[i] = Make(which);
		made[i] = true;
	}
	return images[i];
}

} // namespace tk
