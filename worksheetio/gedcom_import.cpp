#include "worksheetio/gedcom_import.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "toolkit/core/background_save.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/utf8.h"
#include "toolkit/draw/parallel_rows.h"
#include "worksheetio/csv_text.h"

namespace vm {

using namespace std::string_view_literals;

const char* const kGedcomTitles[73] = {
	"PersonId", "Surname", "FirstNames", "Title", "Sex", "Birth_Date", "Birth_Place", "Birth_Source", "Bapt_Date",
	"Bapt_Place", "Bapt_Source", "Death_Date", "Death_Place", "Death_Source", "Burial_Date", "Death_Cause",
	"Burial_Place", "Burial_Source", "Notes", "Source", "Occupation", "Photo", "Photo_Title", "Father_Id", "Mother_Id",
	"Spouse_Id", "Marriage_Date", "Marriage_Place", "Marriage_Source", "Marriage_Status",
	"Spouse_Id2", "Marriage_Date2", "Marriage_Place2", "Marriage_Source2", "Marriage_Status2",
	"Spouse_Id3", "Marriage_Date3", "Marriage_Place3", "Marriage_Source3", "Marriage_Status3",
	"Spouse_Id4", "Marriage_Date4", "Marriage_Place4", "Marriage_Source4", "Marriage_Status4",
	"Spouse_Id5", "Marriage_Date5", "Marriage_Place5", "Marriage_Source5", "Marriage_Status5",
	"Spouse_Id6", "Marriage_Date6", "Marriage_Place6", "Marriage_Source6", "Marriage_Status6",
	"Spouse_Id7", "Marriage_Date7", "Marriage_Place7", "Marriage_Source7", "Marriage_Status7",
	"Spouse_Id8", "Marriage_Date8", "Marriage_Place8", "Marriage_Source8", "Marriage_Status8",
	"Cens_Date", "Cens_Place", "Cens_Address", "Cens_Age", "Cens_Relationship", "UUID", "RIN", "Last_Change"};

std::string GedcomCleanText(std::string_view text)
{
	std::string out(text);
	for(char& c : out)
		if(static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7F)
			c = '.';
	return out;
}

std::string ReorderAnselMarks(std::string_view line)
{
	std::string out;
	std::string marks;
	for(char c : line) {
		unsigned char b = static_cast<unsigned char>(c);
		if(b >= 0xE0 && b <= 0xFE) {
			marks += c;
			continue;
		}
		out += c;
		out += marks;
		marks.clear();
	}
	return out + marks;
}

std::string GedcomFileName(std::string_view stem)
{
	std::string name;
	for(char c : stem) {
		unsigned char b = static_cast<unsigned char>(c);
		name += c == '/' || c == '\\' || b < 0x20 || b == 0x7F ? '_' : c;
	}
	// No dot-dot anywhere, so the name can never climb out of its folder, whatever joins it.
	size_t at;
	while((at = name.find("..")) != std::string::npos)
		name.replace(at, 2, "__");
	if(name.empty())
		name = "_";
	return name + ".txt";
}

namespace {

// Whether the bytes start with a UTF-16 byte-order mark: 1 little endian, 2 big endian, else 0.
int Utf16Order(std::string_view bytes)
{
	if(bytes.size() < 2)
		return 0;
	const unsigned char b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
	return b0 == 0xFF && b1 == 0xFE ? 1 : b0 == 0xFE && b1 == 0xFF ? 2 : 0;
}

} // namespace

bool IsUtf16Text(std::string_view bytes)
{
	return Utf16Order(bytes) != 0;
}

std::string GedcomText(std::string bytes)
{
	const int order = Utf16Order(bytes);
	if(!order)
		return bytes;
	const bool le = order == 1;
	std::string out;
	out.reserve(bytes.size() / 2);
	auto unit = [&](size_t i) -> char32_t {
		unsigned a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
		return le ? (b << 8 | a) : (a << 8 | b);
	};
	for(size_t i = 2; i + 1 < bytes.size(); i += 2) {
		char32_t c = unit(i);
		if(c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
			char32_t low = unit(i + 2);
			if(low >= 0xDC00 && low <= 0xDFFF) {
				c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
				i += 2;
			}
		}
		if(c >= 0xD800 && c <= 0xDFFF)
			c = 0xFFFD; // a lone surrogate
		tk::AppendUtf8(out, c);
	}
	return out;
}

std::string GedcomFilesFolder(const std::string& path)
{
	return tk::AppendFileName(tk::GetFileFolder(path), tk::GetFileTitle(path) + "_ged_files");
}

namespace {

// Whether `s` starts with the literal `lit`: a compare of known length, made in place.
template <size_t N>
inline bool Starts(std::string_view s, const char (&lit)[N])
{
	return s.size() >= N - 1 && std::memcmp(s.data(), lit, N - 1) == 0;
}

// The trims with their common case, nothing to trim, decided in place.
inline std::string_view Trimmed(std::string_view s)
{
	return !s.empty() && !tk::IsTrimByte(s.front()) && !tk::IsTrimByte(s.back()) ? s : tk::TrimView(s);
}

inline std::string_view LeftTrimmed(std::string_view s)
{
	return !s.empty() && !tk::IsTrimByte(s.front()) ? s : tk::TrimLeftView(s);
}

// Whether `what` stands in `s` at or after `from`. A tag starts with its level digit, which few
// bytes of a line match, so the search for that byte decides nearly every line at once.
inline bool Holds(std::string_view s, std::string_view what, size_t from)
{
	return s.find(what, from) != std::string_view::npos;
}

// A line of a text: from `start` to `end`, the place of its line-end byte or the text's end.
struct TextLine {
	size_t start, end;
	bool odd;     // it holds a tab to widen or a "|" to drop
	bool charset; // it holds "1 CHAR", which names the character set (as read: widening a tab or
	              // dropping a byte-order mark neither makes nor breaks the name)
	bool indi;    // it holds "@ INDI", which starts a person
};

// Whether a byte is one a field can hold as plain text: printable ASCII, or a tab (widened) or a
// line end (cut at), which no field keeps.
inline bool PlainByte(char c)
{
	return (c >= 32 && c < 127) || c == '\t' || c == '\n' || c == '\r';
}

// each(line) for the lines of a text in order, LF, CR LF and a lone CR each ending one (so CR LF
// leaves an empty line between them), classified as they are cut; whether every byte is plain.
// Sixteen bytes are compared at a time; only the bytes that end or mark a line, or may start
// "1 CHAR" or "@ INDI", are looked at one by one.
template <class Each>
bool ForTextLines(std::string_view text, Each each)
{
	const char* const p = text.data();
	const size_t n = text.size();
	TextLine line{0, 0, false, false, false};
	auto look = [&](size_t i) {
		switch(p[i]) {
		case '\n': case '\r':
			line.end = i;
			each(line);
			line = {i + 1, 0, false, false, false};
			break;
		case '\t': case '|': line.odd = true; break;
		case '1': line.charset = line.charset || text.substr(i).starts_with("1 CHAR"); break;
		case '@': line.indi = line.indi || text.substr(i).starts_with("@ INDI"); break;
		default: break;
		}
	};
	size_t i = 0;
	bool plain = true;
#if defined(__SSE2__)
	auto is = [](__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
	__m128i unplain = _mm_setzero_si128();
	for(; i + 18 <= n; i += 16) {
		const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
		const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
		const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 2));
		const __m128i ends = _mm_or_si128(is(a, '\n'), is(a, '\r'));
		const __m128i marks = _mm_or_si128(ends, _mm_or_si128(is(a, '\t'), is(a, '|')));
		// Below 32 as signed bytes: the control bytes and every byte from 128 on.
		unplain = _mm_or_si128(unplain, _mm_andnot_si128(_mm_or_si128(ends, is(a, '\t')), _mm_or_si128(_mm_cmplt_epi8(a, _mm_set1_epi8(32)), is(a, 127))));
		// "1 C" and "@ I": the starts of "1 CHAR" and "@ INDI", rare enough to be checked one by one.
		const __m128i starts = _mm_and_si128(is(b, ' '), _mm_or_si128(_mm_and_si128(is(a, '1'), is(c, 'C')), _mm_and_si128(is(a, '@'), is(c, 'I'))));
		for(unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(marks, starts))); m; m &= m - 1)
			look(i + static_cast<size_t>(std::countr_zero(m)));
	}
	plain = _mm_movemask_epi8(unplain) == 0;
