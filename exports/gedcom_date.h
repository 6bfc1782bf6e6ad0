#pragma once
// A date cell as the value of a GEDCOM DATE line. Genealogy programs read "12/05/1820" month
// first whatever the transcriber meant, so a numeric day, month and year is written in the
// GEDCOM form "12 MAY 1820". A date opened by one of the usual English qualifiers, in any case and
// with or without its dot ("bef.", "before", "abt", "about", "c.", "circa", "est", "cal", "aft",
// "after", "bet ... and", "between ... and", "from ... to", "to"), is written with the GEDCOM word
// and its dates converted so: "Bef. 12/05/1820" gives "BEF 12 MAY 1820", "between 1/2/1820 and
// 3/4/1821" gives "BET 1 FEB 1820 AND 3 APR 1821", "about 1850" gives "ABT 1850". A text holding
// a numeric date that cannot be written so (an unknown qualifier, a day that is no day) becomes a
// date phrase "(...)", which readers keep as text instead of reading it month first; every other
// text ("Q1 1850", "1850") stays as typed.
#include <string>
#include <string_view>

namespace vm {

// `day_first` decides "12/05/1820" (12 May under true, 5 December under false); a date that
// only one order makes real is read in that order. The parts are separated by "/", "." or "-"
// (the same both times); the year has four digits.
std::string GedcomDate(std::string_view typed, bool day_first);

} // namespace vm
