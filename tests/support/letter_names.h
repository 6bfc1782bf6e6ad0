#pragma once
// Names in many scripts and the sets a user's file is saved in, for generated cases of every
// writer: each set holds some of the names and lacks letters of others.
#include <cstddef>
#include <iterator>

#include "toolkit/core/charset.h"

namespace testing_support {

// Surnames as registers give them: plain ASCII, Western and Central European letters, Greek,
// Cyrillic, Vietnamese, CJK; some with the blank a typist leaves at the end.
inline const char* const kLetterNames[] = {
	"Smith",
	"M\xC3\xBCller",                                  // Müller
	"Zo\xC3\xAB ",                                   // Zoë and a blank
	"Fran\xC3\xA7ois",                               // François
	"\xC5\x81ukasiewicz",                            // Łukasiewicz
	"Dvo\xC5\x99\xC3\xA1k",                          // Dvořák
	"Sz\xC5\x91ke",                                  // Szőke
	"\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF\xCF\x82", // Παπαδόπουλος
	"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2", // Иванов
	"Nguy\xE1\xBB\x85n",                             // Nguyễn
	"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E",           // 王小明
	"\xC3\x86r\xC3\xB8 ",                             // Ærø and a blank
	"",
};

// The sets a sheet is saved in: the two single-byte sets users set most, sets that hold the Greek
// and the Cyrillic names, and UTF-8 by its number and as the default.
inline int LetterSet(size_t pick)
{
	static const int sets[] = {tk::CHARSET_WIN1252, tk::CharsetByName("ISO-8859-2"), tk::CharsetByName("ISO-8859-7"),
	                           tk::CHARSET_WIN1251, tk::CHARSET_UTF8, tk::CHARSET_DEFAULT};
	return sets[pick % std::size(sets)];
}

} // namespace testing_support
