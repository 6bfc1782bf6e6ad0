/*
 * Turns the field's text into a double and back, and steps it by arrows, keys or wheel. Spin reads
 * through GetData, snaps and limits the result, writes it through SetData and then reports the
 * edit itself, because setting text is silent.
 */
#include "toolkit/gui/edit_double_spin.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tk {

EditDoubleSpin::EditDoubleSpin()
{
	AddFrame(spin);
	spin.WhenUp = [this] { Inc(); };
	spin.WhenDown = [this] { Dec(); };
}

void EditDoubleSpin::SetData(double v)
{
	if(v == DOUBLE_NULL || std::isnan(v)) {
		SetText(std::string());
		return;
	}
	char buf[64];
	std::snprintf(buf, sizeof buf, "%.10g", v);
	SetText(buf);
}

double EditDoubleSpin::GetData() const
{
	std::string s = GetText();
	std::replace(s.begin(), s.end(), ',', '.');
	size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
	if(a == std::string::npos)
		return DOUBLE_NULL;
	s = s.substr(a, b - a + 1);
	double v = 0;
	// The whole trimmed text must parse, so "1.5x" gives DOUBLE_NULL; the isfinite test turns away
	// "inf" and "nan", which from_chars accepts.
	auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
	if(ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
		return DOUBLE_NULL;
	return v;
}

bool EditDoubleSpin::IsValid() const
{
	double v = GetData();
	if(v == DOUBLE_NULL)
		return IsEmpty();
	return (lo == DOUBLE_NULL || v >= lo) && (hi == DOUBLE_NULL || v <= hi);
}

char32_t EditDoubleSpin::Filter(char32_t c) const
{
	if((c >= '0' && c <= '9') || c == '.' || c == ',')
		return c;
	if(c == '-' && GetCaret() == 0)
		return c;
	return 0;
}

void EditDoubleSpin::Spin(double delta)
{
	if(IsReadOnly() || !IsEnabled())
		return;
	double v = GetData();
	double n = v == DOUBLE_NULL ? (lo != DOUBLE_NULL ? lo : 0) : v + delta;
	// Stay on the step grid so repeated steps do not gather rounding errors.
	n = std::round(n / step) * step;
	// Limits come after snapping and win over the grid: within 0 to 10 by 3, up from 9 gives 12,
	// held to 10, and down from there gives 7, snapped to 6.
	if(lo != DOUBLE_NULL)
		n = std::max(n, lo);
	if(hi != DOUBLE_NULL)
		n = std::min(n, hi);
	if(n == v)
		return;
	SetData(n);
	Action();
}

bool EditDoubleSpin::Key(dword key, int count)
{
	if(key == K_UP) { Inc(); return true; }
	if(key == K_DOWN) { Dec(); return true; }
	return EditField::Key(key, count);
}

} // namespace tk
