#pragma once
// The person ids of a worksheet as the GEDCOM file is to hold them. A copied row often repeats an
// id; every row is still a person of its own, so a later row with an id already used gets a new
// one, and so does a row that holds person data but no id yet (a child added, its id to be filled
// later). Spouse, father and mother ids that name no row are found too: no pointer to them is
// written. The user sees all of them before the file is written.
#include <string>
#include <unordered_map>
#include <vector>

#include "exports/export_table.h"
#include "exports/gedcom_columns.h"

namespace vm {

struct GedcomIdCheck {
	// Per row, the clean id its person is written with; empty for a row without person data.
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

	struct Missing {
		int row;        // from 0
		std::string id; // the clean id it is written with
	};
	std::vector<Missing> missing; // rows with person data but no id, in row order

	// A clean id to the id as the first cell holding it shows it, trimmed ("I 3", "[I12]").
	std::unordered_map<std::string, std::string> typed;

	bool Clean() const { return repeated.empty() && unknown.empty() && missing.empty(); }
	bool HasPerson(const std::string& clean) const { return rows.count(clean) != 0; }
	// The row of a written id, or -1.
	int RowOf(const std::string& clean) const;
	// An id as the user is shown it: as typed when a cell holds it, else as the file names it.
	std::string Shown(const std::string& clean) const;
};

// The person id column and the link columns (spouses always, father and mother when both are
// there) read as the GEDCOM writer reads them.
GedcomIdCheck CheckGedcomIds(const ExportTable& table, const GedcomColumns& columns);

// A clean id as the file's pointers name it, without the "@": "I12".
std::string GedcomShownId(const std::string& clean);

// What the writer found in the marriages, shown with the ids before the file is written.
struct GedcomNotices {
	// A couple whose two rows give different marriages: the file holds the wife's row's, a note
	// of the family the husband's (`other`, its values as "Date: 1860", one a line).
	struct Differing {
		std::string husband, wife; // as the user is shown them
		std::string other;
	};
	std::vector<Differing> differing_marriages;
	// A row whose marriage names no spouse while several partners could take it (rows naming the
	// person as spouse, a child's other parent): the marriage is a family of the person alone.
	struct Unplaced {
		int row;                           // from 0
		std::string id;                    // as the user is shown it
		std::vector<std::string> partners; // their ids, as shown
	};
	std::vector<Unplaced> unplaced_marriages;
	bool Empty() const { return differing_marriages.empty() && unplaced_marriages.empty(); }
};

// The question asked before writing when the check is not clean or the writer has notices
// (plain text, translated).
std::string GedcomIdQuestion(const GedcomIdCheck& check, const GedcomNotices& notices = {});

} // namespace vm
