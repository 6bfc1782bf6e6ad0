#include "worksheetio/import_files.h"

#include <algorithm>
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

constexpr unsigned kQuote = 1, kOdd = 2;

// What a field holds that its writing and reading must heed: a quote, a byte outside printable
// ASCII (32 to 126). Eight bytes at a time, the last word overlapping the one before; a field of
// fewer bytes is read in overlapping halves, or padded with a letter, which is neither.
unsigned Marks(std::string_view v)
{
	constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
	const char* p = v.data();
	const size_t n = v.size();
	uint64_t odd = 0, quote = 0;
	auto look = [&](uint64_t x) {
		// A high bit set: a byte below 32 (x - 32 borrows), at 127 (x + 1 carries) or above.
		odd |= (x - 32 * ones) | (x + ones) | x;
		const uint64_t q = x ^ ('"' * ones); // a zero byte where a quote stood
		quote |= (q - ones) & ~q;
	};
	if(n >= 8) {
		for(size_t i = 0;; i += 8) {
			uint64_t x;
			std::memcpy(&x, p + std::min(i, n - 8), 8);
			look(x);
			if(i + 8 >= n)
				break;
		}
	}
	else if(n >= 4) {
		uint32_t a, b;
		std::memcpy(&a, p, 4);
		std::memcpy(&b, p + n - 4, 4);
		look(a | uint64_t(b) << 32);
	}
	else if(n > 0) {
		const auto at = [p](size_t i) { return uint64_t(static_cast<unsigned char>(p[i])); };
		look(at(0) | at(n / 2) << 8 | at(n - 1) << 16 | ('a' * ones & ~uint64_t(0xFFFFFF)));
	}
	return (quote & highs ? kQuote : 0) | (odd & highs ? kOdd : 0);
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
	if(first)
		starts.push_back(start);
	size_t size = 3 * fields.size() + 1;
	unsigned marks = 0;
	for(std::string_view v : fields)
		if(!v.empty()) {
			size += v.size();
			marks |= Marks(v);
		}
	if(marks & kOdd) {
		extendedonly = true;
		for(std::string_view v : fields)
			for(char c : v)
				unreadable |= static_cast<unsigned char>(c) < 4 || c == '\r' || c == '\n';
	}
	lengths.resize(first + fields.size());
	uint32_t* length = lengths.data() + first;
	if(!(marks & kQuote)) {
		// The line's length is known: its bytes go straight to their place, `","` behind each
		// field, the last one's then made the line end.
		text.resize(start + size);
		char* p = text.data() + start;
		*p++ = '"';
		for(std::string_view v : fields) {
			*length++ = static_cast<uint32_t>(v.size());
			if(!v.empty()) {
				std::memcpy(p, v.data(), v.size());
				p += v.size();
			}
			std::memcpy(p, "\",\"", 3);
			p += 3;
		}
		std::memcpy(p - 2, "\r\n", 2);
	}
	else {
		for(size_t k = 0; k < fields.size(); k++) {
			text.append(k ? ",\"" : "\"");
			const size_t at = text.size();
			std::string_view v = fields[k];
			for(size_t q; (q = v.find('"')) != std::string_view::npos; v.remove_prefix(q + 1))
				text.append(v.substr(0, q + 1)).push_back('"');
			text.append(v).push_back('"');
			length[k] = static_cast<uint32_t>(text.size() - 1 - at);
		}
		text.append("\r\n");
		quotes = true;
	}
	if(!body)
		body = text.size();
	unreadable |= fields.size() != width || text.size() > std::numeric_limits<uint32_t>::max();
}

void ConvertedSheet::Append(const ConvertedSheet& more)
{
	const size_t at = text.size();
	text.append(more.text, more.body);
	starts.reserve(starts.size() + more.starts.size());
	for(size_t start : more.starts)
		starts.push_back(start - more.body + at);
	lengths.insert(lengths.end(), more.lengths.begin() + static_cast<std::ptrdiff_t>(std::min(more.width, more.lengths.size())),
	               more.lengths.end());
	// The same title line set its flags here already: what `more` has beyond them its rows set.
	quotes |= more.quotes;
	extendedonly |= more.extendedonly;
	unreadable |= more.unreadable || (!more.starts.empty() && more.width != width) ||
	              text.size() > std::numeric_limits<uint32_t>::max();
}

void ConvertedSheet::Reserve(size_t rows, size_t bytes)
{
	lengths.reserve(lengths.size() + rows * width);
	starts.reserve(starts.size() + rows);
	text.reserve(text.size() + bytes);
}

bool ConvertedSheet::Readable(bool extended) const
{
	return width && !unreadable && (extended || !extendedonly);
}

void ConvertedSheet::RowAt(size_t i, std::span<std::string_view> fields, std::vector<std::string>& unquoted) const
{
	const char* at = text.data() + starts[i];
	const uint32_t* length = lengths.data() + (i + 1) * width;
	if(quotes)
		unquoted.resize(width);
	for(size_t k = 0; k < width && k < fields.size(); k++) {
		const uint32_t n = *length++;
		fields[k] = std::string_view(at + 1, n);
		if(quotes && fields[k].find('"') != std::string_view::npos) {
			unquoted[k] = tk::ReplaceAll(fields[k], "\"\"", "\"");
			fields[k] = unquoted[k];
		}
		// Past the field's quotes, and its comma or the line end's CR.
		at += n + 3;
	}
}

bool ConvertedSheet::Rows(bool extended, const std::function<void(std::span<const std::string_view>)>& row) const
{
	if(!Readable(extended))
		return false;
	std::vector<std::string_view> fields(width);
	std::vector<std::string> unquoted;
	for(size_t i = 0; i < starts.size(); i++) {
		RowAt(i, fields, unquoted);
		row(fields);
	}
	return true;
}

void KeepConvertedSheet(ConvertedSheet sheet, bool written)
{
	sheet.written.reset();
	if(written && !sheet.path.empty())
		sheet.written = tk::GetFileStamp(sheet.path);
	Kept() = std::move(sheet);
}

std::optional<ConvertedSheet> TakeConvertedSheet(const std::string& path)
{
	ConvertedSheet sheet = std::move(Kept());
	Kept() = ConvertedSheet();
	if(sheet.path.empty() || sheet.path != path)
		return std::nullopt;
	if(!sheet.written)
		return sheet;
	// A missing file has the stamp of any other missing file: only one of the text's size is it.
	const tk::FileStamp now = tk::GetFileStamp(path);
	if(now != *sheet.written || now.size != static_cast<int64_t>(sheet.text.size()))
		return std::nullopt;
	return sheet;
}

} // namespace vm
