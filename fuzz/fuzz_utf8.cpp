// UTF-8 decoding and case mapping on arbitrary bytes: no crash, and the code-point count survives
// every mapping.
#include "toolkit/core/text_case.h"
#include "toolkit/core/utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string s(reinterpret_cast<const char*>(data), size);
	size_t length = tk::Utf8Length(s);
	std::u32string cps = tk::ToUtf32(s);
	if(cps.size() != length)
		std::abort();
	if(tk::CheckUtf8(s) && tk::ToUtf8(cps) != s)
		std::abort();
	for(const std::string& mapped : {tk::ToUpper(s), tk::ToLower(s), tk::InitCaps(s)})
		if(tk::Utf8Length(mapped) != length)
			std::abort();
	if(tk::Utf8Length(tk::ToAscii(s)) > length)
		std::abort();
	size_t half = length / 2;
	if(tk::Utf8Mid(s, 0, half) + tk::Utf8Mid(s, half) != s)
		std::abort();
	return 0;
}
