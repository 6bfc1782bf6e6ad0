#pragma once
// Turns a cell's value into the text a grid column shows. One converter may serve many columns;
// the grid only borrows it, so it must outlive the columns that use it.
#include <string>

#include "toolkit/grid/cell_value.h"

namespace tk {

class Convert {
public:
	virtual ~Convert() = default;
	virtual std::string Format(const CellValue& v) const { return v.ToString(); }
};

} // namespace tk
