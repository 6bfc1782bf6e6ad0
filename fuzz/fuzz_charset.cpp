// Conversion between UTF-8 and the character sets on any bytes: no crash, and text that came
// from a set survives the way back.
#include "toolkit/core/ansel.h"
#include "toolkit/core/charset.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static const int ansel = tk::AddAnselCharset();
	if(size == 0)
		return 0;
	int pick = data[0] % (tk::CHARSET_LISTED_COUNT + 2);
	int charset = pick == 0 ? ansel : pick == tk::CHARSET_LISTED_COUNT + 1 ? tk::CHARSET_UTF8 : pick;
	std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
	// Any bytes as UTF-8 into the set: one output byte per character or bad byte at most.
	std::string encoded = tk::Utf8ToCharset(bytes, charset);
	if(charset != tk::CHARSET_UTF8 && encoded.size() > bytes.size())
		std::abort();
	std::string text = tk::CharsetToUtf8(bytes, charset);
	std::string back;
	// Text that came from the set is held by it whole.
	if(!tk::Utf8ToCharset(text, charset, back) || tk::CharsetToUtf8(back, charset) != text)
		std::abort();
	// A file read by its bytes: UTF-8 is kept as it is less the mark the reader recorded, and
	// UTF-16 without a bad unit is the same text the way back, its mark included.
	std::string read = bytes;
	tk::TextEncoding how = tk::DecodeText(read, charset);
	if(how.badbytes > bytes.size())
		std::abort();
	const bool utf16 = how.mark == tk::TextMark::Utf16LE || how.mark == tk::TextMark::Utf16BE;
	if(utf16 && how.badbytes == 0 && tk::Utf8ToUtf16(read, how.mark) != bytes)
		std::abort();
	const size_t marklen = how.mark == tk::TextMark::Utf8 ? 3 : 0;
	if(!how.Converted() && read != std::string_view(bytes).substr(marklen))
		std::abort();
	return 0;
}
