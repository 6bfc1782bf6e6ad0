#pragma once
// A choice among entries of a key and a shown text. Keys are integers or texts. Index -1 is "no
// valid selection": nothing is shown and the key reads as null. Up to DropLines entries are shown
// when the list drops down (click, Alt+Down, Enter or Space); Up/Down/Home/End choose directly.
// WhenAction follows the user's choices only; WhenUserChoice then follows it, for the control that
// holds the list as its editor (a grid takes the choice into its cell at once).
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/core/numbers.h"
#include "toolkit/gui/ctrl.h"

namespace tk {

class DropList : public Ctrl {
public:
	using KeyValue = std::variant<int, std::string>;

	DropList();

	DropList& Add(int key, std::string text);
	DropList& Add(std::string key, std::string text);
	DropList& Add(std::string text_as_key);
	void ClearList();
	int GetCount() const { return static_cast<int>(entries.size()); }
	const KeyValue& GetKeyAt(int i) const { return entries[static_cast<size_t>(i)].key; }
	const std::string& GetTextAt(int i) const { return entries[static_cast<size_t>(i)].text; }
	int FindKey(const KeyValue& key) const; // -1 when absent

	// Selection. An index out of range, or a key not in the list, leaves no valid selection.
	void SetIndex(int i);
	int GetIndex() const { return index; }
	bool SetKey(const KeyValue& key); // false when the key is not in the list
	bool SetKey(int key) { return SetKey(KeyValue(key)); }
	bool SetKey(const char* key) { return SetKey(KeyValue(std::string(key))); }
	bool SetKey(const std::string& key) { return SetKey(KeyValue(key)); }
	bool HasSelection() const { return index >= 0; }
	// The selected key; INT_NULL / "" with no valid selection. A text key read as an int gives its
	// number when it is one, an int key read as text its decimal form.
	int GetKeyInt() const;
	std::string GetKeyString() const;
	std::string GetText() const { return index >= 0 ? GetTextAt(index) : std::string(); }

	DropList& DropLines(int n) { drop_lines = n > 0 ? n : 1; return *this; }
	int GetDropLines() const { return drop_lines; }
	// Opens the list as a click would; returns once it closed.
	void Drop();

	void Paint(Draw& w) override;
	void LeftDown(Point p, dword flags) override;
	bool Key(dword key, int count) override;
	void MouseWheel(Point p, int zdelta, dword flags) override;
	std::function<void()> WhenUserChoice;

	void GotFocus() override { Refresh(); }
	void LostFocus() override { Refresh(); }
	Size GetMinSize() const override;

private:
	struct Entry {
		KeyValue key;
		std::string text;
	};
	std::vector<Entry> entries;
	int index = -1;
	int drop_lines = 16;

	void UserSet(int i);
};

} // namespace tk
