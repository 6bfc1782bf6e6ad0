#pragma once
// Sortable HTML tables: each worksheet column is sampled and given the browser plug-in's sort
// type that most of its texts have the shape of, and every page gets the script block that
// starts the plug-in with those types.
#include <string>
#include <vector>

#include "exports/export_table.h"

namespace vm {

// Ranks: 0 none, then "usLongDate", "isoDate", "shortDate", "ipAddress", "time", "url".
const char* SortTypeName(int rank);

// The rank of one sampled (trimmed, non-empty) text: the first pattern that matches decides.
int SortRankOf(const std::string& text);

struct SortDetection {
	std::vector<int> ranks; // per data column
	bool any_match = false; // some sampled text of some column matched a pattern
};

// Samples the first 999 rows of every column, hidden ones included.
SortDetection DetectSortTypes(const ExportTable& table);

// The plug-in's options text for the table's shown columns (after the row-number column when
// `row_numbers`); empty when nothing matched anywhere.
std::string SortHeaders(const SortDetection& detection, const std::vector<int>& shown, bool row_numbers, bool ukdate);

// The block in the page head that loads and starts the plug-in on table "vmindex<page>".
std::string SortingBlock(int page, const std::string& headers);

// The plug-in's files, copied from include/web/tablesorter into the output's tablesorter folder.
const std::vector<std::string>& SortingFiles();

} // namespace vm
