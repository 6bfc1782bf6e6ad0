// The helpers of pasting and dragging text: the separator of pasted text, the title keys, link
// templates and cells, the CSV quoting of copied rows, and the internal drag format.
#include "toolkit/gui/clip.h"
#include "worksheet/clip_text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view input(reinterpret_cast<const char*>(data), size);
	char separator = vm::DetectPasteSeparator(input.substr(0, input.find('\n')));
	if(separator != ';' && separator != '|' && separator != '\t' && separator != ',')
		std::abort();
	std::string key = vm::SmartPasteKey(input);
	if(key.find(' ') != std::string::npos || key.find('-') != std::string::npos || key.find('_') != std::string::npos)
		std::abort();
	for(const vm::CellLink& link : vm::LinkTemplateLinks(input))
		(void)link.target.size();
	(void)vm::LooksLikeLink(input);
	// A quoted value is one field whose quotes are all doubled inside.
	std::string quoted = vm::QuoteCsv(input);
	if(quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
		std::abort();
	std::string text;
	if(!tk::ReadInternalDragData(tk::MakeInternalDragData(input), text) || text != input)
		std::abort();
	(void)tk::ReadInternalDragData(input, text);
	return 0;
}
