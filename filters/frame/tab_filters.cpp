// tabs2rows, htmltable2rows and resultlist2rows: TAB-separated web-page cells into ';' fields.
#include "filters/frame/conversions.h"

#include "toolkit/core/bytes.h"

#include <initializer_list>
#include <utility>

namespace filters {
namespace {

using Step = std::pair<std::string_view, std::string_view>;

// Each step replaces in one left-to-right pass; a step listed twice catches what the first made.
std::string ApplyChain(std::string text, std::initializer_list<Step> chain)
{
	for(const Step& step : chain)
		text = tk::ReplaceAll(text, step.first, step.second);
	return text;
}

std::string TabChainToRows(std::string text)
{
	text = ApplyChain(std::move(text), {
		{"\n \t \t", "\n"},
		{"\t ", ""},
		{"\n \t \t", "\n"},
		{"\t\n", "\n"},
		{"\t", ";"},
	});
	text = tk::TrimLeft(text);
	if(!text.empty() && text.front() == ';')
		text.erase(0, 1);
	return text;
}

// The first HTML table of the text, tags included; the whole text when it has none, or has its
// first one right at the start.
std::string CutFirstTable(std::string_view text)
{
	constexpr std::string_view open = "<table";
	size_t start = text.find(open);
	if(start == std::string_view::npos || start == 0)
		return std::string(text);
	std::string_view rest = text.substr(start + open.size());
	std::string_view piece = rest.substr(0, rest.find(open));
	piece = piece.substr(0, piece.find("</table"));
	std::string table(open);
	table += piece;
	table += "</table>";
	return table;
}

} // namespace

std::string TabsToRows(std::string_view text)
{
	return TabChainToRows(std::string(text));
}

std::string HtmlTableToRows(std::string_view text)
{
	return TabChainToRows(CutFirstTable(text));
}

std::string ResultListToRows(std::string_view text)
{
	std::string rows = ApplyChain(std::string(text), {
		{"\t\nN/A\n", "\t"},
		{"\t\n", "\n"},
		{"\t\tImage\t", ""},
		{"\t\tImage", ""},
		{"\tImage", ""},
		{"\tRecord", ""},
		{"\tTranscript", ""},
		{"\t\tVIEW\t", ""},
		{"\t\tVIEW", ""},
		{"\tVIEW", ""},
		{"\t\n", "\n"},
		{"\t\n", "\n"},
		{"\t\n", "\n"},
		{"\t \n", "\n"},
		{"\t \n", "\n"},
		{" \n", "\n"},
		{" \n", "\n"},
		{"\t\n", "\n"},
		{"\t\n", "\n"},
		{"\t\n", "\n"},
		{"\t ", "\t"},
		{" \t", "\t"},
		{"\t", ";"},
	});
	return tk::TrimLeft(rows);
}

} // namespace filters
