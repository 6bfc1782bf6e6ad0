#pragma once
// Character sets by the numbers the settings store, and conversion between UTF-8 and them.
//
// 0 is the default set (see SetDefaultCharset), 255 is UTF-8, 1 to 88 are the single-byte sets
// in the order of the Preferences list ("ISO-8859-1" is 1, "ISO-8859-13" is 11, "JIS-X0201" is 88);
// sets registered with AddCharset take the numbers after 88.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

constexpr int CHARSET_DEFAULT = 0;
constexpr int CHARSET_UTF8 = 255;
constexpr int CHARSET_ISO8859_1 = 1;
constexpr int CHARSET_WIN1251 = 16;
constexpr int CHARSET_WIN1252 = 17;
constexpr int CHARSET_LISTED_COUNT = 88;

// A byte that a set leaves without a character decodes to this private-use code point plus
// the byte, and encodes back to the same byte.
constexpr char32_t CHARSET_UNMAPPED_BASE = 0xEE00;

// The Preferences list: 255, then 1 to 88.
std::vector<int> GetListedCharsets();

// The set's name ("UTF-8", "ISO-8859-1", "Ansel"); 0 names the default set; an unknown number
// gives the empty text.
std::string GetCharsetName(int charset);

// Finds a set by name, ignoring case and every character that is not a letter or digit, so
// "utf8", "iso 8859 1" and "Windows1252" are found. No match gives CHARSET_DEFAULT.
int CharsetByName(std::string_view name);

// Whether the set is known and converts; the sets that neither glibc nor our own tables cover
// (see charset.cpp) keep ASCII only.
bool IsCharsetConvertible(int charset);

// Registers a single-byte set: bytes below 0x80 are ASCII, `table` gives the code points of the
// bytes 0x80 to 0xFF, 0x1F marking a byte without a character. Returns the set's number; a name
// already registered returns its number unchanged.
int AddCharset(const std::string& name, const uint16_t (&table)[128]);

// The set that 0 stands for; UTF-8 unless changed.
void SetDefaultCharset(int charset);
int GetDefaultCharset();
// 0 becomes the default set; everything else is returned as given.
int ResolveCharset(int charset);

// UTF-8 to the set: every character the set cannot hold, and every malformed UTF-8 byte,
// becomes one blank. UTF-8 (and an unknown number) returns the text unchanged.
std::string Utf8ToCharset(std::string_view utf8, int charset);
// The same into `out`, whose storage is reused (for callers converting line after line); false
// when any character became a blank.
bool Utf8ToCharset(std::string_view utf8, int charset, std::string& out);
// What a character the set cannot hold becomes: a blank, or the numeric character reference
// "&#N;" that HTML and XML read back as the character whatever set a document declares.
enum class Unheld : uint8_t { Blank, Reference };
bool Utf8ToCharset(std::string_view utf8, int charset, std::string& out, Unheld unheld);
// Markup (an HTML page, an XML file) in the set it declares: every character the set cannot hold,
// attribute values and comments included, as its numeric character reference, a malformed UTF-8
// byte as U+FFFD's. Markup characters ("<", "&") stay as the text has them. UTF-8 returns the
// text unchanged.
std::string Utf8ToCharsetMarkup(std::string_view utf8, int charset);
// Whether the set holds every character of the text.
bool CharsetHolds(std::string_view utf8, int charset);

// The set's bytes to UTF-8. UTF-8 (and an unknown number) returns the bytes unchanged.
std::string CharsetToUtf8(std::string_view bytes, int charset);

// The letters of two bytes or more, and the stray bytes, of a text read as UTF-8.
struct Utf8Tally {
	size_t letters = 0, bad = 0;
};
// Threads for the scan of a big text, lent by a layer that has them: `run` runs part(0) ..
// part(parts - 1) and returns once all have ended (as tk::RunParts does), on up to `threads`
// threads over parts of about `bytes`. Without `run` or `bytes` the text is one part, read here.
struct ScanParts {
	void (*run)(int parts, const std::function<void(int part)>& part) = nullptr;
	int threads = 1;
	size_t bytes = 0;
};
Utf8Tally TallyUtf8(std::string_view bytes, const ScanParts& parts = {});

// How a text file of unknown set reads. UTF-8 when its bytes are UTF-8, and also when its bytes
// above 127 mostly form UTF-8 letters: `badbytes` then counts those that do not (they show as
// U+FFFD and are best kept as they are). Otherwise `fallback`: bytes above 127 that never or rarely
// form UTF-8 letters are a single-byte set. One pass, eight ASCII bytes at a time.
// The byte-order mark a text began with; a UTF-16 text always has one (see DecodeText).
enum class TextMark : uint8_t { None, Utf8, Utf16LE, Utf16BE };
struct TextEncoding {
	int charset = CHARSET_UTF8; // for UTF-16 text too: it holds every letter
	size_t badbytes = 0;
	TextMark mark = TextMark::None;
	// Whether reading the bytes gave a text of its own (a single-byte or UTF-16 text).
	bool Converted() const { return charset != CHARSET_UTF8 || mark == TextMark::Utf16LE || mark == TextMark::Utf16BE; }
};
TextEncoding DetectTextEncoding(std::string_view bytes, int fallback, const ScanParts& parts = {});

// The set a text that is not UTF-8 is read in: the CHARSET setting when it is a single-byte set
// that converts, otherwise Windows-1252, the set of older Western files.
int FallbackCharset(int setting);

// Reads a file's text, leaving `text` in UTF-8. A text that begins with a byte-order mark is in
// the set the mark names: UTF-16 (little or big endian) is converted, its mark dropped, an unpaired
// surrogate or odd last byte becoming U+FFFD and counted in `badbytes`; UTF-8 loses its mark.
// Any other text is read by DetectTextEncoding (fallback by FallbackCharset of `setting`): a
// single-byte text is converted, a UTF-8 one stays byte for byte as it is, stray bytes included.
TextEncoding DecodeText(std::string& text, int setting);
// The same for bytes that stay where they are: `converted` receives the UTF-8 text only when the
// bytes were neither UTF-8 nor marked UTF-8 (and is left alone otherwise, a UTF-8 mark staying
// in the bytes).
TextEncoding DecodeText(std::string_view bytes, int setting, std::string& converted, const ScanParts& parts = {});

// UTF-8 to UTF-16 of the given order with its byte-order mark; a malformed byte becomes U+FFFD.
std::string Utf8ToUtf16(std::string_view utf8, TextMark order);
// The same without the mark, appended to `out` (for a file written line by line).
void AppendUtf16(std::string& out, std::string_view utf8, TextMark order);

} // namespace tk
