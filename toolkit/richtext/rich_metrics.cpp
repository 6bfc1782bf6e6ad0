/*
 * Measures characters for the layout code in dots. Constructing a RichFontMetrics finds or creates
 * a cache entry for the format's face, capped height, bold and italic. Objects with the same key
 * share that entry, so a character's advance is measured once however many paragraphs use it.
 * Script formats differ only in their smaller height and their rise.
 */
#include "toolkit/richtext/rich_metrics.h"

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include "toolkit/core/utf8.h"

namespace tk {

namespace {

// Advances are measured at this many pixels per dot so rounding stays far below a dot.
constexpr int kMeasureScale = 4;

int GlyphHeight(const RichCharFormat& f)
{
	int h = std::max(f.height, 1);
	return f.script == RichCharFormat::NORMAL ? h : std::max(h * 3 / 5, 1);
}

Font MakeFont(const RichCharFormat& f, int px)
{
	Font font(f.face.empty() ? Font::kSansFace : f.face, std::max(px, 1));
	font.Bold(f.bold).Italic(f.italic);
	return font;
}

} // namespace

struct RichFontMetrics::Cache {
	Font font;
	int ascent = 0, descent = 0;
	std::unordered_map<char32_t, double> advance;
};

// For a format of height 100, a script gets height 60, with a rise of 33 for superscript and -20
// for subscript.
RichFontMetrics::RichFontMetrics(const RichCharFormat& f)
{
	using Key = std::tuple<std::string, int, bool, bool>;
	static std::map<Key, Cache> caches;
	static std::mutex lock;
	height = GlyphHeight(f);
	Key key{f.face, std::min(height, 2000), f.bold, f.italic};
	{
		std::lock_guard<std::mutex> guard(lock);
		auto it = caches.find(key);
		if(it == caches.end()) {
			Cache c;
			c.font = MakeFont(f, std::get<1>(key) * kMeasureScale);
			c.ascent = (c.font.GetAscent() + kMeasureScale - 1) / kMeasureScale;
			c.descent = (c.font.GetDescent() + kMeasureScale - 1) / kMeasureScale;
			it = caches.emplace(key, std::move(c)).first;
		}
		// The pointer stays valid as the map grows, since std::map doesn't move its entries.
		cache = &it->second;
	}
	ascent = cache->ascent;
	descent = cache->descent;
	if(f.script == RichCharFormat::SUPERSCRIPT)
		rise = f.height / 3;
	else if(f.script == RichCharFormat::SUBSCRIPT)
		rise = -f.height / 5;
}

double RichFontMetrics::GetAdvance(char32_t c)
{
	auto it = cache->advance.find(c);
	if(it != cache->advance.end())
		return it->second;
	std::string u;
	AppendUtf8(u, c);
	double a = static_cast<double>(cache->font.GetTextWidth(u)) / kMeasureScale;
	cache->advance.emplace(c, a);
	return a;
}

// The 0.01 keeps a product that lands just under a whole pixel from losing that pixel.
Font RichScreenFont(const RichCharFormat& f, double zoom)
{
	// Rounded down: a glyph a little small keeps inside the place the layout gave it.
	return MakeFont(f, static_cast<int>(std::floor(GlyphHeight(f) * zoom + 0.01)));
}

// Replaces characters one for one, ASCII letters only, so positions match the source text.
std::u32string RichShownText(const RichCharFormat& f, std::u32string_view text)
{
	std::u32string s(text);
	if(f.capitals)
		for(char32_t& c : s)
			if(c >= 'a' && c <= 'z')
				c = c - 'a' + 'A';
	return s;
}

} // namespace tk
