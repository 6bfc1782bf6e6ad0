#include "toolkit/core/charset.h"

#include "toolkit/core/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <atomic>
#include <cerrno>
#include <deque>
#include <iconv.h>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace tk {

namespace {

// Upper halves of the sets that glibc's iconv lacks, from charset_tables.py.
struct UpperHalf {
	const char* name;
	uint16_t table[128];
};
const UpperHalf kOwnTables[] = {
#include "toolkit/core/charset_tables.inc"
};

// JIS X 0201: Roman half with yen sign and overline, half-width katakana at 0xA1 to 0xDF.
char32_t JisX0201(int b)
{
	if(b == 0x5C)
		return 0xA5;
	if(b == 0x7E)
		return 0x203E;
	if(b < 0x80)
		return static_cast<char32_t>(b);
	if(b >= 0xA1 && b <= 0xDF)
		return static_cast<char32_t>(0xFF61 + (b - 0xA1));
	return 0;
}

// The listed sets, numbers 1 to 88 in order, with the iconv name where glibc has the set.
// Sets without iconv name or own table (mjk, cp853, MacHebrew, MacThai, MuleLao-1, NEXTSTEP,
// RISCOS-LATIN1) are kept to ASCII.
struct Listed {
	const char* name;
	const char* iconv;
};
const Listed kListed[CHARSET_LISTED_COUNT] = {
	{"ISO-8859-1", "ISO-8859-1"}, {"ISO-8859-2", "ISO-8859-2"}, {"ISO-8859-3", "ISO-8859-3"},
	{"ISO-8859-4", "ISO-8859-4"}, {"ISO-8859-5", "ISO-8859-5"}, {"ISO-8859-6", "ISO-8859-6"},
	{"ISO-8859-7", "ISO-8859-7"}, {"ISO-8859-8", "ISO-8859-8"}, {"ISO-8859-9", "ISO-8859-9"},
	{"ISO-8859-10", "ISO-8859-10"}, {"ISO-8859-13", "ISO-8859-13"}, {"ISO-8859-14", "ISO-8859-14"},
	{"ISO-8859-15", "ISO-8859-15"}, {"ISO-8859-16", "ISO-8859-16"},
	{"windows-1250", "WINDOWS-1250"}, {"windows-1251", "WINDOWS-1251"}, {"windows-1252", "WINDOWS-1252"},
	{"windows-1253", "WINDOWS-1253"}, {"windows-1254", "WINDOWS-1254"}, {"windows-1255", "WINDOWS-1255"},
	{"windows-1256", "WINDOWS-1256"}, {"windows-1257", "WINDOWS-1257"}, {"windows-1258", "WINDOWS-1258"},
	{"koi8-r", "KOI8-R"}, {"cp852", "CP852"}, {"mjk", nullptr}, {"cp850", "CP850"},
	{"ARMSCII-8", "ARMSCII-8"}, {"cp1046", "CP1046"}, {"cp1124", "CP1124"}, {"cp1125", "CP1125"},
	{"cp1129", "CP1129"}, {"cp1133", "CP1133"}, {"cp1161", "CP1161"}, {"cp1162", "CP1162"},
	{"cp1163", "CP1163"},
	{"cp1250", "CP1250"}, {"cp1251", "CP1251"}, {"cp1252", "CP1252"}, {"cp1253", "CP1253"},
	{"cp1254", "CP1254"}, {"cp1255", "CP1255"}, {"cp1256", "CP1256"}, {"cp1257", "CP1257"},
	{"cp1258", "CP1258"},
	{"cp437", "CP437"}, {"cp737", "CP737"}, {"cp775", "CP775"}, {"cp853", nullptr}, {"cp855", "CP855"},
	{"cp856", "CP856"}, {"cp857", "CP857"}, {"cp858", "CP858"}, {"cp860", "CP860"}, {"cp861", "CP861"},
	{"cp862", "CP862"}, {"cp863", "CP863"}, {"cp864", "CP864"}, {"cp865", "CP865"}, {"cp866", "CP866"},
	{"cp869", "CP869"}, {"cp874", "CP874"}, {"cp922", "CP922"},
	{"Georgian-Academy", "GEORGIAN-ACADEMY"}, {"Georgian-PS", "GEORGIAN-PS"}, {"HP-ROMAN8", "HP-ROMAN8"},
	{"koi8-ru", "KOI8-RU"}, {"koi8-t", "KOI8-T"}, {"koi8-u", "KOI8-U"},
	{"MacArabic", nullptr}, {"MacCentralEurope", "MAC-CENTRALEUROPE"}, {"MacCroatian", nullptr},
	{"MacCyrillic", "MAC-CYRILLIC"}, {"MacGreek", nullptr}, {"MacHebrew", nullptr},
	{"MacIceland", "MAC-IS"}, {"MacRoman", "MACINTOSH"}, {"MacRomania", nullptr}, {"MacThai", nullptr},
	{"MacTurkish", nullptr}, {"MacUkraine", "MAC-UK"}, {"MuleLao-1", nullptr}, {"NEXTSTEP", nullptr},
	{"RISCOS-LATIN1", nullptr}, {"TCVN", "TCVN"}, {"VISCII", "VISCII"}, {"TIS-620", "TIS-620"},
	{"JIS-X0201", nullptr},
};

// One single-byte set: what each byte decodes to, and the reverse lookup, built on first use.
struct SingleByteSet {
	std::string name;
	const char* iconv = nullptr;
	const uint16_t* upper = nullptr;   // own or registered table of 0x80 to 0xFF
	bool jis = false;
	bool convertible = false;

