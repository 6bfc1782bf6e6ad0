#pragma once
// Fonts by face name and pixel height, with style flags; metrics come from fontconfig and FreeType
// through cairo with fixed hinting, so they are the same in every run, on screen, in PNG and in PDF.
#include <string>
#include <string_view>

#include "toolkit/draw/geometry.h"

namespace tk {

class Font {
public:
	// The standard faces; any other face is given by its fontconfig family name.
	static constexpr const char* kSansFace = "DejaVu Sans";
	static constexpr const char* kSerifFace = "DejaVu Serif";
	static constexpr const char* kMonoFace = "DejaVu Sans Mono";
	static constexpr int kStdHeight = 13;

	Font(); // the standard font as it is now
	Font(std::string face, int height);

	Font& Face(std::string face) { this->face = std::move(face); return *this; }
	Font& Height(int h) { height = h > 0 ? h : 1; return *this; }
	Font& Bold(bool b = true) { bold = b; return *this; }
	Font& Italic(bool b = true) { italic = b; return *this; }
	Font& Underline(bool b = true) { underline = b; return *this; }
	Font& Strikeout(bool b = true) { strikeout = b; return *this; }
	Font& NoBold() { return Bold(false); }
	Font& NoItalic() { return Italic(false); }
	Font& NoUnderline() { return Underline(false); }
	Font& NoStrikeout() { return Strikeout(false); }

	const std::string& GetFace() const { return face; }
	int GetHeight() const { return height; }
	bool IsBold() const { return bold; }
	bool IsItalic() const { return italic; }
	bool IsUnderline() const { return underline; }
	bool IsStrikeout() const { return strikeout; }

	// Metrics in pixels.
	int GetAscent() const;
	int GetDescent() const;
	int GetLineHeight() const; // ascent + descent: the advance from one text line to the next
	int GetTextWidth(std::string_view utf8) const;
	Size GetTextSize(std::string_view utf8) const; // widest line and line count times line height
	int GetAverageWidth() const; // width of "x", used for column sizing

	bool operator==(const Font&) const = default;

private:
	std::string face;
	int height = kStdHeight;
	bool bold = false;
	bool italic = false;
	bool underline = false;
	bool strikeout = false;
};

// The standard font used by every control that is not given another one.
Font StdFont();
Font StdFont(int height);
void SetStdFont(const Font& font);
// Sets the standard face again and keeps the current standard height.
void ResetStdFace();

inline Font SansSerif(int height = Font::kStdHeight) { return Font(Font::kSansFace, height); }
inline Font Serif(int height = Font::kStdHeight) { return Font(Font::kSerifFace, height); }
inline Font Monospace(int height = Font::kStdHeight) { return Font(Font::kMonoFace, height); }

inline Size GetTextSize(std::string_view utf8, const Font& font) { return font.GetTextSize(utf8); }

} // namespace tk
