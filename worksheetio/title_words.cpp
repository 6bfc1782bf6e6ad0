#include "worksheetio/title_words.h"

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
	// The full stop in front makes a hit at the very start of the line count (position > 0),
	// while a user word that itself begins with a full stop cannot match there.
	std::string text = "." + tk::ToLower(line);
	for(std::string_view word : tk::SplitViews(words, '|')) {
		size_t at = text.find(word);
		if(at != std::string::npos && at > 0)
			return true;
	}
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
