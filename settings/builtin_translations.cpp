/*
 * Maps language codes to the compiled-in tables and registers those tables with the toolkit.
 */
#include "settings/builtin_translations.h"

#include "toolkit/core/translate.h"

namespace vm {

std::span<const BuiltinText> BuiltinTexts(std::string_view language)
{
	if(language == "FR")
		return FrenchTexts();
	if(language == "NL")
		return DutchTexts();
	if(language == "ES")
		return SpanishTexts();
	return {};
}

const std::vector<std::string>& BuiltinLanguages()
{
	// A code added here needs its own branch in BuiltinTexts, or an empty table is registered for
	// it.
	static const std::vector<std::string> codes{"FR", "NL", "ES"};
	return codes;
}

void AddBuiltinTranslations()
{
	for(const std::string& code : BuiltinLanguages())
		tk::AddTranslationTable(code, BuiltinTexts(code));
}

} // namespace vm
