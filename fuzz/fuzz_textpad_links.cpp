// TextPad link markers on any text: parsed in every mode, rendered as HTML and as message
// markup (which must read as markup again), and the markers found and replaced in a body.
#include "textpad/links.h"
#include "toolkit/gui/markup.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view input(reinterpret_cast<const char*>(data), size);
	for(bool pdfswitch : {false, true}) {
		for(bool html : {false, true})
			for(const vm::TextLink& link : vm::ParseLinkText(input, pdfswitch, html))
				(void)vm::LinkLaunchTarget(link.target);
		(void)vm::LinksToHtml(input, pdfswitch);
		int count = 0;
		std::string markup = vm::LinksToMarkup(input, pdfswitch, count);
		if(count < 0)
			std::abort();
		(void)tk::ParseMarkup(markup);
		(void)vm::ReplaceLinkMarkersInHtml(std::string(input), pdfswitch);
	}
	(void)vm::IsLinkList(input);
	for(const std::string& marker : vm::FindLinkMarkers(input))
		if(marker.empty())
			std::abort();
	std::string stripped = vm::StripHtml(input);
	if(stripped.find('<') != std::string::npos && input.find("&lt;") == std::string_view::npos)
		std::abort();
	return 0;
}
