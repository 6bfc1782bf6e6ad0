#pragma once
// How a text that does not fit its room is cut (fit_text.h does the cutting).
#include <cstddef>
#include <string>

namespace tk {

enum class CutAt { END, MIDDLE };

struct TextCut {
	CutAt at = CutAt::END;
	// The bytes that are cut first (the file name inside a caption): the text around them stays
	// whole while that leaves them a few letters; otherwise the whole text is cut.
	size_t from = 0;
	size_t to = std::string::npos;
	// The part may go whole, "…" left in its place, before the text around it is cut: another
	// text beside it shows the same.
	bool part_may_go = false;
};

} // namespace tk
