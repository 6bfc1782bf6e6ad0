// Links written in TextPad documents as "[[" link text "]]": their renderings and Ctrl+L.
#include "shell/vellumark.h"
#include "textpad/links.h"
#include "toolkit/core/bytes.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"

using tk::t_;

std::string vellumark::LinksToHtml(const std::string& text) const
{
	return vm::LinksToHtml(text, !settings.pdfswitch.empty());
}

std::string vellumark::LinksToRichText(const std::string& text)
{
	return vm::LinksToMarkup(text, !settings.pdfswitch.empty(), linkcount);
}

std::string vellumark::StripHtml(const std::string& text)
{
	return vm::StripHtml(text);
}

void vellumark::OpenTextPadLinks()
{
	linkcount = 0;
	// A blank in front lets a marker at the very start of the document count like any other.
	std::string text = " " + textpad.GetDocumentText();
	std::vector<vm::TextLink> links;
	std::string markup;
	for(const std::string& marker : vm::FindLinkMarkers(text)) {
		markup += LinksToRichText(marker);
		for(vm::TextLink& l : vm::ParseLinkText(marker, !settings.pdfswitch.empty()))
			links.push_back(std::move(l));
	}
	if(linkcount > 1)
		tk::PromptOK(t_("Click a link to view") + "...&&" + markup);
	else if(linkcount == 1) {
		std::string target = links.front().target;
		size_t caret = target.find('^');
		if(caret != std::string::npos)
			target = target.substr(0, caret);
		tk::LaunchWebBrowser(vm::LinkLaunchTarget(tk::TrimBoth(target)));
	}
}
