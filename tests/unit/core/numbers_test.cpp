/*
 * Pins down how the number readers differ on the same kinds of text. Each test runs one reader
 * over a table or a list of checks, and the main differences are what may follow the digits, where
 * signs and blanks may stand, and what an out-of-range number gives. Depending on the reader, a
 * failure shows as an error value, a null constant or an empty result.
 */
#include "toolkit/core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tk::INT_NULL;
using tk::IntValue;

struct IntValueCase {
	const char* text;
	IntValue expected;
};

TEST(StrIntValue, ReadsWholeNumbersNullAndError)
{
	// Empty text is null, but text of blanks alone is an error. The limits are exact: 2147483647
	// is read and 2147483648 is an error, not a wrapped number.
	const IntValueCase cases[] = {
		{"", IntValue::MakeNull()},
		{"12", IntValue::MakeNumber(12)},
		{"  7 ", IntValue::MakeNumber(7)},
		{"\t-3\n", IntValue::MakeNumber(-3)},
		{"+5", IntValue::MakeNumber(5)},
		{"-2147483648", IntValue::MakeNumber(INT_MIN)},
		{"2147483647", IntValue::MakeNumber(2147483647)},
		{"2147483648", IntValue::MakeError()},
		{"99999999999999999999999", IntValue::MakeError()},
		{"abc", IntValue::MakeError()},
		{"12a", IntValue::MakeError()},
		{"1 2", IntValue::MakeError()},
		{"+-5", IntValue::MakeError()},
		{"- 5", IntValue::MakeError()},
		{"1.5", IntValue::MakeError()},
		{"   ", IntValue::MakeError()},
		{"-", IntValue::MakeError()},
	};
	for(const auto& c : cases)
		EXPECT_EQ(tk::StrIntValue(c.text), c.expected) << '"' << c.text << '"';
}

struct IntCase {
	const char* text;
	int expected;
};

TEST(StrInt, ReadsTheLeadingInteger)
{
	// Reading stops at the first character that is not a digit, so "2.7.2" gives 2. The sign must
	// touch the digits.
	const IntCase cases[] = {
		{"2.7.2", 2}, {"1", 1}, {"  -4x", -4}, {"+12 and more", 12}, {"", INT_NULL},
		{"v2", INT_NULL}, {"+LDS", INT_NULL}, {"- 3", INT_NULL}, {"0", 0}, {"3000000000", INT_NULL},
	};
	for(const auto& c : cases)
		EXPECT_EQ(tk::StrInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ScanSettingInt, FollowsTheSettingsRules)
{
	// A plus may come before a minus, but not after it: "+-7" is -7 and "-+7" is no number. Blanks
	// may follow the sign.
	const IntCase cases[] = {
		{"1 // comment", 1}, {"  \t42", 42}, {"+-7", -7}, {"- 7", -7}, {"+ 8", 8}, {"-+7", INT_NULL},
		{"", INT_NULL}, {"abc", INT_NULL}, {"12abc", 12}, {"2147483648", INT_NULL},
		{"-2147483648", INT_MIN}, {"0", 0}, {"\x01 5", 5},
	};
	for(const auto& c : cases)
		EXPECT_EQ(tk::ScanSettingInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ScanSettingDouble, AcceptsPointOrComma)
{
	struct {
		const char* text;
		double expected;
	} cases[] = {
		{"0.5", 0.5}, {"0,25", 0.25}, {" -1.5 // x", -1.5}, {"3", 3.0}, {"+ 2,5", 2.5}, {".5", 0.5},
		{"4.", 4.0}, {"1.2.3", 1.2},
	};
	for(const auto& c : cases)
		EXPECT_DOUBLE_EQ(tk::ScanSettingDouble(c.text), c.expected) << '"' << c.text << '"';
	// Comparing with == works because the null value is minus infinity, which equals itself as NaN
	// would not.
	for(const char* none : {"", "abc", ".", "-", "x,5"})
		EXPECT_EQ(tk::ScanSettingDouble(none), tk::DOUBLE_NULL) << '"' << none << '"';
	EXPECT_TRUE(std::isinf(tk::DOUBLE_NULL) && tk::DOUBLE_NULL < 0);
}

TEST(StrictInt, OnlySignDigitsAndBlanks)
{
	// Trailing text makes the whole value null here, where ScanSettingInt would still read the 1
	// of "1 // on".
	const IntCase cases[] = {
		{"1", 1}, {" -12 ", -12}, {"+3", 3}, {"1 // on", INT_NULL}, {"", INT_NULL}, {"x", INT_NULL},
		{"1.0", INT_NULL}, {"99999999999", INT_NULL},
	};
	for(const auto& c : cases)
		EXPECT_EQ(tk::StrictInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ScanWrappedInt, CellAboveRules)
{
	EXPECT_EQ(tk::ScanWrappedInt("12"), 12);
	EXPECT_EQ(tk::ScanWrappedInt("  7  "), 7);
	EXPECT_EQ(tk::ScanWrappedInt("-3"), -3);
	EXPECT_EQ(tk::ScanWrappedInt("+-3"), -3);
	// The literal is split because "\x1f5" would be read as a single escape.
	EXPECT_EQ(tk::ScanWrappedInt("\x1f" "5\x01"), 5);
	// 4294967297 is 2^32 + 1, which leaves 1.
	EXPECT_EQ(tk::ScanWrappedInt("4294967297"), 1);  // low 32 bits kept
	EXPECT_EQ(tk::ScanWrappedInt("2147483648"), INT_MIN);
	EXPECT_FALSE(tk::ScanWrappedInt("12a"));
	EXPECT_FALSE(tk::ScanWrappedInt(""));
	EXPECT_FALSE(tk::ScanWrappedInt("   "));
	EXPECT_FALSE(tk::ScanWrappedInt("1 2"));
}

} // namespace
