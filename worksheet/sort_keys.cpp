/*
 * Builds comparison keys from a cell's text, so that a plain text sort puts dates in year order or
 * goes by the last word, the words backwards or the bytes backwards. The functions keep no state
 * and do not depend on each other.
 */
#include "worksheet/sort_keys.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"

#include <vector>

namespace vm {

namespace {

std::vector<std::string> Words(std::string_view s) { return tk::SplitBytes(s, ' '); }

bool AllDigits(std::string_view s)
{
	for(char c : s)
		if(c < '0' || c > '9')
			return false;
	return true;
}

std::string TwoDigits(const std::string& w) { return w.size() < 2 ? "0" + w : w; }

} // namespace

// "5 Mar 1987" becomes "5 03 1987" and then the key "1987 03 05".
std::string DateSortKey(std::string_view text, bool uk)
{
	std::string s = tk::ToLower(text);
	for(char& c : s)
		if(c == '/' || c == '-' || c == ';' || c == '.' || c == ':' || c == ',')
			c = ' ';
	s = tk::ReplaceAll(s, "  ", " ");
	s = tk::ReplaceAll(s, "  ", " ");
	std::vector<std::string> w = Words(s);
	bool day_first = false;
	// Decided before month names become numbers: a word in second place means the day came first,
	// a word in first place the month, and only two numbers fall back on uk.
	if(w.size() > 2) {
		if(!AllDigits(w[1]))
			day_first = true;
		else if(!AllDigits(w[0]))
			day_first = false;
		else
			day_first = uk;
	}
	static const char* months[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
	for(int m = 0; m < 12; m++) {
		char num[3] = {static_cast<char>('0' + (m + 1) / 10), static_cast<char>('0' + (m + 1) % 10), 0};
		// "march" turns into "03ch"; the filter below then drops the "ch".
		s = tk::ReplaceAll(s, months[m], num);
	}
	std::string f;
	for(char c : s)
		if((c >= '0' && c <= '9') || c == ' ' || (c >= 9 && c <= 13))
			f += c;
	std::vector<std::string> p;
	for(const std::string& piece : Words(f)) {
		// Words are parts between blanks; the other white space of the filter splits too.
		std::string cur;
		for(char c : piece) {
			if(c >= 9 && c <= 13) {
				if(!cur.empty())
					p.push_back(cur);
				cur.clear();
			}
			else
				cur += c;
		}
		if(!cur.empty())
			p.push_back(cur);
	}
	// Text with no digits and no month name is its own key, lower-cased and with its separators
	// blanked.
	if(p.empty())
		return s;
	std::string key;
	// A first part of four or more digits is taken as the year, so the order stays as typed.
	if(p[0].size() >= 4) {
		key = p[0];
		for(size_t i = 1; i < p.size(); i++)
			key += " " + TwoDigits(p[i]);
		return key;
	}
	key = p.back();
	if(day_first)
		for(size_t i = p.size() - 1; i-- > 0;)
			key += " " + TwoDigits(p[i]);
	else
		for(size_t i = 0; i + 1 < p.size(); i++)
			key += " " + TwoDigits(p[i]);
	return key;
}

std::string LastWordSortKey(std::string_view text)
{
	// The word keeps its case; text without words is returned whole.
	std::vector<std::string> w = Words(text);
	return w.empty() ? std::string(text) : w.back();
}

std::string BackwardsWordsSortKey(std::string_view text)
{
	// Hyphens separate words too: "Smith-Jones Ann" gives "ann jones smith".
	std::string s = tk::ReplaceAll(tk::ToLower(text), "-", " ");
	std::vector<std::string> w = Words(s);
	if(w.empty())
		return s;
	std::string key;
	for(size_t i = w.size(); i-- > 0;) {
		if(!key.empty())
			key += ' ';
		key += w[i];
	}
	return key;
}

std::string BackwardsCharsSortKey(std::string_view text)
{
	if(tk::TrimRight(text).empty())
		return std::string();
	return std::string(text.rbegin(), text.rend());
}

} // namespace vm
