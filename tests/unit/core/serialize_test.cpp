/*
 * Checks how the binary stream stores values and how a framed object is read back. `out` is an
 * empty stream that collects bytes and `in` is one built over bytes. The same `/` and `%`
 * operators serve both, so one Serialize method stores and loads an object. The framed tests put
 * such a payload between a start mark and an end mark with a byte count, then damage it piece by
 * piece. A load that fails must report false and leave the object as it was.
 */
#include "toolkit/core/serialize.h"

#include "tests/support/temp_folder.h"
#include "toolkit/core/files.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Builds the text byte by byte, so zero bytes in the expected data are kept and values above 0x7F
// need no cast at the call.
std::string Bytes(std::initializer_list<int> list)
{
	std::string s;
	for(int b : list)
		s += static_cast<char>(b);
	return s;
}

TEST(Serialize, PackedIntegers)
{
	struct Case { int32_t value; std::string bytes; };
	// The value plus one is stored: in one byte while it is at most 0xFE, otherwise as 0xFF
	// followed by four bytes, lowest first. So 253 gives FE, 254 gives FF and then 255, and 1000
	// gives FF and then 1001 (E9 03 00 00). INT_MAX plus one wraps to 0x80000000.
	const Case cases[] = {
		{0, Bytes({0x01})},
		{-1, Bytes({0x00})},
		{1, Bytes({0x02})},
		{253, Bytes({0xFE})},
		{254, Bytes({0xFF, 0xFF, 0x00, 0x00, 0x00})},
		{1000, Bytes({0xFF, 0xE9, 0x03, 0x00, 0x00})},
		{-2, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
		{INT_MAX, Bytes({0xFF, 0x00, 0x00, 0x00, 0x80})},
		{INT_MIN, Bytes({0xFF, 0x01, 0x00, 0x00, 0x80})},
	};
	for(const Case& c : cases) {
		tk::Stream out;
		int32_t v = c.value;
		out / v;
		EXPECT_EQ(out.GetResult(), c.bytes) << c.value;
		tk::Stream in(c.bytes);
		// 12345 is not among the cases, so a load that leaves the variable alone is caught.
		int32_t back = 12345;
		in / back;
		EXPECT_FALSE(in.IsError());
		EXPECT_TRUE(in.IsEof());
		EXPECT_EQ(back, c.value);
	}
}

TEST(Serialize, IntegersStringsAndLists)
{
	tk::Stream out;
	int32_t i = -2;
	int16_t h = 0x1234;
	bool b = true;
	std::string s = "\xc3\xa9x";
	std::vector<std::string> empty, list{"a", ""};
	out % i % h % b % s % empty % list;
	// `%` stores integers at full width, lowest byte first: -2 takes four bytes and 0x1234 becomes
	// 34 12. Text and list lengths are packed, hence one higher: 04 for the three bytes of `s`, 01
	// for the empty list, 03 for two entries, then 02 'a' and 01 for the entries.
	EXPECT_EQ(out.GetResult(), Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0x01, 0x04, 0xC3, 0xA9, 'x', 0x01,
	                                  0x03, 0x02, 'a', 0x01}));
	std::string data = out.GetResult();
	tk::Stream in(data);
	int32_t i2 = 0;
	int16_t h2 = 0;
	bool b2 = false;
	std::string s2;
	// Starts filled, so that loading an empty list has to clear it.
	std::vector<std::string> e2{"old"}, l2;
	in % i2 % h2 % b2 % s2 % e2 % l2;
	EXPECT_FALSE(in.IsError());
	EXPECT_EQ(i2, -2);
	EXPECT_EQ(h2, 0x1234);
	EXPECT_TRUE(b2);
	EXPECT_EQ(s2, s);
	EXPECT_TRUE(e2.empty());
	EXPECT_EQ(l2, list);
}

TEST(Serialize, DamagedCountsAreErrorsNotAllocations)
{
	// A string claiming 2^31 - 2 bytes, and a list claiming more entries than bytes left.
	for(const std::string& data : {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), Bytes({0x10, 0x02, 'a'})}) {
		// Both are read as a list, so the first number is its entry count; 0x10 means 15 entries,
		// with two bytes left to hold them.
		tk::Stream in(data);
		std::vector<std::string> list{"kept"};
		in % list;
		EXPECT_TRUE(in.IsError());
		EXPECT_EQ(list, std::vector<std::string>{"kept"});
	}
}

