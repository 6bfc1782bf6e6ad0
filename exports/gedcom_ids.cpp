/*
 * Decides the id under which each worksheet row becomes a GEDCOM person, and words the question
 * that shows the user the outcome. CheckGedcomIds first walks the table to collect the ids in use
 * and their owners, then hands out new numbers, and last looks for links that name no row; each
 * step needs the one before it complete. GedcomIdQuestion turns that result and the writer's
 * marriage notices into text.
 */
#include "exports/gedcom_ids.h"

#include <algorithm>
#include <unordered_set>

#include "exports/gedcom_writer.h"
#include "exports/export_table.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/translate.h"

namespace vm {

namespace {

// The largest number among ids that are only digits (a few at most, so that it cannot overflow).
long long LargestNumber(const std::unordered_set<std::string>& ids)
{
	long long largest = 0;
	for(const std::string& id : ids) {
		// An id like "12a" is passed over, while "007" counts as 7. With no number at all the
		// result is 0, so the first new id is 1.
		if(id.empty() || id.size() > 15 || id.find_first_not_of("0123456789") != std::string::npos)
			continue;
		largest = std::max(largest, std::stoll(id));
	}
	return largest;
}

std::string RowList(const std::vector<int>& rows)
{
	// Rows count from 0 inside and from 1 for the user: {0, 2} gives "rows 1, 3".
	std::string out = tk::t_(rows.size() == 1 ? "row" : "rows");
	for(size_t i = 0; i < rows.size(); i++)
		out += (i ? ", " : " ") + std::to_string(rows[i] + 1);
	return out;
}

} // namespace

std::string GedcomShownId(const std::string& clean)
{
	return "I" + clean;
}

int GedcomIdCheck::RowOf(const std::string& clean) const
{
	auto it = rows.find(clean);
	return it == rows.end() ? -1 : it->second;
}

std::string GedcomIdCheck::Shown(const std::string& clean) const
{
	// A newly made id is in no cell, so it takes the file's form: "13" is shown as "I13".
	auto it = typed.find(clean);
	return it == typed.end() ? GedcomShownId(clean) : it->second;
}

GedcomIdCheck CheckGedcomIds(const ExportTable& table, const GedcomColumns& c)
{
	GedcomIdCheck check;
	const int count = table.GetRowCount();
	check.row_ids.resize(static_cast<size_t>(count));
	std::unordered_set<std::string> used; // every id a cell holds, so that a new one names nobody else
	std::unordered_map<std::string, size_t> repeated;
	std::vector<int> link_columns;
	for(int col : c.spouse)
		if(col >= 0)
			link_columns.push_back(col);
	if(c.father >= 0 && c.mother >= 0)
		link_columns.insert(link_columns.end(), {c.father, c.mother});

	const std::vector<int> person_data = c.PersonDataColumns();
	auto holds_person = [&](int r) {
		return std::any_of(person_data.begin(), person_data.end(),
		                   [&](int col) { return !TrimCell(table.Cell(r, col)).empty(); });
	};
	// The clean id of a cell, remembering how the first cell holding it was typed.
	auto clean_of = [&](int r, int col) {
		std::string id = GedcomCleanId(table.Cell(r, col));
		// The first spelling stays: after "[I12]", a later "12" cleans to the same id and changes
		// nothing.
		if(!id.empty())
			check.typed.try_emplace(id, TrimCell(table.Cell(r, col)));
		return id;
	};
	for(int r = 0; r < count; r++) {
		for(int col : link_columns)
			used.insert(clean_of(r, col));
		std::string id = c.id < 0 ? std::string() : clean_of(r, c.id);
		if(id.empty()) {
			// Without an id column no row is reported as missing, and the row ids stay empty.
			if(c.id >= 0 && holds_person(r))
				check.missing.push_back({r, std::string()});
			continue;
		}
		used.insert(id);
		auto [first, added] = check.rows.try_emplace(id, r);
		if(added) {
			check.row_ids[static_cast<size_t>(r)] = id;
			continue;
		}
		// The map holds an index, since the vector may move its entries as it grows. With "7" on
		// rows 0, 2 and 5, row 2 opens the entry with row 0 and its kept id, then rows 2 and 5 are
		// appended.
		auto [at, opened] = repeated.try_emplace(id, check.repeated.size());
		if(opened)
			check.repeated.push_back({id, {first->second}, {id}});
		check.repeated[at->second].rows.push_back(r);
	}
	// Numbering waits until the whole table is read, because a later row may hold or link to a
	// higher number.
	long long next = LargestNumber(used);
	auto new_id = [&](int row) {
		std::string id;
		do
			id = std::to_string(++next);
		while(used.count(id));
		used.insert(id);
		check.row_ids[static_cast<size_t>(row)] = id;
		check.rows.emplace(id, row);
		return id;
	};
	for(GedcomIdCheck::Repeated& rep : check.repeated)
		for(size_t i = 1; i < rep.rows.size(); i++)
			rep.ids.push_back(new_id(rep.rows[i]));
	for(GedcomIdCheck::Missing& m : check.missing)
		m.id = new_id(m.row);

	std::unordered_map<std::string, size_t> unknown;
	// A link may name a person further down, so this needs the finished row map. A new id cannot
	// satisfy a dangling link by chance, as the ids in link cells are in `used` too.
	for(int r = 0; r < count; r++)
		for(int col : link_columns) {
			std::string id = GedcomCleanId(table.Cell(r, col));
			if(id.empty() || check.HasPerson(id))
				continue;
			auto [at, added] = unknown.try_emplace(id, check.unknown.size());
			if(added)
				check.unknown.push_back({id, {}});
			std::vector<int>& rows = check.unknown[at->second].rows;
			// Rows come in rising order, so a look at the last one keeps a row from being listed
			// twice when two of its cells name the same id.
			if(rows.empty() || rows.back() != r)
				rows.push_back(r);
		}
	return check;
}

std::string GedcomIdQuestion(const GedcomIdCheck& check, const GedcomNotices& notices)
{
	std::string text = tk::t_("Some person ids need a look before the GEDCOM file is written.");
	if(!check.repeated.empty()) {
		text += "\n\n" + tk::t_("These ids are used on more than one row. Each row is written as a person of its "
		                        "own; a later row gets a new id:");
		for(const GedcomIdCheck::Repeated& rep : check.repeated) {
			text += "\n" + check.Shown(rep.id) + ": " + RowList(rep.rows) + " \xE2\x86\x92 ";
			for(size_t i = 0; i < rep.ids.size(); i++)
				text += (i ? ", " : "") + check.Shown(rep.ids[i]);
		}
	}
	if(!check.missing.empty()) {
		text += "\n\n" + tk::t_("These rows hold a person but no id. Each is written as a person with a new id:");
		for(const GedcomIdCheck::Missing& m : check.missing)
			text += "\n" + RowList({m.row}) + " " + tk::t_("has no id") + " \xE2\x86\x92 " + check.Shown(m.id);
	}
	if(!check.unknown.empty()) {
		text += "\n\n" + tk::t_("These spouse or parent ids name no row, so no link to them is written:");
		for(const GedcomIdCheck::Unknown& u : check.unknown)
			text += "\n" + check.Shown(u.id) + ": " + RowList(u.rows);
	}
	if(!notices.differing_marriages.empty()) {
		text += "\n\n" + tk::t_("These couples' rows give different marriages. The file holds the wife's row's; a "
		                        "note of the family holds the husband's:");
		// The husband's differing values come one a line; commas join them so that each couple
		// stays on one line.
		for(const GedcomNotices::Differing& d : notices.differing_marriages)
			text += "\n" + d.husband + " \xE2\x80\x93 " + d.wife + ": " + tk::ReplaceAll(d.other, "\n", ", ");
	}
	if(!notices.unplaced_marriages.empty()) {
		text += "\n\n" + tk::t_("These rows give a marriage without a spouse id that more than one partner could take "
		                        "(a row naming the person as spouse, or a child's other parent). Each such marriage is "
		                        "written in a family of the person alone:");
		for(const GedcomNotices::Unplaced& u : notices.unplaced_marriages) {
			text += "\n" + RowList({u.row}) + " (" + u.id + "):";
			for(size_t i = 0; i < u.partners.size(); i++)
				text += (i ? ", " : " ") + u.partners[i];
		}
	}
	return text + "\n\n" + tk::t_("Write the GEDCOM file?");
}

} // namespace vm