#endif
	for(; i < n; i++) {
		plain = plain && PlainByte(p[i]);
		look(i);
	}
	if(line.start < n) {
		line.end = n;
		each(line);
	}
	return plain;
}

const std::string kCrLf = "\r\n";
const std::string kSeparator = std::string(39, '_') + kCrLf;

std::string Without(std::string s, std::initializer_list<std::string_view> tags)
{
	for(std::string_view t : tags)
		if(s.find(t) != std::string::npos)
			s = tk::ReplaceAll(s, t, "");
	return s;
}

// The line without its tags, trimmed: a view of the line, or of `scratch` when a tag stood in its
// middle too.
std::string_view ValueView(std::string_view line, std::initializer_list<std::string_view> tags, std::string& scratch)
{
	// Nearly every line holds its tag once, at its start: the value is then the trimmed rest, with
	// no copy of the line on the way.
	size_t cut = std::string_view::npos;
	for(std::string_view t : tags) {
		if(Holds(line, t, 1)) {
			scratch = Without(std::string(line), tags);
			return tk::TrimView(scratch);
		}
		if(cut == std::string_view::npos && line.starts_with(t))
			cut = t.size();
	}
	std::string_view rest = line.substr(cut == std::string_view::npos ? 0 : cut);
	// The blank behind the tag is dropped at once, so that the trim has nothing to do as a rule.
	if(cut != std::string_view::npos && rest.starts_with(' '))
		rest.remove_prefix(1);
	return Trimmed(rest);
}

// ValueView of a line that starts with `tag`, its one tag: the trimmed rest unless the tag
// stands in it again.
std::string_view TagValue(std::string_view line, std::string_view tag, std::string& scratch)
{
	if(Holds(line, tag, 1))
		return ValueView(line, {tag}, scratch);
	std::string_view rest = line.substr(tag.size());
	if(rest.starts_with(' '))
		rest.remove_prefix(1);
	return Trimmed(rest);
}

std::string Value(std::string_view line, std::initializer_list<std::string_view> tags)
{
	std::string scratch;
	return std::string(ValueView(line, tags, scratch));
}

// The id of a person's header line, the "@ INDI" at `indi` its first: the line without "0 @" and
// "@ INDI", trimmed. Nearly every header is "0 @id@ INDI" with nothing behind, the id then the
// text between; any other is taken apart by the whole rule.
std::string_view PersonId(std::string_view line, size_t indi, std::string& scratch)
{
	const std::string_view rest = line.substr(indi + 6);
	if(Starts(line, "0 @") && indi >= 3 && line.find("0 @", 1) == std::string_view::npos &&
	   rest.find("@ INDI") == std::string_view::npos && tk::TrimView(rest).empty())
		return tk::TrimView(line.substr(3, indi - 3));
	return ValueView(line, {"0 @", "@ INDI"}, scratch);
}

// A CONC value as it stands: the text after the tag and its one delimiting blank, every other
// blank kept (a split may fall on either side of a space).
std::string ConcValue(std::string_view line, std::string_view tag)
{
	std::string_view v(line);
	v.remove_prefix(std::min(v.size(), tag.size()));
	if(!v.empty() && v.front() == ' ')
		v.remove_prefix(1);
	return std::string(v);
}

// A repeated fact with an empty value (a second, bare OCCU line) leaves the filled one alone.
void Fill(std::string& cell, std::string_view value)
{
	if(!value.empty() || cell.empty())
		cell.assign(value);
}

std::string NoAt(std::string t)
{
	std::erase(t, '@');
	return tk::TrimBoth(t);
}

// The id a line cites: the line without its tags (their "@" included) and without every further
// "@", trimmed; a view of the line, or of `scratch` when it had to be rebuilt. Nearly every line
// holds its tag once, at its start, and the id then stands in the rest between at most two "@".
std::string_view IdView(std::string_view line, std::initializer_list<std::string_view> tags, std::string& scratch)
{
	size_t cut = 0;
	for(std::string_view t : tags) {
		if(Holds(line, t, 1))
			return scratch = NoAt(Without(std::string(line), tags));
		if(cut == 0 && line.starts_with(t))
			cut = t.size();
	}
	std::string_view id = line.substr(cut);
	if(cut && id.starts_with(' '))
		id.remove_prefix(1); // the blank behind the tag, so that the trim has nothing to do as a rule
	id = Trimmed(id);
	if(id.starts_with('@'))
		id.remove_prefix(1);
	if(id.ends_with('@'))
		id.remove_suffix(1);
	// The blanks around the "@" went with the trim; blanks inside them need the whole rule.
	if(id.find('@') == std::string_view::npos && (id.empty() || (!tk::IsTrimByte(id.front()) && !tk::IsTrimByte(id.back()))))
		return id;
	scratch.clear();
	for(char c : line.substr(cut))
		if(c != '@')
			scratch.push_back(c);
	return tk::TrimView(scratch);
}

std::string IdAfter(std::string_view line, std::initializer_list<std::string_view> tags)
{
	std::string scratch;
	return std::string(IdView(line, tags, scratch));
}

// The first `count` words of a line (runs of bytes between blanks), as views; fewer when the line
// has fewer.
size_t Words(std::string_view line, std::string_view* words, size_t count)
{
	size_t n = 0, at = 0;
	while(n < count) {
		at = line.find_first_not_of(' ', at);
		if(at == std::string_view::npos)
			break;
		size_t end = std::min(line.find(' ', at), line.size());
		words[n++] = line.substr(at, end - at);
		at = end;
	}
	return n;
}

// Level-0 header "0 @X@ TAG ...": the xref without its "@" and the tag; empty when not one.
bool ParseHeader(std::string_view line, std::string& xref, std::string& tag)
{
	std::string_view words[3];
	if(Words(tk::TrimView(line), words, 3) < 3 || words[0] != "0" || words[1].size() < 3 || words[1].front() != '@' || words[1].back() != '@')
		return false;
	xref = std::string(words[1].substr(1, words[1].size() - 2));
	tag = std::string(words[2]);
	return true;
}

