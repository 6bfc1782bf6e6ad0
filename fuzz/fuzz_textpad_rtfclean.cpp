// The clean-up of RTF before the TextPad imports it, and the cell markers of its plain text, on
// any bytes; the cleaned text then goes through the RTF reader.
#include "textpad/document_text.h"
#include "toolkit/richtext/rtf.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view input(reinterpret_cast<const char*>(data), size);
	std::string unpaged = vm::RemovePageBreaks(input);
	if(unpaged.size() > input.size())
		std::abort();
	for(bool borders : {false, true}) {
		std::string clean = vm::CleanRtf(unpaged, borders);
		// Only literal tabs grow (into "\tab " words); nothing else is added.
		if(clean.find('\t') != std::string::npos)
			std::abort();
		(void)tk::ParseRTF(clean);
	}
	std::string plain = vm::DecodeCellMarkersForDocument(input);
	if(plain.size() > 2 * input.size())
		std::abort();
	return 0;
}
