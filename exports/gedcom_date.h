#pragma once
// A date cell as the value of a GEDCOM DATE line. Genealogy programs read "12/05/1820" month
// first whatever the transcriber meant, so a numeric day, month and year is written in the
// GEDCOM form "12 MAY 1820", also after a qualifier ("bef 12/05/1820" gives "BEF 12 MAY 1820",
// "bet 1/2/1820 and 3/4/1821" gives "BET 1 FEB 1820 AND 3 APR 1821"); every other text
// ("abt 1850", "Q1 1850", "1850") stays as typed.
#include <string>
#include <string_view>

namespace vm {

// `day_first` decides "12/05/1820" (12 May under true, 5 December under false); a date that
// only one order makes real is read in that order, one that neither does stays as typed.
// The parts are separated by "/", "." or "-" (the same both times); the year has four digits.
std::string GedcomDate(std::string_view typed, bool day_first);

} // namespace vm
