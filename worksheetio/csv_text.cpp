#include "worksheetio/csv_text.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vm {

LineCount CountLines(std::string_view text, char end, char separator, size_t longest)
{
	LineCount c;
	const char* const p = text.data();
	const size_t n = text.size();
	size_t start = 0; // of the line being read
	// A line from `start` that ends at `stop`: only a long one is looked into.
	auto line = [&](size_t stop) {
		if(stop - start >= longest)
			c.most = std::max(c.most, static_cast<size_t>(std::count(p + start, p + stop, separator)));
	};
	size_t i = 0;
#if defined(__SSE2__)
	const __m128i ends = _mm_set1_epi8(end);
	for(; i + 16 <= n; i += 16) {
		const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
		unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, ends)));
		if(!mask)
			continue;
		c.ends += static_cast<size_t>(__builtin_popcount(mask));
		// Lines wholly inside these 16 bytes are short; only the one reaching into them may be long.
		line(i + static_cast<size_t>(__builtin_ctz(mask)));
		start = i + static_cast<size_t>(31 - __builtin_clz(mask)) + 1;
	}
#endif
	for(; i < n; i++)
		if(p[i] == end) {
			c.ends++;
			line(i);
			start = i + 1;
		}
	line(n);
	return c;
}

void SplitCsvInto(std::string_view line, char separator, std::vector<std::string>& fields)
{
	// Fields are reused rather than reallocated: a loader calls this once per row.
	size_t count = 0;
	auto next = [&]() -> std::string& {
		if(count == fields.size())
			fields.emplace_back();
		std::string& f = fields[count++];
		f.clear();
		return f;
	};
	std::string* field = &next();
	bool quoted = false;
	size_t i = 0;
	const size_t n = line.size();
	while(i < n) {
		char c = line[i];
		if(quoted) {
			if(c == '"') {
				if(i + 1 < n && line[i + 1] == '"') {
					field->push_back('"');
					i += 2;
					continue;
				}
				quoted = false;
				i++;
				continue;
			}
			// Copy the run up to the next quote in one step.
			size_t end = line.find('"', i);
			if(end == std::string_view::npos)
				end = n;
			field->append(line.data() + i, end - i);
			i = end;
			continue;
		}
		if(c == '"' && field->empty()) {
			quoted = true;
			i++;
			continue;
		}
		if(c == separator) {
			field = &next();
			i++;
			continue;
		}
		if(c == '\r' || c == '\n')
			break;
		field->push_back(c);
		i++;
	}
	fields.resize(count);
}

size_t CountCsvFields(std::string_view line, char separator)
{
	size_t count = 1;
	bool quoted = false, empty = true;
	for(size_t i = 0; i < line.size(); i++) {
		char c = line[i];
		if(quoted) {
			if(c == '"') {
				if(i + 1 < line.size() && line[i + 1] == '"')
					i++;
				else
					quoted = false;
			}
			empty = false;
			continue;
		}
		if(c == '"' && empty)
			quoted = true;
		else if(c == separator) {
			count++;
			empty = true;
			continue;
		}
		else if(c == '\r' || c == '\n')
			break;
		empty = false;
	}
	return count;
}

std::vector<std::string> SplitCsv(std::string_view line, char separator)
{
	std::vector<std::string> fields;
	SplitCsvInto(line, separator, fields);
	return fields;
}

std::string NormaliseCsvText(std::string_view text)
{
	std::string out;
	out.reserve(text.size() + text.size() / 64);
	bool inside = false;
	size_t i = 0;
	const size_t n = text.size();
	while(i < n) {
		// Copy the run of ordinary bytes at once; only quotes, CR and LF need a decision.
		size_t j = i;
		while(j < n && text[j] != '"' && text[j] != '\r' && text[j] != '\n')
			j++;
		out.append(text.data() + i, j - i);
		if(j == n)
			break;
		char c = text[j];
		if(c == '"') {
			inside = !inside;
			out.push_back(c);
		}
		else if(c == '\n' || !(j + 1 < n && text[j + 1] == '\n')) {
			// LF, CR LF and a lone CR (classic Mac files) all end a line; inside quotes they are
			// the cell's line break.
			if(inside)
				out.append(kCellBreak);
			else
				out.push_back('\n');
		}
		i = j + 1;
	}
	return out;
}

std::string RemoveBom(std::string_view line)
{
	if(line.size() >= 2 && line[0] == '\xFF' && line[1] == '\xFE')
		return std::string(line.substr(2));
	if(line.size() >= 3 && line[0] == '\xEF' && line[1] == '\xBB' && line[2] == '\xBF')
		return std::string(line.substr(3));
	return std::string(line);
}

std::vector<std::string> SplitNonEmptyLines(std::string_view text)
{
	std::vector<std::string> lines;
	size_t start = 0;
	while(start <= text.size()) {
		size_t end = text.find('\n', start);
		if(end == std::string_view::npos)
			end = text.size();
		if(end > start)
			lines.emplace_back(text.substr(start, end - start));
		start = end + 1;
	}
	return lines;
}

} // namespace vm
