#include "toolkit/draw/font_cache.h"
#include "toolkit/draw/text_utf8.h"

#include <cairo-ft.h>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace tk {

namespace {

struct Entry {
	cairo_scaled_font_t* font = nullptr;
	FontMetrics metrics;
	std::unordered_map<char32_t, double> advances; // per character, filled as texts are measured
};

using Key = std::tuple<std::string, bool, bool, int>;

std::mutex cache_lock;

// A pattern naming only the matched file and our fixed rendering choices, so the desktop's
// fontconfig hinting settings cannot change any metric.
FcPattern* ResolvePattern(const std::string& face, bool bold, bool italic)
{
	FcPattern* want = FcPatternCreate();
	FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
	FcPatternAddInteger(want, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
	FcPatternAddInteger(want, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
	FcConfigSubstitute(nullptr, want, FcMatchPattern);
	FcDefaultSubstitute(want);
	FcResult result = FcResultNoMatch;
	FcPattern* match = FcFontMatch(nullptr, want, &result);
	FcPatternDestroy(want);
	FcPattern* pattern = FcPatternCreate();
	if(match) {
		FcChar8* file = nullptr;
		int index = 0;
		FcBool embolden = FcFalse;
		if(FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
			FcPatternAddString(pattern, FC_FILE, file);
		if(FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
			FcPatternAddInteger(pattern, FC_INDEX, index);
		FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
		int weight = 0;
		if(bold && FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch && weight < FC_WEIGHT_DEMIBOLD)
			embolden = FcTrue;
		FcPatternAddBool(pattern, FC_EMBOLDEN, embolden);
		int slant = 0;
		if(italic && FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch && slant == FC_SLANT_ROMAN) {
			FcMatrix shear;
			FcMatrixInit(&shear);
			shear.xy = 0.2;
			FcPatternAddMatrix(pattern, FC_MATRIX, &shear);
		}
		FcPatternDestroy(match);
	}
	FcPatternAddBool(pattern, FC_HINTING, FcTrue);
	FcPatternAddInteger(pattern, FC_HINT_STYLE, FC_HINT_SLIGHT);
	FcPatternAddBool(pattern, FC_AUTOHINT, FcFalse);
	FcPatternAddBool(pattern, FC_ANTIALIAS, FcTrue);
	FcPatternAddInteger(pattern, FC_RGBA, FC_RGBA_NONE);
	FcPatternAddInteger(pattern, FC_LCD_FILTER, FC_LCD_NONE);
	return pattern;
}

// The resolved pattern of each face and style, which serves every height; the caller holds
// cache_lock.
std::map<std::tuple<std::string, bool, bool>, FcPattern*>& Patterns()
{
	static auto* patterns = new std::map<std::tuple<std::string, bool, bool>, FcPattern*>; // lives for the whole run
	return *patterns;
}

FcPattern* ResolvedPattern(const Font& f)
{
	FcPattern*& p = Patterns()[{f.GetFace(), f.IsBold(), f.IsItalic()}];
	if(!p)
		p = ResolvePattern(f.GetFace(), f.IsBold(), f.IsItalic());
	return FcPatternDuplicate(p);
}

Entry Create(const Font& f)
{
	FcPattern* pattern = ResolvedPattern(f);
	cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
	FcPatternDestroy(pattern);
	cairo_matrix_t size, ctm;
	cairo_matrix_init_scale(&size, f.GetHeight(), f.GetHeight());
	cairo_matrix_init_identity(&ctm);
	cairo_font_options_t* options = cairo_font_options_create();
	cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
	cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
	cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
	// Whole-pixel advances: widths add up exactly and layouts do not drift.
	cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
	Entry e;
	e.font = cairo_scaled_font_create(face, &size, &ctm, options);
	cairo_font_options_destroy(options);
	cairo_font_face_destroy(face);
	cairo_font_extents_t extents{};
	cairo_scaled_font_extents(e.font, &extents);
	e.metrics.ascent = static_cast<int>(std::ceil(extents.ascent - 0.01));
	e.metrics.descent = static_cast<int>(std::ceil(extents.descent - 0.01));
	return e;
}

std::map<Key, Entry>& Cache()
{
	static std::map<Key, Entry>* cache = new std::map<Key, Entry>; // lives for the whole run
	return *cache;
}

// The caller holds cache_lock.
Entry& LookupLocked(const Font& f)
{
	std::map<Key, Entry>& cache = Cache();
	Key key{f.GetFace(), f.IsBold(), f.IsItalic(), f.GetHeight()};
	auto it = cache.find(key);
	if(it == cache.end())
		it = cache.emplace(key, Create(f)).first;
	return it->second;
}

const Entry& Lookup(const Font& f)
{
	std::lock_guard<std::mutex> guard(cache_lock);
	return LookupLocked(f);
}

// The next character of valid UTF-8 at `i`, which moves past it.
char32_t NextChar(std::string_view s, size_t& i)
{
	unsigned char b = static_cast<unsigned char>(s[i++]);
	if(b < 0x80)
		return b;
	int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
	char32_t c = b & (0x3F >> more);
	for(; more > 0 && i < s.size(); more--)
		c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
	return c;
}

} // namespace

bool GetTextAdvance(const Font& font, std::string_view utf8, double& advance)
{
	std::lock_guard<std::mutex> guard(cache_lock);
	Entry& e = LookupLocked(font);
	if(cairo_scaled_font_status(e.font) != CAIRO_STATUS_SUCCESS)
		return false;
	// cairo places each glyph at the sum of the advances before it and gives the last glyph's end
	// as the text's advance: the same additions in the same order give the same double.
	double sum = 0;
	for(size_t i = 0; i < utf8.size();) {
		size_t at = i;
		char32_t c = NextChar(utf8, i);
		if(!CairoTakes(c))
			return false;
		auto it = e.advances.find(c);
		if(it == e.advances.end()) {
			cairo_text_extents_t one{};
			cairo_scaled_font_text_extents(e.font, std::string(utf8.substr(at, i - at)).c_str(), &one);
			if(cairo_scaled_font_status(e.font) != CAIRO_STATUS_SUCCESS)
				return false;
			it = e.advances.emplace(c, one.x_advance).first;
		}
		sum += it->second;
	}
	advance = sum;
	return true;
}

namespace {

} // namespace

cairo_scaled_font_t* GetScaledFont(const Font& font)
{
	return Lookup(font).font;
}

FontMetrics GetFontMetrics(const Font& font)
{
	return Lookup(font).metrics;
}

void ReleaseFonts()
{
	std::lock_guard<std::mutex> guard(cache_lock);
	for(auto& [key, entry] : Cache())
		cairo_scaled_font_destroy(entry.font);
	Cache().clear();
	for(auto& [key, pattern] : Patterns())
		FcPatternDestroy(pattern);
	Patterns().clear();
	// cairo holds the last fonts given back for reuse; only this lets them go.
	cairo_debug_reset_static_data();
}

} // namespace tk

// fontconfig loses a few bytes once while parsing its configuration files; that is not ours to
// mend, and without this every sanitizer run that draws text would report it as a leak.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libfontconfig.so\n";
}