std::string NoteText(const std::string& record, const char* head, bool source)
{
	size_t at = record.find(head);
	std::string t = at == std::string::npos ? std::string() : record.substr(at);
	// CONC lines are joined first, so that the blanks at the split are not taken for the blanks
	// around a line.
	for(std::string_view conc : {"|1 CONC ", "|1 CONC", "|2 CONC ", "|2 CONC"})
		if(source || conc[1] == '1')
			t = tk::ReplaceAll(t, conc, "\x01");
	t = Without(t, {"\r", "\n", " |", "| ", "|", "\x01"});
	t = tk::TrimBoth(t);
	const std::string br = kCrLf;
	std::vector<std::pair<std::string_view, std::string>> steps;
	if(!source)
		steps = {{"1 CONC ", ""}, {"1 CONC", ""}, {"1 CONT ", br}, {"1 CONT", br}, {"@ NOTE", ""}, {"1 TITL", ""},
		         {"1 NOTE", br + "|Notes: "}, {"1 CHAN", br + "|Last Changed: "}, {"2 DATE", ""}, {"3 TIME", " - "},
		         {"1 REPO", br + "|Repository: "}};
	else
		steps = {{"1 CONC ", ""}, {"1 CONC", ""}, {"1 CONT ", br}, {"1 CONT", br}, {"2 CONC ", ""}, {"2 CONC", ""},
		         {"2 CONT ", br}, {"2 CONT", br}, {"1 TITL", ""}, {"1 ABBR", ""}, {"1 NOTE", br + "Notes: "},
		         {"1 CHAN", br + "Last Changed: "}, {"2 DATE", ""}, {"3 TIME", "-"}, {"1 REPO", br + "Repository: "},
		         {"1 AUTH", br + "Author: "}, {"1 PUBL", br + "Published: "}, {"1 ADDR", br + "Address: "},
		         {"2 ADR1", ", "}, {"2 ADR2", ", "}, {"@ SOUR", ""}};
	for(const auto& [what, with] : steps)
		t = tk::ReplaceAll(t, what, with);
	return tk::TrimBoth(t);
}

class Importer {
public:
	Importer(const std::string& path, const GedcomOptions& o, GedcomResult& r) : path(path), o(o), r(r), shared(r) {}
	// A part of the individuals after the first, read on a thread of its own, cannot know the files
	// the parts before it named nor the log lines they left: it names its files as if it were
	// alone and keeps what depends on the parts before, in order, for the merge to take again.
	struct LinkStep {
		const char* sub;            // of a file named; null for a text in place
		std::string key, stem;
		const std::string* cited;   // the record text of a cited file, written at its naming
		std::string file, text;     // the file as the part named it; the text of one in place
	};
	struct LogStep {
		bool family;
		std::optional<std::string> top; // the record line that separates the log's blocks
		std::string text;
	};
	struct Steps {
		std::vector<LinkStep> links;
		std::vector<LogStep> log;
	};
	// A reader of a part of the individuals of `whole` into `out`, `steps` kept unless it is the first.
	Importer(const Importer& whole, GedcomResult& out, Steps* steps)
		: path(whole.path), o(whole.o), r(out), shared(whole.shared), printable(whole.printable), steps(steps) {}
	void Split(std::string_view text);
	void Individuals();

private:
	enum State { NONE, INDIVIDUAL, FAMILY, SOURCE, NOTE, OTHER };
	enum Context { EMPTY, NAME, OTHERNAME, OCCU, CHAN, CNOTE, BIRT, BAPT, DEAT, BURI, CENS, EVEN, OBJE };
	struct Pending {
		std::string text, path;
		bool on = false;
	};
	const std::string& path;
	const GedcomOptions& o;
	GedcomResult& r;
	// The families, notes and sources Split read, which every part of the individuals reads at
	// once: those of `r`, or for a later part (whose `r` is its own), those of the import's.
	const GedcomResult& shared;
	// The individual lines, left-trimmed: views of the text read, which outlives the import, or of
	// `changed` for the lines that reading changed (a deque, so that its strings never move).
	// Each with whether it holds "@ INDI", which starts a person wherever it stands.
	struct IndiLine {
		std::string_view text;
		bool header;
	};
	std::vector<IndiLine> indi;
	std::deque<std::string> changed;
	size_t records = 0; // individual records
	// `header` tells of the text's line; a changed one is kept and looked at again.
	void AddIndi(std::string_view line, bool own, bool header)
	{
		line = LeftTrimmed(line);
		indi.push_back(own ? Changed(line) : IndiLine{line, header});
	}
	IndiLine Changed(std::string_view line)
	{
		const std::string_view kept = changed.emplace_back(line);
		return {kept, kept.find("@ INDI") != std::string_view::npos};
	}
	// The cells of the person being read. The ones touched since the row was cleared are marked,
	// so that writing and clearing a row goes by the cells a person has, not by all 73.
	class Row {
	public:
		std::string& operator[](size_t i)
		{
			marks[i / 64] |= uint64_t(1) << (i % 64);
			return cells[i];
		}
		template <class F>
		void ForMarked(F f)
		{
			for(size_t w = 0; w < marks.size(); w++)
				for(uint64_t m = marks[w]; m; m &= m - 1) {
					const size_t i = w * 64 + static_cast<size_t>(std::countr_zero(m));
					f(i, cells[i]);
				}
		}
		void Clear() // the buffers serve the next person
		{
			ForMarked([](size_t, std::string& cell) { cell.clear(); });
			marks = {};
		}
	private:
		std::array<std::string, 73> cells;
		std::array<uint64_t, 2> marks{};
	};
	Row row;
	std::array<ConvertedSheet::Field, 73> fields; // of the row written, reused
	// Every byte of the text read and of the linked files' folder is printable ASCII or a line end:
	// so is every field then.
	bool printable = false;
	std::string personid;
	bool started = false, inside = false;
	bool named = false;   // the person's first NAME was read: later ones are other names
	bool parented = false; // the parents came from the first FAMC
	Context ctx = EMPTY;
	Pending note, source;
	int spouses = 0;
	// The linked files of this import, built here and written once each when the import ends.
	std::map<std::string, std::string> linked; // file path to its text
	std::map<std::string, std::string> names;  // record key to the file named for it
	std::set<std::string> named_files;         // every file named in this import
	// The lines of the open structures, level by level: views of the lines being read.
	std::vector<std::string_view> indipath, fampath;
	int indilevel = 0, famlevel = 0;
	std::string lastindi, lastfam, famlog;

