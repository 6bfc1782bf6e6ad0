/*
 * Steps an integer field by arrows and keys: Spin reads the value, limits the new one, stores it
 * and fires the action, as SetData alone is silent.
 */
#include "toolkit/gui/edit_int_spin.h"

#include <algorithm>

namespace tk {

EditIntSpin::EditIntSpin()
{
	AddFrame(spin);
	spin.WhenUp = [this] { Inc(); };
	spin.WhenDown = [this] { Dec(); };
}

void EditIntSpin::Spin(int delta)
{
	if(IsReadOnly() || !IsEnabled())
		return;
	int v = GetData();
	// Added as long long, so INT_MAX plus a step cannot overflow and is brought back to INT_MAX
	// below, which counts as no change.
	long long n = v == INT_NULL ? (lo != INT_NULL ? lo : 0) : static_cast<long long>(v) + delta;
	if(lo != INT_NULL)
		n = std::max<long long>(n, lo);
	if(hi != INT_NULL)
		n = std::min<long long>(n, hi);
	n = std::clamp<long long>(n, INT_MIN + 1, INT_MAX);
	if(static_cast<int>(n) == v)
		return;
	SetData(static_cast<int>(n));
	Action();
}

bool EditIntSpin::Key(dword key, int count)
{
	if(key == K_UP) { Inc(); return true; }
	if(key == K_DOWN) { Dec(); return true; }
	return EditInt::Key(key, count);
}

} // namespace tk
