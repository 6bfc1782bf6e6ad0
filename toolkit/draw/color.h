#pragma once
// Opaque 8-bit colours, the null colour ("no colour, draw nothing") and the theme colours.
#include <cstdint>

namespace tk {

class Color {
public:
	constexpr Color() = default; // the null colour
	constexpr Color(int r, int g, int b) : value(Pack(r, g, b)) {}

	static constexpr Color FromRaw(uint32_t raw) { Color c; c.value = raw; return c; }
	constexpr uint32_t GetRaw() const { return value; }

	constexpr bool IsNull() const { return value == kNull; }
	constexpr int GetR() const { return static_cast<int>((value >> 16) & 255); }
	constexpr int GetG() const { return static_cast<int>((value >> 8) & 255); }
	constexpr int GetB() const { return static_cast<int>(value & 255); }

	constexpr bool operator==(const Color&) const = default;

private:
	static constexpr uint32_t kNull = 0xffffffffu;
	uint32_t value = kNull;

	static constexpr uint32_t Clamp(int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); }
	static constexpr uint32_t Pack(int r, int g, int b) { return Clamp(r) << 16 | Clamp(g) << 8 | Clamp(b); }
};

inline constexpr Color NullColor{};

// Mixes `b` into `a`: alpha 0 gives a, 256 gives b.
constexpr Color Blend(Color a, Color b, int alpha = 128)
{
	auto mix = [alpha](int x, int y) { return x + ((y - x) * alpha >> 8); };
	return Color(mix(a.GetR(), b.GetR()), mix(a.GetG(), b.GetG()), mix(a.GetB(), b.GetB()));
}

// Luminance 0..255 with the usual 77/151/28 weights.
constexpr int Grayscale(Color c) { return (77 * c.GetR() + 151 * c.GetG() + 28 * c.GetB()) >> 8; }

// Plain colours.
constexpr Color Black() { return Color(0, 0, 0); }
constexpr Color White() { return Color(255, 255, 255); }
constexpr Color Gray() { return Color(128, 128, 128); }
constexpr Color LtGray() { return Color(192, 192, 192); }
constexpr Color WhiteGray() { return Color(224, 224, 224); }
constexpr Color Red() { return Color(128, 0, 0); }
constexpr Color LtRed() { return Color(255, 0, 0); }
constexpr Color Green() { return Color(0, 128, 0); }
constexpr Color LtGreen() { return Color(0, 255, 0); }
constexpr Color Blue() { return Color(0, 0, 128); }
constexpr Color LtBlue() { return Color(0, 0, 255); }
constexpr Color Yellow() { return Color(255, 255, 0); }
constexpr Color LtYellow() { return Color(255, 255, 192); }

// Theme colours. They are fixed rather than read from the desktop theme, so every back end and
// every snapshot draws the same pixels.
constexpr Color SGray() { return Gray(); }
constexpr Color SColorText() { return Black(); }
constexpr Color SColorPaper() { return White(); }
constexpr Color SColorFace() { return Color(239, 239, 239); }
constexpr Color SColorHighlight() { return Color(51, 102, 204); }
constexpr Color SColorHighlightText() { return White(); }
constexpr Color SColorLabel() { return Black(); }
constexpr Color SColorDisabled() { return Color(150, 150, 150); }
constexpr Color SColorShadow() { return Color(160, 160, 160); }
constexpr Color SColorLight() { return White(); }
constexpr Color SColorInfo() { return Color(255, 255, 225); }
constexpr Color SColorMark() { return Color(0, 96, 0); }

} // namespace tk
