#include "worksheetio/import_files.h"

#include <cstring>
#include <limits>

#include "toolkit/core/bytes.h"
#include "toolkit/core/paths.h"
#include "worksheetio/csv_text.h"

namespace vm {

std::string ImportTempPath(const std::string& path)
{
	return tk::ForceExt(path, "~tmp.csv");
}

bool IsSearchResultText(const std::string& firstline)
{
	return tk::TrimLeft(RemoveBom(firstline)).starts_with("Crown");
}

std::string FirstLine(const std::string& text)
{
	std::string line = text.substr(0, text.find('\n'));
	if(!line.empty() && line.back() == '\r')
		line.pop_back();
	return line;
}

namespace {

// Whether every byte is printable ASCII (32 to 126), eight at a time.
bool Printable(std::string_view s)
{
	constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
	size_t i = 0;
	for(; i + 8 <= s.size(); i += 8) {
		uint64_t x;
		std::memcpy(&x, s.data() + i, 8);
		// A high bit set: a byte below 32 (x - 32 borrows), at 127 (x + 1 carries) or above.
		if(((x - 32 * ones) | (x + ones) | x) & highs)
			return false;
	}
	for(; i < s.size(); i++)
		if(s[i] < 32 || s[i] > 126)
			return false;
	return true;
}

ConvertedSheet& Kept()
{
	static ConvertedSheet kept;
	return kept;
}

} // namespace

void ConvertedSheet::AddRow(std::span<const std::string_view> fields)
{
	if(lengths.empty())
		width = fields.size();
	const size_t start = text.size(), first = lengths.size();
	lengths.resize(first + fields.size());
	// Without quotes inside, the line's length is known and its bytes go straight to their place.
	size_t size = 3 * fields.size() + 1;
	bool quoted = false;
	for(std::string_view v : fields) {
		size += v.size();
		quoted = quoted || (!v.empty() && std::memchr(v.data(), '"', v.size()));
	}
	if(!quoted) {
		text.resize(start + size);
		char* p = text.data() + start;
		for(size_t k = 0; k < fields.size(); k++) {
			if(k)
				*p++ = ',';
			*p++ = '"';
			if(!fields[k].empty())
				std::memcpy(p, fields[k].data(), fields[k].size());
			p += fields[k].size();
			*p++ = '"';
			lengths[first + k] = static_cast<uint32_t>(fields[k].size());
		}
		*p++ = '\r';
		*p = '\n';
	}
	else {
		for(size_t k = 0; k < fields.size(); k++) {
			text.append(k ? ",\"" : "\"");
			const size_t at = text.size();
			std::string_view v = fields[k];
			for(size_t q; (q = v.find('"')) != std::string_view::npos; v.remove_prefix(q + 1))
				text.append(v.substr(0, q + 1)).push_back('"');
			text.append(v).push_back('"');
			lengths[first + k] = static_cast<uint32_t>(text.size() - 1 - at);
		}
		text.append("\r\n");
		quotes = true;
	}
	const std::string_view line = std::string_view(text).substr(start, text.size() - start - 2);
	if(!Printable(line)) {
		extendedonly = true;
		for(char c : line)
			unreadable |= static_cast<unsigned char>(c) < 4 || c == '\r' || c == '\n';
	}
	if(!body)
		body = text.size();
	unreadable |= fields.size() != width || text.size() > std::numeric_limits<uint32_t>::max();
}

bool ConvertedSheet::Rows(bool extended, const std::function<void(std::vector<std::string>&)>& row) const
{
	if(unreadable || (extendedonly && !extended) || !width)
		return false;
	std::vector<std::string> fields(width);
	size_t at = body, k = 0;
	for(size_t i = width; i < lengths.size(); i++) {
		std::string& f = fields[k];
		if(!lengths[i])
			f.clear(); // most fields of a sheet are empty
		else {
			f.assign(text, at + 1, lengths[i]);
			if(quotes)
				f = tk::ReplaceAll(f, "\"\"", "\"");
		}
		// Past the field's quotes, and its comma or the line end.
		at += lengths[i] + 3;
		if(++k == width) {
			row(fields);
			k = 0;
			at++;
		}
	}
	return true;
}

void KeepConvertedSheet(ConvertedSheet sheet)
{
	Kept() = std::move(sheet);
}

bool TakeConvertedRows(const std::string& path, std::string_view text, size_t body, bool extended,
                       const std::function<void(std::vector<std::string>&)>& row)
{
	const ConvertedSheet sheet = std::move(Kept());
	Kept() = ConvertedSheet();
	return sheet.path == path && sheet.Body() == body && sheet.text == text && sheet.Rows(extended, row);
}

} // namespace vm
