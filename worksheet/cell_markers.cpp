#include "worksheet/cell_markers.h"

#include "toolkit/core/bytes.h"

#include <initializer_list>
#include <utility>

namespace vm {

namespace {

using Pair = std::pair<const char*, const char*>;

std::string ReplaceEach(std::string_view text, std::initializer_list<Pair> pairs)
{
	// Only a marker that occurs costs a new text: whole-sheet copies call this for every cell.
	std::string s(text);
	for(const Pair& p : pairs)
		if(s.find(p.first) != std::string::npos)
			s = tk::ReplaceAll(s, p.first, p.second);
	return s;
}

} // namespace

std::string DecodeCellMarkers(std::string_view cell)
{
	return ReplaceEach(cell, {{"_^", "\n"}, {"^^", "\n"}, {"_n_", "\n"}, {"\xC2\xACn\xC2\xAC", "\n"},
	                          {"\xC2\xACt\xC2\xAC", "\t"}, {"\\n", "\n"}, {"\\t", "\t"}});
}

std::string FullTextWhileTyping(std::string_view text)
{
	return ReplaceEach(text, {{"\n", "\\n"}, {"\r", ""}, {"\t", "   "}});
}

std::string FullTextOnLeave(std::string_view text)
{
	return ReplaceEach(text, {{"\r", ""}, {"\t", "   "}});
}

// The bare "_n" is no marker any writer produces: treating it as one would break texts such as
// "first_name", so only the written forms are converted.
std::string RowCopyLines(std::string_view value)
{
	return ReplaceEach(value, {{"_n_", "\r\n"}, {"_^", "\r\n"}, {"^^", "\r\n"}, {"\xC2\xACn\xC2\xAC", "\r\n"},
	                           {"\xC2\xACt\xC2\xAC", "\t"}, {"\\n", "\r\n"}, {"\\t", "\t"}});
}

std::string RowCopyCsv(std::string_view value)
{
	return ReplaceEach(value,
	                   {{"\xC2\xACn\xC2\xAC", "\r\n"}, {"\\n", "\r\n"}, {"\xC2\xACt\xC2\xAC", "   "}, {"\\t", "   "}});
}

std::string WholeCopyValue(std::string_view value)
{
	return ReplaceEach(value, {{"_n_", " \\n"}, {"_^", " \\n"}, {"^^", " \\n"}, {"\xC2\xACn\xC2\xAC", " \\n"},
	                           {"\xC2\xACt\xC2\xAC", "   "}, {"\\n", " \\n"}, {"\\t", "   "}});
}

} // namespace vm
