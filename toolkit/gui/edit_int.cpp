/*
 * Maps the field's text to an int and back, with INT_NULL for an empty field, and limits what can
 * be typed.
 */
#include "toolkit/gui/edit_int.h"

#include <string>

namespace tk {

void EditInt::SetData(int v)
{
	SetText(v == INT_NULL ? std::string() : std::to_string(v));
}

int EditInt::GetData() const
{
	return StrictInt(GetText());
}

bool EditInt::IsValid() const
{
	int v = GetData();
	// INT_NULL stands for both an empty field and unreadable text; only the empty one is valid.
	if(v == INT_NULL)
		return IsEmpty();
	return (lo == INT_NULL || v >= lo) && (hi == INT_NULL || v <= hi);
}

char32_t EditInt::Filter(char32_t c) const
{
	if(c >= '0' && c <= '9')
		return c;
	if(c == '-' && GetCaret() == 0 && (lo == INT_NULL || lo < 0))
		return c;
	return 0;
}

} // namespace tk
