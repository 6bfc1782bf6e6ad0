/*
 * Checks that the markup parser cuts a string into styled runs, that escaped text survives parsing
 * unchanged, and that markup reduces to plain text. Show flattens a run vector into a short
 * string, so the table can state each expected parse as one literal. The escape tests feed
 * MarkupEscape's output back through ParseMarkup, which holds both functions to the same special
 * characters.
 */
#include <gtest/gtest.h>

#include "toolkit/gui/markup.h"

using namespace tk;

namespace {

// A compact picture of the runs: text in braces with its style letters, "|" for a line break.
std::string Show(const std::vector<MarkupRun>& runs)
{
	std::string s;
	for(const MarkupRun& r : runs) {
		if(r.line_break) {
			s += "|";
			continue;
		}
		std::string st;
		if(r.style.bold) st += 'b';
		if(r.style.italic) st += 'i';
		if(r.style.underline) st += 'u';
		// A null ink means no colour was set and prints nothing; "[@x odd code]" relies on this to
		// expect "{odd code}".
		if(!r.style.ink.IsNull()) {
			st += 'c';
			st += std::to_string(r.style.ink.GetR());
			st += '.';
			st += std::to_string(r.style.ink.GetG());
			st += '.';
			st += std::to_string(r.style.ink.GetB());
		}
		if(!r.style.link.empty()) {
			st += '^';
			st += r.style.link;
		}
		s += '{';
		s += r.text;
		if(!st.empty()) {
			s += ':';
			s += st;
		}
		s += '}';
	}
	return s;
}

} // namespace

TEST(Markup, TableOfTextsAndRuns)
{
	struct Case {
		const char* markup;
		const char* runs;
	} cases[] = {
		{"plain", "{plain}"},
		{"", ""},
		{"a [* bold] b", "{a }{bold:b}{ b}"},
		{"[/ it][_ un]", "{it:i}{un:u}"},
		{"[*/ both]", "{both:bi}"},
		{"[@3 red]", "{red:c255.0.0}"},
		{"[*@5 blue bold]", "{blue bold:bc0.0.255}"},
		{"one&two", "{one}|{two}"},
		{"one&&two", "{one}||{two}"},
		{"line\nnext", "{line}|{next}"},
		{"[* outer [/ inner] back]", "{outer :b}{inner:bi}{ back:b}"},
		{"[^http://x.org/a^ the site]", "{the site:^http://x.org/a}"},
		{"[^a`^b^ x]", "{x:^a^b}"},
		{"unclosed [* bold to the end", "{unclosed }{bold to the end:b}"},
		{"stray ] bracket", "{stray ] bracket}"},
		{"`[not bold`] `& `` ", "{[not bold] & ` }"},
		{"[*]", ""},
		{"[* ]x", "{x}"},
		{"[@x odd code]", "{odd code}"},
		{"trailing backtick`", "{trailing backtick`}"},
	};
	for(const Case& c : cases)
		EXPECT_EQ(Show(ParseMarkup(c.markup)), c.runs) << "markup: " << c.markup;
}

TEST(Markup, EscapedTextComesBackLiterally)
{
	for(const char* text : {"[*x]&", "a `b` ^c^ @1 *", "50% / 3_4", "Did not find [* 'C' ]"}) {
		std::vector<MarkupRun> runs = ParseMarkup(MarkupEscape(text));
		// A special character left unescaped would add a run or a style; the count must hold
		// before runs[0] is read.
		ASSERT_EQ(runs.size(), 1u) << text;
		EXPECT_EQ(runs[0].text, text);
		EXPECT_EQ(runs[0].style, MarkupStyle());
	}
}

TEST(Markup, EscapeInsideFormattingKeepsTheFormatting)
{
	std::string m = "[* " + MarkupEscape("a]b&c") + "]";
	EXPECT_EQ(Show(ParseMarkup(m)), "{a]b&c:b}");
}

TEST(Markup, PlainTextOfMarkup)
{
	EXPECT_EQ(MarkupToPlain("QUIT! [* Are you sure?]&&Really"), "QUIT! Are you sure?\n\nReally");
}
