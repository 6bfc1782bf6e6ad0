#pragma once
// A plain container: draws nothing itself, holds child controls.
#include "toolkit/gui/ctrl.h"

namespace tk {

class ParentCtrl : public Ctrl {
public:
	void Paint(Draw&) override {}
};

} // namespace tk
