#pragma once
// Which worksheet column holds which piece of person data for the GEDCOM export, recognised by
// the column titles against lists of synonyms. Indexes count the data columns from 0; -1 is a
// role without a column. When several titles match a role, the rightmost column wins.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

constexpr int kGedcomSpouses = 8;

struct GedcomColumns {
	int id = -1, surname = -1, given = -1, sex = -1;
	int birthdate = -1, birthplace = -1, birthsource = -1;
	int deathdate = -1, deathplace = -1, deathcause = -1, deathsource = -1;
	int baptdate = -1, baptplace = -1, baptsource = -1;
	int buridate = -1, buriplace = -1, burisource = -1;
	int media = -1, note = -1, father = -1, mother = -1;
	int occupation = -1, residence = -1, source = -1;
	int censdate = -1, censplace = -1, censaddr = -1, censage = -1, censrela = -1;
	// Per spouse number 1 to 8 (index 0 to 7). The status is recognised but written nowhere.
	std::array<int, kGedcomSpouses> spouse{}, marrdate{}, marrplace{}, marrsource{}, marrstatus{};

	GedcomColumns();
	bool HasMinimum() const { return id >= 0 && surname >= 0 && given >= 0 && sex >= 0; }
	// Surname, given name and sex are there, only the person id is not.
	bool OnlyIdMissing() const { return id < 0 && surname >= 0 && given >= 0 && sex >= 0; }
	// Every column of a role the file writes, the person id's left out.
	std::vector<int> PersonDataColumns() const;
};

// Trailing blanks and controls removed, upper-cased, every " ", "/", "_", ".", "," and ";" removed.
std::string NormalizeGedcomTitle(std::string_view title);

GedcomColumns RecognizeGedcomColumns(const std::vector<std::string>& titles);

// The refusal message (message markup) listing the missing minimum columns.
std::string GedcomRefusalText(const GedcomColumns& columns);

} // namespace vm
