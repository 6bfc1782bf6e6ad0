// TextPad picklist files as written and read.
#include <gtest/gtest.h>

#include "textpad/tp_picklist.h"

namespace vm {

TEST(TextPadPickList, WrittenBytes)
{
	EXPECT_EQ(FormatTextPadPickList({"a", "   ", "b\nc"}), "a\v\nb\nc\v\n");
	EXPECT_EQ(FormatTextPadPickList({"  x\r\ny  ", "p\vq"}), "x\ny\v\np\n\nq\v\n");
}

TEST(TextPadPickList, ReadItems)
{
	using V = std::vector<std::string>;
	EXPECT_EQ(ParseTextPadPickList("x\xC2\xAC\ny\xC2\xACz\v\n"), (V{"x", "y", "z"}));
	EXPECT_EQ(ParseTextPadPickList(""), (V{""}));
	EXPECT_EQ(ParseTextPadPickList(" a \r\n\v\n"), (V{"a"}));
	// An item with a VT comes back as one item with an empty line.
	EXPECT_EQ(ParseTextPadPickList(FormatTextPadPickList({"p\vq"})), (V{"p\n\nq"}));
}

TEST(TextPadPickList, FileNamesStayInTheirFolder)
{
	EXPECT_EQ(TextPadPickListFileName("places"), "places.txt");
	EXPECT_EQ(TextPadPickListFileName("names.list"), "names.txt");
	EXPECT_EQ(TextPadPickListFileName("../../etc/passwd"), "passwd.txt");
	EXPECT_EQ(TextPadPickListFileName("a\\b"), "b.txt");
	EXPECT_EQ(TextPadPickListFileName(".hidden"), "");
	EXPECT_EQ(TextPadPickListFileName("x/"), "");
}

} // namespace vm
