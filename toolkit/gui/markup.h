#pragma once
// The message markup used by prompts and labels:
//   "[* bold]", "[/ italic]", "[_ underline]", "[@N colour]" (N a palette digit 0-9), combinable as
//   "[*@3 bold red]"; "[^target^ label]" a link whose click opens target; "&" a line break ("&&"
//   leaves an empty line); a line feed also breaks the line; "`c" is the character c taken
//   literally. An unclosed "[" runs to the end of the text; a stray "]" is ordinary text.
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/draw/color.h"

namespace tk {

struct MarkupStyle {
	bool bold = false;
	bool italic = false;
	bool underline = false;
	Color ink; // null: the default ink
	std::string link;

	bool operator==(const MarkupStyle&) const = default;
};

// One piece of text in one style; a line break is a run of its own with `line_break` set and no text.
struct MarkupRun {
	std::string text;
	MarkupStyle style;
	bool line_break = false;

	bool operator==(const MarkupRun&) const = default;
};

std::vector<MarkupRun> ParseMarkup(std::string_view markup);

// The ten palette colours of "[@N ...]".
Color MarkupColor(int index);

// Makes `text` appear literally when inserted into markup (line feeds still break the line).
std::string MarkupEscape(std::string_view text);

// The text of the markup without any formatting, line breaks as "\n".
std::string MarkupToPlain(std::string_view markup);

} // namespace tk
