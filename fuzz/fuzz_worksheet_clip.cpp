// The helpers of pasting and dragging text: the separator of pasted text, the title keys, the
// columns a pasted line's fields go to and the fields a box lists, link templates and cells, the
// CSV quoting of copied rows, and the internal drag format.
#include "toolkit/gui/clip.h"
#include "worksheet/clip_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The text cut at `separator`, empty pieces kept.
std::vector<std::string> Pieces(std::string_view text, char separator)
{
	std::vector<std::string> pieces;
	size_t at = 0;
	while(true) {
		const size_t end = text.find(separator, at);
		pieces.emplace_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
		if(end == std::string_view::npos)
			return pieces;
		at = end + 1;
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view input(reinterpret_cast<const char*>(data), size);
	char separator = vm::DetectPasteSeparator(input.substr(0, input.find('\n')));
	if(separator != ';' && separator != '|' && separator != '\t' && separator != ',')
		std::abort();
	std::string key = vm::SmartPasteKey(input);
	if(key.find(' ') != std::string::npos || key.find('-') != std::string::npos || key.find('_') != std::string::npos)
		std::abort();
	// A first line of fields over a second of column titles: every field goes to a column there
	// is, or to none; by title, two fields of one key go to the same column.
	const size_t lineend = input.find('\n');
	const std::vector<std::string> header = Pieces(input.substr(0, lineend), ',');
	const std::vector<std::string> titles =
	    lineend == std::string_view::npos ? std::vector<std::string>() : Pieces(input.substr(lineend + 1), '|');
	for(bool bytitle : {false, true}) {
		const vm::PasteColumns columns(header, titles, bytitle);
		size_t reached = 0;
		for(size_t k = 0; k < header.size() + 2; k++) {
			const int c = columns.Target(k);
			if(c < -1 || c >= static_cast<int>(titles.size()) || (k >= header.size() && bytitle && c != -1))
				std::abort();
			reached += k < header.size() && c >= 0;
		}
		if(bytitle && (columns.Reached() != reached || columns.AnyTarget() != (reached > 0)))
			std::abort();
		if(!bytitle && columns.AnyTarget() != !titles.empty())
			std::abort();
	}
	// A listing is the joined fields, or their start cut before a character's continuation bytes
	// (or at nothing, where none but those come first) with "..." after.
	const std::string listed = vm::ListedFields(header, size % 97);
	std::string joined;
	for(size_t i = 0; i < header.size(); i++)
		joined += (i ? ", " : "") + header[i];
	if(listed != joined) {
		const std::string start = listed.substr(0, listed.size() - 3);
		if(listed.size() < 3 || listed.compare(listed.size() - 3, 3, "...") != 0 || start.size() > size % 97 ||
		   joined.compare(0, start.size(), start) != 0 ||
		   (!start.empty() && (static_cast<unsigned char>(joined[start.size()]) & 0xC0) == 0x80))
			std::abort();
	}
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