	// How the lines are converted, by the set the "1 CHAR" line named.
	enum Conversion { ASIS, FROMANSEL, FROMCP437, FROMANSI };
	Conversion conversion = ASIS;
	void SetCharset(std::string name);
	void Convert(std::string& line) const;
	// The linked text file of the record `key` in `sub` of the linked-files folder, named after
	// `stem` (a prefix and a record id). Two keys whose stems clean to the same name get different
	// files: the later one takes a number behind its stem.
	// A cited record's `text` is written to the file when the file is named.
	const std::string& LinkedFile(const char* sub, const std::string& key, const std::string& stem, const std::string* cited = nullptr);
	// The linked file of a cited record's `text`, its stem also its key: named and given the text at
	// the first citation, found as it is at every later one.
	const std::string& Cited(const char* sub, const std::string& stem, const std::string& text);
	std::string lookup; // the key being looked up, reused
	// The linked file of each source citation line, by the cell it fills (none when the source is
	// missing); the files stay in `names`. Found by the line itself, no key built.
	struct ViewHash {
		using is_transparent = void;
		size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
	};
	using Citations = std::unordered_map<std::string, const std::string*, ViewHash, std::equal_to<>>;
	Citations citations[73];
	void WriteLinked(const std::string& file, const std::string& text, bool inplace);
	Steps* steps = nullptr; // of a later part
	int Parts() const;
	std::vector<size_t> Cuts(int parts) const;
	bool InParts(const std::vector<size_t>& cuts);
	// Frees what a part kept only for its own reading: the records it looked up, the files it named.
	void DropLookups()
	{
		familylines = {};
		for(Citations& c : citations)
			c = {};
		linked = {};
		names = {};
		named_files = {};
	}
	// Takes the steps of the next part on this, the first part's, state: false when one of its
	// files gets a name other than the part gave it (an id cleaning like one of a part before).
	bool TakeLinks(const Steps& later);
	void TakeLog(Steps& later);
	void Log(bool family, std::optional<std::string> top, std::string text);
	void Read(std::span<const IndiLine> lines, size_t total);
public:
	// Gives the linked files to the result, each once; saves them unless in the background.
	void SaveFiles();
private:
	// Writes a pending note or source text, nearly always none.
	void SavePending()
	{
		if(note.on || source.on)
			SavePendingTexts();
	}
	void SavePendingTexts();
	void WriteRow();
	void Handle(std::string_view line, bool header);
	bool Handled(std::string_view line);
	void Family(std::string_view line);
	// The lines of the family record `id`, split once for all its members; null when there is none.
	struct FamilyRecord {
		std::string text; // the record without its CRs when it held any: the lines are then views of it
		std::vector<std::string_view> lines; // else of the record in `families`, which stays as it is
		// The ids its HUSB and WIFE lines give (the last of each), read at the first child.
		bool parentsread = false;
		std::optional<std::string> husband, wife;
	};
	FamilyRecord* FamilyLines(std::string_view id);
	std::unordered_map<std::string, FamilyRecord, ViewHash, std::equal_to<>> familylines;
	int UpdatePath(std::string_view line, std::vector<std::string_view>& path, int& level, bool family)
	{
		// Nearly every line: a level digit of an open level or the one below the deepest, one blank
		// and a tag.
		if(line.size() >= 3 && line[0] >= '1' && line[0] <= '9' && line[1] == ' ' && line[2] != ' ' &&
		   static_cast<size_t>(line[0] - '0') <= path.size()) {
			level = line[0] - '0';
			if(static_cast<size_t>(level) < path.size())
				path[static_cast<size_t>(level)] = line;
			else
				path.push_back(line);
			return level;
		}
		return UpdatePathFully(line, path, level, family);
	}
	int UpdatePathFully(std::string_view line, std::vector<std::string_view>& path, int& level, bool family);
	static std::string PathText(const std::vector<std::string_view>& path, size_t i, bool family);
	void LogIndividual(std::string_view line);
	void LogFamily(std::string_view line, int level);
	std::string Part(char letter) const
	{
		std::string id = personid;
		std::erase(id, 'I');
		return std::string(1, letter) + id;
	}
};

void Importer::SetCharset(std::string name)
{
	r.charsetname = std::move(name);
	const std::string& charset = r.charsetname;
	if(charset.find("ANSEL") != std::string::npos)
		conversion = FROMANSEL;
	else if(charset.find("IBMPC") != std::string::npos || charset.find("IBM PC") != std::string::npos)
		conversion = FROMCP437;
	else if(charset.find("ANSI") != std::string::npos || charset.find("ASCII") != std::string::npos)
		conversion = FROMANSI;
	else
		conversion = ASIS;
}

void Importer::Convert(std::string& line) const
{
	switch(conversion) {
	case ASIS: break;
	case FROMANSEL:
		if(o.anselcharset > 0)
			line = tk::CharsetToUtf8(ReorderAnselMarks(line), o.anselcharset);
		break;
	case FROMCP437: {
		static const int cp437 = tk::CharsetByName("cp437");
		if(cp437 > 0)
			line = tk::CharsetToUtf8(line, cp437);
		break;
	}
	case FROMANSI: {
		// ANSI files of genealogy programs are Western: windows-1252 unless CHARSET names a set.
		int cs = o.charset > 0 && o.charset != tk::CHARSET_UTF8 ? o.charset : tk::CHARSET_WIN1252;
		line = tk::CharsetToUtf8(line, cs);
		break;
	}
	}
}

void Importer::Split(std::string_view text)
{
	State state = NONE;
	std::string key, famrec, noterec, sourrec, famkey, notekey, sourkey;
	auto flush = [&](std::string& rec, std::string& k, tk::VectorMap<std::string, std::string>& map) {
		if(!rec.empty() && !k.empty())
			map.Add(k, rec);
		rec.clear();
	};
	const size_t total = text.size();
	indi.reserve(total / 16); // about a line of the usual length each
	bool first = true, converted = false;
	int lines = 0;
	std::string owned, xref, tag; // reused from line to line
	const bool plain = ForTextLines(text, [&](const TextLine& l) {
		const std::string_view raw = text.substr(l.start, l.end - l.start);
		const bool odd = l.odd, charset = l.charset, indiheader = l.indi;
		const size_t pos = l.end + 1;
		if((++lines & 255) == 0 && o.progress)
			o.progress(std::string(), static_cast<int>(std::min(pos, total) / 1024), static_cast<int>(total / 1024));
		// Most lines need none of the changes below and are read where they stand.
		bool own = odd || first;
		if(own) {
			owned.assign(raw);
			if(owned.find('\t') != std::string::npos)
				owned = tk::ReplaceAll(owned, "\t", "  ");
			if(first) {
				owned = RemoveBom(owned);
				first = false;
			}
		}
		std::string_view line = own ? std::string_view(owned) : raw;
		if(charset)
			SetCharset(tk::ToUpper(tk::TrimBoth(tk::ReplaceAll(line, "1 CHAR", ""))));
		if(conversion != ASIS) {
			if(!own)
				owned.assign(raw);
			own = true;
			Convert(owned);
			line = owned;
			converted = true;
		}
		std::string_view t = Trimmed(line);
		if(t.empty())
			return;
		if(own && owned.find('|') != std::string::npos) {
			std::erase(owned, '|');
			line = owned;
			t = tk::TrimView(line);
		}
		// Every level-0 record is classified by its own tag, wherever it stands in the file.
		if(Starts(t, "0") && ParseHeader(line, xref, tag)) {
			if(tag == "INDI") {
				records++;
				state = INDIVIDUAL;
				AddIndi(line, own, indiheader);
			}
			else if(tag == "FAM") {
				flush(famrec, famkey, r.families);
				state = FAMILY, famkey = xref;
				famrec.assign(t).push_back('|');
			}
			else if(tag == "SOUR") {
				flush(sourrec, sourkey, r.sources);
				state = SOURCE, sourkey = xref;
				sourrec.assign(line).push_back('|');
			}
			else if(tag == "NOTE") {
				flush(noterec, notekey, r.notes);
				state = NOTE, notekey = xref;
				noterec.assign(line).push_back('|');
			}
			else
				state = OTHER;
			return;
		}
		if(Starts(t, "0")) {
			state = Starts(t, "0 HEAD") ? NONE : OTHER;
			return;
		}
		switch(state) {
		case INDIVIDUAL: AddIndi(line, own, indiheader); break;
		case FAMILY: famrec.append(LeftTrimmed(line)).push_back('|'); break;
		case SOURCE: sourrec.append(line).push_back('|'); break;
		case NOTE: noterec.append(line).push_back('|'); break;
		default: break;
		}
	});
	const std::string folder = GedcomFilesFolder(path);
	printable = plain && !converted && std::all_of(folder.begin(), folder.end(), [](char c) { return c >= 32 && c < 127; });
	flush(famrec, famkey, r.families);
	flush(noterec, notekey, r.notes);
	flush(sourrec, sourkey, r.sources);
	if(o.progress)
		o.progress("Importing Notes...", 25, 100);
	for(int i = 0; i < r.notes.GetCount(); i++)
		r.notes[i] = NoteText(r.notes[i], "@ NOTE", false);
	if(o.progress)
		o.progress(std::string(), 50, 100);
	for(int i = 0; i < r.sources.GetCount(); i++)
		r.sources[i] = NoteText(r.sources[i], "@ SOUR", true);
}

