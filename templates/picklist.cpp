/*
 * Keeps pick lists without duplicates and shows them in a panel with as little refilling as
 * possible. A list changes its generation when items are removed or cleared, but not when one is
 * added. The panel can therefore tell plain growth, where the items it has shown are unchanged,
 * from changes that need a refill. The remaining functions read list files, clean names, match
 * typed text and work out column counts.
 */
#include "templates/picklist.h"

#include <algorithm>
#include <atomic>

#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/column_list.h"

namespace vm {

bool PickList::Add(const std::string& text)
{
	// The set rejects duplicates, while the vector keeps the order of adding that Show relies on
	// to find new items at the end.
	if(text.empty() || !set_.insert(text).second)
		return false;
	items_.push_back(text);
	return true;
}

bool PickList::Remove(const std::string& text)
{
	if(!set_.erase(text))
		return false;
	items_.erase(std::find(items_.begin(), items_.end(), text));
	generation_ = NewGeneration();
	return true;
}

void PickList::Clear()
{
	items_.clear();
	set_.clear();
	generation_ = NewGeneration();
}

uint64_t PickList::NewGeneration()
{
	// One counter serves every list, so no two calls return the same number.
	static std::atomic<uint64_t> last{0};
	return ++last;
}

void PickListPanel::Show(tk::ColumnList& panel, const PickList& list, int column)
{
	const std::vector<std::string>& items = list.Items();
	if(aside_column_ >= 0) {
		// The panel is as Forget left it unless something filled it since.
		if(aside_column_ == column && panel.GetCount() == 0) {
			panel.PutItems(std::move(aside_));
			column_ = column;
		}
		aside_.clear();
		aside_column_ = -1;
	}
	// A few new items go in their places; beyond that a fill and one sort cost less.
	constexpr size_t kPlacedAtMost = 16;
	// With 100 items shown and 3 added, only items 100 to 102 are placed. A differing panel count
	// means something else changed the panel, which forces a refill.
	const bool grown = column == column_ && list.Generation() == generation_ && panel.GetCount() == count_ &&
	                   items.size() >= items_ && items.size() - items_ <= kPlacedAtMost;
	if(grown) {
		panel.Home();
		for(size_t i = items_; i < items.size(); i++)
			panel.AddSorted(items[i], items[i]);
	}
	else {
		panel.Clear();
		for(const std::string& item : items)
			panel.Add(item);
		panel.Sort();
	}
	column_ = column;
	generation_ = list.Generation();
	items_ = items.size();
	count_ = panel.GetCount();
}

void PickListPanel::Forget(tk::ColumnList& panel)
{
	// The items are set aside for reuse only if the panel still holds the count that Show left.
	aside_column_ = column_ >= 0 && panel.GetCount() == count_ ? column_ : -1;
	aside_ = panel.TakeItems();
	if(aside_column_ < 0)
		aside_.clear();
	column_ = -1;
}

std::vector<std::string> PickListFileLines(std::string_view text)
{
	std::vector<std::string> lines;
	for(std::string line : tk::Split(text, "\n", false)) {
		if(!line.empty() && line.back() == '\r')
			line.pop_back();
		if(!line.empty())
			lines.push_back(line);
	}
	return lines;
}

std::string CleanPickListName(std::string_view name, bool extended)
{
	static constexpr std::string_view kRemoved = "\r\n\t}{><\"\\/,;:'*?";
	std::string kept;
	for(char c : name)
		if(kRemoved.find(c) == std::string_view::npos)
			kept.push_back(c);
	std::string ascii = tk::ToAscii(kept);
	std::string out;
	for(char c : ascii) {
		// A plain char may be signed, which would make bytes above 127 negative and fail the range
		// test.
		unsigned char b = static_cast<unsigned char>(c);
		if(b >= 32 && (extended ? b <= 254 : b <= 126))
			out.push_back(c);
	}
	return out;
}

int PickListMatchIndex(const std::vector<std::string>& items, std::string_view typed)
{
	const std::string want = tk::ToLower(typed);
	const size_t chars = tk::Utf8Length(typed);
	for(size_t i = 0; i < items.size(); i++) {
		const std::string& s = items[i];
		if(s.empty())
			continue;
		// Cuts as many characters as were typed: "ab" matches "Abc". Empty input matches the first
		// item that is not empty.
		std::string_view head = std::string_view(s).substr(0, tk::Utf8Offset(s, chars));
		if(tk::ToLower(head) == want)
			return static_cast<int>(i);
	}
	return -1;
}

int PickListColumns(int width, int column_width)
{
	if(column_width < 1)
		return 1;
	// Width 250 with columns of 100 gives 2; a width of 50 divides to 0 and is raised to 1.
	return std::max(1, width / column_width);
}

} // namespace vm
