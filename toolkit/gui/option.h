#pragma once
// A check box. It stores an integer: 0 and 1 from the user's clicks, any other integer or the
// null (INT_NULL) when the program sets one, and reports that value back unchanged until the user
// clicks. A value other than 0 and null shows as checked. WhenAction follows the user's changes.
#include <string>

#include "toolkit/core/numbers.h"
#include "toolkit/gui/ctrl.h"

namespace tk {

class Option : public Ctrl {
public:
	Option();
	explicit Option(std::string label) : Option() { text = std::move(label); }

	Option& SetLabel(std::string t) { text = std::move(t); Refresh(); return *this; }
	const std::string& GetLabel() const { return text; }
	Option& Set(int v) { value = v; Refresh(); return *this; }
	int Get() const { return value; }
	bool IsChecked() const { return value != 0 && value != INT_NULL; }
	bool IsNull() const { return value == INT_NULL; }
	// Without a box frame drawn around the control (the default look has none; kept for callers).
	Option& NoFrame() { return *this; }

	void Paint(Draw& w) override;
	void LeftDown(Point p, dword flags) override;
	bool Key(dword key, int count) override;
	void GotFocus() override { Refresh(); }
	void LostFocus() override { Refresh(); }
	Size GetMinSize() const override;

	static constexpr int kBox = 13;

private:
	std::string text;
	int value = 0;

	void Toggle();
};

} // namespace tk
