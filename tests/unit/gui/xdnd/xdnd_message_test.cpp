// The XDND messages and the target names of the X11 back end, without an X server.
#include <gtest/gtest.h>

#include "toolkit/backend/x11/x11_targets.h"
#include "toolkit/backend/x11/xdnd_message.h"

using namespace tk;

namespace {

// Atom values as a server might give them; only their identity matters.
const XdndAtoms kAtoms{301, 302, 303, 304, 305, 306, 307, 308, 309, 310};
const Window kSource = 0x1200004, kTarget = 0x3400007;

} // namespace

TEST(XdndMessage, EnterCarriesVersionAndTypes)
{
	struct Case {
		std::vector<Atom> types;
		bool type_list;
		std::vector<Atom> inline_types;
	} cases[] = {
	    {{401}, false, {401}},
	    {{401, 402, 403}, false, {401, 402, 403}},
	    // More than three: the first three in the message, the rest in XdndTypeList.
	    {{401, 402, 403, 404}, true, {401, 402, 403}},
	};
	for(const Case& c : cases) {
		XClientMessageEvent e = XdndEnter(kAtoms, kTarget, kSource, 5, c.types);
		EXPECT_EQ(e.type, ClientMessage);
		EXPECT_EQ(e.window, kTarget);
		EXPECT_EQ(e.format, 32);
		EXPECT_EQ(static_cast<unsigned long>(e.data.l[1]) >> 24, 5u);
		XdndEnterInfo info;
		ASSERT_TRUE(ReadXdndEnter(kAtoms, e, info));
		EXPECT_EQ(info.source, kSource);
		EXPECT_EQ(info.version, 5);
		EXPECT_EQ(info.type_list, c.type_list);
		EXPECT_EQ(info.types, c.inline_types);
	}
}

TEST(XdndMessage, PositionPacksSignedScreenCoordinates)
{
	struct Case {
		Point root;
		long packed;
	} cases[] = {
	    {Point(0, 0), 0},
	    {Point(600, 90), (600L << 16) | 90},
	    {Point(32767, 1), (32767L << 16) | 1},
	    // A monitor left of and above the first one.
	    {Point(-5, -1), (0xfffbL << 16) | 0xffff},
	};
	for(const Case& c : cases) {
		XClientMessageEvent e = XdndPosition(kAtoms, kTarget, kSource, c.root, 123456, kAtoms.action_copy);
		EXPECT_EQ(e.data.l[2], c.packed) << c.root.x << "," << c.root.y;
		XdndPositionInfo info;
		ASSERT_TRUE(ReadXdndPosition(kAtoms, e, info));
		EXPECT_EQ(info.root, c.root);
		EXPECT_EQ(info.time, 123456u);
		EXPECT_EQ(info.action, kAtoms.action_copy);
		EXPECT_EQ(info.source, kSource);
	}
}

TEST(XdndMessage, StatusAndFinishedSayWhetherTheDropIsTaken)
{
	for(bool accept : {true, false}) {
		XdndReply r;
		XClientMessageEvent s = XdndStatus(kAtoms, kSource, kTarget, accept, kAtoms.action_copy);
		ASSERT_TRUE(ReadXdndStatus(kAtoms, s, r));
		EXPECT_EQ(r.target, kTarget);
		EXPECT_EQ(r.accept, accept);
		EXPECT_EQ(r.action, accept ? kAtoms.action_copy : 0u);
		// Positions keep coming while the pointer moves within the window.
		EXPECT_TRUE(s.data.l[1] & 2);

		XClientMessageEvent f = XdndFinished(kAtoms, kSource, kTarget, accept, kAtoms.action_copy);
		ASSERT_TRUE(ReadXdndFinished(kAtoms, f, 5, r));
		EXPECT_EQ(r.accept, accept);
		EXPECT_EQ(r.action, accept ? kAtoms.action_copy : 0u);
		// A version 4 target's finish has no result: it took the drop.
		ASSERT_TRUE(ReadXdndFinished(kAtoms, f, 4, r));
		EXPECT_TRUE(r.accept);
	}
}

