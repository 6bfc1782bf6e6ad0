#pragma once
// A whole-number field with up and down arrows (and the Up/Down keys) that step the value within
// the limits; a step from an empty field starts at the lower limit (or 0). Steps are user edits.
#include "toolkit/gui/edit_int.h"
#include "toolkit/gui/spin_buttons.h"

namespace tk {

class EditIntSpin : public EditInt {
public:
	EditIntSpin();
	EditIntSpin(int min, int max) : EditIntSpin() { MinMax(min, max); }

	EditIntSpin& SetStep(int s) { step = s > 0 ? s : 1; return *this; }
	int GetStep() const { return step; }
	void Inc() { Spin(step); }
	void Dec() { Spin(-step); }

	bool Key(dword key, int count) override;
	void MouseWheel(Point, int zdelta, dword) override { Spin(zdelta > 0 ? step : -step); }

private:
	SpinButtons spin;
	int step = 1;

	void Spin(int delta);
};

} // namespace tk
