/*
 * Checks Base64 in both directions against fixed pairs and all 256 byte values, then decodes text
 * that is broken over lines, unpadded or malformed. An optional flag tells whether decoding
 * succeeded.
 */
#include "toolkit/core/base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, EncodesTheStandardVectors)
{
	const char* cases[][2] = {
		{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
		{"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
		{"/home/user/filters/deathlist2csv", "L2hvbWUvdXNlci9maWx0ZXJzL2RlYXRobGlzdDJjc3Y="},
	};
	for(const auto& c : cases) {
		EXPECT_EQ(tk::Encode64(c[0]), c[1]);
		bool ok = false;
		EXPECT_EQ(tk::Decode64(c[1], &ok), c[0]);
		EXPECT_TRUE(ok);
	}
}

TEST(Base64, RoundTripsEveryByte)
{
	std::string all;
	for(int i = 0; i < 256; i++)
		all += static_cast<char>(i);
	EXPECT_EQ(tk::Decode64(tk::Encode64(all)), all);
}

TEST(Base64, ToleratesLineBreaksAndMissingPaddingRejectsGarbage)
{
	bool ok = false;
	EXPECT_EQ(tk::Decode64("Zm9v\r\nYmE", &ok), "fooba");
	EXPECT_TRUE(ok);
	// "Zm9vY" has one sign beyond a group of four: six bits, too few for a byte.
	for(const char* bad : {"Zm9v!", "Z", "Zm=9v", "Zm9vY"}) {
		EXPECT_EQ(tk::Decode64(bad, &ok), "") << bad;
		EXPECT_FALSE(ok) << bad;
	}
}

} // namespace
