#pragma once
// Readers of integers and decimals from text, each with its own exact rules, and the null values
// they give when there is no number.
#include <climits>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

// The integer null: the smallest 32-bit integer. The decimal null: minus infinity.
constexpr int INT_NULL = INT_MIN;
constexpr double DOUBLE_NULL = -std::numeric_limits<double>::infinity();

// What StrIntValue gives: the null integer, a number, or the error value.
struct IntValue {
	enum Kind { Null, Number, Error };
	Kind kind = Null;
	int value = INT_NULL;

	bool IsNull() const { return kind == Null; }
	bool IsNumber() const { return kind == Number; }
	bool IsError() const { return kind == Error; }
	bool operator==(const IntValue&) const = default;

	static IntValue MakeNull() { return IntValue{}; }
	static IntValue MakeNumber(int v) { return IntValue{Number, v}; }
	static IntValue MakeError() { return IntValue{Error, INT_NULL}; }
};

// Empty text gives null; a decimal whole number with one optional sign, white space (blank and
// bytes 9 to 13) allowed before and after, gives that number; anything else, white space alone and
// numbers outside the 32-bit range included, gives the error value.
IntValue StrIntValue(std::string_view s);

// The leading integer: white space, one optional sign, then the leading digits; what follows is
// ignored ("2.7.2" gives 2). No digit, or a number outside the 32-bit range, gives INT_NULL.
int StrInt(std::string_view s);

// The settings reader's number: bytes up to 32 skipped, an optional "+" and then an optional "-",
// blanks allowed after the sign, then digits up to the first other byte ("1 // note" gives 1).
// No digit, or a number outside the 32-bit range, gives INT_NULL.
int ScanSettingInt(std::string_view s);

// The same with a fractional part after a "." or a ","; no number gives DOUBLE_NULL.
double ScanSettingDouble(std::string_view s);

// An optional sign and decimal digits with nothing but blanks (and bytes 9 to 13) around them;
// anything else, the empty text and numbers outside the 32-bit range included, gives INT_NULL.
int StrictInt(std::string_view s);

// A cell's number: bytes up to 32 around it, an optional "+" and then an optional "-", digits;
// a value beyond the 32-bit range keeps its low 32 bits. Empty or other text gives no number.
std::optional<int> ScanWrappedInt(std::string_view s);

} // namespace tk
