/*
 * Converts picklist items to file text and back, and cleans a typed list name into a file name.
 * Reading first rewrites the older separators to VT LF, so one split serves them all.
 */
#include "textpad/tp_picklist.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/paths.h"

namespace vm {

static const char kNot[] = "\xC2\xAC"; // "¬"

std::string FormatTextPadPickList(const std::vector<std::string>& items)
{
	std::string out;
	for(const std::string& raw : items) {
		std::string item = tk::TrimBoth(raw);
		if(item.empty())
			continue;
		item = tk::ReplaceAll(item, "\r", "");
		// A VT followed by LF inside an item would read back as a separator; "a\vb" is stored as
		// "a\n\nb".
		item = tk::ReplaceAll(item, "\v", "\n\n");
		out += item;
		out += "\v\n";
	}
	return out;
}

std::vector<std::string> ParseTextPadPickList(std::string_view file_text)
{
	std::string text = tk::ReplaceAll(file_text, "\r", "");
	// One separator for all three forms, in the order that keeps "¬" LF from leaving an LF.
	const std::string sep = "\v\n";
	text = tk::ReplaceAll(text, std::string(kNot) + "\n", sep);
	text = tk::ReplaceAll(text, kNot, sep);
	std::vector<std::string> items;
	for(const std::string& piece : tk::Split(text, sep))
		items.push_back(tk::TrimBoth(piece));
	if(items.empty())
		items.emplace_back();
	return items;
}

std::string TextPadPickListFileName(std::string_view typed)
{
	std::string name;
	for(char c : tk::GetFileName(tk::UnixPath(tk::TrimBoth(typed))))
		if(static_cast<unsigned char>(c) >= 32 && c != '\\' && c != '/')
			name += c;
	name = tk::TrimBoth(name);
	if(name.empty() || name[0] == '.')
		return std::string();
	return tk::ForceExt(name, ".txt");
}

} // namespace vm
