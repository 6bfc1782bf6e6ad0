#pragma once
// Column picklists: the insertion-ordered sets of values offered for a worksheet column, the
// picklist files they come from, and the type-ahead match.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vm {

class PickList {
public:
	// Appends a non-empty text that is not there yet; true when it was added.
	bool Add(const std::string& text);
	bool Remove(const std::string& text);
	bool Contains(const std::string& text) const { return set_.count(text) > 0; }
	void Clear();
	bool IsEmpty() const { return items_.empty(); }
	int GetCount() const { return static_cast<int>(items_.size()); }
	const std::vector<std::string>& Items() const { return items_; }

private:
	std::vector<std::string> items_;
	std::unordered_set<std::string> set_;
};

// The lines of a picklist file: split at LF, a CR before it dropped, empty lines skipped.
std::vector<std::string> PickListFileLines(std::string_view text);

// A picklist file name reduced to what the picklists folder offers: separators, quotes and
// wildcards removed, folded to ASCII, then printable ASCII only (32 to 254 with `extended`).
std::string CleanPickListName(std::string_view name, bool extended);

// The first item (in `items` order) beginning with `typed` without regard to case, compared
// character by character; -1 when none.
int PickListMatchIndex(const std::vector<std::string>& items, std::string_view typed);

// Panel columns for a side tab `width` pixels wide: width / column width, at least 1.
int PickListColumns(int width, int column_width);

} // namespace vm
