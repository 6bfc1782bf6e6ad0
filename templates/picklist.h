#pragma once
// Column picklists: the insertion-ordered sets of values offered for a worksheet column, the
// picklist files they come from, and the type-ahead match.
#include "toolkit/gui/column_list.h"

#include <cstdint>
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
	// Changes with every change but an append (and differs between lists made apart), so a view
	// of the list knows when the items it has seen are still the first ones.
	uint64_t Generation() const { return generation_; }

private:
	std::vector<std::string> items_;
	std::unordered_set<std::string> set_;
	uint64_t generation_ = NewGeneration();

	static uint64_t NewGeneration();
};

// The side panel as it shows one column's picklist: every item once, in the panel's order, with no
// current item and scrolled to the start. Shown again for the same list after appends only, the
// new items are put in their places rather than the panel filled and sorted anew, so that leaving
// a cell of a column with a long picklist costs what the new item needs.
class PickListPanel {
public:
	void Show(tk::ColumnList& panel, const PickList& list, int column);
	// Empties the panel for a column without a picklist. Its sorted items are set aside, so that
	// coming back to the same unchanged list puts them back instead of filling and sorting anew.
	void Forget(tk::ColumnList& panel);

private:
	int column_ = -1;
	uint64_t generation_ = 0;
	size_t items_ = 0;   // items of the list the panel holds
	int count_ = -1;     // the panel's count when it was shown: any other change to it differs
	std::vector<tk::ColumnList::Item> aside_; // the panel's items while it is emptied
	int aside_column_ = -1;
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