const std::string& Importer::Cited(const char* sub, const std::string& stem, const std::string& text)
{
	lookup.assign(sub).append("/").append(stem);
	if(auto it = names.find(lookup); it != names.end())
		return it->second;
	return LinkedFile(sub, stem, stem, &text);
}

const std::string& Importer::LinkedFile(const char* sub, const std::string& key, const std::string& stem, const std::string* cited)
{
	std::string& file = names[std::string(sub) + "/" + key];
	if(!file.empty())
		return file;
	const std::string folder = tk::AppendFileName(GedcomFilesFolder(path), sub);
	file = tk::AppendFileName(folder, GedcomFileName(stem));
	for(int n = 2; !named_files.insert(file).second; n++)
		file = tk::AppendFileName(folder, GedcomFileName(stem + "_" + std::to_string(n)));
	if(steps)
		steps->links.push_back({sub, key, stem, cited, file, {}});
	else if(cited)
		WriteLinked(file, *cited, false);
	return file;
}

void Importer::WriteLinked(const std::string& file, const std::string& text, bool inplace)
{
	if(!o.linkfiles)
		return;
	if(steps) {
		// A cited text comes with its naming: only a text in place comes here.
		steps->links.push_back({nullptr, {}, {}, nullptr, file, text});
		return;
	}
	auto [it, fresh] = linked.try_emplace(file, text);
	// A second text given in place for the same file is added to it rather than replacing it.
	if(fresh)
		return;
	if(inplace)
		it->second.append(kCrLf).append(kCrLf).append(text);
	else if(it->second != text)
		it->second = text;
}

void Importer::SaveFiles()
{
	// The linked files are the user's to keep.
	r.linked.reserve(linked.size());
	for(auto& [file, text] : linked)
		r.linked.emplace_back(file, std::move(text));
	linked.clear();
	if(!o.background)
		r.unwritten = SaveGedcomFiles(std::move(r.linked))->Wait();
}

void Importer::SavePendingTexts()
{
	for(Pending* p : {&note, &source})
		if(p->on) {
			WriteLinked(p->path, tk::TrimRight(p->text), true);
			*p = Pending();
		}
}

void Importer::WriteRow()
{
	// Every cell but the id is trimmed.
	size_t n = 0;
	row.ForMarked([&](size_t i, const std::string& cell) {
		fields[n++] = {static_cast<uint16_t>(i), i == 0 || cell.empty() || (cell.front() != ' ' && cell.back() != ' ') ? std::string_view(cell) : tk::TrimBlanksView(cell)};
	});
	r.sheet.AddRow(std::span<const ConvertedSheet::Field>(fields.data(), n), printable);
}

namespace {

// The first two words of a line (runs of bytes between blanks); false when it has no second.
bool FirstWords(std::string_view line, std::string_view& first, std::string_view& second)
{
	const size_t n = line.size();
	size_t a = 0;
	while(a < n && line[a] == ' ')
		a++;
	size_t b = a;
	while(b < n && line[b] != ' ')
		b++;
	size_t c = b;
	while(c < n && line[c] == ' ')
		c++;
	if(c >= n)
		return false;
	size_t d = c;
	while(d < n && line[d] != ' ')
		d++;
	first = line.substr(a, b - a);
	second = line.substr(c, d - c);
	return true;
}

} // namespace

// A path holds the line of each level; what the log shows of it is made only when a line is
// logged: the whole record line at level 0 (cleaned, for an individual), else "level tag".
std::string Importer::PathText(const std::vector<std::string_view>& p, size_t i, bool family)
{
	if(i == 0)
		return family ? std::string(p[0]) : GedcomCleanText(p[0]);
	std::string_view first, second;
	if(!FirstWords(p[i], first, second))
		return std::string();
	return std::string(first).append(" ").append(second);
}

int Importer::UpdatePathFully(std::string_view line, std::vector<std::string_view>& p, int& level, bool family)
{
	int k;
	if(line.size() >= 3 && line[0] >= '0' && line[0] <= '9' && line[1] == ' ' && line[2] != ' ')
		k = line[0] - '0'; // nearly every line: a level digit, one blank and a tag
	else {
		std::string_view first, second;
		if(!FirstWords(line, first, second))
			return level;
		if(first.empty() || first.size() > 2 || !std::all_of(first.begin(), first.end(), [](char c) { return c >= '0' && c <= '9'; }))
			return level; // not a level number: the path is left as it is
		k = first.size() == 1 ? first[0] - '0' : (first[0] - '0') * 10 + (first[1] - '0');
	}
	level = k;
	if(k == 0) {
		p.clear();
		if(!family)
			fampath.clear();
		p.push_back(line);
		return level;
	}
	if(p.size() <= static_cast<size_t>(k))
		p.resize(static_cast<size_t>(k) + 1);
	p[static_cast<size_t>(k)] = line;
	return level;
}

// A logged line of a person goes to the log with the family lines logged before it behind it; a
// family's waits for the next. A separator goes before each when its record is not the last one's.
void Importer::Log(bool family, std::optional<std::string> top, std::string text)
{
	if(steps) {
		steps->log.push_back({family, std::move(top), std::move(text)});
		return;
	}
	std::string& last = family ? lastfam : lastindi;
	std::string& log = family ? famlog : r.log;
	if(top) {
		if(*top != last)
			log += kSeparator;
		last = std::move(*top);
	}
	log += text;
	if(!family) {
		r.log += famlog;
		famlog.clear();
	}
}

void Importer::LogIndividual(std::string_view line)
{
	std::optional<std::string> top;
	std::string pathtext;
	if(!indipath.empty() && static_cast<size_t>(indilevel) <= indipath.size()) {
		top = PathText(indipath, 0, false);
		for(int i = 0; i < indilevel; i++)
			pathtext += " " + PathText(indipath, static_cast<size_t>(i), false) + " >";
	}
	std::erase(pathtext, '@');
	Log(false, std::move(top), pathtext + GedcomCleanText(line) + kCrLf);
}

void Importer::LogFamily(std::string_view line, int k)
{
	std::optional<std::string> top;
	std::string pathtext;
	if(k >= 1 && !fampath.empty() && static_cast<size_t>(k) <= fampath.size()) {
		top = PathText(fampath, 0, true);
		for(int i = 0; i < k; i++)
			pathtext += " " + PathText(fampath, static_cast<size_t>(i), true) + " >";
	}
	std::erase(pathtext, '@');
	std::string text = !fampath.empty() && line == PathText(fampath, fampath.size() - 1, true) ? std::string() : std::string(line);
	Log(true, std::move(top), " 0 " + personid + " INDI > " + pathtext + GedcomCleanText(text) + kCrLf);
}

