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
	// The bytes cut next, at their end, once the first part is down to its least ("…", or a few
	// letters): a part after the first one (the zoom label's default). The text between the two
	// parts and after them stays whole while this part keeps a few letters, goes for "…" or goes
	// whole, and then the first part goes whole too.
	size_t next_from = std::string::npos;
	size_t next_to = std::string::npos;
};

} // namespace tk
