/*
 * Prepares the text of TextPad documents by plain byte replacement, without parsing any RTF, so
 * the order of the replacements matters.
 */
#include "textpad/document_text.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/paths.h"

namespace vm {

bool IsRtfFile(const std::string& path)
{
	return tk::ToLowerAscii(tk::GetFileExt(path)) == ".rtf";
}

std::string RemovePageBreaks(std::string_view rtf)
{
	// The longer word goes first: removing "\page" first would turn "\pagebb" into a stray "bb".
	return tk::ReplaceAll(tk::ReplaceAll(rtf, "\\pagebb", ""), "\\page", "");
}

std::string CleanRtf(std::string_view rtf, bool borders)
{
	std::string s(rtf);
	if(borders)
		for(int n = 1; n <= 17; n++) {
			// The search text includes the "\brdrs" after the number, so the pass for 1 does not
			// touch "\brdrw15\brdrs".
			std::string w = "\\brdrw" + std::to_string(n);
			s = tk::ReplaceAll(s, w + "\\brdrs", "\\brdrs" + w);
		}
	s = tk::ReplaceAll(s, "\\tab ", "\t");
	return tk::ReplaceAll(s, "\t", "\\tab ");
}

std::string DecodeCellMarkersForDocument(std::string_view text)
{
	std::string s = tk::ReplaceAll(text, "\xC2\xACn\xC2\xAC", "\r\n");
	s = tk::ReplaceAll(s, "\xC2\xACt\xC2\xAC", "\t");
	s = tk::ReplaceAll(s, "\\n", "\r\n");
	return tk::ReplaceAll(s, "\\t", "\t");
}

std::string ProposedTextPadName(const std::string& path, const std::string& ext)
{
	return tk::ForceExt(tk::ReplaceAll(path, "\"", ""), ext);
}

} // namespace vm
