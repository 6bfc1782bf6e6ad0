/*
 * Checks how fonts measure text, against pinned pixel values, against sums of their own widths and
 * against cairo. Styles, line breaks, damaged bytes and an unknown face are covered too. One test
 * changes the shared standard font, so it saves the old one first and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "toolkit/draw/font.h"
#include "toolkit/draw/font_cache.h"
#include "toolkit/draw/text_utf8.h"

using namespace tk;

TEST(Font, MetricsOfTheStandardFacesAreFixed)
{
	// Pinned values: fixed hinting makes these the same on every machine with fonts-dejavu-core.
	Font sans = SansSerif(13);
	EXPECT_EQ(sans.GetAscent(), 13);
	EXPECT_EQ(sans.GetDescent(), 4);
	EXPECT_EQ(sans.GetLineHeight(), 17);
	EXPECT_EQ(sans.GetTextWidth("Vellumark"), 67);
	Font mono = Monospace(13);
	EXPECT_EQ(mono.GetTextWidth("iiii"), mono.GetTextWidth("WWWW"));
	EXPECT_EQ(mono.GetTextWidth("WWWW"), 4 * mono.GetTextWidth("W"));
}

TEST(Font, WidthsAddUpAndFollowTheStyle)
{
	Font f = SansSerif(15);
	// The pieces must sum to the whole, so neither kerning nor rounding may depend on where a text
	// is split.
	EXPECT_EQ(f.GetTextWidth("Parish"), f.GetTextWidth("Par") + f.GetTextWidth("ish"));
	EXPECT_EQ(f.GetTextWidth(""), 0);
	EXPECT_GT(Font(f).Bold().GetTextWidth("Parish register"), f.GetTextWidth("Parish register"));
	EXPECT_GT(SansSerif(30).GetTextWidth("Parish"), f.GetTextWidth("Parish"));
	// Underline and strikeout are drawn lines only; they do not change the layout.
	EXPECT_EQ(Font(f).Underline().Strikeout().GetTextWidth("Parish"), f.GetTextWidth("Parish"));
	// The width is that of the widest line, here the second, and each line adds one line height.
	Size two = f.GetTextSize("ab\nParish");
	EXPECT_EQ(two, Size(f.GetTextWidth("Parish"), 2 * f.GetLineHeight()));
}

TEST(Font, BadTextIsMeasuredNotRefused)
{
	Font f = SansSerif(13);
	// The stray bytes must take up room, not vanish. The literal is split because "b" would
	// otherwise be read as another hex digit of \xfe.
	EXPECT_GT(f.GetTextWidth("a\xff\xfe" "b"), f.GetTextWidth("ab"));
	// The explicit length carries the text past its NUL, which adds no width.
	EXPECT_EQ(f.GetTextWidth(std::string_view("a\0b", 3)), f.GetTextWidth("ab"));
	EXPECT_GT(Font("No Such Face At All", 13).GetTextWidth("text"), 0);
}

TEST(Font, ResetStdFaceKeepsTheHeight)
{
	Font saved = StdFont();
	SetStdFont(Font(Font::kSerifFace, 21).Bold());
	EXPECT_EQ(StdFont().GetFace(), Font::kSerifFace);
	EXPECT_EQ(Font().GetHeight(), 21);
	// Only the height survives the reset: the face goes back to sans and bold is dropped, while 21
	// stays.
	ResetStdFace();
	EXPECT_EQ(StdFont().GetFace(), Font::kSansFace);
	EXPECT_EQ(StdFont().GetHeight(), 21);
	EXPECT_FALSE(StdFont().IsBold());
	EXPECT_EQ(StdFont(9).GetHeight(), 9);
	SetStdFont(saved);
}

TEST(Font, KeptAdvancesMeasureAsCairoLaysOutTheWholeText)
{
	// Each text measured cold and again once its letters are known must give what cairo gives for
	// the whole cleaned text in one call.
	const std::vector<Font> fonts = {SansSerif(13), SansSerif(13).Bold(), Serif(17).Italic(), Monospace(11),
	                                 SansSerif(40).Bold().Italic(), Font("No Such Face At All", 14)};
	const char* texts[] = {
	    "Vellumark",          "St. Mary's, Whitby  1841",  "a\tb\t\tc",      "line\none",
	    "\x01\x1f control",   "Zoë Ångström née Øster",    "Дмитрий Ивáнов", "\xe6\x9d\xb1\xe4\xba\xac",
	    "e\xcc\x81 combined", "\xf0\x9f\x93\x9c scroll",    "bad \xc3 byte",  "WWWWiiii....",
	};
	for(const Font& f : fonts)
		for(int pass = 0; pass < 2; pass++)
			for(const char* t : texts) {
				// Cairo gets the cleaned text but GetTextWidth the raw one, so it has to arrive at
				// the same cleaning itself.
				std::string clean = ValidUtf8(t);
				cairo_text_extents_t e{};
				cairo_scaled_font_text_extents(GetScaledFont(f), clean.c_str(), &e);
				// Adding 0.5 before the cast rounds to the nearest pixel, so 66.6 becomes 67.
				EXPECT_EQ(f.GetTextWidth(t), static_cast<int>(e.x_advance + 0.5)) << t << " in " << f.GetFace();
			}
}
