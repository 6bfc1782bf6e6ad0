#pragma once
// The editor's find and replace window: non-modal, so the user edits the text between searches.
// Find next goes on from the selection and wraps to the start once; Replace replaces the
// selection when it is a match and finds the next; Replace all reports how many it replaced.
#include <string>

#include "toolkit/gui/button.h"
#include "toolkit/gui/edit_string.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/option.h"
#include "toolkit/gui/top_window.h"

namespace tk {

class RichEdit;

class RichFindReplace : public TopWindow {
public:
	explicit RichFindReplace(RichEdit& edit);

	// Opens (or brings forward) with the selection of a single line as the text to find.
	void Show();
	bool FindNext();
	bool ReplaceOne();
	int ReplaceAllMatches();

	Label find_label, replace_label, status;
	EditString find, replace;
	Option match_case, whole_word;
	Button find_next, replace_button, replace_all, close;

	bool Key(dword key, int count) override;

private:
	RichEdit& edit;
};

} // namespace tk
