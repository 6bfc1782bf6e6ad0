#include "toolkit/core/numbers.h"

#include "toolkit/core/bytes.h"

#include <charconv>
#include <cstdint>

namespace tk {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowByte(char c) { return static_cast<unsigned char>(c) <= 32; }

// Reads the digits at `pos`; sets `overflow` when they do not fit 64 bits less the sign room.
// Returns the count of digits read.
size_t ReadDigits(std::string_view s, size_t& pos, uint64_t& value, bool& overflow)
{
	size_t start = pos;
	value = 0;
	overflow = false;
	while(pos < s.size() && IsDigit(s[pos])) {
		if(value > (UINT64_MAX - 9) / 10)
			overflow = true;
		else
			value = value * 10 + static_cast<uint64_t>(s[pos] - '0');
		pos++;
	}
	return pos - start;
}

std::optional<int> ToInt32(uint64_t magnitude, bool negative, bool overflow)
{
	if(overflow)
		return std::nullopt;
	if(negative ? magnitude > 2147483648ull : magnitude > 2147483647ull)
		return std::nullopt;
	int64_t v = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
	return static_cast<int>(v);
}

// The sign rule of the settings and cell readers: an optional "+", then an optional "-".
bool ReadPlusMinus(std::string_view s, size_t& pos)
{
	if(pos < s.size() && s[pos] == '+')
		pos++;
	if(pos < s.size() && s[pos] == '-') {
		pos++;
		return true;
	}
	return false;
}

// One optional sign, "+" or "-".
bool ReadOneSign(std::string_view s, size_t& pos)
{
	if(pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
		return s[pos++] == '-';
	return false;
}

template <class Pred>
void Skip(std::string_view s, size_t& pos, Pred pred)
{
	while(pos < s.size() && pred(s[pos]))
		pos++;
}

// The digits at `pos` as a 32-bit number with the sign already read; nullopt without digits or
// out of range.
std::optional<int> ReadInt32(std::string_view s, size_t& pos, bool negative)
{
	uint64_t magnitude;
	bool overflow;
	if(ReadDigits(s, pos, magnitude, overflow) == 0)
		return std::nullopt;
	return ToInt32(magnitude, negative, overflow);
}

// A whole number with one optional sign and white space around; nullopt for anything else.
std::optional<int> WholeNumber(std::string_view s)
{
	size_t pos = 0;
	Skip(s, pos, IsTrimByte);
	bool negative = ReadOneSign(s, pos);
	std::optional<int> value = ReadInt32(s, pos, negative);
	Skip(s, pos, IsTrimByte);
	if(pos != s.size())
		return std::nullopt;
	return value;
}

} // namespace

IntValue StrIntValue(std::string_view s)
{
	if(s.empty())
		return IntValue::MakeNull();
	std::optional<int> v = WholeNumber(s);
	return v ? IntValue::MakeNumber(*v) : IntValue::MakeError();
}

int StrInt(std::string_view s)
{
	size_t pos = 0;
	Skip(s, pos, IsTrimByte);
	bool negative = ReadOneSign(s, pos);
	return ReadInt32(s, pos, negative).value_or(INT_NULL);
}

int ScanSettingInt(std::string_view s)
{
	size_t pos = 0;
	Skip(s, pos, IsLowByte);
	bool negative = ReadPlusMinus(s, pos);
	Skip(s, pos, [](char c) { return c == ' '; });
	return ReadInt32(s, pos, negative).value_or(INT_NULL);
}

double ScanSettingDouble(std::string_view s)
{
	size_t pos = 0;
	Skip(s, pos, IsLowByte);
	bool negative = ReadPlusMinus(s, pos);
	Skip(s, pos, [](char c) { return c == ' '; });
	std::string number;
	size_t whole = 0, fraction = 0;
	for(; pos < s.size() && IsDigit(s[pos]); pos++, whole++)
		number += s[pos];
	if(pos + 1 < s.size() && (s[pos] == '.' || s[pos] == ',') && IsDigit(s[pos + 1])) {
		number += '.';
		for(pos++; pos < s.size() && IsDigit(s[pos]); pos++, fraction++)
			number += s[pos];
	}
	if(whole + fraction == 0)
		return DOUBLE_NULL;
	double value = 0;
	std::from_chars(number.data(), number.data() + number.size(), value);
	return negative ? -value : value;
}

int StrictInt(std::string_view s)
{
	return WholeNumber(s).value_or(INT_NULL);
}

std::optional<int> ScanWrappedInt(std::string_view s)
{
	size_t pos = 0;
	Skip(s, pos, IsLowByte);
	bool negative = ReadPlusMinus(s, pos);
	uint32_t value = 0;
	size_t start = pos;
	for(; pos < s.size() && IsDigit(s[pos]); pos++)
		value = value * 10u + static_cast<uint32_t>(s[pos] - '0');
	if(pos == start)
		return std::nullopt;
	Skip(s, pos, IsLowByte);
	if(pos != s.size())
		return std::nullopt;
	if(negative)
		value = 0u - value;
	return static_cast<int>(value);
}

} // namespace tk
