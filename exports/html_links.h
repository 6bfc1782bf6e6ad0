#pragma once
// Cell texts of the HTML export that become anchors: a single web address or path, or the list
// form "folder/#,name1,name2" whose "#" each name takes in turn.
#include <string>
#include <string_view>

namespace vm {

// Put in front of FamilySearch persistent identifiers ("pal:/...").
inline constexpr const char* kFamilySearchRoot = "https://www.familysearch.org/";

struct HtmlLinkOptions {
	bool autolink = false; // AUTOHYPERLINK: link-like texts in any column
	bool fixlink = false;  // FIXHYPERLINK: bare local names get "file://"
};

// At least 5 characters beginning with "http:", "file:", "pal:", "../", "./" or "/".
bool IsLinkLike(std::string_view text);

// The text written into the cell for the trimmed cell text `t`.
std::string HtmlCellLinks(const std::string& t, bool link_column, const HtmlLinkOptions& options);

} // namespace vm
