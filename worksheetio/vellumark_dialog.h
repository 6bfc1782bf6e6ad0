#pragma once
// The QDX info form: ten free-text values with a label-like title above each, in two columns
// that split the window. Its value fields are the store of the QDX header values.
#include <memory>
#include <string>

#include "toolkit/gui/button.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/top_window.h"

namespace vm {

class VellumarkDialog : public tk::TopWindow {
public:
	static constexpr int kFields = 10;

	VellumarkDialog();
	~VellumarkDialog() override;

	void Layout() override;

	// Fields by index 0 to 9 (value n is field n-1).
	tk::EditField& Value(int i) { return *values[i]; }
	tk::EditField& FieldTitle(int i) { return *titles[i]; }
	std::string GetValue(int i) const { return values[i]->GetText(); }
	void ClearValues();

	tk::Button ok;
	tk::Button cancel;

private:
	std::unique_ptr<tk::EditField> values[kFields];
	std::unique_ptr<tk::EditField> titles[kFields];

	void PlaceFields(int width);
};

} // namespace vm
