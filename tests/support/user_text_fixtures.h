#pragma once
// The sets a user's text file may come in, for tables that run one text through each: Windows-1252,
// UTF-8 with and without a byte-order mark, UTF-16 of both orders with a mark, and UTF-8 with one
// stray byte (at the end of its first line, so that an edit further on leaves that line alone).
#include <string>

#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"

namespace testing_support {

struct TextKind {
	const char* name;
	int charset;     // the set the file is in (UTF-8 for UTF-16)
	tk::TextMark mark;
	bool stray;      // UTF-8 with one stray byte
};

inline const TextKind kTextKinds[] = {
	{"Windows-1252", tk::CHARSET_WIN1252, tk::TextMark::None, false},
	{"UTF-8", tk::CHARSET_UTF8, tk::TextMark::None, false},
	{"UTF-8 with mark", tk::CHARSET_UTF8, tk::TextMark::Utf8, false},
	{"UTF-16 LE", tk::CHARSET_UTF8, tk::TextMark::Utf16LE, false},
	{"UTF-16 BE", tk::CHARSET_UTF8, tk::TextMark::Utf16BE, false},
	{"UTF-8 with a stray byte", tk::CHARSET_UTF8, tk::TextMark::None, true},
};

// The stray byte (a Windows-1252 "é") at the end of the first line.
inline std::string WithStray(const std::string& utf8)
{
	std::string s = utf8;
	size_t at = s.find('\n');
	at = at == std::string::npos ? s.size() : at > 0 && s[at - 1] == '\r' ? at - 1 : at;
	s.insert(at, "\xE9");
	return s;
}

// The same stray byte as a screen shows it.
inline std::string WithStrayShown(const std::string& utf8)
{
	return tk::ReplaceAll(WithStray(utf8), "\xE9", "\xEF\xBF\xBD");
}

// `utf8` as a file of that kind holds it.
inline std::string Encoded(const std::string& utf8, const TextKind& kind)
{
	if(kind.stray)
		return WithStray(utf8);
	if(kind.charset != tk::CHARSET_UTF8)
		return tk::Utf8ToCharset(utf8, kind.charset);
	if(kind.mark == tk::TextMark::Utf8)
		return "\xEF\xBB\xBF" + utf8;
	if(kind.mark != tk::TextMark::None)
		return tk::Utf8ToUtf16(utf8, kind.mark);
	return utf8;
}

} // namespace testing_support
