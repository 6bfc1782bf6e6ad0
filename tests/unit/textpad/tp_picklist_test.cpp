// TextPad picklist files as written and read.
#include <gtest/gtest.h>

#include "textpad/tp_picklist.h"
#include "toolkit/core/charset.h"

namespace vm {

TEST(TextPadPickList, WrittenBytes)
{
	EXPECT_EQ(FormatTextPadPickList({"a", "   ", "b\nc"}, 0), "a\v\nb\nc\v\n");
	EXPECT_EQ(FormatTextPadPickList({"  x\r\ny  ", "p\vq"}, 0), "x\ny\v\np\n\nq\v\n");
}

TEST(TextPadPickList, ReadItems)
{
	using V = std::vector<std::string>;
	EXPECT_EQ(ParseTextPadPickList("x\xC2\xAC\ny\xC2\xACz\v\n", 0), (V{"x", "y", "z"}));
	EXPECT_EQ(ParseTextPadPickList("", 0), (V{""}));
	EXPECT_EQ(ParseTextPadPickList(" a \r\n\v\n", 0), (V{"a"}));
	// An item with a VT comes back as one item with an empty line.
	EXPECT_EQ(ParseTextPadPickList(FormatTextPadPickList({"p\vq"}, 0), 0), (V{"p\n\nq"}));
}

TEST(TextPadPickList, SingleByteCharsetRoundTrip)
{
	int latin1 = tk::CharsetByName("ISO-8859-1");
	std::string bytes = FormatTextPadPickList({"Caf\xC3\xA9"}, latin1);
	EXPECT_EQ(bytes, "Caf\xE9\v\n");
	EXPECT_EQ(ParseTextPadPickList(bytes, latin1), (std::vector<std::string>{"Caf\xC3\xA9"}));
	// A file already in UTF-8 is taken as it is.
	EXPECT_EQ(ParseTextPadPickList("Caf\xC3\xA9\v\n", latin1), (std::vector<std::string>{"Caf\xC3\xA9"}));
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