// A window-state-like object with every kind of field.
struct State {
	int32_t format = 0;
	std::string folder = "/home/a";
	int32_t imageinc = 100;
	std::vector<std::string> recent{"/x.csv", "/y.csv"};
	bool flag = true;
	double zoom = 0.25;

	// Runs for storing and loading alike, so the order of the fields here is the stored format.
	// Only `format` is packed.
	void Serialize(tk::Stream& s)
	{
		s / format;
		s % folder % imageinc % recent % flag % zoom;
	}
	bool operator==(const State&) const = default;
};

TEST(Serialize, FramedRoundTrip)
{
	State a;
	a.recent.clear();
	std::string frame = tk::StoreFramed([&](tk::Stream& s) { a.Serialize(s); });
	ASSERT_GE(frame.size(), 12u);
	EXPECT_EQ(frame.substr(0, 4), "data");
	EXPECT_EQ(frame.substr(frame.size() - 8, 4), std::string("end\0", 4));
	// The count is four bytes, lowest first; its first byte is enough here because the payload is
	// far below 256 bytes.
	uint32_t count = static_cast<uint8_t>(frame[frame.size() - 4]);
	// The 12 bytes outside the payload are two four-byte marks and the count itself.
	EXPECT_EQ(count, frame.size() - 12);
	// An empty list is stored as the packed count 0, the byte 0x01.
	EXPECT_EQ(frame[4 + 1 + 8 + 4], '\x01');
	// `b` keeps its two default `recent` entries, which the stored empty list must remove.
	State b;
	b.folder = "other";
	b.imageinc = 7;
	ASSERT_TRUE(tk::LoadFramed([&](tk::Stream& s) { b.Serialize(s); }, frame));
	EXPECT_EQ(b, a);
}

TEST(Serialize, FailedLoadRestoresEveryField)
{
	State stored;
	stored.folder = "/stored";
	stored.recent = {"r1"};
	std::string good = tk::StoreFramed([&](tk::Stream& s) { stored.Serialize(s); });
	// Same frame marks and count, but the payload holds fewer fields than the reader wants.
	std::string short_payload = std::string("data") + good.substr(4, 6);
	// The six bytes are the packed format, the length of the folder and four of its seven letters,
	// so the reader runs out inside a text although the frame itself is consistent.
	short_payload += std::string("end\0", 4) + Bytes({6, 0, 0, 0});
	std::string extra = good.substr(0, good.size() - 8) + "X" + std::string("end\0", 4);
	// The count is raised with the added byte, so the marks and the count agree and only the
	// unread byte can give it away.
	extra += Bytes({static_cast<int>(good.size() - 12 + 1), 0, 0, 0});
	std::string bad_count = good;
	bad_count[bad_count.size() - 4]++;
	std::string bad_start = good;
	bad_start[0] = 'D';
	std::string bad_end = good;
	bad_end[bad_end.size() - 6] = 'x';
	const std::string damaged[] = {good.substr(0, good.size() / 2), short_payload, extra, bad_count,
	                               bad_start, bad_end, "", "data"};
	for(const std::string& data : damaged) {
		// These values differ from both the defaults and the stored object, so a field that was
		// loaded, or reset to its default, shows in the comparison.
		State before;
		before.folder = "/before";
		before.recent = {"b1", "b2", "b3"};
		before.zoom = 3.5;
		State copy = before;
		EXPECT_FALSE(tk::LoadFramed([&](tk::Stream& s) { before.Serialize(s); }, data));
		EXPECT_EQ(before, copy);
	}
}

TEST(Serialize, FileStoreAndLoad)
{
	testing_support::TempFolder tmp;
	State a;
	a.folder = "/saved";
	ASSERT_TRUE(tk::StoreToFile(a, tmp.File("state.cfg")));
	State b;
	EXPECT_TRUE(tk::LoadFromFile(b, tmp.File("state.cfg")));
	EXPECT_EQ(b.folder, "/saved");
	State c;
	EXPECT_FALSE(tk::LoadFromFile(c, tmp.File("missing.cfg")));
	EXPECT_EQ(c, State());
	// Storing does not create the folders on the way to the file.
	EXPECT_FALSE(tk::StoreToFile(a, tmp.File("no/such/folder/state.cfg")));
}

} // namespace
