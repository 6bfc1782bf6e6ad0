#pragma once
// The ANSEL character set of GEDCOM files, as a table for AddCharset.
#include <cstdint>

namespace tk {

// Code points of the bytes 0x80 to 0xFF; 0x1F marks a byte without a character.
extern const uint16_t kAnselTable[128];

// Registers the table under the name "Ansel" and returns its character-set number.
int AddAnselCharset();

} // namespace tk
