#pragma once
// The person ids of a worksheet as the GEDCOM file is to hold them. A copied row often repeats an
// id; every row is still a person of its own, so a later row with an id already used gets a new
// one. Spouse, father and mother ids that name no row are found too: no pointer to them is
// written. The user sees both before the file is written.
#include <string>
#include <unordered_map>
#include <vector>

#include "exports/export_table.h"
#include "exports/gedcom_columns.h"

namespace vm {

struct GedcomIdCheck {
	// Per row, the clean id its person is written with; empty for a row without person.
	std::vector<std::string> row_ids;
	// A written clean id to its row.
	std::unordered_map<std::string, int> rows;

	struct Repeated {
		std::string id;                // the clean id the rows hold
		std::vector<int> rows;         // the rows holding it, from 0
		std::vector<std::string> ids;  // per row, the clean id it is written with
	};
	std::vector<Repeated> repeated; // in the order of their first rows

	struct Unknown {
		std::string id;        // the clean id a link names
		std::vector<int> rows; // the rows naming it, from 0
	};
	std::vector<Unknown> unknown; // links naming no row, in the order first named

	bool Clean() const { return repeated.empty() && unknown.empty(); }
	bool HasPerson(const std::string& clean) const { return rows.count(clean) != 0; }
	// The row of a written id, or -1.
	int RowOf(const std::string& clean) const;
};

// The person id column and the link columns (spouses always, father and mother when both are
// there) read as the GEDCOM writer reads them.
GedcomIdCheck CheckGedcomIds(const ExportTable& table, const GedcomColumns& columns);

// A clean id as the file's pointers name it, without the "@": "I12".
std::string GedcomShownId(const std::string& clean);

// The question asked before writing when the check is not clean (plain text, translated).
std::string GedcomIdQuestion(const GedcomIdCheck& check);

} // namespace vm
