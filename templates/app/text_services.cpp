// Text cleaning and replacement shared by templates, titles, keys and scripts.
#include "shell/vellumark.h"

#include "templates/text_clean.h"
#include "toolkit/core/bytes.h"

// Applies the window's extended character setting, so callers need not pass it.
std::string vellumark::CleanText(const std::string& text) const
{
	return vm::CleanText(text, settings.extendedchars == 1);
}

std::string vellumark::ReplaceAll(const std::string& text, const std::string& find, const std::string& replace)
{
	return tk::ReplaceAll(text, find, replace);
}

std::string vellumark::ReplaceCommaQuote(const std::string& text) const
{
	return vm::ReplaceCommaQuote(text, settings.comma, settings.quote);
}

// Returns an empty function when there is nothing to replace; callers must test it, as calling it
// throws. Otherwise it captures this window, which must outlive it.
std::function<std::string(const std::string&)> vellumark::CommaQuoteReplacer() const
{
	if(vm::CommaQuoteKept(settings.comma, settings.quote))
		return {};
	return [this](const std::string& s) { return ReplaceCommaQuote(s); };
}