TEST(XdndMessage, LeaveAndDropNameTheSource)
{
	Window source = 0;
	Time time = 0;
	XClientMessageEvent drop = XdndDrop(kAtoms, kTarget, kSource, 777);
	ASSERT_TRUE(ReadXdndSource(kAtoms.drop, drop, source, &time));
	EXPECT_EQ(source, kSource);
	EXPECT_EQ(time, 777u);
	XClientMessageEvent leave = XdndLeave(kAtoms, kTarget, kSource);
	ASSERT_TRUE(ReadXdndSource(kAtoms.leave, leave, source));
	EXPECT_FALSE(ReadXdndSource(kAtoms.drop, leave, source));
}

TEST(XdndMessage, ReadersTakeOnlyTheirOwnKind)
{
	XClientMessageEvent enter = XdndEnter(kAtoms, kTarget, kSource, 5, {401});
	XdndPositionInfo pos;
	XdndReply reply;
	EXPECT_FALSE(ReadXdndPosition(kAtoms, enter, pos));
	EXPECT_FALSE(ReadXdndStatus(kAtoms, enter, reply));
	EXPECT_FALSE(ReadXdndFinished(kAtoms, enter, 5, reply));
	// Another format of the same type (8-bit data) is no XDND message.
	XClientMessageEvent bytes = enter;
	bytes.format = 8;
	XdndEnterInfo info;
	EXPECT_FALSE(ReadXdndEnter(kAtoms, bytes, info));
}

TEST(X11Targets, FormatsAndTargetNames)
{
	EXPECT_EQ(TargetsForFormats({"MyAppData", "text"}),
	          (std::vector<std::string>{"MyAppData", "UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "TEXT", "STRING"}));
	for(const char* t : {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "TEXT", "STRING"})
		EXPECT_EQ(FormatOfTarget(t), "text") << t;
	EXPECT_EQ(FormatOfTarget("MyAppData"), "MyAppData");
	EXPECT_EQ(FormatOfTarget("text/uri-list"), "text/uri-list");

	struct Pick {
		std::string format;
		std::vector<std::string> offered;
		std::string expect;
	} picks[] = {
	    {"text", {"STRING", "text/plain", "UTF8_STRING"}, "UTF8_STRING"},
	    {"text", {"image/png", "text/plain;charset=utf-8", "STRING"}, "text/plain;charset=utf-8"},
	    {"text", {"STRING"}, "STRING"},
	    {"text", {"image/png", "text/uri-list"}, ""},
	    {"MyAppData", {"UTF8_STRING", "MyAppData"}, "MyAppData"},
	    {"MyAppData", {"UTF8_STRING"}, ""},
	};
	for(const Pick& p : picks)
		EXPECT_EQ(PickTarget(p.format, p.offered), p.expect) << p.format << " from " << p.offered[0];
}

TEST(X11Targets, ReceivedBytesBecomeOurData)
{
	struct Case {
		std::string target, bytes, expect;
	} cases[] = {
	    {"UTF8_STRING", "caf\xc3\xa9", "caf\xc3\xa9"},
	    // A C string with its terminator.
	    {"text/plain;charset=utf-8", std::string("abc\0", 4), "abc"},
	    {"STRING", "caf\xe9", "caf\xc3\xa9"},
	    // Plain text naming no character set that is not UTF-8: the locale's, taken as Latin-1.
	    {"text/plain", "\xe9t\xe9", "\xc3\xa9t\xc3\xa9"},
	    {"text/plain", "\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
	    // Our own format keeps every byte, NULs and marks included.
	    {"MyAppData", std::string("\xff\xff\xff\xff" "a\0", 6), std::string("\xff\xff\xff\xff" "a\0", 6)},
	    {"UTF8_STRING", "", ""},
	};
	for(const Case& c : cases)
		EXPECT_EQ(DecodeTarget(c.target, c.bytes), c.expect) << c.target;
	EXPECT_EQ(EncodeTarget("STRING", "caf\xc3\xa9 \xe2\x9c\x93"), "caf\xe9 ?");
	EXPECT_EQ(EncodeTarget("UTF8_STRING", "caf\xc3\xa9"), "caf\xc3\xa9");
	EXPECT_EQ(EncodeTarget("MyAppData", "\xff\xff\xff\xff" "x"), "\xff\xff\xff\xff" "x");
}
