/*
 * Finds out which worksheet columns hold person data by comparing their titles with fixed synonym
 * lists. Each title is first freed of case and separators, then matched against two tables, one
 * for single roles and one for roles repeated per spouse, and the column's index is stored through
 * a member pointer. The same tables later drive the list of person data columns, so a role added
 * to them is both recognised and listed. The refusal text reports which of the four required roles
 * stayed at -1.
 */
#include "exports/gedcom_columns.h"

#include <initializer_list>

#include "exports/export_table.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/translate.h"

namespace vm {

namespace {

using Names = std::initializer_list<const char*>;

struct Role {
	int GedcomColumns::*member;
	Names names;
};

// Names must be written as NormalizeGedcomTitle leaves a title, upper-case and without separators,
// or they never match. The order here is also the order in which PersonDataColumns returns the
// columns.
const Role kRoles[] = {
	{&GedcomColumns::id, {"INDI", "INDIVIDUAL", "ID", "PERSON", "PERSONID"}},
	{&GedcomColumns::surname, {"SURN", "SURNAME", "LASTNAME"}},
	{&GedcomColumns::given, {"GIVN", "GIVEN", "GIVENNAME", "GIVENNAMES", "FIRSTNAME", "FORENAME", "FIRSTNAMES", "FORENAMES"}},
	{&GedcomColumns::sex, {"SEX", "GENDER"}},
	{&GedcomColumns::birthdate, {"BIRT", "BIRTH", "BORN", "DATEBORN", "BIRTHDATE"}},
	{&GedcomColumns::birthplace, {"BIRTHPLACE", "PLACEBORN"}},
	{&GedcomColumns::birthsource, {"BIRTHSOURCE"}},
	{&GedcomColumns::deathdate, {"DEAT", "DEATH", "DEATHDATE"}},
	{&GedcomColumns::deathplace, {"DEATHPLACE"}},
	{&GedcomColumns::deathcause, {"DEATHCAUSE"}},
	{&GedcomColumns::deathsource, {"DEATHSOURCE"}},
	{&GedcomColumns::baptdate, {"BAPT", "BAPTISM", "BAPTDATE", "BAPTISMDATE"}},
	{&GedcomColumns::baptplace, {"BAPTPLACE", "BAPTISMPLACE"}},
	{&GedcomColumns::baptsource, {"BAPTSOURCE", "BAPTISMSOURCE"}},
	{&GedcomColumns::buridate, {"BURI", "BURIAL", "BURIALDATE"}},
	{&GedcomColumns::buriplace, {"BURIALPLACE"}},
	{&GedcomColumns::burisource, {"BURISOURCE", "BURIALSOURCE"}},
	{&GedcomColumns::media, {"IMAGE", "PHOTO", "IMAGEPATH", "PHOTOPATH", "MEDIAPATH", "IMAGEFILEPATH", "PHOTOFILEPATH",
	                         "MEDIAFILEPATH", "IMAGELINK", "MEDIA", "MEDIALINK", "PHOTOLINK"}},
	{&GedcomColumns::note, {"NOTE", "NOTES"}},
	{&GedcomColumns::father, {"FATHER", "FATHERID"}},
	{&GedcomColumns::mother, {"MOTHER", "MOTHERID"}},
	{&GedcomColumns::occupation, {"OCCU", "OCCUPATION"}},
	{&GedcomColumns::residence, {"RESI", "RESIDENCE"}},
	{&GedcomColumns::source, {"SOUR", "SOURCE"}},
	{&GedcomColumns::censdate, {"CENS", "CENSUS", "CENSDATE", "CENSUSDATE"}},
	{&GedcomColumns::censplace, {"CENSPLACE", "CENSUSPLACE"}},
	{&GedcomColumns::censaddr, {"CENSADDRESS", "CENSADDR", "CENSUSADDR", "CENSUSADDRESS"}},
	{&GedcomColumns::censage, {"CENSAGE", "CENSUSAGE"}},
	{&GedcomColumns::censrela, {"CENSRELA", "CENSUSRELA", "RELATIONSHIPTOHEAD", "RELATIONSHIP", "CENSRELATIONSHIP",
	                            "CENSUSRELATIONSHIP"}},
};

struct SpouseRole {
	std::array<int, kGedcomSpouses> GedcomColumns::*member;
	Names names;
};

const SpouseRole kSpouseRoles[] = {
	{&GedcomColumns::spouse, {"SPOUSE", "SPOUSEID"}},
	{&GedcomColumns::marrdate, {"MARRIED", "MARRIAGE", "MARRIEDDATE", "MARRIAGEDATE"}},
	{&GedcomColumns::marrplace, {"MARRIEDPLACE", "MARRIAGEPLACE"}},
	{&GedcomColumns::marrsource, {"MARRIEDSOURCE", "MARRIAGESOURCE"}},
	{&GedcomColumns::marrstatus, {"MARRIEDSTATUS", "MARRIAGESTATUS", "MARRSTAT", "MARRIAGESTAT"}},
};

void Match(GedcomColumns& c, const std::string& title, int col)
{
	for(const Role& role : kRoles)
		for(const char* name : role.names)
			if(title == name)
				c.*role.member = col;
	for(const SpouseRole& role : kSpouseRoles)
		for(const char* name : role.names)
			for(int k = 0; k < kGedcomSpouses; k++) {
				// The first spouse's titles carry no number: k = 0 tests "MARRIED", k = 1 tests
				// "MARRIED2" and k = 7 tests "MARRIED8". The one added character holds a single
				// digit, so this scheme reaches no further than nine spouses.
				std::string synonym = name;
				if(k > 0)
					synonym += static_cast<char>('1' + k);
				if(title == synonym)
					(c.*role.member)[static_cast<size_t>(k)] = col;
			}
}

} // namespace

GedcomColumns::GedcomColumns()
{
	// The arrays start as zeros, and 0 is a valid column index, so they must be filled with -1 to
	// mean no column.
	spouse.fill(-1);
	marrdate.fill(-1);
	marrplace.fill(-1);
	marrsource.fill(-1);
	marrstatus.fill(-1);
}

std::vector<int> GedcomColumns::PersonDataColumns() const
{
	std::vector<int> columns;
	// The result follows table order, not worksheet order; the spouse columns come after these,
	// grouped by role and then by spouse number.
	for(const Role& role : kRoles)
		if(role.member != &GedcomColumns::id && this->*role.member >= 0)
			columns.push_back(this->*role.member);
	for(const SpouseRole& role : kSpouseRoles)
		if(role.member != &GedcomColumns::marrstatus)
			for(int col : this->*role.member)
				if(col >= 0)
					columns.push_back(col);
	return columns;
}

std::string NormalizeGedcomTitle(std::string_view title)
{
	std::string out;
	// "Given_Name " becomes "GIVENNAME" and "Birth/Place" becomes "BIRTHPLACE". A tab at the end
	// is trimmed off, while one inside the title stays and keeps it from matching.
	for(char c : tk::ToUpper(TrimCellRight(title)))
		if(c != ' ' && c != '/' && c != '_' && c != '.' && c != ',' && c != ';')
			out += c;
	return out;
}

GedcomColumns RecognizeGedcomColumns(const std::vector<std::string>& titles)
{
	GedcomColumns c;
	for(size_t i = 0; i < titles.size(); i++)
		Match(c, NormalizeGedcomTitle(titles[i]), static_cast<int>(i));
	return c;
}

std::string GedcomRefusalText(const GedcomColumns& c)
{
	std::string text = tk::t_("This worksheet is not suitable for gedcom creation. &Please read the help files.");
	text += tk::t_("&&Minimum required is: Person_Id, Surname, Given_Name, Sex.&");
	const std::string missing = tk::t_("NOT FOUND!");
	// These are the same four roles that HasMinimum tests; each missing one gets a line of its
	// own, begun by the "&" of the message markup.
	if(c.id < 0)
		text += "&Person_Id: " + missing;
	if(c.given < 0)
		text += "&Given_Name: " + missing;
	if(c.surname < 0)
		text += "&Surname: " + missing;
	if(c.sex < 0)
		text += "&Sex: " + missing;
	return text + "&&";
}

} // namespace vm
