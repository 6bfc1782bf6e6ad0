#pragma once
// A decimal field with arrows stepping the value within limits (for example 0 to 10 by 0.25).
// Empty reads as DOUBLE_NULL; a comma is taken as the decimal point.
#include "toolkit/core/numbers.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/spin_buttons.h"

namespace tk {

class EditDoubleSpin : public EditField {
public:
	EditDoubleSpin();
	EditDoubleSpin(double min, double max, double step) : EditDoubleSpin() { MinMax(min, max); SetStep(step); }

	EditDoubleSpin& MinMax(double min, double max) { lo = min; hi = max; return *this; }
	EditDoubleSpin& SetStep(double s) { step = s > 0 ? s : 1; return *this; }
	double GetStep() const { return step; }
	void SetData(double v);
	double GetData() const;
	bool IsValid() const;
	void Inc() { Spin(step); }
	void Dec() { Spin(-step); }

	bool Key(dword key, int count) override;
	void MouseWheel(Point, int zdelta, dword) override { Spin(zdelta > 0 ? step : -step); }

protected:
	char32_t Filter(char32_t c) const override;

private:
	SpinButtons spin;
	double lo = DOUBLE_NULL, hi = DOUBLE_NULL, step = 1;

	void Spin(double delta);
};

} // namespace tk
