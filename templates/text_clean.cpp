#include "templates/text_clean.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"

namespace vm {

std::string CleanText(std::string_view text, bool extended)
{
	std::string out;
	out.reserve(text.size());
	for(char c : text) {
		unsigned char b = static_cast<unsigned char>(c);
		if(extended ? b > 3 : (b >= 32 && b <= 126))
			out.push_back(c);
	}
	return out;
}

std::string TitleKeyForm(std::string_view title, bool extended)
{
	std::string lower = tk::ToLower(tk::TrimBlanks(title));
	std::string kept;
	kept.reserve(lower.size());
	for(char c : lower)
		if(c != '\'' && c != ' ' && c != '-' && c != '_')
			kept.push_back(c);
	return CleanText(kept, extended);
}

namespace {

std::string ApplyPolicy(std::string_view text, char c, int policy)
{
	if(policy != 0 && (policy < 32 || policy > 126))
		return std::string(text);
	std::string with = policy > 32 ? std::string(1, static_cast<char>(policy)) : std::string();
	return tk::ReplaceAll(text, std::string_view(&c, 1), with);
}

} // namespace

std::string ReplaceCommaQuote(std::string_view text, int comma, int quote)
{
	// Most cells hold neither sign: whole-sheet copies call this for every cell.
	if(text.find_first_of(",\"") == std::string_view::npos)
		return std::string(text);
	return ApplyPolicy(ApplyPolicy(text, ',', comma), '"', quote);
}

} // namespace vm
