#pragma once
// The paragraph format dialog: alignment, left and right indent, first-line indent, space before
// and after (all in dots, 600 to the inch), bullet and page break before. Empty or unreadable
// fields keep the value the paragraph had; lengths are kept within the page's reach.
#include "toolkit/gui/button.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/edit_int.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/option.h"
#include "toolkit/gui/top_window.h"
#include "toolkit/richtext/rich_text.h"

namespace tk {

class RichParaDialog : public TopWindow {
public:
	RichParaDialog();

	void Set(const RichParaFormat& f);
	RichParaFormat Get() const; // `base` with the fields changed
	// Runs modal; true with `f` changed on OK.
	bool Execute(RichParaFormat& f);

	DropList align, bullet;
	EditInt left, right, indent, before, after;
	Option newpage;
	Button ok, cancel;

private:
	Label labels[7];
	RichParaFormat base;
};

} // namespace tk
