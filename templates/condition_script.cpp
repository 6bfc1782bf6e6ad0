/*
 * Turns column titles into script function names, reads the message blocks, and does the text and
 * number work behind the script functions. Nothing here touches a worksheet: ColumnInc reaches
 * cells through the two callbacks it is given. ScriptParts cuts an argument into the pieces that
 * ScriptFind and the callers of ColumnInc work on.
 */
#include "templates/condition_script.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/utf8.h"

namespace vm {

std::string ScriptName(std::string_view title)
{
	std::string ascii = tk::ToAscii(title);
	std::string out;
	for(char c : ascii) {
		if(c == ':')
			c = '_';
		bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
		// Digits are dropped until something has been kept: "2nd: Name" gives "nd_Name".
		if(letter || (c >= '0' && c <= '9' && !out.empty()))
			out.push_back(c);
	}
	return out;
}

std::string ConditionsSkeleton(const std::string& templateid, const std::vector<std::string>& titles,
                               const std::string& header_text, const std::string& comment_text)
{
	std::string out = "// " + header_text + ": " + templateid + "\r\n";
	for(const std::string& title : titles) {
		if(tk::TrimBoth(title).empty())
			continue;
		std::string name = "_" + ScriptName(title);
		out += "\r\n" + name + "()\r\n{\r\n//" + comment_text + " " + name + "\r\n}\r\n";
	}
	return out;
}

// A block such as "{ID=m1>>MESSAGE=One|Two}" stores "One" and "Two" on separate lines under "m1".
// Keys are trimmed but values are not, and a block without an id is skipped.
void ReadScriptMessages(std::string_view text, tk::VectorMap<std::string, std::string>& messages)
{
	for(const std::string& block : tk::Split(text, "{", false)) {
		std::string body = block.substr(0, block.find('}'));
		std::string id, message;
		for(const std::string& entry : tk::Split(body, ">>", false)) {
			if(entry.find('=') == std::string::npos)
				continue;
			std::vector<std::string> parts = tk::Split(entry, "=", true);
			if(parts.size() < 2)
				continue;
			std::string key = tk::TrimBoth(parts[0]);
			if(key == "ID")
				id = parts[1];
			else if(key == "MESSAGE")
				message = parts[1];
		}
		if(!id.empty())
			messages.Add(id, tk::ReplaceAll(message, "|", "\n"));
	}
}

// Keeping empty parts matters to find: "|abc" must stay two parts to be seen as an empty needle.
std::vector<std::string> ScriptParts(std::string_view text, bool keep_empty)
{
	return tk::Split(text, "|", keep_empty);
}

std::optional<int> ScriptFind(const std::vector<std::string>& parts)
{
	if(parts.size() < 2)
		return std::nullopt;
	const std::string& needle = parts[0];
	if(needle.empty())
		return 0;
	size_t at = parts[1].find(needle);
	if(at == std::string::npos)
		return -1;
	// The byte offset is turned into a count of characters, so multi-byte letters before the match
	// count once. "b" in "abc" gives 1 + 1 = 2.
	return static_cast<int>(tk::Utf8Length(std::string_view(parts[1]).substr(0, at))) + 1;
}

std::string CapFirst(std::string_view text)
{
	if(text.empty())
		return std::string();
	size_t first = tk::Utf8Offset(text, 1);
	return tk::ToUpper(text.substr(0, first)) + tk::ToLower(text.substr(first));
}

void ColumnInc(std::optional<int> mode, std::optional<int> start, std::optional<int> step, int n, int r,
               const std::function<std::optional<int>(int row)>& read,
               const std::function<void(int row, long long value)>& write)
{
	if(!mode || !step || n <= 0 || r < 0 || r >= n)
		return;
	// Sums are done in long long, so adding a step to a large int cell cannot overflow.
	const long long s = *step;
	// Writes from row `from` to row `to`: `first` into `from`, then one step more per row.
	auto run = [&](int from, int to, long long first) {
		long long v = first;
		for(int row = from; row <= to; row++, v += s)
			write(row, v);
	};
	// Starts at `top` with `start`, or continues below `top` from the number it holds.
	auto fill = [&](int top, int last) {
		// With step 2 over three rows, start 5 writes 5, 7, 9. Without a start of at least 1, a
		// top cell of 4 stays and 6, 8 follow; a top cell that is negative or no number writes
		// nothing.
		if(start && *start >= 1) {
			run(top, last, *start);
			return;
		}
		std::optional<int> base = read(top);
		if(base && *base >= 0)
			run(top + 1, last, static_cast<long long>(*base) + s);
	};
	switch(*mode) {
	case 1: fill(0, n - 1); break;
	case 2: fill(0, r); break;
	case 3: fill(r, n - 1); break;
	// Mode 4 ignores the start and sets the cursor cell from the one above, so row 0 is left
	// alone.
	case 4:
		if(r > 0)
			if(std::optional<int> above = read(r - 1))
				write(r, static_cast<long long>(*above) + s);
		break;
	default: break;
	}
}

} // namespace vm
