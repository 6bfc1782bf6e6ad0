#pragma once
// A line (or lines) of text in a font and ink, aligned left, centred or right and centred
// vertically. A box tall enough for more than one line wraps the text at blanks to its width;
// what the box cannot hold ends in "…" with the whole text as the tip (fit_text.h). A label
// given a TextCut stays on one line and is cut as that says (a file name in its middle).
// A disabled label draws in the disabled ink, unless the program gave it an ink of its own
// (a coloured note stays readable).
#include <string>
#include <vector>

#include "toolkit/gui/ctrl.h"
#include "toolkit/gui/text_cut.h"

namespace tk {

enum Align { ALIGN_LEFT, ALIGN_CENTER, ALIGN_RIGHT };

class Label : public Ctrl {
public:
	Label() = default;
	explicit Label(std::string text) : text(std::move(text)) {}

	Label& SetText(std::string t) { text = std::move(t); Refresh(); return *this; }
	const std::string& GetText() const { return text; }
	Label& SetFont(const Font& f) { font = f; has_font = true; Refresh(); return *this; }
	Font GetFont() const { return has_font ? font : StdFont(); }
	Label& SetInk(Color c) { ink = c; has_ink = true; Refresh(); return *this; }
	Color GetInk() const { return ink; }
	Label& SetAlign(Align a) { align = a; Refresh(); return *this; }
	Align GetAlign() const { return align; }
	Label& AlignLeft() { return SetAlign(ALIGN_LEFT); }
	Label& AlignCenter() { return SetAlign(ALIGN_CENTER); }
	Label& AlignRight() { return SetAlign(ALIGN_RIGHT); }
	// One line, cut in the part and at the place `cut` names when it does not fit.
	Label& SetCut(const TextCut& cut);
	const TextCut& GetCut() const { return cut; }

	void Paint(Draw& w) override;
	Size GetMinSize() const override { return GetFont().GetTextSize(text); }

private:
	std::string text;
	Font font;
	bool has_font = false;
	bool has_ink = false;
	Color ink = SColorLabel();
	Align align = ALIGN_LEFT;
	bool one_line = false;
	TextCut cut;
};

// Draws `text` in r with the alignment, centred vertically (shared by the controls that show a caption).
void DrawAlignedText(Draw& w, const Rect& r, const std::string& text, const Font& f, Color ink, Align align);

// Where the lines of a caption stand in its box: wrapped at blanks to the box's width when the box
// holds two lines or more, and also when the text is wider than a one-line box (a translation
// longer than the box was made for), the lines then drawn closer, at the font's height apart.
struct CaptionLines {
	std::vector<std::string> lines;
	std::vector<int> tops; // the top of each line's box
};
CaptionLines LayCaption(const std::string& text, const Font& f, const Rect& r);
// The tops of `n` lines laid in r as LayCaption lays them.
std::vector<int> CaptionTops(int n, const Font& f, const Rect& r);
// Draws the lines of a caption with the alignment; one line is centred as DrawAlignedText centres it.
void DrawCaptionLines(Draw& w, const Rect& r, const CaptionLines& laid, const Font& f, Color ink, Align align);

} // namespace tk
