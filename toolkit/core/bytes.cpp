/*
 * Trims, splits, replaces, joins and changes case on plain bytes, keeping no state between calls.
 * Several functions that return strings only copy what their view twin finds, so the scanning rule
 * stands in one place. The views point into the caller's buffer and stay valid only as long as it
 * does. Case handling touches ASCII letters alone, so bytes from 0x80 up pass unchanged.
 */
#include "toolkit/core/bytes.h"

namespace tk {

std::string_view TrimLeftView(std::string_view s)
{
	size_t b = 0;
	while(b < s.size() && IsTrimByte(s[b]))
		b++;
	return s.substr(b);
}

std::string TrimLeft(std::string_view s)
{
	return std::string(TrimLeftView(s));
}

std::string TrimRight(std::string_view s)
{
	size_t e = s.size();
	while(e > 0 && IsTrimByte(s[e - 1]))
		e--;
	return std::string(s.substr(0, e));
}

std::string_view TrimView(std::string_view s)
{
	size_t b = 0, e = s.size();
	while(b < e && IsTrimByte(s[b]))
		b++;
	// Stopping at `b` keeps `e - b` from wrapping when the text is all white space.
	while(e > b && IsTrimByte(s[e - 1]))
		e--;
	return s.substr(b, e - b);
}

std::string TrimBoth(std::string_view s)
{
	return std::string(TrimView(s));
}

std::string_view TrimBlanksView(std::string_view s)
{
	size_t b = s.find_first_not_of(' ');
	// Empty or all-blank text has to leave here, since `substr` throws on a start of npos.
	if(b == std::string_view::npos)
		return std::string_view();
	// For "  ab " the first non-blank is at 2 and the last at 3, giving 2 bytes.
	return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string TrimBlanks(std::string_view s)
{
	return std::string(TrimBlanksView(s));
}

std::string ReplaceAll(std::string_view s, std::string_view what, std::string_view with)
{
	// An empty `what` would match at `pos` forever without advancing it.
	if(what.empty())
		return std::string(s);
	std::string out;
	out.reserve(s.size());
	size_t pos = 0;
	for(;;) {
		size_t hit = s.find(what, pos);
		if(hit == std::string_view::npos)
			break;
		out.append(s.substr(pos, hit - pos));
		out.append(with);
		// Matches do not overlap: "aa" to "b" in "aaa" hits at 0, resumes at 2 and gives "ba".
		pos = hit + what.size();
	}
	out.append(s.substr(pos));
	return out;
}

std::vector<std::string> SplitBytes(std::string_view s, char delim, bool keep_empty)
{
	std::vector<std::string> pieces;
	for(std::string_view piece : SplitViews(s, delim, keep_empty))
		pieces.emplace_back(piece);
	return pieces;
}

std::vector<std::string_view> SplitViews(std::string_view s, char delim, bool keep_empty)
{
	std::vector<std::string_view> pieces;
	size_t pos = 0;
	for(;;) {
		size_t hit = s.find(delim, pos);
		std::string_view piece = s.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos);
		if(keep_empty || !piece.empty())
			pieces.emplace_back(piece);
		if(hit == std::string_view::npos)
			break;
		// This may equal `s.size()`, which `find` and `substr` accept: with `keep_empty`, "a,"
		// ends in an empty piece.
		pos = hit + 1;
	}
	return pieces;
}

std::vector<std::string> Split(std::string_view s, std::string_view delim, bool keep_empty)
{
	std::vector<std::string> pieces;
	if(delim.empty()) {
		if(keep_empty || !s.empty())
			pieces.emplace_back(s);
		return pieces;
	}
	size_t pos = 0;
	for(;;) {
		size_t hit = s.find(delim, pos);
		std::string_view piece = s.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos);
		if(keep_empty || !piece.empty())
			pieces.emplace_back(piece);
		if(hit == std::string_view::npos)
			break;
		pos = hit + delim.size();
	}
	return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator)
{
	std::string out;
	for(size_t i = 0; i < pieces.size(); i++) {
		// Testing the index, not whether `out` is empty, keeps the separator after an empty first
		// piece.
		if(i)
			out.append(separator);
		out.append(pieces[i]);
	}
	return out;
}

std::string ToLowerAscii(std::string_view s)
{
	std::string out(s);
	for(char& c : out)
		if(c >= 'A' && c <= 'Z')
			c = static_cast<char>(c - 'A' + 'a');
	return out;
}

bool ContainsNoCaseAscii(std::string_view s, std::string_view lower)
{
	auto down = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
	if(lower.empty())
		return true;
	// Also keeps the unsigned subtraction for `last` from wrapping.
	if(lower.size() > s.size())
		return false;
	// Most places fail at their first byte: it is compared without a call.
	const char first = lower[0], first_upper = first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
	for(size_t i = 0, last = s.size() - lower.size(); i <= last; i++) {
		if(s[i] != first && s[i] != first_upper)
			continue;
		// Byte 0 has matched already. Only the byte from `s` is lowered, so a capital later in
		// `lower` never matches.
		size_t k = 1;
		while(k < lower.size() && down(s[i + k]) == lower[k])
			k++;
		if(k == lower.size())
			return true;
	}
	return false;
}

std::string ToUpperAscii(std::string_view s)
{
	std::string out(s);
	for(char& c : out)
		if(c >= 'a' && c <= 'z')
			c = static_cast<char>(c - 'a' + 'A');
	return out;
}

} // namespace tk