Importer::FamilyRecord* Importer::FamilyLines(std::string_view id)
{
	if(auto it = familylines.find(id); it != familylines.end())
		return &it->second;
	const std::string key(id);
	const std::string* rec = id.empty() ? nullptr : shared.families.FindPtr(key);
	if(!rec)
		return nullptr;
	FamilyRecord& family = familylines[key];
	std::string_view record = *rec;
	if(record.find('\r') != std::string_view::npos) {
		family.text = *rec;
		std::erase(family.text, '\r');
		record = family.text;
	}
	family.lines = tk::SplitViews(record, '|');
	return &family;
}

void Importer::Family(std::string_view line)
{
	bool child = Starts(line, "1 FAMC");
	std::string scratch;
	FamilyRecord* found = FamilyLines(IdView(line, {child ? "1 FAMC" : "1 FAMS"}, scratch));
	if(!child)
		spouses++;
	if(!found)
		return;
	const std::vector<std::string_view>& lines = found->lines;
	if(child) {
		// Both parents come from the first family, never one from each.
		if(parented)
			return;
		parented = true;
		if(!found->parentsread) {
			for(std::string_view p : lines) {
				if(Starts(p, "1 HUSB"))
					found->husband = IdAfter(p, {"1 HUSB"});
				else if(Starts(p, "1 WIFE"))
					found->wife = IdAfter(p, {"1 WIFE"});
			}
			found->parentsread = true;
		}
		if(found->husband)
			row[23] = *found->husband;
		if(found->wife)
			row[24] = *found->wife;
		return;
	}
	const int n = spouses;
	const bool inrange = n >= 1 && n <= 8;
	std::string sink; // the cells past the eighth spouse
	auto cell = [&](int i) -> std::string& {
		if(!inrange) {
			sink.clear();
			return sink;
		}
		return row[static_cast<size_t>(25 + 5 * (n - 1) + i)];
	};
	bool marr = false, pendingsource = false;
	fampath.clear();
	for(std::string_view p : lines) {
		int k = UpdatePath(p, fampath, famlevel, true);
		if(Starts(p, "1")) {
			marr = false;
			pendingsource = false;
		}
		if(Starts(p, "1 HUSB") || Starts(p, "1 WIFE")) {
			const std::string_view sid = IdView(p, {"1 HUSB", "1 WIFE"}, scratch);
			if(sid != row[0])
				cell(0) = sid;
		}
		else if(Starts(p, "1 DIV Y"))
			cell(4) = "Divorced";
		else if(Starts(p, "1 STAT") || Starts(p, "1 _STAT"))
			Fill(cell(4), ValueView(p, {"1 _STAT", "1 STAT"}, scratch));
		else if(Starts(p, "1 MARR"))
			marr = true;
		else if(marr && Starts(p, "2 DATE"))
			Fill(cell(1), TagValue(p, "2 DATE", scratch));
		else if(marr && (Starts(p, "2 STAT") || Starts(p, "2 _STAT")))
			Fill(cell(4), ValueView(p, {"2 _STAT", "2 STAT"}, scratch));
		else if(marr && Starts(p, "2 PLAC"))
			Fill(cell(2), TagValue(p, "2 PLAC", scratch));
		else if(Starts(p, "1 SOUR @")) {
			std::string sid = IdAfter(p, {"1 SOUR @"});
			if(const std::string* text = shared.sources.FindPtr(sid)) {
				cell(3) = Cited("source", "fam_" + sid, *text);
			}
		}
		else if(Starts(p, "1 SOUR")) {
			Fill(cell(3), TagValue(p, "1 SOUR", scratch));
			pendingsource = true;
		}
		else if(pendingsource && Starts(p, "2 CONT"))
			cell(3) += " / " + Value(p, {"2 CONT"});
		else if(pendingsource && Starts(p, "2 CONC"))
			cell(3) += ConcValue(p, "2 CONC");
		else if(Starts(p, "1 CHIL") || p.find("@ FAM") != std::string::npos)
			;
		else
			LogFamily(p, k);
	}
}

namespace {

// The tags the rules name. A rule's tag is a prefix of the line after its level digit and blank, so
// "1 BIRTH" is a birth and "1 CHRA" a christening; no four-letter tag begins with a three-letter one,
// so a line has at most one of them.
enum Tag {
	T_NONE, T_NAME, T_SURN, T_GIVN, T_TITL, T_NPFX, T_SEX, T_OCCU, T_UID, T_RIN, T_CHAN, T_DATE, T_TIME, T_SOUR,
	T_CONT, T_CONC, T_NOTE, T_BIRT, T_BAPT, T_DEAT, T_BURI, T_CENS, T_EVEN, T_OBJE, T_CAUS, T_PLAC, T_ADDR,
	T_AGE, T_RELA, T_FILE, T_FORM
};

constexpr uint32_t Key(std::string_view s)
{
	uint32_t k = 0;
	for(char c : s)
		k = k << 8 | static_cast<unsigned char>(c);
	return k;
}

// The four bytes of a line from its third on as Key gives them, loaded at once.
uint32_t KeyAt2(std::string_view line)
{
	uint32_t k;
	std::memcpy(&k, line.data() + 2, 4);
	return std::endian::native == std::endian::little ? __builtin_bswap32(k) : k;
}

// The tag of a line "<level digit> <tag>...", found once, so that each line is compared with the
// rules of its level and context only.
Tag TagOf(std::string_view line)
{
	if(line.size() >= 6) {
		switch(KeyAt2(line)) {
		case Key("NAME"): return T_NAME;
		case Key("SURN"): return T_SURN;
		case Key("GIVN"): return T_GIVN;
		case Key("TITL"): return T_TITL;
		case Key("NPFX"): return T_NPFX;
		case Key("OCCU"): return T_OCCU;
		case Key("_UID"): return T_UID;
		case Key("CHAN"): return T_CHAN;
		case Key("DATE"): return T_DATE;
		case Key("TIME"): return T_TIME;
		case Key("SOUR"): return T_SOUR;
		case Key("CONT"): return T_CONT;
		case Key("CONC"): return T_CONC;
		case Key("NOTE"): return T_NOTE;
		case Key("BIRT"): return T_BIRT;
		case Key("BAPT"): case Key("BAPM"): case Key("BAPL"): return T_BAPT;
		case Key("DEAT"): return T_DEAT;
		case Key("BURI"): return T_BURI;
		case Key("CENS"): return T_CENS;
		case Key("EVEN"): return T_EVEN;
		case Key("OBJE"): return T_OBJE;
		case Key("CAUS"): return T_CAUS;
		case Key("PLAC"): return T_PLAC;
		case Key("ADDR"): return T_ADDR;
		case Key("RELA"): return T_RELA;
		case Key("FILE"): return T_FILE;
		case Key("FORM"): return T_FORM;
		default: break;
		}
	}
	if(line.size() >= 5) {
		switch(line.size() >= 6 ? KeyAt2(line) >> 8 : Key(line.substr(2, 3))) {
		case Key("SEX"): return T_SEX;
		case Key("RIN"): return T_RIN;
		case Key("CHR"): return T_BAPT;
		case Key("AGE"): return T_AGE;
		default: break;
		}
	}
	return T_NONE;
}

// The text of a line's tag with its level: "2 DATE" of "2 DATE 1850".
std::string_view TagText(std::string_view line, Tag tag)
{
	// TagOf found the tag in the line's first bytes.
	return std::string_view(line.data(), tag == T_SEX || tag == T_RIN || tag == T_AGE ? 5 : 6);
}

} // namespace

