/*
 * Runs the column tools on small in-memory columns and compares the resulting texts and counts.
 * Find and replace edits a vector of cells in place and reports a count or a refusal; split and
 * merge moves pieces of a source cell into a target cell on the same row. The search tests parse a
 * criteria string into a matcher, which then reads one row through a callback and counts hits. The
 * helpers build fresh input on each call, so the cases share no cells, though a test may reuse its
 * options or its count variable.
 */
#include "worksheet/find_replace.h"
#include "worksheet/search_filter.h"
#include "worksheet/split_merge.h"

#include <gtest/gtest.h>

namespace {

using vm::FindMethod;
using vm::ReplaceMethod;

// The cells come by value, so the in-place edit works on a copy and the edited copy is returned.
// The refusal text is dropped here, which is why the refusal test calls the tool directly.
std::vector<std::string> Apply(std::vector<std::string> cells, const std::string& s, const std::string& r, ReplaceMethod how,
                             FindMethod method, int* count = nullptr)
{
	vm::FindReplaceRun run = vm::ColumnFindReplaceTexts(cells, s, r, how, method);
	if(count)
		*count = run.count;
	return cells;
}

// Matches are taken from the left and do not overlap: in "aaa" the first two letters become "b"
// and the last one stays, giving "ba".
TEST(FindReplace, ReplaceNoCaseKeepsTheRest)
{
	EXPECT_EQ(vm::ReplaceNoCase("John SMITH and smith", "smith", "Smyth"), "John Smyth and Smyth");
	EXPECT_EQ(vm::ReplaceNoCase("aaa", "aa", "b"), "ba");
	// The capital sharp s has three bytes and its lower case two: the replacement still lands on it.
	EXPECT_EQ(vm::ReplaceNoCase("a\xE1\xBA\x9E" "e x", "\xC3\x9F" "e", "ss"), "ass x");
}

TEST(FindReplace, MethodsAndCounts)
{
	int n = 0;
	// Both names in the cell are replaced, yet the count is 1: a Contains run counts the cell, not
	// the places in it.
	EXPECT_EQ(Apply({"John SMITH and smith"}, "smith", "Smyth", ReplaceMethod::Replace, FindMethod::Contains, &n)[0],
	          "John Smyth and Smyth");
	EXPECT_EQ(n, 1);
	// Append writes the search text as typed and then the addition, so SMITH turns into "smith-jr"
	// and loses its capitals.
	EXPECT_EQ(Apply({"John SMITH"}, "smith", "-jr", ReplaceMethod::Append, FindMethod::Contains)[0], "John smith-jr");
	// Exact ignores case but not blanks: the trailing blank keeps "Smith " from matching.
	EXPECT_EQ(Apply({"Smith ", "SMITH"}, "smith", "X", ReplaceMethod::Replace, FindMethod::Exact),
	          (std::vector<std::string>{"Smith ", "X"}));
	// Left tests only the start of the cell, but Replace then puts the new text in place of the
	// whole cell.
	EXPECT_EQ(Apply({"Joan", "JOHN", "Mary"}, "jo", "X", ReplaceMethod::Replace, FindMethod::Left),
	          (std::vector<std::string>{"X", "X", "Mary"}));
	EXPECT_EQ(Apply({"Joan"}, "jo", "Mrs ", ReplaceMethod::Prepend, FindMethod::Left)[0], "Mrs Joan");
	// With Exact, a lone * stands for any cell that is not blank; with Left, in the next check, it
	// is a plain character and only "*b" matches.
	EXPECT_EQ(Apply({"a", "", "  ", "*b"}, "*", "!", ReplaceMethod::Append, FindMethod::Exact),
	          (std::vector<std::string>{"a!", "", "  ", "*b!"}));
	EXPECT_EQ(Apply({"a", "*b"}, "*", "!", ReplaceMethod::Append, FindMethod::Left), (std::vector<std::string>{"a", "*b!"}));
	EXPECT_EQ(Apply({"a b", "c"}, " ", "_", ReplaceMethod::Replace, FindMethod::Contains, &n),
	          (std::vector<std::string>{"a_b", "c"}));
	EXPECT_EQ(n, 2); // blanks only: every non-blank cell counts
}

// Each bracketed part of the replacement fills the capture group of the same position, and text
// outside the groups stays. For "12-34", "(A)(B)" gives "A-B" with a count of 2 for one cell,
// while "(A)" alone empties the second group and leaves "A-". Matching minds case and changes the
// first match only.
TEST(FindReplace, RegexGroups)
{
	int n = 0;
	EXPECT_EQ(Apply({"12-34"}, "/(\\d+)-(\\d+)/", "(A)(B)", ReplaceMethod::Replace, FindMethod::Regex, &n)[0], "A-B");
	EXPECT_EQ(n, 2);
	EXPECT_EQ(Apply({"12-34"}, "/(\\d+)-(\\d+)/", "(A)", ReplaceMethod::Replace, FindMethod::Regex)[0], "A-");
	EXPECT_EQ(Apply({"smith smith", "Smith"}, "smith", "Smyth", ReplaceMethod::Replace, FindMethod::Regex),
	          (std::vector<std::string>{"Smyth smith", "Smith"}));
	EXPECT_EQ(Apply({"abc", " "}, "/", "x", ReplaceMethod::Replace, FindMethod::Regex, &n)[0], "abc");
	EXPECT_EQ(n, 1);
	// A pattern that does not compile leaves the cell alone and counts nothing.
	EXPECT_EQ(Apply({"abc"}, "/([/", "x", ReplaceMethod::Replace, FindMethod::Regex, &n)[0], "abc");
	EXPECT_EQ(n, 0);
}

// A refused run must leave the cells untouched, as the last check shows. The blank after * in the
// first call does not get round the rule, and Contains words its refusal differently for Prepend
// and Append.
TEST(FindReplace, StarRulesRefuse)
{
	std::vector<std::string> cells{"a"};
	EXPECT_EQ(vm::ColumnFindReplaceTexts(cells, "* ", "x", ReplaceMethod::Replace, FindMethod::Exact).refusal,
	          "You cannot use '*' with Replace.");
	EXPECT_EQ(vm::ColumnFindReplaceTexts(cells, "*", "x", ReplaceMethod::Prepend, FindMethod::Contains).refusal,
	          "The 'Contains' Search Method cannot use '*'");
	EXPECT_EQ(vm::ColumnFindReplaceTexts(cells, "*", "x", ReplaceMethod::Append, FindMethod::Contains).refusal,
	          "You cannot use '*' for part word match.");
	EXPECT_EQ(cells[0], "a");
}

struct SplitCase {
	const char* criteria;
	const char* method;
	const char* merge_method;
	// Whether the separator found by the criteria is kept in the results.
	bool preserve;
	// Source cell before the run; m is the target cell that receives the piece.
	const char* t;
	const char* m;
	const char* t_after;
	const char* m_after;
};

// With preserve, "Smith,John" split at the comma keeps it on both sides, "Smith," and " ,John";
// without it both lose it. "3" moves the first three characters, and "3^2" skips three and moves
// the next two, so "abcdef" leaves "abef" and sends "cd". With "all" the criteria text is put
// before the moved text, except that delete empties the source and leaves the target as it was.
TEST(SplitMerge, PiecesMoveAsTheMethodsSay)
{
	const SplitCase cases[] = {
		{"", "left", "prepend", true, "John Henry Smith", "x", " Henry  Smith ", "John x"},
		{",", "right", "append", true, "Smith,John", "", "Smith,", " ,John"},
		{",", "right", "append", false, "Smith,John", "", "Smith", " John"},
		{"3", "left", "prepend", true, "abcdef", "", " def ", "abc "},
		{"3^2", "left", "prepend", true, "abcdef", "", " abef ", "cd "},
		{"1st", "left", "prepend", true, "abc", "", " bc ", "a "},
		{"AND", "left", "prepend", true, "x and y", "", "", "x and yAND "},
		{"/[0-9]+/", "regex", "prepend", true, "born 1850 in Kent", "", " born  in Kent ", "1850 "},
		{"x", "all", "prepend", true, "abc", "m", "", "xabc m"},
		{"x", "all", "delete", true, "abc", "m", "", "m"},
	};
	for(const SplitCase& c : cases) {
		std::vector<std::string> s{c.t}, m{c.m};
		vm::SplitMergeOptions o;
		o.criteria = c.criteria;
		o.split_method = c.method;
		o.merge_method = c.merge_method;
		o.preserve = c.preserve;
		// The empty selection still processes the row, and the result is the number of rows
		// changed.
		EXPECT_EQ(vm::SplitMergeTexts(s, m, {}, o), 1) << c.criteria << " " << c.method;
		EXPECT_EQ(s[0], c.t_after) << c.criteria << " " << c.method;
		EXPECT_EQ(m[0], c.m_after) << c.criteria << " " << c.method;
	}
}

TEST(SplitMerge, ReverseAndSelection)
{
	vm::SplitMergeOptions o;
	o.split_method = "reverse";
	o.criteria = ",";
	std::vector<std::string> s{"Smith,John", "", "a,b"};
	// Source and target are the same vector, so the reversed text lands where it was read. The
	// result is 1 because the empty row is selected but not counted, and the third row is not
	// selected.
	EXPECT_EQ(vm::SplitMergeTexts(s, s, {true, true, false}, o), 1);
	EXPECT_EQ(s, (std::vector<std::string>{"John,Smith", "", "a,b"}));
	o.preserve = false;
	s = {"Smith,John"};
	vm::SplitMergeTexts(s, s, {}, o);
	EXPECT_EQ(s[0], "JohnSmith");
	// Empty criteria split at blanks, and the blanks remain between the reversed words even though
	// preserve is still false from above.
	o.criteria = "";
	s = {"John Henry Smith"};
	vm::SplitMergeTexts(s, s, {}, o);
	EXPECT_EQ(s[0], "Smith Henry John");
	o.split_method = "all";
	// With duplicate the source keeps its text while the target still receives it.
	o.duplicate = true;
	std::vector<std::string> a{"abc"}, b{"m"};
	vm::SplitMergeTexts(a, b, {}, o);
	EXPECT_EQ(a[0], "abc");
	EXPECT_EQ(b[0], "abc m");
}

// The row needs a cell for each title, since the index is not checked. The spelled-out return type
// makes the callback return a reference into the row; without it the lambda would return a copy.
int Hits(const std::string& criteria, const std::vector<std::string>& titles, const std::vector<std::string>& row)
{
	vm::SearchMatcher m(vm::ParseSearchCriteria(criteria), titles);
	return m.Hits([&](int c) -> const std::string& { return row[static_cast<size_t>(c)]; });
}

TEST(SearchFilter, CriteriaCountHits)
{
	std::vector<std::string> titles{"Name", "Place"};
	EXPECT_EQ(Hits("smith", titles, {"SMITH", "x"}), 1);
	// A pattern between slashes minds case, unlike a plain value, so only the second cell hits.
	EXPECT_EQ(Hits("/Smith/", titles, {"SMITH", "Smith"}), 1);
	EXPECT_EQ(Hits("name==smith", titles, {"x", "smith"}), 0);
	EXPECT_EQ(Hits("name==smith", titles, {"Smith", "smith"}), 1);
	// Blanks around == are not trimmed away, so this finds nothing although both cells hold the
	// name.
	EXPECT_EQ(Hits("name == smith", titles, {"smith", "smith"}), 0);
	// Hits add up over cells, not criteria: "smith" is found twice and "london" never, which still
	// makes 2.
	EXPECT_EQ(Hits("smith,london", titles, {"smith", "smith"}), 2);
	// The empty criterion after the comma hits both cells, though neither holds "smith".
	EXPECT_EQ(Hits("smith,", titles, {"x", "y"}), 2);
	EXPECT_EQ(Hits("/", titles, {"x", ""}), 2);
	EXPECT_EQ(Hits("//", titles, {"x", ""}), 2);
	EXPECT_EQ(Hits("/([/", titles, {"([", "x"}), 0);
	// Plain values take letters beyond ASCII in either case, and ASCII ones wherever they stand.
	EXPECT_EQ(Hits("istanbul", titles, {"İSTANBUL", "Istanbul"}), 2);
	EXPECT_EQ(Hits("ÆRØ", titles, {"ærø", "AERO"}), 1);
	EXPECT_EQ(Hits("smith", titles, {"\xff" "SMITH", "blacksmIth"}), 2);
	EXPECT_EQ(Hits("smith", titles, {"smit", "SMITHS"}), 1);
	// The match begins at the second S of "SSSMITH", so a scan that fails at the third S must not
	// skip past that start.
	EXPECT_EQ(Hits("ssmith", titles, {"SSSMITH", "s smith"}), 1);
	vm::SearchMatcher m(vm::ParseSearchCriteria("smith,"), titles);
	EXPECT_EQ(m.CriteriaCount(), 2);
	EXPECT_TRUE(m.LastCriterionEmpty());
}

} // namespace
