#pragma once
// The 16 x 16 pictures of the editor's tools, drawn in code on first use.
#include "toolkit/draw/image.h"

namespace tk {

enum class RichImg {
	UNDO, REDO, CUT, COPY, PASTE, FIND, BOLD, ITALIC, UNDERLINE, STRIKEOUT, CAPITALS, SUBSCRIPT,
	SUPERSCRIPT, LEFT, CENTER, RIGHT, JUSTIFY, BOX_BULLET, WHITE_BOX_BULLET, ROUND_BULLET,
	WHITE_ROUND_BULLET, TEXT_BULLET, TO_PARA, PARA_FORMAT, IMAGE, COUNT
};

const Image& GetRichImage(RichImg which);

} // namespace tk
