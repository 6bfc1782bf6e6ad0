#pragma once
// Split and merge over two worksheet columns, row by row.
#include <string>
#include <vector>

namespace vm {

struct SplitMergeOptions {
	std::string criteria;
	std::string split_method = "right"; // "right", "left", "reverse", "all", "regex"
	std::string merge_method = "prepend"; // "prepend", "append", "delete"
	bool preserve = true;   // "Preserve separator/criteria"
	bool duplicate = false; // "Duplicate data."
	bool nospace = false;   // "Merge without 'space'"
};

// Runs over the rows whose `take` entry is true (all rows when `take` is empty). `split` and
// `merge` may be the same vector (one column). Returns the number of rows that took part.
int SplitMergeTexts(std::vector<std::string>& split, std::vector<std::string>& merge, const std::vector<bool>& take,
                    const SplitMergeOptions& options);

} // namespace vm
