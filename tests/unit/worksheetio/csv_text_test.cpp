#include <gtest/gtest.h>

#include <algorithm>

#include "worksheetio/csv_text.h"

using Fields = std::vector<std::string>;

struct SplitCase {
	const char* line;
	char sep;
	Fields fields;
};

TEST(SplitCsv, Table)
{
	const SplitCase cases[] = {
		{"\"a,b\",c", ',', {"a,b", "c"}},
		{"\"\"\"\"", ',', {"\""}},
		{"\"a\"\"b\"", ',', {"a\"b"}},
		{" \"a\",b", ',', {" \"a\"", "b"}},
		{"ab\"c", ',', {"ab\"c"}},
		{"\"abc,d", ',', {"abc,d"}},
		{"\"a\r\nb,c", ',', {"a\r\nb,c"}},
		{"a,", ',', {"a", ""}},
		{"", ',', {""}},
		{"a,b\r\nc,d", ',', {"a", "b"}},
		{"a\nb", ',', {"a"}},
		{"a,b;c", ';', {"a,b", "c"}},
		{"a\tb", '\t', {"a", "b"}},
		{"\"ab\"cd,e", ',', {"abcd", "e"}},
		{"\"\",x", ',', {"", "x"}},
		{"\xFF\xFE,\xC3", ',', {"\xFF\xFE", "\xC3"}},
	};
	for(const SplitCase& c : cases)
		EXPECT_EQ(vm::SplitCsv(c.line, c.sep), c.fields) << c.line;
}

TEST(SplitCsv, ReusedFieldsAreCleared)
{
	Fields f;
	vm::SplitCsvInto("aaaa,bbbb,cccc", ',', f);
	vm::SplitCsvInto("x", ',', f);
	EXPECT_EQ(f, Fields{"x"});
}

TEST(NormaliseCsvText, LineFeedsInsideQuotesBecomeMarkers)
{
	EXPECT_EQ(vm::NormaliseCsvText("\"a\r\nb\",c\r\nd\n"), "\"a\xC2\xACn\xC2\xAC" "b\",c\nd\n");
	// Doubled quotes flip twice and leave the state.
	EXPECT_EQ(vm::NormaliseCsvText("\"x\"\"\ny\"\nz"), "\"x\"\"\xC2\xACn\xC2\xACy\"\nz");
	// An odd quote swallows the following line feeds until the next quote.
	EXPECT_EQ(vm::NormaliseCsvText("a\"b\nc\nd\"\ne"), "a\"b\xC2\xACn\xC2\xAC" "c\xC2\xACn\xC2\xAC" "d\"\ne");
	EXPECT_EQ(vm::NormaliseCsvText(""), "");
}

TEST(NormaliseCsvText, EveryKindOfLineEnd)
{
	// CR LF, LF and a lone CR end lines alike; inside quotes each is one cell break.
	EXPECT_EQ(vm::NormaliseCsvText("a\rb\r\nc\nd\r"), "a\nb\nc\nd\n");
	EXPECT_EQ(vm::NormaliseCsvText("\"x\ry\",z\r\"p\r\nq\"\r"), "\"x\xC2\xACn\xC2\xACy\",z\n\"p\xC2\xACn\xC2\xACq\"\n");
	EXPECT_EQ(vm::SplitNonEmptyLines(vm::NormaliseCsvText("A,B\r1,2\r\r3,4\r")), (Fields{"A,B", "1,2", "3,4"}));
}

TEST(CountCsvFields, AgreesWithTheSplit)
{
	const char* lines[] = {"a,b,c", "\"a,b\",c", "", "\"\"\"\",x", "a,\"b\"\",\"\"c\",d", "\"open,end", "a,b\r\nc,d", ",,,", "x\"y,z"};
	for(const char* line : lines)
		EXPECT_EQ(vm::CountCsvFields(line, ','), vm::SplitCsv(line, ',').size()) << line;
}

TEST(RemoveBom, OnlyTheTwoMarksAtTheStart)
{
	EXPECT_EQ(vm::RemoveBom("\xEF\xBB\xBF" "abc"), "abc");
	EXPECT_EQ(vm::RemoveBom("\xFF\xFE" "a"), "a");
	EXPECT_EQ(vm::RemoveBom("\xFE\xFF" "a"), "\xFE\xFF" "a");
	EXPECT_EQ(vm::RemoveBom("\xFF"), "\xFF");
	EXPECT_EQ(vm::RemoveBom("\xEF\xBB"), "\xEF\xBB");
	EXPECT_EQ(vm::RemoveBom("x\xEF\xBB\xBF"), "x\xEF\xBB\xBF");
}

TEST(SplitNonEmptyLines, DropsEmptyLines)
{
	EXPECT_EQ(vm::SplitNonEmptyLines("\na\n\nb\n"), (Fields{"a", "b"}));
	EXPECT_EQ(vm::SplitNonEmptyLines(""), Fields{});
	EXPECT_EQ(vm::SplitNonEmptyLines("x"), Fields{"x"});
}

TEST(CountLines, EndsAndTheSeparatorsOfLongLines)
{
	// Lines on either side of the 16-byte steps, long ones first, last, alone and between short
	// ones, with and without a last line end.
	const std::string longline = std::string(30, 'x') + ",,," + std::string(20, 'y');
	const std::string longer = std::string(40, ',');
	const std::string texts[] = {"", "\n", "a\nb", "a\nb\n", longline, longline + "\n", "a\n" + longline + "\nb\n" + longer,
	                             longer + "\n\n" + longline + "\n", std::string(17, '\n') + longline, "x\r\n" + longer + "\r\n"};
	for(const std::string& text : texts)
		for(size_t longest : {size_t(1), size_t(10), size_t(45), size_t(100)}) {
			size_t ends = 0, most = 0, start = 0;
			for(size_t i = 0; i <= text.size(); i++)
				if(i == text.size() || text[i] == '\n') {
					if(i < text.size())
						ends++;
					const std::string_view line(text.data() + start, i - start);
					if(line.size() >= longest)
						most = std::max(most, static_cast<size_t>(std::count(line.begin(), line.end(), ',')));
					start = i + 1;
				}
			const vm::LineCount c = vm::CountLines(text, '\n', ',', longest);
			EXPECT_EQ(c.ends, ends) << text << " " << longest;
			EXPECT_EQ(c.most, most) << text << " " << longest;
		}
}
