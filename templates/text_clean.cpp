#include "templates/text_clean.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"

namespace vm {

namespace {

bool Kept(char c, bool extended)
{
	const unsigned char b = static_cast<unsigned char>(c);
	return extended ? b > 3 : (b >= 32 && b <= 126);
}

} // namespace

std::string CleanText(std::string_view text, bool extended)
{
	std::string out;
	out.reserve(text.size());
	for(char c : text)
		if(Kept(c, extended))
			out.push_back(c);
	return out;
}

void CleanTextInPlace(std::string& text, bool extended)
{
	std::erase_if(text, [extended](char c) { return !Kept(c, extended); });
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

// What one policy makes of its sign: nothing (0 or 32), another character (33 to 126), or the sign
// itself (any other value).
inline int PolicyResult(char sign, int policy)
{
	if(policy == 0 || policy == 32)
		return -1;
	return policy > 32 && policy <= 126 ? policy : static_cast<unsigned char>(sign);
}

} // namespace

bool CommaQuoteKept(int comma, int quote)
{
	return PolicyResult(',', comma) == ',' && PolicyResult('"', quote) == '"';
}

std::string ReplaceCommaQuote(std::string_view text, int comma, int quote)
{
	// Most cells hold neither sign: whole-sheet copies call this for every cell.
	if(text.find_first_of(",\"") == std::string_view::npos)
		return std::string(text);
	// One pass, as the comma policy and then the quote policy would give: a comma made a quote is
	// then a quote.
	const int forcomma = PolicyResult(',', comma);
	const auto quoted = [quote](int c) { return c == '"' ? PolicyResult('"', quote) : c; };
	const int ofcomma = quoted(forcomma), ofquote = quoted('"');
	std::string out;
	out.reserve(text.size());
	for(char c : text) {
		const int r = c == ',' ? ofcomma : c == '"' ? ofquote : static_cast<unsigned char>(c);
		if(r >= 0)
			out.push_back(static_cast<char>(r));
	}
	return out;
}

} // namespace vm
