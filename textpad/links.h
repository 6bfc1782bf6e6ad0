#pragma once
// Link markers "[[" link text "]]" in TextPad documents: the three forms of link text (a list
// sharing one folder, a target with a label, a plain target), rendered as HTML or as message
// markup, and the markers found in a text.
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The root put before "pal:/" addresses.
inline constexpr const char* kFamilySearchRoot = "https://www.familysearch.org/ark:/61903/3:1:";

struct TextLink {
	std::string target;
	std::string label;
};

// The links of one link text. `pdfswitch`: the PDFSWITCH setting is not empty, so a list item
// "name{page}" stands for "name". `html`: "</p>" is dropped from a list's base.
std::vector<TextLink> ParseLinkText(std::string_view text, bool pdfswitch, bool html = false);

// True when the text is of the list ("#") form.
bool IsLinkList(std::string_view text);

// "<a href=\"target\">label</a>" per link; list links each followed by a blank.
std::string LinksToHtml(std::string_view text, bool pdfswitch);

// " [^target^ label ] " per link, in the message markup with target and label escaped; list links
// each followed by a blank. `count` receives the number of links made, added.
std::string LinksToMarkup(std::string_view text, bool pdfswitch, int& count);

// The link texts of the markers in `text`, in order: split at every "]]" dropping empty pieces,
// each piece split at every "[[" dropping empty parts; a piece of two parts or more holds a
// marker whose text is its second part. Nothing when the text lacks "[[" or "]]".
std::vector<std::string> FindLinkMarkers(std::string_view text);

// Replaces each marker of an HTML body by the HTML of its links (the marker text cleaned with
// StripHtml first).
std::string ReplaceLinkMarkersInHtml(const std::string& body, bool pdfswitch);

// The marker text of an HTML body back as plain text: "&lt;" and "&gt;" decoded, then every run
// from "<" to the next ">" removed (an unclosed "<" removes the rest).
std::string StripHtml(std::string_view html);

// The argument handed to the desktop for a link target: backslashes become slashes for files,
// and a relative file beginning with "-" gets "./" in front.
std::string LinkLaunchTarget(const std::string& target);

} // namespace vm
