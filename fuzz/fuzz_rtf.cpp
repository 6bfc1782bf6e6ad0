// RTF import of any bytes, then export and import again: the reader must never crash or hang,
// and whatever it produces must survive the writer and the other formats.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "toolkit/richtext/qtf.h"
#include "toolkit/richtext/rich_html.h"
#include "toolkit/richtext/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view input(reinterpret_cast<const char*>(data), size);
	tk::RichText text = tk::ParseRTF(input);
	tk::RichText again = tk::ParseRTF(tk::EncodeRTF(text));
	tk::ParseQTF(tk::AsQTF(again));
	std::string css;
	tk::EncodeHtml(text, css);
	(void)text.GetPlainText();
	return 0;
}
