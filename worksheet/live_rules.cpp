#include "worksheet/live_rules.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/utf8.h"

#include <climits>
#include <vector>

namespace vm {

namespace {

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Upper-cases the first byte when it is an ASCII letter.
std::string UpperFirst(std::string s)
{
	if(!s.empty() && s[0] >= 'a' && s[0] <= 'z')
		s[0] = static_cast<char>(s[0] - 'a' + 'A');
	return s;
}

// The length of the first character: one byte for ASCII, the whole sequence otherwise.
size_t FirstCharLength(std::string_view s)
{
	if(s.empty())
		return 0;
	size_t n = tk::Utf8SequenceLength(s, 0);
	return n ? n : 1;
}

bool IsBlankByte(char c) { return tk::IsTrimByte(c); }

// Word capitals in which an apostrophe does not start a new word: O'BRIEN gives O'brien.
std::string CapitalsJoiningApostrophes(std::string_view word)
{
	std::vector<std::string> pieces = tk::SplitBytes(word, '\'', true);
	if(pieces.empty())
		return std::string(word);
	std::string out = tk::InitCaps(pieces[0]);
	for(size_t i = 1; i < pieces.size(); i++) {
		std::string piece = tk::InitCaps(pieces[i]);
		size_t n = FirstCharLength(piece);
		out += '\'' + tk::ToLower(piece.substr(0, n)) + piece.substr(n);
	}
	return out;
}

// One word (no blanks in it) of the strict title case. The prefix rules work inside their word
// only, so nothing moves between words and nothing typed is dropped. An apostrophe starts a new
// word unless the whole text begins with "O'" (O'brien stays O'brien, mary o'brien gives
// Mary O'Brien); the rule runs after every key, so it must not see an O it raised itself.
std::string StrictTitleWord(std::string_view word, bool join_apostrophes)
{
	if(StartsWith(word, "Mc"))
		return "Mc" + tk::InitCaps(word.substr(2));
	if(join_apostrophes)
		return CapitalsJoiningApostrophes(word);
	return tk::InitCaps(word);
}

std::string StrictTitleCase(std::string_view text)
{
	size_t first = 0;
	while(first < text.size() && IsBlankByte(text[first]))
		first++;
	bool join = StartsWith(text.substr(first), "O'");
	std::string out;
	size_t i = 0;
	while(i < text.size()) {
		size_t j = i;
		bool blank = IsBlankByte(text[i]);
		while(j < text.size() && IsBlankByte(text[j]) == blank)
			j++;
		out += blank ? std::string(text.substr(i, j - i)) : StrictTitleWord(text.substr(i, j - i), join);
		i = j;
	}
	return out;
}

// Upper-cases the character at byte `pos` when it is an ASCII letter, leaving the rest in place.
void UpperAt(std::string& s, size_t pos)
{
	if(pos < s.size() && s[pos] >= 'a' && s[pos] <= 'z')
		s[pos] = static_cast<char>(s[pos] - 'a' + 'A');
}

// One word of the plain title case: its first character and the one after its "Mc" or "O'" go
// up, everything stays where it was typed.
std::string TitleWord(const std::string& word, bool o_anywhere)
{
	// The prefixes count only as typed (upper-case M and O), not after the first letter went up.
	std::string out = UpperFirst(word);
	if(StartsWith(word, "Mc")) {
		UpperAt(out, 2);
		return out;
	}
	size_t o = word.find("O'");
	if(o == 0 || (o_anywhere && o != std::string::npos))
		UpperAt(out, o + 2);
	return out;
}

std::string WordTitleCase(std::string_view text)
{
	std::vector<std::string> words = tk::SplitBytes(text, ' ');
	std::string out;
	for(const std::string& w : words)
		out += TitleWord(w, words.size() > 1) + ' ';
	return out;
}

} // namespace

std::string ApplyAutoCase(std::string_view text, int mode)
{
	switch(mode) {
	case 1: {
		size_t n = FirstCharLength(text);
		return UpperFirst(std::string(text.substr(0, n))) + tk::ToLower(text.substr(n));
	}
	case 2:
		return UpperFirst(std::string(text));
	case 3:
		return StrictTitleCase(text);
	case 4:
		return WordTitleCase(text);
	case 5:
		return tk::ToUpper(text);
	case 6:
		return tk::ToLower(text);
	default:
		return std::string(text);
	}
}

namespace {

// Marks that belong to the letter before them: the combining accents of every script's block,
// Hebrew and Arabic points, the kana voicing marks, variation selectors and the joiner.
bool JoinsLetterBefore(char32_t c)
{
	static const struct { char32_t first, last; } marks[] = {
		{0x300, 0x36F},   {0x483, 0x489},   {0x591, 0x5BD},   {0x5BF, 0x5BF},   {0x5C1, 0x5C2},
		{0x5C4, 0x5C5},   {0x5C7, 0x5C7},   {0x610, 0x61A},   {0x64B, 0x65F},   {0x670, 0x670},
		{0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200D, 0x200D}, {0x20D0, 0x20FF}, {0x3099, 0x309A},
		{0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
	};
	if(c < 0x300)
		return false;
	for(const auto& m : marks)
		if(c >= m.first && c <= m.last)
			return true;
	return false;
}

} // namespace

std::string CutToMaxChars(std::string_view text, int max_letters)
{
	if(max_letters <= 0 || text.size() <= static_cast<size_t>(max_letters))
		return std::string(text);
	// Whole letters only, each with the marks that follow it: a cut never leaves half a character
	// or an accent without its letter.
	size_t pos = 0;
	int letters = 0;
	while(pos < text.size()) {
		size_t next = pos;
		const char32_t c = tk::DecodeUtf8(text, next);
		if(!(letters > 0 && JoinsLetterBefore(c))) {
			if(letters == max_letters)
				break;
			letters++;
		}
		pos = next;
	}
	return std::string(text.substr(0, pos));
}

std::optional<int> ScanCellNumber(std::string_view s)
{
	size_t i = 0;
	auto blank = [&](size_t k) { return static_cast<unsigned char>(s[k]) <= 32; };
	while(i < s.size() && blank(i))
		i++;
	if(i < s.size() && s[i] == '+')
		i++;
	bool negative = false;
	if(i < s.size() && s[i] == '-') {
		negative = true;
		i++;
	}
	size_t digits = i;
	long long value = 0;
	while(i < s.size() && s[i] >= '0' && s[i] <= '9') {
		value = value * 10 + (s[i] - '0');
		// Beyond the integer range is no number: wrapping would write a wrong one.
		if(value > static_cast<long long>(INT_MAX) + 1)
			return std::nullopt;
		i++;
	}
	if(i == digits)
		return std::nullopt;
	while(i < s.size() && blank(i))
		i++;
	if(i != s.size())
		return std::nullopt;
	if(negative)
		value = -value;
	if(value > INT_MAX || value < INT_MIN)
		return std::nullopt;
	return static_cast<int>(value);
}

bool IsProtectedTitle(std::string_view title)
{
	// Only the first letters decide: a huge title is not copied.
	const std::string t = tk::ToUpper(tk::TrimLeftView(title).substr(0, 16));
	return t.size() >= 3 && StartsWith(t, "ID:");
}

std::string FileTitleOf(std::string_view path)
{
	size_t slash = path.rfind('/');
	std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
	size_t dot = name.rfind('.');
	return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

} // namespace vm
