#include <gtest/gtest.h>

#include <algorithm>

#include "worksheetio/csv_damage.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/sheet_rows.h"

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

// The normalising that hands back the text itself when no line end changes, tried with a quoted
// line break and a lone CR at every place of the first blocks of 64 bytes it reads at once.
TEST(NormaliseCsvText, TheTextItselfWhenNoLineEndChanges)
{
	const auto byte_by_byte = [](std::string_view text) {
		std::string out;
		bool inside = false;
		for(size_t i = 0; i < text.size(); i++) {
			inside ^= text[i] == '"';
			if(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
				continue;
			if(text[i] == '\r' || text[i] == '\n')
				out += inside ? std::string(vm::kCellBreak) : std::string("\n");
			else
				out += text[i];
		}
		return out;
	};
	for(size_t at = 0; at < 200; at++)
		for(const char* inset : {"\"a\nb\"", "\"a\"\n\"b\"", "\r", "\"\"\n", "\"x\"\"\ny\"", "a\n"}) {
			const std::string text = std::string(at, 'q') + inset + std::string(130, 'z') + "\n\"p\",\"q\"\n";
			std::string out;
			const std::string_view normalised = vm::NormaliseCsvText(text, out);
			ASSERT_EQ(normalised, byte_by_byte(text)) << at << " " << inset;
			EXPECT_EQ(normalised.data() == text.data(), normalised == text) << at << " " << inset;
		}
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

TEST(CountLines, EndsRecordsAndTheSeparatorsOfLongRecords)
{
	// Records on either side of the 16-byte steps, long ones first, last, alone and between short
	// ones, with and without a last line end; records carried over line ends by quotes.
	const std::string longline = std::string(30, 'x') + ",,," + std::string(20, 'y');
	const std::string longer = std::string(40, ',');
	const std::string spanning = "a,\"b\n" + std::string(20, ',') + "\nc\",d";
	const std::string texts[] = {"", "\n", "a\nb", "a\nb\n", longline, longline + "\n", "a\n" + longline + "\nb\n" + longer,
	                             longer + "\n\n" + longline + "\n", std::string(17, '\n') + longline, "x\r\n" + longer + "\r\n",
	                             "\"a\",\"b\"\n" + spanning + "\n" + longline, std::string(19, 'q') + spanning,
	                             "\"\"\"a,\n\",b\n" + longer};
	constexpr size_t none = std::string_view::npos;
	for(const std::string& text : texts)
		for(size_t longest : {size_t(1), size_t(10), size_t(45), size_t(100)}) {
			size_t ends = 0, records = 0, most = 0, start = 0, span = none, spanquote = none, opener = none;
			bool inside = false;
			for(size_t i = 0; i <= text.size(); i++) {
				if(i < text.size() && text[i] == '"') {
					inside = !inside;
					opener = inside ? i : opener;
					continue;
				}
				if(i < text.size() && text[i] != '\n')
					continue;
				if(i < text.size())
					ends++;
				if(inside && i < text.size()) {
					span = span == none ? opener : span;
					continue;
				}
				const std::string_view record(text.data() + start, i - start);
				// A record is more than its line end.
				records += !record.empty() && record != "\r";
				const size_t k = static_cast<size_t>(std::count(record.begin(), record.end(), ','));
				if(record.size() >= longest && (k > most || (k == most && span != none))) {
					most = k;
					spanquote = span;
				}
				span = none;
				start = i + 1;
			}
			const vm::LineCount c = vm::CountLines(text, '\n', ',', longest);
			EXPECT_EQ(c.ends, ends) << text << " " << longest;
			EXPECT_EQ(c.records, records) << text << " " << longest;
			EXPECT_EQ(c.most, most) << text << " " << longest;
			EXPECT_EQ(c.spanquote, spanquote) << text << " " << longest;
			EXPECT_EQ(c.openquote, none) << text;
		}
}

TEST(CountLines, AQuoteNeverClosedIsFoundWhereItOpened)
{
	// The quote that is left open, wherever the 16-byte steps fall, after closed ones and a
	// record carried over a line end.
	for(size_t pad = 0; pad < 20; pad++) {
		const std::string head = std::string(pad, 'x') + ",\"a\",\"b\nc\"\n1,2\n";
		const std::string text = head + "3,\"open,4\n5,6\n" + std::string(40, 'y') + "\n";
		const vm::LineCount c = vm::CountLines(text, '\n', ',', 2000);
		EXPECT_EQ(c.openquote, head.size() + 2) << pad;
		EXPECT_EQ(c.ends, 6u) << pad;
	}
	EXPECT_EQ(vm::CountLines("a,\"", '\n', ',', 1).openquote, 2u);
	EXPECT_EQ(vm::CountLines("a,\"\"\"", '\n', ',', 1).openquote, 4u);
}

// A record that quotes carry over line ends and that comes out wider than the title row, or whose
// second line reads as the rows around it, is found by the quote that carried it and the line it
// ends on; one whose lines are a note's is a sound record. Each case follows a line that puts it
// anywhere in the 64-byte steps.
TEST(CountLines, TheFirstFoldedRecordIsFound)
{
	struct Case {
		std::string text;
		int opened, closes; // lines of the case's text; 0 for a sound text
	};
	const Case cases[] = {
		{"1,\"two\nlines\",3\n", 0, 0},
		{"1,\"x,y,z,\nw\",3\n", 0, 0},                // separators inside the quotes
		{"1,\"x\n2,y\",3\n", 0, 0},                   // no wider, its second line a note's last
		{"\"x\n2\",y,3\n", 0, 0},                     // its second line a note's end
		{"1,\"x\n2,y\",3,4\n", 1, 2},
		{"1,\"x\r\n2,y\",3,4\r\n5,6,7\r\n", 1, 2},
		{"1,\"a\",b\n2,\"b,c\n3,d,e\n4,\"x\",f\n5,g\"h,i\n6,j,k\n", 2, 5}, // a quote lost, a stray one later
		{"1,\"x\n2,y\",3,4\n5,\"x\n6,y\",3,4\n", 1, 2},  // the first of two
		{"1,2,3\n4,\"x\ny\",5,6", 2, 3},              // at the text's end
		{"1,2,3\n4,5,\"" + std::string(3000, ',') + "\ny\"\n" + "1,\"x\n2,y\",3,4\n", 4, 5}, // after a long sound one
	};
	const vm::RecordTest wider = [](std::string_view text, size_t start, size_t stop) {
		return vm::RecordFolded(text, start, stop, vm::FoldTest{',', true, 3, 0});
	};
	constexpr size_t none = std::string_view::npos;
	for(const Case& c : cases)
		for(size_t pad = 0; pad < 70; pad += 3)
			for(size_t longest : {size_t(1), size_t(2000)}) {
				const std::string text = std::string(pad, 'p') + ",q,r\n" + c.text;
				const vm::LineCount count = vm::CountLines(text, '\n', ',', longest, wider);
				const auto line = [&](size_t at) { return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')); };
				const std::string what = c.text.substr(0, 40) + " pad " + std::to_string(pad) + " longest " + std::to_string(longest);
				if(c.opened == 0) {
					EXPECT_EQ(count.foldquote, none) << what;
					EXPECT_EQ(count.foldend, none) << what;
					continue;
				}
				ASSERT_NE(count.foldquote, none) << what;
				EXPECT_EQ(text[count.foldquote], '"') << what;
				EXPECT_EQ(line(count.foldquote), c.opened + 1) << what;
				EXPECT_EQ(line(count.foldend), c.closes + 1) << what;
				// Nothing is asked without the question.
				EXPECT_EQ(vm::CountLines(text, '\n', ',', longest).foldquote, none) << what;
			}
}
