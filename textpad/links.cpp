/*
 * Turns link text into targets and labels, and those into HTML or message markup. ParseLinkText
 * does the parsing for both renderers, which escape its results and ask IsLinkList again whether
 * to put a blank after each link. For a whole HTML body, the markers are found first, then each is
 * stripped of tags, parsed and replaced.
 */
#include "textpad/links.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/html_escape.h"
#include "toolkit/gui/markup.h"

namespace vm {

static bool StartsWith(std::string_view s, std::string_view p)
{
	return s.substr(0, p.size()) == p;
}

static bool EndsWith(std::string_view s, std::string_view p)
{
	// The size test comes first because the subtraction is unsigned and would wrap for a text
	// shorter than the ending.
	return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

static std::string WithRoot(const std::string& target)
{
	return StartsWith(target, "pal:/") ? kFamilySearchRoot + target : target;
}

bool IsLinkList(std::string_view text)
{
	std::string t = tk::TrimBoth(text);
	// The search starts at 1, so a text whose only "#" is its first character is no list.
	size_t hash = t.find('#', 1);
	return hash != std::string::npos && tk::SplitBytes(t, ',', true).size() >= 2;
}

std::vector<TextLink> ParseLinkText(std::string_view text, bool pdfswitch, bool html)
{
	std::vector<TextLink> links;
	std::string t = tk::TrimBoth(text);
	if(t.empty())
		return links;
	if(IsLinkList(t)) {
		std::vector<std::string> parts = tk::SplitBytes(t, ',', true);
		std::string base = parts[0];
		if(html)
			base = tk::ReplaceAll(base, "</p>", "");
		// The root goes on the base once, before the items are put in, so every target made from
		// it carries the root.
		base = WithRoot(base);
		// Part 0 is the base: "/scans/#,a.jpg,b.jpg" gives the targets "/scans/a.jpg" and
		// "/scans/b.jpg", labelled "a.jpg" and "b.jpg".
		for(size_t i = 1; i < parts.size(); i++) {
			std::string item = tk::TrimBoth(parts[i]);
			size_t brace = item.find('{', 1);
			// With the switch on, "a.pdf{3}" becomes "a.pdf"; a brace group that does not end the
			// item is kept as part of the name.
			if(pdfswitch && EndsWith(item, "}") && brace != std::string::npos)
				item = tk::TrimBoth(item.substr(0, brace));
			// The item goes into every "#" of the base, and of its own label.
			links.push_back({tk::ReplaceAll(base, "#", item), tk::ReplaceAll(item, "#", item)});
		}
		return links;
	}
	TextLink link{t, t};
	// A text file's path that does not begin with "http" stays whole even when it holds a "|".
	bool whole = EndsWith(t, ".txt") && !StartsWith(t, "http");
	if(!whole && t.find('|') != std::string::npos) {
		std::vector<std::string> pieces = tk::SplitBytes(t, '|');
		if(pieces.size() >= 2)
			link = {pieces[0], pieces[1]};
	}
	// Only the target gets the root, so a plain "pal:/" address still shows its short form as the
	// label.
	link.target = WithRoot(link.target);
	links.push_back(link);
	return links;
}


std::string LinksToHtml(std::string_view text, bool pdfswitch)
{
	std::string out;
	bool list = IsLinkList(text);
	for(const TextLink& l : ParseLinkText(text, pdfswitch, true)) {
		out += "<a href=\"" + tk::HtmlEscape(l.target) + "\">" + tk::HtmlEscape(l.label) + "</a>";
		if(list)
			out += ' ';
	}
	return out;
}

std::string LinksToMarkup(std::string_view text, bool pdfswitch, int& count)
{
	std::string out;
	bool list = IsLinkList(text);
	for(const TextLink& l : ParseLinkText(text, pdfswitch)) {
		out += " [^" + tk::MarkupEscape(l.target) + "^ " + tk::MarkupEscape(l.label) + " ] ";
		if(list)
			out += ' ';
		// The count is never reset here, so a caller can sum the links over several texts and must
		// set it before the first.
		count++;
	}
	return out;
}

std::vector<std::string> FindLinkMarkers(std::string_view text)
{
	std::vector<std::string> markers;
	if(text.find("[[") == std::string_view::npos || text.find("]]") == std::string_view::npos)
		return markers;
	for(const std::string& piece : tk::Split(text, "]]")) {
		std::vector<std::string> parts = tk::Split(piece, "[[");
		if(parts.size() >= 2)
			markers.push_back(parts[1]);
	}
	return markers;
}

std::string ReplaceLinkMarkersInHtml(const std::string& body, bool pdfswitch)
{
	std::string out = body;
	// The search uses the marker as it stands in the body, tags included, and only the link text
	// is stripped. A marker that occurs twice is replaced in both places at its first turn.
	for(const std::string& marker : FindLinkMarkers(body))
		out = tk::ReplaceAll(out, "[[" + marker + "]]", LinksToHtml(StripHtml(marker), pdfswitch));
	return out;
}

std::string StripHtml(std::string_view html)
{
	// Decoding comes before the removal, so an escaped "&lt;b&gt;" is dropped like a real tag.
	std::string s = tk::ReplaceAll(tk::ReplaceAll(html, "&lt;", "<"), "&gt;", ">");
	std::string out;
	bool inside = false;
	for(char c : s) {
		if(inside) {
			if(c == '>')
				inside = false;
		}
		else if(c == '<')
			inside = true;
		else
			out += c;
	}
	return out;
}

std::string LinkLaunchTarget(const std::string& target)
{
	// These targets return before the slash change, so their backslashes stay.
	if(StartsWith(target, "http") || EndsWith(target, ".txt") || StartsWith(target, "file//"))
		return target;
	std::string path = tk::ReplaceAll(target, "\\", "/");
	return !path.empty() && path[0] == '-' ? "./" + path : path;
}

} // namespace vm
