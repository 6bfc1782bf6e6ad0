// Translation files on any text: the entries read, written and read again are the same, and a
// language value never names a file outside the folder.
#include "toolkit/core/translate.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

static bool Same(const tk::TranslationMap& a, const tk::TranslationMap& b)
{
	if(a.GetCount() != b.GetCount())
		return false;
	for(int i = 0; i < a.GetCount(); i++)
		if(a.GetKey(i) != b.GetKey(i) || a[i] != b[i])
			return false;
	return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view input(reinterpret_cast<const char*>(data), size);
	tk::TranslationMap entries = tk::ParseTranslationText(input);
	tk::TranslationMap once = tk::ParseTranslationText(tk::FormatTranslationText("de-DE", entries));
	tk::TranslationMap twice = tk::ParseTranslationText(tk::FormatTranslationText("de-DE", once));
	if(!Same(once, twice))
		std::abort();
	std::string path = tk::TranslationFilePath("/lang", input);
	if(!path.empty() && (path.rfind("/lang/", 0) != 0 || path.find("..") != std::string::npos ||
	                     path.find('/', 6) != std::string::npos))
		std::abort();
	return 0;
}
