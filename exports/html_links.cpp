/*
 * Turns a cell's text into HTML anchors, or hands it back unchanged when it does not qualify.
 * HtmlCellLinks first checks that the column holds links or that automatic linking accepts the
 * text, then tries the list form and last the single address. Both forms pass their target through
 * Address, which completes it.
 */
#include "exports/html_links.h"

#include <vector>

#include "toolkit/core/bytes.h"
#include "toolkit/core/regex.h"

namespace vm {

namespace {

bool StartsWith(std::string_view s, std::string_view head)
{
	return s.substr(0, head.size()) == head;
}

bool IsLocal(std::string_view link)
{
	for(std::string_view head : {"http", "file:", "./", "../", "/"})
		if(StartsWith(link, head))
			return false;
	return true;
}

std::string Address(std::string link, const HtmlLinkOptions& options)
{
	if(StartsWith(link, "pal:/"))
		link = kFamilySearchRoot + link;
	else if(options.fixlink && IsLocal(link))
		link = "file://" + link;
	return link;
}

bool LooksLikeAddress(std::string_view t)
{
	static tk::RegExp address(R"((http|https|ftp|file|pal):\/\/)");
	static tk::RegExp path(R"((\/|\.\/|\.\.\/)[a-z A-Z 0-9])");
	return address.Match(t) || path.Match(t);
}

} // namespace

bool IsLinkLike(std::string_view text)
{
	if(text.size() < 5)
		return false;
	for(std::string_view head : {"http:", "file:", "pal:", "../", "./", "/"})
		if(StartsWith(text, head))
			return true;
	return false;
}

std::string HtmlCellLinks(const std::string& t, bool link_column, const HtmlLinkOptions& options)
{
	if(t.empty() || !(link_column || (options.autolink && IsLinkLike(t))))
		return t;
	std::vector<std::string> parts = tk::SplitBytes(t, ',', true);
	if(parts.size() >= 2 && t.find('#', 1) != std::string::npos) {
		std::string base = Address(tk::TrimBoth(parts[0]), options);
		std::string out;
		for(size_t i = 1; i < parts.size(); i++) {
			if(i > 1)
				out += ' ';
			// The name replaces each "#" in the finished anchor, so "docs/#,a,b" gives links to
			// docs/a and docs/b.
			out += tk::ReplaceAll("<a href=\"" + base + "\">" + parts[i] + "</a>", "#", parts[i]);
		}
		return out;
	}
	if(!LooksLikeAddress(t))
		return t;
	std::string u = Address(t, options);
	return "<a href=\"" + u + "\">" + u + "</a>";
}

} // namespace vm
