/*
 * Turns markup into a flat list of styled runs by recursive descent. Content gathers characters in
 * text; at "[" Group reads the codes into its own copy of the style and calls Content again for
 * the inside, so the outer style is back when the group returns. A change of style or a line break
 * flushes the gathered text into runs. MarkupToPlain joins the same runs, and MarkupEscape puts a
 * backquote before the characters the parser would act on.
 */
#include "toolkit/gui/markup.h"

namespace tk {

Color MarkupColor(int index)
{
	static const Color palette[10] = {
		Black(), LtGray(), White(), LtRed(), Green(), LtBlue(), Color(255, 0, 0), WhiteGray(),
		Color(128, 255, 255), Yellow(),
	};
	return index >= 0 && index < 10 ? palette[index] : NullColor;
}

namespace {

class Parser {
public:
	explicit Parser(std::string_view s) : s(s) {}

	std::vector<MarkupRun> Run()
	{
		Content(MarkupStyle(), false);
		Flush();
		return std::move(runs);
	}

private:
	std::string_view s;
	size_t pos = 0;
	std::vector<MarkupRun> runs;
	std::string text;
	MarkupStyle current;

	void Flush()
	{
		if(text.empty())
			return;
		// Style changes that gathered no text can lead back to the last run's style: "a[* [/]]b"
		// gives one run "ab", not two.
		if(!runs.empty() && !runs.back().line_break && runs.back().style == current)
			runs.back().text += text;
		else
			runs.push_back({text, current, false});
		text.clear();
	}

	void Break()
	{
		Flush();
		MarkupRun r;
		r.line_break = true;
		runs.push_back(std::move(r));
	}

	void SetStyle(const MarkupStyle& st)
	{
		if(st == current)
			return;
		Flush();
		current = st;
	}

	// Reads text in `style` up to the closing "]" of this group (or the end of the text).
	void Content(const MarkupStyle& style, bool nested)
	{
		while(pos < s.size()) {
			char c = s[pos];
			if(c == ']' && nested) {
				pos++;
				return;
			}
			// Set after the test for the closing "]", so that an empty group does not touch the
			// current style.
			SetStyle(style);
			if(c == '`' && pos + 1 < s.size()) {
				text += s[pos + 1];
				pos += 2;
			}
			else if(c == '&' || c == '\n') {
				Break();
				pos++;
			}
			else if(c == '[') {
				pos++;
				Group(style);
			}
			else {
				text += c;
				pos++;
			}
		}
	}

	void Group(MarkupStyle style)
	{
		// Unknown codes are skipped up to the blank or "]", so "[abc]" shows nothing.
		while(pos < s.size() && s[pos] != ' ' && s[pos] != ']') {
			char c = s[pos++];
			if(c == '*')
				style.bold = true;
			else if(c == '/')
				style.italic = true;
			else if(c == '_')
				style.underline = true;
			else if(c == '@' && pos < s.size() && s[pos] >= '0' && s[pos] <= '9')
				style.ink = MarkupColor(s[pos++] - '0');
			else if(c == '^') {
				std::string target;
				// Blanks and "]" belong to the target here, and "`^" puts a "^" into it.
				while(pos < s.size() && s[pos] != '^') {
					if(s[pos] == '`' && pos + 1 < s.size())
						pos++;
					target += s[pos++];
				}
				if(pos < s.size())
					pos++;
				style.link = target;
			}
		}
		if(pos < s.size() && s[pos] == ' ')
			pos++;
		Content(style, true);
	}
};

} // namespace

std::vector<MarkupRun> ParseMarkup(std::string_view markup)
{
	return Parser(markup).Run();
}

std::string MarkupEscape(std::string_view text)
{
	std::string out;
	out.reserve(text.size());
	for(char c : text) {
		if(c == '[' || c == ']' || c == '&' || c == '`' || c == '^' || c == '@' || c == '*' || c == '/' || c == '_')
			out += '`';
		out += c;
	}
	return out;
}

std::string MarkupToPlain(std::string_view markup)
{
	std::string out;
	for(const MarkupRun& r : ParseMarkup(markup))
		out += r.line_break ? std::string("\n") : r.text;
	return out;
}

} // namespace tk
