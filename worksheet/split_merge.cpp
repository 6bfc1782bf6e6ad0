/*
 * Cuts the text of each taken row in one column and joins the cut part to the other column. The
 * cut falls at a character position, from a numeric criteria or a regex match, or else at the
 * criteria text itself. The pieces then become x, the part that moves, and rest, the part that
 * stays; "all" and "reverse" finish earlier, without that division.
 */
#include "worksheet/split_merge.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/regex.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/utf8.h"

#include <algorithm>
#include <optional>

namespace vm {

namespace {

// Clamps both arguments, so callers may pass a start of −1 or use the whole length to mean "to the
// end".
std::u32string Mid(const std::u32string& s, long from, long count)
{
	long n = static_cast<long>(s.size());
	from = std::clamp(from, 0L, n);
	count = std::clamp(count, 0L, n - from);
	return s.substr(static_cast<size_t>(from), static_cast<size_t>(count));
}

std::vector<std::string> TwoPieces(const std::string& a, const std::string& b)
{
	return tk::Split(a + "^" + b, "^");
}

std::string U8(const std::u32string& s) { return tk::ToUtf8(s); }

} // namespace

int SplitMergeTexts(std::vector<std::string>& split, std::vector<std::string>& merge, const std::vector<bool>& take,
                    const SplitMergeOptions& o)
{
	const std::string& method = o.split_method;
	// With one column, both writes below reach the same element and the merge write comes last.
	bool same = &split == &merge;
	std::string c = o.criteria.empty() ? std::string(" ") : o.criteria;
	std::string s = c;
	std::optional<int> n_chars;
	tk::RegExp re;
	if(method == "regex") {
		std::string pattern = s;
		if(pattern.size() > 2 && pattern.front() == '/' && pattern.back() == '/')
			pattern = pattern.substr(1, pattern.size() - 2);
		// The row loop reads capture 1, so a pattern without parentheses is wrapped in a group:
		// "[0-9]+" becomes "([0-9]+)".
		if(pattern.find('(') == std::string::npos && pattern.find(')') == std::string::npos)
			pattern = "(" + pattern + ")";
		re.SetPattern(pattern);
	}
	else {
		size_t caret = s.find('^');
		// "2^3" means position 2 and 3 characters. A single caret at the very start is ordinary
		// criteria text.
		if(caret != std::string::npos && s.find('^', 1) != std::string::npos) {
			int n = tk::StrInt(std::string_view(s).substr(caret + 1));
			if(n != tk::INT_NULL)
				n_chars = n;
			s = s.substr(0, caret) + " ";
		}
	}
	int p_fixed = tk::StrInt(s);
	std::string s_lower = tk::ToLower(s);
	size_t rows = std::min(split.size(), merge.size());
	int count = 0;
	for(size_t r = 0; r < rows; r++) {
		if(!take.empty() && (r >= take.size() || !take[r]))
			continue;
		std::string t = split[r];
		std::string m = merge[r];
		int p = p_fixed;
		int l = 0;
		std::u32string t32 = tk::ToUtf32(t);
		if(method == "regex" && !t.empty()) {
			p = tk::INT_NULL;
			if(re.Match(t) && re.GetCount() >= 1) {
				tk::RegExp::Capture cap = re.GetCapture(1);
				if(cap.matched) {
					// The match offsets are in bytes, while Mid counts characters, so both are
					// converted.
					p = static_cast<int>(tk::Utf8Length(std::string_view(t).substr(0, cap.offset)));
					l = static_cast<int>(tk::Utf8Length(std::string_view(t).substr(cap.offset, cap.length)));
				}
			}
		}
		long len = static_cast<long>(t32.size());
		// A position outside the text does not count; the row then takes part only if it contains
		// the criteria or the method is "all".
		bool position = p != tk::INT_NULL && p >= 0 && p < len;
		if(position)
			c = " ";
		if(t.empty() || !(tk::ToLower(t).find(s_lower) != std::string::npos || position || method == "all"))
			continue;
		count++;
		std::vector<std::string> pieces;
		// With "abcdef" and position 2, "left" gives "ab" and "cdef", "right" gives "abcd" and
		// "ef". With a count of 3, "left" takes "bcd" and leaves "aef", "right" takes "cde" and
		// leaves "abf". A method without a branch here gets no pieces, and its row stays
		// unchanged.
		if(position) {
			long n = n_chars.value_or(0);
			if(method == "left" && n < 1)
				pieces = TwoPieces(U8(Mid(t32, 0, p)), U8(Mid(t32, p, len)));
			else if(method == "left")
				pieces = TwoPieces(U8(Mid(t32, p - 1, n)), U8(Mid(t32, 0, p - 1) + Mid(t32, p - 1 + n, len)));
			else if(method == "right" && n < 1)
				pieces = TwoPieces(U8(Mid(t32, 0, len - p)), U8(Mid(t32, len - p, len)));
			else if(method == "right") {
				long end = len - (p - 1);
				long start = end - n;
				pieces = TwoPieces(U8(Mid(t32, 0, start) + Mid(t32, end, len)), U8(Mid(t32, start, n)));
			}
			else if(method == "regex" && l >= 1)
				pieces = TwoPieces(U8(Mid(t32, p, l)), U8(Mid(t32, 0, p) + Mid(t32, p + l, len)));
		}
		else
			pieces = tk::Split(t, s);
		std::string j = o.nospace ? std::string() : std::string(" ");
		if(!o.preserve && c != " ")
			c.clear();
		// A blank separator is left out of k, because j already supplies the blank between the
		// joined texts.
		std::string k = o.preserve && c != " " ? c : std::string();
		if(method == "all") {
			if(!o.duplicate)
				split[r].clear();
			if(o.merge_method == "prepend")
				merge[r] = k + t + j + m;
			else if(o.merge_method == "append")
				merge[r] = m + j + t + k;
			continue;
		}
		if(pieces.empty())
			continue;
		std::string x, rest;
		if(method == "reverse") {
			// "a,b,c" with "," preserved becomes "c,b,a"; the merge column is not touched.
			rest = pieces.back();
			for(size_t i = pieces.size() - 1; i-- > 0;)
				rest += c + pieces[i];
			split[r] = rest;
			continue;
		}
		// "right" on "a,b,c" with "," preserved moves "c" and leaves "a,b,"; prepending then
		// writes ",c " before the merge text.
		if(method == "right") {
			x = pieces.back();
			for(size_t i = 0; i + 1 < pieces.size(); i++)
				rest += pieces[i] + c;
		}
		else {
			x = pieces.front();
			for(size_t i = 1; i < pieces.size(); i++)
				rest += c + pieces[i] + c;
		}
		if(!o.duplicate)
			split[r] = rest;
		// In one column the moved part joins what is left, not the old text, which still contains
		// it. "delete" matches neither branch below, so the part is simply cut out.
		const std::string& w = same ? rest : m;
		bool right = method == "right";
		if(o.merge_method == "prepend")
			merge[r] = right ? k + x + j + w : x + k + j + w;
		else if(o.merge_method == "append")
			merge[r] = right ? w + j + k + x : w + j + x + k;
	}
	return count;
}

} // namespace vm