bool Importer::Handled(std::string_view line)
{
	// Every rule's line has a level digit, a blank and a tag of at least three letters.
	if(line.size() < 5 || line[1] != ' ')
		return false;
	const Tag tag = TagOf(line);
	if(tag == T_NONE)
		return false;
	const char level = line[0];
	const std::string_view tagtext = TagText(line, tag);
	std::string scratch;
	auto value = [&] { return TagValue(line, tagtext, scratch); };
	auto cited = [&](std::string_view tag, size_t cellindex, const char* prefix) {
		// A citation line gives the same file wherever it stands: each is worked out once.
		Citations& known = citations[cellindex];
		auto it = known.find(line);
		if(it == known.end()) {
			std::string id = IdAfter(line, {tag});
			const std::string* text = shared.sources.FindPtr(id);
			it = known.emplace(line, text ? &Cited("source", prefix + id, *text) : nullptr).first;
		}
		if(it->second)
			row[cellindex] = *it->second;
	};
	auto inplace = [&](std::string_view tag, size_t cellindex, const char* prefix) {
		std::string file = LinkedFile("source", prefix + personid, prefix + Part('S'));
		row[cellindex] = file;
		source = Pending{tk::TrimLeft(ConcValue(line, tag)), file, true};
	};
	auto source_at = [&](std::string_view citedtag, size_t cellindex, const char* citedprefix, const char* inplaceprefix) {
		if(line.starts_with(citedtag))
			cited(citedtag, cellindex, citedprefix);
		else
			inplace(tagtext, cellindex, inplaceprefix);
	};
	// A continuation of the pending source or note.
	auto cont = [&](Pending& p) {
		if(!p.on)
			return false;
		if(tag == T_CONT)
			p.text.append(kCrLf).append(value());
		else
			p.text += ConcValue(line, tagtext);
		return true;
	};
	const bool event = ctx == BIRT || ctx == BAPT || ctx == DEAT || ctx == BURI;
	switch(level) {
	case '1':
		// Every level-1 line has emptied the context before it comes here.
		if(inside) {
			switch(tag) {
			case T_NAME: {
				if(named) {
					// A nickname or married name: logged with its lines, the first name stays.
					ctx = OTHERNAME;
					return false;
				}
				named = true;
				// The surname is the text between the slashes, the given names the rest.
				std::string rest(value());
				size_t a = rest.find('/');
				if(a == std::string::npos)
					row[2] = tk::TrimBoth(rest);
				else {
					size_t b = rest.find('/', a + 1);
					if(b == std::string::npos)
						b = rest.size();
					row[1] = tk::TrimBoth(rest.substr(a + 1, b - a - 1));
					std::string given = rest.substr(0, a) + " " + (b < rest.size() ? rest.substr(b + 1) : std::string());
					row[2] = tk::TrimBoth(given);
					while(row[2].find("  ") != std::string::npos)
						row[2] = tk::ReplaceAll(row[2], "  ", " ");
				}
				ctx = NAME;
				return true;
			}
			case T_TITL: case T_NPFX: Fill(row[3], ValueView(line, {"1 TITL", "1 NPFX"}, scratch)); return true;
			case T_SEX: Fill(row[4], value()); return true;
			case T_OCCU: Fill(row[20], value()); ctx = OCCU; return true;
			case T_UID: Fill(row[70], value()); return true;
			case T_RIN: Fill(row[71], value()); return true;
			case T_SOUR: source_at("1 SOUR @", 19, "sour_", "esour_"); return true;
			case T_NOTE:
				if(Starts(line, "1 NOTE @")) {
					std::string id = IdAfter(line, {"1 NOTE @"});
					if(const std::string* text = shared.notes.FindPtr(id)) {
						row[18] = Cited("notes", "note_" + id, *text);
					}
					return true;
				}
				else {
					std::string file = LinkedFile("notes", "enote_" + personid, "enote_" + Part('N'));
					row[18] = file;
					// Trailing blanks stay until the text is complete: a CONC line may follow.
					note = Pending{tk::TrimLeft(ConcValue(line, "1 NOTE")), file, true};
					ctx = CNOTE;
					return true;
				}
			default: break;
			}
		}
		switch(tag) {
		case T_BIRT: ctx = BIRT; return true;
		case T_BAPT: ctx = BAPT; return true;
		case T_DEAT: ctx = DEAT; return true;
		case T_BURI: ctx = BURI; return true;
		case T_CENS: ctx = CENS; return true;
		case T_CHAN: ctx = CHAN; return true;
		case T_EVEN: ctx = EVEN; return true;
		case T_OBJE: ctx = OBJE; return true;
		default: return false;
		}
	case '2':
		if(!inside)
			return false;
		if(ctx == NAME) {
			switch(tag) {
			case T_SURN: Fill(row[1], value()); return true;
			case T_GIVN: Fill(row[2], value()); return true;
			case T_TITL: case T_NPFX: Fill(row[3], ValueView(line, {"2 TITL", "2 NPFX"}, scratch)); return true;
			case T_SOUR: source_at("2 SOUR @", 19, "sour_", "esour_"); return true;
			default: return false;
			}
		}
		if(ctx == CHAN && tag == T_DATE) {
			Fill(row[72], value());
			return true;
		}
		if(ctx == EMPTY && (tag == T_CONT || tag == T_CONC))
			return cont(source);
		if(ctx == CNOTE && (tag == T_CONT || tag == T_CONC))
			return cont(note);
		if(event) {
			// Date, place and source cells of each event.
			static const size_t cells[4][3] = {{5, 6, 7}, {8, 9, 10}, {11, 12, 13}, {14, 16, 17}};
			static const char* const cited_prefix[4] = {"bi_", "ba_", "de_", "bu_"};
			static const char* const inplace_prefix[4] = {"ebi_", "eba_", "ede_", "ebu_"};
			int e = ctx == BIRT ? 0 : ctx == BAPT ? 1 : ctx == DEAT ? 2 : 3;
			switch(tag) {
			case T_DATE: Fill(row[cells[e][0]], value()); return true;
			case T_CAUS:
				if(ctx != DEAT)
					return false;
				Fill(row[15], tk::TrimBoth(line.find("2 CAUSE") != std::string::npos ? Without(std::string(line), {"2 CAUSE"}) : Without(std::string(line), {"2 CAUS"})));
				return true;
			case T_PLAC: Fill(row[cells[e][1]], value()); return true;
			case T_SOUR: source_at("2 SOUR @", cells[e][2], cited_prefix[e], inplace_prefix[e]); return true;
			default: return false;
			}
		}
		if(ctx == CENS) {
			const Tag tags[] = {T_DATE, T_PLAC, T_ADDR, T_AGE, T_RELA};
			for(size_t i = 0; i < 5; i++)
				if(tag == tags[i]) {
					Fill(row[65 + i], value());
					return true;
				}
			return false;
		}
		if(ctx == OBJE) {
			switch(tag) {
			case T_FILE: Fill(row[21], value()); return true;
			case T_TITL: Fill(row[22], value()); return true;
			case T_FORM: return true;
			default: return false;
			}
		}
		return false;
	case '3':
		if(!inside)
			return false;
		if(ctx == CHAN && tag == T_TIME) {
			row[72].append("-").append(value());
			return true;
		}
		if((ctx == NAME || event) && (tag == T_CONT || tag == T_CONC))
			return cont(source);
		return false;
	default: return false;
	}
}

