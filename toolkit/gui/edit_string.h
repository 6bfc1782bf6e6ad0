#pragma once
// The text field of forms and cell editors: an EditField with an optional length limit.
#include "toolkit/gui/edit_field.h"

namespace tk {

class EditString : public EditField {
public:
	EditString() = default;
	explicit EditString(int max_length) { MaxChars(max_length); }
};

} // namespace tk
