#pragma once
// A field for a whole number. Only digits and a leading minus can be typed. An empty field reads
// as INT_NULL; a number outside the limits is still read back as typed (IsValid tells), so the
// program decides what to do with it.
#include "toolkit/core/numbers.h"
#include "toolkit/gui/edit_field.h"

namespace tk {

class EditInt : public EditField {
public:
	EditInt() = default;
	EditInt(int min, int max) { MinMax(min, max); }

	EditInt& MinMax(int min, int max) { lo = min; hi = max; return *this; }
	EditInt& NoLimits() { return MinMax(INT_NULL, INT_NULL); }
	int GetMin() const { return lo; }
	int GetMax() const { return hi; }
	void SetData(int v); // INT_NULL empties the field
	int GetData() const; // INT_NULL when empty or not a number
	bool IsValid() const;

protected:
	char32_t Filter(char32_t c) const override;

	int lo = INT_NULL, hi = INT_NULL;
};

} // namespace tk