void Importer::Handle(std::string_view line, bool header)
{
	UpdatePath(line, indipath, indilevel, false);
	if(header && started) {
		WriteRow();
		row.Clear();

		SavePending();
		inside = false;
		spouses = 0;
	}
	if(Starts(line, "1")) {
		SavePending();
		ctx = EMPTY;
	}
	if(header) {
		SavePending();
		r.individuals++;
		std::string scratch;
		const std::string_view id = PersonId(line, line.find("@ INDI"), scratch);
		named = parented = false;
		if(!id.empty()) {
			personid.assign(id);
			row[0] = personid;
			ctx = EMPTY;
			note = source = Pending();
			started = inside = true;
		}
		return;
	}
	if(Handled(line))
		return;
	if((Starts(line, "1 FAMC") || Starts(line, "1 FAMS")) && shared.families.GetCount() > 0)
		Family(line);
	else
		LogIndividual(line);
}

namespace {

// The title line, with room for about `rows` rows read from `lines` lines: a cell a line at most,
// as a rule.
void StartSheet(ConvertedSheet& sheet, size_t rows, size_t lines)
{
	std::string_view titles[73];
	std::copy(std::begin(kGedcomTitles), std::end(kGedcomTitles), titles);
	sheet.AddRow(titles);
	sheet.Reserve(rows + 1, lines);
}

// A part of the individuals pays for the thread it wakes from about this many lines on: below,
// waking the threads, their slower start on lines another core read and the merge cost more than
// the part (measured with 2,048 lines a part: a quarter slower than one thread).
constexpr size_t kPartLines = 16384;

} // namespace

// Reads `lines` as if they were all the individual lines there are, up to the last row written.
// The progress tells of them as of `total` lines, when that is not 0.
void Importer::Read(std::span<const IndiLine> lines, size_t total)
{
	const size_t count = lines.size();
	for(size_t i = 0; i < count; i++) {
		if((i & 255) == 0 && total && o.progress)
			o.progress(i == 0 ? "Processing Individuals..." : std::string(), static_cast<int>(i * total / count), static_cast<int>(total));
		Handle(lines[i].text, lines[i].header);
	}
	WriteRow();
	SavePending();
}

void Importer::Individuals()
{
	const int parts = Parts();
	const std::vector<size_t> cuts = parts > 1 ? Cuts(parts) : std::vector<size_t>();
	if(!cuts.empty() && InParts(cuts))
		return;
	StartSheet(r.sheet, records, indi.size());
	// After parts that could not be merged, the progress has told of these lines already.
	Read(indi, cuts.empty() ? indi.size() : 0);
	if(o.progress)
		o.progress(std::string(), 100, 100);
	r.log += famlog;
}

int Importer::Parts() const
{
	// The kept threads stay: a count asked for makes no more than a few of them.
	if(o.threads > 0)
		return std::min(o.threads, 8);
	return static_cast<int>(std::min(static_cast<size_t>(std::min(tk::UsableCores(), 4)), indi.size() / kPartLines));
}

// Where each part after the first starts: at a person's header of level 0 after another person,
// where nothing the lines before set is read any more (the open structures start anew there, the
// row and the pending texts are written; a family's level starts at its own level-0 line). The
// parts have about as many lines each; fewer parts than asked when the lines cannot be cut so.
std::vector<size_t> Importer::Cuts(int parts) const
{
	std::vector<size_t> cuts;
	const size_t n = indi.size(), want = static_cast<size_t>(parts);
	bool person = false;
	std::string scratch;
	for(size_t i = 0; i < n && cuts.size() + 1 < want; i++) {
		const std::string_view line = indi[i].text;
		// A header whose id is empty starts no person: the one before goes on.
		if(!indi[i].header || PersonId(line, line.find("@ INDI"), scratch).empty())
			continue;
		if(person && Starts(line, "0 ") && i >= n * (cuts.size() + 1) / want)
			cuts.push_back(i);
		person = true;
	}
	return cuts;
}

// The individuals read in parts at once, each on a reader of its own, the first into `r`; then the
// later parts merged into it in order. False, with `r` as it was, when their files would not have
// the names they gave them: they are then read again as one.
bool Importer::InParts(const std::vector<size_t>& cuts)
{
	// A stale lookup index is rebuilt at the first lookup: here, before the parts look up at once.
	shared.families.Find(std::string());
	shared.notes.Find(std::string());
	shared.sources.Find(std::string());
	const size_t n = cuts.size() + 1, total = indi.size();
	std::vector<GedcomResult> results(n - 1);
	std::vector<Steps> later(n - 1);
	std::deque<Importer> readers;
	readers.emplace_back(*this, r, nullptr);
	for(size_t k = 1; k < n; k++)
		readers.emplace_back(*this, results[k - 1], &later[k - 1]);
	StartSheet(r.sheet, records, total); // the later parts are appended to it
	tk::RunParts(static_cast<int>(n), [&](int part) {
		const size_t k = static_cast<size_t>(part);
		const size_t from = k ? cuts[k - 1] : 0, to = k + 1 < n ? cuts[k] : total;
		Importer& reader = readers[k];
		if(k)
			StartSheet(reader.r.sheet, records * (to - from) / total, to - from);
		// The first part runs on this thread: its progress stands for all of them.
		reader.Read(std::span(indi).subspan(from, to - from), k ? 0 : total);
		// What a later part looked up goes on its own thread, not on the merging one.
		if(k)
			reader.DropLookups();
	});
	Importer& first = readers.front();
	for(const Steps& s : later)
		if(!first.TakeLinks(s)) {
			r.sheet = ConvertedSheet();
			r.log.clear();
			r.individuals = 0;
			return false;
		}
	for(size_t k = 1; k < n; k++) {
		first.TakeLog(later[k - 1]);
		r.sheet.Append(std::move(results[k - 1].sheet));
		r.individuals += results[k - 1].individuals;
	}
	if(o.progress)
		o.progress(std::string(), 100, 100);
	r.log += first.famlog;
	linked = std::move(first.linked);
	return true;
}

bool Importer::TakeLinks(const Steps& later)
{
	for(const LinkStep& step : later.links)
		if(!step.sub)
			WriteLinked(step.file, step.text, true);
		else if(LinkedFile(step.sub, step.key, step.stem, step.cited) != step.file)
			return false;
	return true;
}

void Importer::TakeLog(Steps& later)
{
	for(LogStep& step : later.log)
		Log(step.family, std::move(step.top), std::move(step.text));
}

} // namespace

std::unique_ptr<tk::BackgroundSave> SaveGedcomFiles(GedcomFiles files)
{
	// A folder that cannot be made fails the saves of its files. They are made beside the caller too:
	// a few of them cost about as long as reading a small tree.
	std::set<std::string> folders;
	for(const auto& file : files)
		folders.insert(tk::GetFileFolder(file.first));
	return std::make_unique<tk::BackgroundSave>(std::move(files), [folders = std::move(folders)] {
		for(const std::string& folder : folders)
			tk::RealizePath(folder);
	});
}

GedcomResult ImportGedcomText(std::string_view text, const std::string& path, const GedcomOptions& options)
{
	GedcomResult result;
	Importer importer(path, options, result);
	// The individual lines are read where they stand in the text: a converted one must live as long.
	std::string utf8;
	if(Utf16Order(text))
		text = utf8 = GedcomText(std::string(text));
	importer.Split(text);
	importer.Individuals();
	importer.SaveFiles();
	return result;
}

} // namespace vm
