#pragma once
// The one place where a control's text is cut to the room it has. A text that fits is drawn
// whole; one that does not is cut with "…", at its end or in its middle (a file name keeps its
// ending: the page, the folio, the number), and the whole text becomes the control's tip over
// the place where it stands. Every control that draws a text that may not fit (labels, drop
// lists, buttons, tabs, check boxes, the status line) passes it through here while it paints.
#include <string>

#include "toolkit/gui/ctrl.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/text_cut.h"

namespace tk {

// What `owner` shows of `text` on one line in `room` (view coordinates; its width counts).
std::string FitText(Ctrl& owner, const Rect& room, const std::string& text, const Font& f, const TextCut& cut = {});

// The narrowest room in which `cut` still keeps whole all it keeps whole: its first part down to
// its least (a few letters, or nothing where it may go), its next part gone, the rest of the text
// whole; with `keep_next`, the room before the next part is cut: the first part at its first least
// ("…" where it may go), the next one whole. For a layout that shares a row.
int LeastWidth(const std::string& text, const Font& f, const TextCut& cut, bool keep_next = false);

// A caption wrapped into `room` as LayCaption lays it; when the room holds fewer lines than the
// text needs, the last line it holds ends in "…" and the whole text is the tip.
CaptionLines FitCaption(Ctrl& owner, const Rect& room, const std::string& text, const Font& f);

// For a control that shortens a text its own way (the status line leaves whole segments out):
// when `shown` is not all of `whole`, the whole is the tip over `room`.
void NoteShortened(Ctrl& owner, const Rect& room, const std::string& shown, const std::string& whole);

} // namespace tk
