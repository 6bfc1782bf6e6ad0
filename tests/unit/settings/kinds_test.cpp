/*
 * Checks how setting values turn from file text into typed values and back. One test sends each
 * key through WriteKey and ReadKey into a second, freshly built Settings; the others look keys up
 * by name and feed the value kinds good, empty and malformed text.
 */
#include "settings/settings.h"
#include "toolkit/core/numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(Kinds, EveryKeyWrittenReadsBackToItself)
{
	vm::Settings s = vm::BuiltInSettings(13);
	s.worktype = "WORKSHEET";
	s.pythonpath = "/opt/py";
	s.tooltipdelay = 1.75;
	s.colourise = vm::Rgb{9, 8, 7};
	s.charset = 1;
	s.sorting = 7;
	s.cellwidth = tk::INT_NULL;
	for(vm::Key key : vm::kAllKeys) {
		vm::Settings back = vm::BuiltInSettings(13);
		vm::ReadKey(back, key, vm::WriteKey(s, key));
		// Compares the written text rather than the fields, so a kind may normalise its value as
		// long as a second write gives the same text.
		EXPECT_EQ(vm::WriteKey(back, key), vm::WriteKey(s, key)) << vm::KeyName(key);
	}
}

TEST(Kinds, KeysAreFoundByTheirExactName)
{
	for(vm::Key key : vm::kAllKeys)
		EXPECT_EQ(vm::FindKey(vm::KeyName(key)), key);
	EXPECT_FALSE(vm::FindKey("cellwidth"));
	EXPECT_TRUE(vm::IsMainKey(vm::Key::COPY_BUTTON));
	EXPECT_FALSE(vm::IsMainKey(vm::Key::GRIDFONTSIZE));
	EXPECT_FALSE(vm::HasMember(vm::Key::APPFONTSIZE));
}

TEST(Kinds, Conversions)
{
	int i = 0;
	// Blanks and a plus before the minus are skipped, and reading stops after the digits; Strict
	// below rejects such a tail.
	vm::kind::Int::Read("  +-12 // x", i);
	EXPECT_EQ(i, -12);
	vm::kind::Int::Read("abc", i);
	EXPECT_EQ(i, tk::INT_NULL);
	EXPECT_EQ(vm::kind::Int::Write(tk::INT_NULL), "");
	vm::kind::Strict::Read(" 7 ", i);
	EXPECT_EQ(i, 7);
	vm::kind::Strict::Read("7 // x", i);
	EXPECT_EQ(i, tk::INT_NULL);
	vm::kind::BarPosition::Read("", i);
	EXPECT_EQ(i, 2);
	vm::kind::TextBarPosition::Read("3", i);
	EXPECT_EQ(i, 3);

	bool flag = false;
	vm::kind::Flag::Read("", flag);
	EXPECT_TRUE(flag);
	vm::kind::Flag::Read(" 0 // off", flag);
	EXPECT_FALSE(flag);

	double d = 0;
	vm::kind::Decimal::Read("abc", d);
	EXPECT_EQ(d, tk::DOUBLE_NULL);
	vm::kind::Delay::Read("4.9", d);
	EXPECT_DOUBLE_EQ(d, 4.9);
	vm::kind::Delay::Read("abc", d);
	EXPECT_DOUBLE_EQ(d, 0.5);

	int charset = 0;
	vm::kind::Charset::Read("no such set", charset);
	EXPECT_EQ(charset, 0);
	vm::kind::Charset::Read("UTF-8", charset);
	EXPECT_EQ(charset, 255);

	vm::Rgb colour{1, 2, 3};
	vm::kind::Colour::Read(",,", colour);
	EXPECT_EQ(colour, (vm::Rgb{0, 0, 0}));
	// Parts wrap to one byte: -1 becomes 255 and 256 becomes 0.
	vm::kind::Colour::Read("-1,256,12 ", colour);
	EXPECT_EQ(colour, (vm::Rgb{255, 0, 12}));
}

} // namespace
