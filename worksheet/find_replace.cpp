/*
 * Finds and replaces within the texts of one column, in memory, and reports the number of hits or
 * a refusal. A run first checks the star rules, then takes one of two ways: a regex replaces its
 * captured groups, while the other methods compare lower-cased texts cell by cell. Blank cells are
 * passed over on both ways. The part-word method hands its edit to ReplaceNoCase, which searches
 * folded text but cuts the original by byte offsets.
 */
#include "worksheet/find_replace.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/regex.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/translate.h"
#include "toolkit/core/utf8.h"

namespace vm {

namespace {

// Code points lower-cased, with the byte offset of each in the original text.
struct Folded {
	std::u32string chars;
	std::vector<size_t> offsets; // one more than chars: the end
};

// Lower-casing can change a character's byte length, so each code point keeps the offset it had in
// the original. "Éa" gives the offsets 0, 2 and the end, 3.
Folded Fold(std::string_view s)
{
	Folded f;
	size_t pos = 0;
	while(pos < s.size()) {
		f.offsets.push_back(pos);
		f.chars.push_back(tk::ToLowerChar(tk::DecodeUtf8(s, pos)));
	}
	f.offsets.push_back(s.size());
	return f;
}

bool IsBlank(std::string_view s) { return tk::TrimRight(s).empty(); }

std::string Lower(std::string_view s) { return tk::ToLower(s); }

std::string StripSlashes(std::string p)
{
	if(!p.empty() && p.front() == '/' && p.back() == '/') {
		// A lone "/" is both first and last character, and size() - 2 would wrap for it; "/" and
		// "//" both give an empty pattern.
		if(p.size() < 3)
			return std::string();
		return p.substr(1, p.size() - 2);
	}
	return p;
}

bool HasBracket(std::string_view s) { return s.find('(') != std::string_view::npos || s.find(')') != std::string_view::npos; }

// The values of a regex replacement: the text inside each "(" ... ")" pair.
std::vector<std::string> ReplacementValues(std::string_view r)
{
	std::vector<std::string> values;
	size_t pos = 0;
	// "(a)-(b)" gives a and b; what stands between the pairs is dropped. A pair ends at the first
	// ")", so pairs do not nest, and an unclosed "(" ends the list.
	while((pos = r.find('(', pos)) != std::string_view::npos) {
		size_t close = r.find(')', pos + 1);
		if(close == std::string_view::npos)
			break;
		values.emplace_back(r.substr(pos + 1, close - pos - 1));
		pos = close + 1;
	}
	return values;
}

} // namespace

std::string ReplaceNoCase(std::string_view text, std::string_view find, std::string_view with)
{
	Folded t = Fold(text);
	Folded f = Fold(find);
	// An empty search would hit at the same place without moving on, and the loop below would not
	// end.
	if(f.chars.empty())
		return std::string(text);
	std::string out;
	size_t cur = 0; // in code points
	while(cur < t.chars.size()) {
		size_t hit = t.chars.find(f.chars, cur);
		if(hit == std::u32string::npos)
			break;
		out.append(text.substr(t.offsets[cur], t.offsets[hit] - t.offsets[cur]));
		out.append(with);
		// The search goes on behind the match in the original, so inserted text is not searched
		// again, even when it contains the search text.
		cur = hit + f.chars.size();
	}
	// After a match at the very end, cur indexes the extra last offset, the text's length, and the
	// rest is empty.
	out.append(text.substr(t.offsets[std::min(cur, t.chars.size())]));
	return out;
}

// An unknown key falls back to Contains; "any" takes this way too.
FindMethod FindMethodFromKey(std::string_view key)
{
	if(key == "exact")
		return FindMethod::Exact;
	if(key == "left")
		return FindMethod::Left;
	if(key == "regex")
		return FindMethod::Regex;
	return FindMethod::Contains;
}

ReplaceMethod ReplaceMethodFromKey(std::string_view key)
{
	if(key == "append")
		return ReplaceMethod::Append;
	if(key == "prepend")
		return ReplaceMethod::Prepend;
	return ReplaceMethod::Replace;
}

FindReplaceRun ColumnFindReplaceTexts(std::vector<std::string>& cells, const std::string& search,
                                      const std::string& replacement, ReplaceMethod how, FindMethod method)
{
	FindReplaceRun run;
	run.shown_replacement = replacement;
	std::string trimmed = tk::TrimRight(search);
	std::string l = Lower(trimmed);
	// A lone star stands for every non-blank cell, which the Exact test below grants to Append and
	// Prepend. These checks come before the loops, so a refusal leaves the cells as they were.
	if(how == ReplaceMethod::Replace && l == "*") {
		run.refusal = tk::tt_("You cannot use '*' with Replace.");
		return run;
	}
	if(how == ReplaceMethod::Prepend && method == FindMethod::Contains && l == "*") {
		run.refusal = tk::tt_("The 'Contains' Search Method cannot use '*'");
		return run;
	}
	if(how == ReplaceMethod::Append && method == FindMethod::Contains && l == "*") {
		run.refusal = tk::tt_("You cannot use '*' for part word match.");
		return run;
	}
	if(method == FindMethod::Regex) {
		std::string p = StripSlashes(trimmed);
		// Only captured groups are replaced, so a pattern without brackets becomes one group as a
		// whole, and the replacement its one value.
		if(!HasBracket(p))
			p = "(" + p + ")";
		std::string r = replacement;
		if(!HasBracket(r))
			r = "(" + r + ")";
		run.shown_replacement = r;
		std::vector<std::string> values = ReplacementValues(r);
		tk::RegExp re(p);
		// A pattern that does not compile ends the run with no hits and no refusal text.
		if(re.IsError())
			return run;
		for(std::string& c : cells) {
			if(IsBlank(c) || !re.Match(c))
				continue;
			int groups = re.GetCount();
			if(groups >= 1)
				run.count += groups;
			// Groups are replaced from the last one back, so earlier offsets stay valid.
			std::string out = c;
			for(int k = groups; k >= 1; k--) {
				tk::RegExp::Capture cap = re.GetCapture(k);
				if(!cap.matched || cap.length == 0)
					continue;
				// Groups count from 1, values from 0. A group without a value is deleted: "(a)(b)"
				// with "(x)" on "ab" first removes b, then turns a into x, giving "x".
				std::string value = static_cast<size_t>(k) <= values.size() ? values[static_cast<size_t>(k - 1)] : std::string();
				out.replace(cap.offset, cap.length, value);
			}
			c = out;
		}
		return run;
	}
	for(std::string& c : cells) {
		if(IsBlank(c))
			continue;
		std::string lc = Lower(c);
		bool match = false;
		switch(method) {
		case FindMethod::Exact:
			match = lc == l || (how != ReplaceMethod::Replace && l == "*");
			break;
		case FindMethod::Left:
			// The prefix is measured in characters, not bytes, so no multi-byte character is cut
			// in two.
			match = tk::Utf8Mid(lc, 0, tk::Utf8Length(l)) == l;
			break;
		default:
			match = lc.find(l) != std::string::npos;
			break;
		}
		if(!match)
			continue;
		run.count++;
		// Contains edits the occurrences inside the cell, the other methods the cell as a whole.
		// Appending "s" to "cat" turns "Cat nap" into "cats nap": the match takes the case of the
		// search as typed. Under Left, replacing "ab" by "x" turns "abc" into "x".
		if(method == FindMethod::Contains) {
			std::string with = how == ReplaceMethod::Replace ? replacement
			                 : how == ReplaceMethod::Prepend ? replacement + search
			                                                 : search + replacement;
			if(!search.empty())
				c = ReplaceNoCase(c, search, with);
		}
		else
			c = how == ReplaceMethod::Replace ? replacement : how == ReplaceMethod::Prepend ? replacement + c : c + replacement;
	}
	return run;
}

} // namespace vm
