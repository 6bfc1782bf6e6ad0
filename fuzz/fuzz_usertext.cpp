// A user's text file of any bytes read as every reader reads one and written back: the text holds
// no lone CR (it reads as a line end), and the text as read, or as an editor hands it back (every
// line end a LF, each stray byte shown as U+FFFD), goes back byte for byte, whatever mix of LF,
// CR LF and lone CR ends its lines.
#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/utf8.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if(size == 0)
		return 0;
	// The CHARSET settings of the sets whose bytes each stand for a character of their own (some
	// others give two bytes one character, which no writer can tell apart again).
	static const int settings[] = {tk::CHARSET_UTF8, tk::CHARSET_WIN1252, tk::CHARSET_ISO8859_1, tk::CHARSET_WIN1251};
	const int setting = settings[data[0] % std::size(settings)];
	const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
	tk::TextForm form;
	const std::string text = tk::ReadUserText(bytes, setting, &form);
	for(size_t i = 0; i < text.size(); i++)
		if(text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
			std::abort();
	// A UTF-16 unit that was no character cannot go back as it came.
	if((form.mark == tk::TextMark::Utf16LE || form.mark == tk::TextMark::Utf16BE) && form.badbytes)
		return 0;
	auto comes_back = [&](const std::string& handed) {
		tk::TextForm f = form;
		int unheld = 0;
		const std::string written = tk::EncodeUserText(handed, f, &unheld);
		return unheld != 0 || written == bytes;
	};
	if(!comes_back(text))
		std::abort();
	if(!comes_back(tk::ReplaceAll(tk::ReplaceInvalidUtf8(text), "\r\n", "\n")))
		std::abort();
	return 0;
}