	std::once_flag built;
	// Made by Build, for the few sets a run uses: the tables of all ninety cost a start-up
	// hundreds of fresh pages.
	struct Tables {
		std::array<char32_t, 256> decode{};
		std::array<int16_t, 0x800> encode_low{}; // code points below 0x800; -1 none
		std::unordered_map<char32_t, uint8_t> encode_high;
		bool ascii_compatible = true;
	};
	std::unique_ptr<Tables> tables;
	std::unique_ptr<std::array<uint16_t, 128>> own; // storage of a registered table

	void Build();
	int Encode(char32_t c) const;
};

char32_t DecodeByIconv(iconv_t cd, unsigned char b)
{
	char in[1] = {static_cast<char>(b)};
	char32_t out[4] = {};
	char* ip = in;
	size_t il = 1;
	char* op = reinterpret_cast<char*>(out);
	size_t ol = sizeof out;
	::iconv(cd, nullptr, nullptr, nullptr, nullptr);
	size_t r = ::iconv(cd, &ip, &il, &op, &ol);
	if(r == static_cast<size_t>(-1) || il != 0)
		return 0;
	// Sets that combine marks with the letter before them hold the letter back until the end.
	::iconv(cd, nullptr, nullptr, &op, &ol);
	size_t n = (sizeof out - ol) / sizeof(char32_t);
	return n == 1 ? out[0] : 0;
}

void SingleByteSet::Build()
{
	tables = std::make_unique<Tables>();
	auto& [decode, encode_low, encode_high, ascii_compatible] = *tables;
	for(int b = 0; b < 256; b++)
		decode[b] = b < 0x80 ? static_cast<char32_t>(b) : 0;
	if(iconv) {
		iconv_t cd = ::iconv_open("UTF-32LE", iconv);
		if(cd != reinterpret_cast<iconv_t>(-1)) {
			convertible = true;
			for(int b = 0; b < 256; b++)
				decode[b] = DecodeByIconv(cd, static_cast<unsigned char>(b));
			::iconv_close(cd);
		}
	}
	else if(upper) {
		convertible = true;
		for(int b = 0x80; b < 256; b++)
			decode[b] = upper[b - 0x80] == 0x1F ? 0 : upper[b - 0x80];
	}
	else if(jis) {
		convertible = true;
		for(int b = 0; b < 256; b++)
			decode[b] = JisX0201(b);
	}
	// Byte 0 always means U+0000; any other byte without a character gets the private-use
	// stand-in so that it survives a round trip.
	for(int b = 1; b < 256; b++)
		if(decode[b] == 0)
			decode[b] = CHARSET_UNMAPPED_BASE + static_cast<char32_t>(b);
	encode_low.fill(-1);
	for(int b = 0; b < 256; b++) {
		char32_t c = decode[b];
		if(b < 0x80 && c != static_cast<char32_t>(b))
			ascii_compatible = false;
		if(c < encode_low.size()) {
			if(encode_low[c] < 0)
				encode_low[c] = static_cast<int16_t>(b);
		}
		else
			encode_high.emplace(c, static_cast<uint8_t>(b));
	}
}

int SingleByteSet::Encode(char32_t c) const
{
	if(c < tables->encode_low.size())
		return tables->encode_low[c];
	auto it = tables->encode_high.find(c);
	return it == tables->encode_high.end() ? -1 : it->second;
}

std::string NameKey(std::string_view name)
{
	std::string key;
	for(char c : name) {
		if(c >= 'A' && c <= 'Z')
			key += static_cast<char>(c - 'A' + 'a');
		else if((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
			key += c;
	}
	return key;
}

class Registry {
public:
	static Registry& Get()
	{
		static Registry registry;
		return registry;
	}

	SingleByteSet* Find(int charset)
	{
		std::lock_guard<std::mutex> lock(mutex_);
		if(charset < 1 || charset > static_cast<int>(sets_.size()))
			return nullptr;
		SingleByteSet* set = &sets_[static_cast<size_t>(charset - 1)];
		std::call_once(set->built, [set] { set->Build(); });
		return set;
	}

	std::string Name(int charset)
	{
		std::lock_guard<std::mutex> lock(mutex_);
		if(charset == CHARSET_UTF8)
			return "UTF-8";
		if(charset < 1 || charset > static_cast<int>(sets_.size()))
			return std::string();
		return sets_[static_cast<size_t>(charset - 1)].name;
	}

	int ByName(std::string_view name)
	{
		std::lock_guard<std::mutex> lock(mutex_);
		auto it = by_key_.find(NameKey(name));
		return it == by_key_.end() ? CHARSET_DEFAULT : it->second;
	}

	int Add(const std::string& name, const uint16_t (&table)[128])
	{
		std::lock_guard<std::mutex> lock(mutex_);
		std::string key = NameKey(name);
		auto it = by_key_.find(key);
		if(it != by_key_.end())
			return it->second;
		// Numbers stop short of 255, which is UTF-8.
		if(sets_.size() + 1 >= CHARSET_UTF8)
			return CHARSET_DEFAULT;
		SingleByteSet& set = sets_.emplace_back();
		set.name = name;
		set.own = std::make_unique<std::array<uint16_t, 128>>();
		for(int i = 0; i < 128; i++)
			(*set.own)[static_cast<size_t>(i)] = table[i];
		set.upper = set.own->data();
		int code = static_cast<int>(sets_.size());
		by_key_.emplace(key, code);
		return code;
	}

	std::atomic<int> default_charset{CHARSET_UTF8};

private:
	std::mutex mutex_;
	std::deque<SingleByteSet> sets_;
	std::unordered_map<std::string, int> by_key_;

	Registry()
	{
		for(const Listed& l : kListed) {
			SingleByteSet& set = sets_.emplace_back();
			set.name = l.name;
			set.iconv = l.iconv;
			for(const UpperHalf& own : kOwnTables)
				if(set.name == own.name)
					set.upper = own.table;
			set.jis = set.name == "JIS-X0201";
			by_key_.emplace(NameKey(l.name), static_cast<int>(sets_.size()));
		}
		by_key_.emplace(NameKey("UTF-8"), CHARSET_UTF8);
	}
};

} // namespace

std::vector<int> GetListedCharsets()
{
	std::vector<int> list{CHARSET_UTF8};
	for(int i = 1; i <= CHARSET_LISTED_COUNT; i++)
		list.push_back(i);
	return list;
}

std::string GetCharsetName(int charset)
{
	return Registry::Get().Name(ResolveCharset(charset));
}

int CharsetByName(std::string_view name)
{
	return Registry::Get().ByName(name);
}

bool IsCharsetConvertible(int charset)
{
	charset = ResolveCharset(charset);
	if(charset == CHARSET_UTF8)
		return true;
	SingleByteSet* set = Registry::Get().Find(charset);
	return set && set->convertible;
}

int AddCharset(const std::string& name, const uint16_t (&table)[128])
{
	return Registry::Get().Add(name, table);
}

void SetDefaultCharset(int charset)
{
	if(charset != CHARSET_DEFAULT)
		Registry::Get().default_charset = charset;
}

int GetDefaultCharset()
{
	return Registry::Get().default_charset;
}

int ResolveCharset(int charset)
{
	return charset == CHARSET_DEFAULT ? GetDefaultCharset() : charset;
}

std::string Utf8ToCharset(std::string_view utf8, int charset)
{
	std::string out;
	Utf8ToCharset(utf8, charset, out);
	return out;
}

namespace {

// "&#N;" in the set's own bytes at `o`, room made in `out` for it and for the rest of the text
// (`left` bytes of UTF-8, never fewer bytes in the set); false when the set lacks one of its
// characters.
bool PutReference(const SingleByteSet& set, char32_t c, std::string& out, size_t& o, size_t left)
{
	const std::string ref = "&#" + std::to_string(static_cast<uint32_t>(c)) + ";";
	if(o + ref.size() + left > out.size())
		out.resize(o + ref.size() + left);
	size_t at = o;
	for(char ch : ref) {
		int byte = set.tables->ascii_compatible ? static_cast<unsigned char>(ch) : set.Encode(static_cast<unsigned char>(ch));
		if(byte < 0)
			return false;
		out[at++] = static_cast<char>(byte);
	}
	o = at;
	return true;
}

} // namespace

bool Utf8ToCharset(std::string_view utf8, int charset, std::string& out)
{
	return Utf8ToCharset(utf8, charset, out, Unheld::Blank);
}

std::string Utf8ToCharsetMarkup(std::string_view utf8, int charset)
{
	std::string out;
	Utf8ToCharset(utf8, charset, out, Unheld::Reference);
	return out;
}

bool Utf8ToCharset(std::string_view utf8, int charset, std::string& out, Unheld unheld)
{
	charset = ResolveCharset(charset);
	SingleByteSet* set = charset == CHARSET_UTF8 ? nullptr : Registry::Get().Find(charset);
	if(!set) {
		out.assign(utf8);
		return true;
	}
	// Never more bytes than the UTF-8 text has, but for references (PutReference makes room).
	out.resize(utf8.size());
	size_t o = 0;
	size_t i = 0;
	bool held = true;
	const bool ascii = set->tables->ascii_compatible;
	const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
	while(i < utf8.size()) {
		unsigned char b = p[i];
		if(ascii && b < 0x80) {
			// Runs of ASCII eight bytes at a time (the output never runs ahead of the input); in a word
			// with other bytes, the ASCII up to the first of them.
			uint64_t word;
			if(i + 8 <= utf8.size() && (std::memcpy(&word, p + i, 8), !(word & 0x8080808080808080ull))) {
				std::memcpy(&out[o], &word, 8);
				o += 8;
				i += 8;
				continue;
			}
			do
				out[o++] = static_cast<char>(p[i++]);
			while(i < utf8.size() && p[i] < 0x80);
			continue;
		}
		int byte = -1;
		char32_t c = 0xFFFD; // a malformed byte
		// Two-byte letters (the accented Latin of most sheets) decoded here; the rest by the decoder.
		if(b >= 0xC2 && b <= 0xDF && i + 1 < utf8.size() && (p[i + 1] & 0xC0) == 0x80) {
			c = (static_cast<char32_t>(b & 0x1F) << 6) | (p[i + 1] & 0x3F);
			byte = set->Encode(c);
			i += 2;
		}
		else if(Utf8SequenceLength(utf8, i) > 0)
			byte = set->Encode(c = DecodeUtf8(utf8, i));
		else
			i++;
		if(byte >= 0) {
			out[o++] = static_cast<char>(byte);
			continue;
		}
		held = false;
		if(unheld != Unheld::Reference || !PutReference(*set, c, out, o, utf8.size() - i))
			out[o++] = ' ';
	}
	out.resize(o);
	return held;
}

bool CharsetHolds(std::string_view utf8, int charset)
{
	std::string out;
	return Utf8ToCharset(utf8, charset, out);
}

std::string CharsetToUtf8(std::string_view bytes, int charset)
{
	charset = ResolveCharset(charset);
	SingleByteSet* set = charset == CHARSET_UTF8 ? nullptr : Registry::Get().Find(charset);
	if(!set)
		return std::string(bytes);
	std::string out;
	out.reserve(bytes.size() + bytes.size() / 4);
	for(char ch : bytes)
		AppendUtf8(out, set->tables->decode[static_cast<unsigned char>(ch)]);
	return out;
}

namespace {

Utf8Tally TallyUtf8Part(std::string_view bytes)
{
	const size_t n = bytes.size();
	Utf8Tally t;
	for(size_t i = 0; i < n;) {
		// Runs of ASCII, the bulk of any sheet, go 64 bytes at a time where they are that long,
		// else eight at a time: the check is then bound by the memory, not by the steps.
		constexpr uint64_t high = 0x8080808080808080ull;
		if(i + 64 <= n) {
			uint64_t words[8];
			std::memcpy(words, bytes.data() + i, sizeof words);
			uint64_t any = 0;
			for(uint64_t w : words)
				any |= w;
			if((any & high) == 0) {
				i += 64;
				continue;
			}
		}
		uint64_t word;
		if(i + 8 <= n && (std::memcpy(&word, bytes.data() + i, 8), (word & high) == 0)) {
			i += 8;
			continue;
		}
		if(static_cast<unsigned char>(bytes[i]) < 0x80) {
			i++;
			continue;
		}
		size_t len = Utf8SequenceLength(bytes, i);
		if(len) {
			t.letters++;
			i += len;
		}
		else {
			t.bad++;
			i++;
		}
	}
	return t;
}

} // namespace

Utf8Tally TallyUtf8(std::string_view bytes, const ScanParts& parts)
{
	const size_t n = bytes.size();
	const size_t chunks = parts.run && parts.bytes ? n / parts.bytes : 1;
	if(chunks < 2)
		return TallyUtf8Part(bytes);
	// A part begins at a byte that continues no sequence: the one reading of the whole text steps
	// on every such byte (a letter's bytes after its first are all continuation bytes, a stray byte
	// is stepped over alone), so each part is read as that reading reads it.
	std::vector<size_t> cuts(chunks + 1, n);
	cuts[0] = 0;
	for(size_t k = 1; k < chunks; k++) {
		size_t c = std::max(k * parts.bytes, cuts[k - 1]);
		while(c < n && (static_cast<unsigned char>(bytes[c]) & 0xC0) == 0x80)
			c++;
		cuts[k] = c;
	}
	std::vector<Utf8Tally> tallies(chunks);
	std::atomic<size_t> next{0};
	parts.run(static_cast<int>(std::clamp<size_t>(static_cast<size_t>(std::max(parts.threads, 1)), 1, chunks)), [&](int) {
		for(size_t k; (k = next++) < chunks;)
			tallies[k] = TallyUtf8Part(bytes.substr(cuts[k], cuts[k + 1] - cuts[k]));
	});
	Utf8Tally t;
	for(const Utf8Tally& part : tallies) {
		t.letters += part.letters;
		t.bad += part.bad;
	}
	return t;
}

TextEncoding DetectTextEncoding(std::string_view bytes, int fallback, const ScanParts& parts)
{
	const Utf8Tally t = TallyUtf8(bytes, parts);
	if(t.bad == 0 || t.letters > t.bad)
		return {CHARSET_UTF8, t.bad};
	return {fallback, 0};
}

int FallbackCharset(int setting)
{
	setting = ResolveCharset(setting);
	return setting != CHARSET_UTF8 && IsCharsetConvertible(setting) ? setting : CHARSET_WIN1252;
}

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

TextMark MarkOf(std::string_view bytes)
{
	if(bytes.starts_with(kUtf8Mark))
		return TextMark::Utf8;
	if(bytes.starts_with("\xFF\xFE"))
		return TextMark::Utf16LE;
	if(bytes.starts_with("\xFE\xFF"))
		return TextMark::Utf16BE;
	return TextMark::None;
}

// The UTF-16 units after the mark as UTF-8; returns the number of units that were not letters.
size_t Utf16ToUtf8(std::string_view bytes, bool big, std::string& out)
{
	out.clear();
	out.reserve(bytes.size() + bytes.size() / 2);
	const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
	const size_t n = bytes.size() / 2;
	auto unit = [&](size_t i) -> char32_t {
		return big ? (char32_t(p[2 * i]) << 8) | p[2 * i + 1] : (char32_t(p[2 * i + 1]) << 8) | p[2 * i];
	};
	size_t bad = 0;
	for(size_t i = 1; i < n; i++) {
		char32_t u = unit(i);
		if(u >= 0xD800 && u < 0xDC00 && i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
			u = 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
			i++;
		}
		else if(u >= 0xD800 && u < 0xE000) {
			u = kReplacementChar;
			bad++;
		}
		AppendUtf8(out, u);
	}
	if(bytes.size() % 2) {
		AppendUtf8(out, kReplacementChar);
		bad++;
	}
	return bad;
}

} // namespace

TextEncoding DecodeText(std::string_view bytes, int setting, std::string& converted, const ScanParts& parts)
{
	const TextMark mark = MarkOf(bytes);
	if(mark == TextMark::Utf8)
		return {CHARSET_UTF8, TallyUtf8(bytes.substr(kUtf8Mark.size()), parts).bad, mark};
	if(mark != TextMark::None)
		return {CHARSET_UTF8, Utf16ToUtf8(bytes, mark == TextMark::Utf16BE, converted), mark};
	TextEncoding how = DetectTextEncoding(bytes, FallbackCharset(setting), parts);
	if(how.charset != CHARSET_UTF8)
		converted = CharsetToUtf8(bytes, how.charset);
	return how;
}

TextEncoding DecodeText(std::string& text, int setting)
{
	std::string converted;
	TextEncoding how = DecodeText(text, setting, converted);
	if(how.mark == TextMark::Utf8)
		text.erase(0, kUtf8Mark.size());
	else if(how.Converted())
		text = std::move(converted);
	return how;
}

std::string Utf8ToUtf16(std::string_view utf8, TextMark order)
{
	std::string out;
	out.reserve(2 + 2 * utf8.size());
	AppendUtf16(out, "\xEF\xBB\xBF", order);
	AppendUtf16(out, utf8, order);
	return out;
}

void AppendUtf16(std::string& out, std::string_view utf8, TextMark order)
{
	const bool big = order == TextMark::Utf16BE;
	auto unit = [&](char32_t u) {
		out += static_cast<char>(big ? u >> 8 : u & 0xFF);
		out += static_cast<char>(big ? u & 0xFF : u >> 8);
	};
	for(size_t i = 0; i < utf8.size();) {
		char32_t c = DecodeUtf8(utf8, i);
		if(c >= 0x10000) {
			unit(0xD800 + ((c - 0x10000) >> 10));
			unit(0xDC00 + ((c - 0x10000) & 0x3FF));
		}
		else
			unit(c);
	}
}

} // namespace tk
