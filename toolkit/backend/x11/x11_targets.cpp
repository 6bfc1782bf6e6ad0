/*
 * Translates between the toolkit's format names and X selection targets, and converts the bytes
 * that go with them. Only "text" has several targets and a conversion; any other format name
 * serves as its own target and its bytes pass unchanged. TargetsForFormats and EncodeTarget serve
 * the offering side, PickTarget and DecodeTarget the receiving one.
 */
#include "toolkit/backend/x11/x11_targets.h"

#include <algorithm>

#include "toolkit/core/utf8.h"

namespace tk {

namespace {

// Text targets, best first: programs differ in which they ask for and which they offer.
const char* const kTextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "TEXT", "STRING"};

bool IsTextTarget(const std::string& t)
{
	return std::find(std::begin(kTextTargets), std::end(kTextTargets), t) != std::end(kTextTargets);
}

} // namespace

std::vector<std::string> TargetsForFormats(const std::vector<std::string>& formats)
{
	std::vector<std::string> out;
	for(const std::string& f : formats) {
		if(f == "text")
			out.insert(out.end(), std::begin(kTextTargets), std::end(kTextTargets));
		else
			out.push_back(f);
	}
	return out;
}

std::string FormatOfTarget(const std::string& target)
{
	return IsTextTarget(target) ? std::string("text") : target;
}

std::string PickTarget(const std::string& format, const std::vector<std::string>& offered)
{
	if(format != "text")
		return std::find(offered.begin(), offered.end(), format) != offered.end() ? format : std::string();
	// Our order decides, not the owner's: an offer of STRING, then UTF8_STRING, gives UTF8_STRING.
	for(const char* t : kTextTargets)
		if(std::find(offered.begin(), offered.end(), t) != offered.end())
			return t;
	return std::string();
}

std::string DecodeTarget(const std::string& target, std::string bytes)
{
	if(!IsTextTarget(target))
		return bytes;
	// Some programs send C strings, terminator included.
	while(!bytes.empty() && bytes.back() == '\0')
		bytes.pop_back();
	// Older programs send Latin-1; so do those that name no character set and mean the locale's.
	if(target == "STRING" || !CheckUtf8(bytes))
		return Latin1ToUtf8(bytes);
	return bytes;
}

namespace {

bool IsLatin1Target(const std::string& target)
{
	return target == "STRING";
}

} // namespace

std::string EncodeTarget(const std::string& target, const std::string& data)
{
	return IsLatin1Target(target) ? Utf8ToLatin1(data) : data;
}

std::shared_ptr<const std::string> EncodeTarget(const std::string& target, std::shared_ptr<const std::string> data)
{
	// Only STRING costs a new string; otherwise the caller shares ownership of the same bytes.
	return IsLatin1Target(target) ? std::make_shared<const std::string>(Utf8ToLatin1(*data)) : data;
}

std::string Latin1ToUtf8(const std::string& s)
{
	std::string out;
	// The unsigned type keeps bytes from 0x80 up positive: 0xe9 becomes U+00E9, two bytes in
	// UTF-8.
	for(unsigned char c : s)
		AppendUtf8(out, c);
	return out;
}

std::string Utf8ToLatin1(const std::string& s)
{
	std::string out;
	for(size_t pos = 0; pos < s.size();) {
		// The loop has no step of its own: it relies on DecodeUtf8 to move `pos` on.
		char32_t c = DecodeUtf8(s, pos);
		out += c < 256 ? static_cast<char>(c) : '?';
	}
	return out;
}

} // namespace tk
