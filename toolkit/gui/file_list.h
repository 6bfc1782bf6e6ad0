#pragma once
// A column list of file and folder entries: the key and the shown text are the name. The cursor
// event WhenSel fires whenever the cursor moves, the program's moves included; context menu
// (WhenBar) and drag start (WhenDrag) come from ColumnList.
#include <string>

#include "toolkit/gui/column_list.h"

namespace tk {

class FileList : public ColumnList {
public:
	enum Kind { FILE = 0, FOLDER = 1 };

	void Add(const std::string& name, bool folder = false, Image icon = Image());
	bool IsFolder(int i) const { return GetItem(i).kind == FOLDER; }
	const std::string& GetName(int i) const { return GetKey(i); }
	// The cursor entry's name, empty with no cursor.
	std::string GetCurrentName() const { return GetCurrentKey(); }
	// Moves the cursor to the entry of that name (exact); false, and the cursor left alone, when
	// there is none.
	bool FindSetCursor(std::string_view name);
	// Sorts by name without regard to ASCII letter case, folders before files when asked.
	void SortByName(bool folders_first = false);

protected:
	void PaintItem(Draw& w, const Rect& r, const Item& item, Color ink) override;
};

} // namespace tk
