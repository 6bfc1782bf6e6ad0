#include "worksheetio/title_words.h"

#include <algorithm>
#include <vector>

#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"

namespace vm {

static constexpr std::string_view kBuiltInWords =
	"first|last|regist|abod|name|date|age|buried|married|born|source|type|ref|dist|place|given|"
	"civil|parish|church|relat|number|county|place|born|year|month|day|stat|column|inscript|grave|cemet|"
	"groom|bride|mother|father|witness|sign|sex|occup|volu|column|head|"
	"\"a\",\"b\",\"c\"|a,b,c|\"1\",\"2\",\"3\"|1,2,3";

bool IsTitleRow(std::string_view line, std::string_view titlewords, bool scan)
{
	if(!scan)
		return true;
	std::string words(kBuiltInWords);
	if(!titlewords.empty())
		words += "|" + tk::ToLower(titlewords);
	// An empty word is found at position 0 only, which does not count.
	std::vector<std::string_view> list;
	size_t longest = 0;
	for(std::string_view word : tk::SplitViews(words, '|'))
		if(!word.empty()) {
			list.push_back(word);
			longest = std::max(longest, word.size());
		}
	// The line is lower-cased a piece at a time, each piece after the last bytes of the one before
	// (a word may cross the seam), so that a huge line is never copied whole. The full stop in
	// front makes a hit at the very start of the line count (position > 0), while a user word
	// that itself begins with a full stop cannot match there.
	constexpr size_t kPiece = size_t(1) << 20;
	std::string text = ".", lowered;
	size_t from = 0;
	bool first = true;
	do {
		size_t to = std::min(line.size(), from + kPiece);
		// Cut before a character's first byte, so that each piece lowers as the whole line would.
		while(to < line.size() && (static_cast<unsigned char>(line[to]) & 0xC0) == 0x80)
			to++;
		tk::ToLower(line.substr(from, to - from), lowered);
		text += lowered;
		for(std::string_view word : list) {
			const size_t at = text.find(word);
			if(at != std::string::npos && (at > 0 || !first))
				return true;
		}
		text.erase(0, text.size() - std::min(text.size(), longest > 0 ? longest - 1 : 0));
		first = false;
		from = to;
	} while(from < line.size());
	return false;
}

std::string TitleWordsFromFile(std::string_view file)
{
	std::string s = tk::ReplaceAll(file, "\r\n", "\n");
	s = tk::ReplaceAll(s, "\n\r", "\n");
	s = tk::ReplaceAll(s, "\n", "|");
	std::erase(s, '\r');
	return tk::ToLower(s);
}

std::string TitleWordsToFile(std::string_view titlewords)
{
	std::string s = tk::ReplaceAll(titlewords, "||", "|");
	s = tk::ReplaceAll(s, "|", "\n");
	return tk::TrimRight(s);
}

} // namespace vm
