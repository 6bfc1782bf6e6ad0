#include "worksheetio/import_files.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/utf8.h"
#include "worksheetio/csv_text.h"

namespace vm {

std::string ImportTempPath(const std::string& path)
{
	return tk::MakeIntermediatePath(tk::GetFileTitle(path) + ".csv");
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

// Whether a field holds a byte outside printable ASCII (32 to 126), which the reader keeps only
// with extended characters. Eight bytes at a time, the last word overlapping the one before; a
// field of fewer bytes is read in overlapping halves, or padded with a letter.
bool HasOddBytes(std::string_view v)
{
	constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
	const char* p = v.data();
	const size_t n = v.size();
	uint64_t odd = 0;
	// A high bit set: a byte below 32 (x - 32 borrows), at 127 (x + 1 carries) or above.
	auto look = [&](uint64_t x) { odd |= (x - 32 * ones) | (x + ones) | x; };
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
	return odd & highs;
}

ConvertedSheet& Kept()
{
	static ConvertedSheet kept;
	return kept;
}

// A line of fields as the sheet's text holds it: each in quotes, a quote inside doubled, commas
// between, CR LF at the end.
template <class Each>
void AppendLine(std::string& text, size_t count, Each field)
{
	for(size_t k = 0; k < count; k++) {
		text.append(k ? ",\"" : "\"");
		std::string_view v = field(k);
		for(size_t q; (q = v.find('"')) != std::string_view::npos; v.remove_prefix(q + 1))
			text.append(v.substr(0, q + 1)).push_back('"');
		text.append(v).push_back('"');
	}
	text.append("\r\n");
}

} // namespace

void ConvertedSheet::LookOdd(std::string_view v)
{
	extendedonly = true;
	for(char c : v)
		unreadable |= static_cast<unsigned char>(c) < 4 || c == '\r' || c == '\n';
	badutf8 |= !tk::CheckUtf8(v);
}

// Inline in the loops of the rows: most fields take no branch of it.
[[gnu::always_inline]] inline void ConvertedSheet::AddCell(std::string_view v, uint16_t column, bool printable)
{
	if(!printable && HasOddBytes(v))
		LookOdd(v);
	columns.push_back(column);
	// Places, occupations and the paths of linked files come again and again.
	if(v.size() >= 16 && cells.size() < std::numeric_limits<uint32_t>::max()) {
		uint64_t a, b;
		std::memcpy(&a, v.data(), 8);
		std::memcpy(&b, v.data() + v.size() - 8, 8);
		const uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ v.size();
		uint32_t& slot = recent[static_cast<size_t>(h >> 56)];
		if(slot && cells[slot - 1].GetText() == v && cells[slot - 1].IsText()) {
			cells.push_back(cells[slot - 1]);
			return;
		}
		slot = static_cast<uint32_t>(cells.size() + 1);
	}
	cells.emplace_back(v);
}

void ConvertedSheet::AddRow(std::span<const std::string_view> fields)
{
	const bool title = head.empty();
	if(title)
		width = fields.size();
	unreadable |= fields.size() != width || width > std::numeric_limits<uint16_t>::max();
	text.clear();
	if(title) {
		for(std::string_view v : fields)
			if(HasOddBytes(v))
				LookOdd(v);
		AppendLine(head, fields.size(), [&](size_t k) { return fields[k]; });
		return;
	}
	// A row as wide as the title line: its fields that are not empty.
	for(size_t k = 0; k < fields.size(); k++)
		if(!fields[k].empty()) {
			if(k < width)
				AddCell(fields[k], static_cast<uint16_t>(k), false);
			else if(HasOddBytes(fields[k]))
				LookOdd(fields[k]);
		}
	starts.push_back(cells.size());
	rows++;
}

void ConvertedSheet::AddRow(std::span<const Field> fields, bool printable)
{
	unreadable |= head.empty();
	text.clear();
	const size_t first = cells.size();
	for(const Field& f : fields) {
		if(f.text.empty())
			continue;
		if(f.column >= width) {
			unreadable = true; // a row wider than the title line
			continue;
		}
		unordered |= cells.size() > first && f.column <= columns.back();
		AddCell(f.text, f.column, printable);
	}
	starts.push_back(cells.size());
	rows++;
}

template <class Each>
void ConvertedSheet::ForRows(Each each) const
{
	std::vector<std::string_view> fields(width);
	for(size_t i = 0; i < rows; i++) {
		std::fill(fields.begin(), fields.end(), std::string_view());
		for(size_t e = starts[i]; e < starts[i + 1]; e++)
			fields[columns[e]] = cells[e].GetText();
		each(std::span<const std::string_view>(fields));
	}
}

void ConvertedSheet::Append(ConvertedSheet&& more)
{
	if(more.rows && more.width != width)
		unreadable = true;
	const size_t at = cells.size();
	cells.insert(cells.end(), std::make_move_iterator(more.cells.begin()), std::make_move_iterator(more.cells.end()));
	columns.insert(columns.end(), more.columns.begin(), more.columns.end());
	for(size_t i = 1; i < more.starts.size(); i++)
		starts.push_back(at + more.starts[i]);
	rows += more.rows;
	// The same title line set its flags here already: what `more` has beyond them its rows set.
	extendedonly |= more.extendedonly;
	unreadable |= more.unreadable;
	badutf8 |= more.badutf8;
	unordered |= more.unordered;
	text.clear();
	more = ConvertedSheet();
}

void ConvertedSheet::Reserve(size_t more, size_t fields)
{
	starts.reserve(starts.size() + more);
	cells.reserve(cells.size() + fields);
	columns.reserve(columns.size() + fields);
}

bool ConvertedSheet::Readable(bool extended) const
{
	return width && !unreadable && (extended || !extendedonly);
}

void ConvertedSheet::TakeRow(size_t i, std::span<tk::CellValue> out)
{
	// An empty field is an empty text, as the reader makes it.
	const size_t n = std::min(width, out.size());
	size_t e = starts[i];
	const size_t end = starts[i + 1];
	if(unordered) {
		tk::CellValue::MakeEmptyTexts(out.first(n));
		for(; e < end; e++)
			if(columns[e] < out.size())
				out[columns[e]] = std::move(cells[e]);
		return;
	}
	// The fields in column order: every cell is written once.
	for(size_t k = 0; k < n; k++)
		if(e < end && columns[e] == k)
			out[k] = std::move(cells[e++]);
		else
			out[k].MakeEmptyText();
}

std::vector<bool> ConvertedSheet::FilledColumns() const
{
	std::vector<bool> filled(width);
	for(uint16_t c : columns)
		filled[c] = true;
	return filled;
}

bool ConvertedSheet::Rows(bool extended, const std::function<void(std::span<const std::string_view>)>& row) const
{
	if(!Readable(extended))
		return false;
	ForRows(row);
	return true;
}

const std::string& ConvertedSheet::Text() const
{
	if(text.empty()) {
		text = head;
		ForRows([&](std::span<const std::string_view> fields) { AppendLine(text, width, [&](size_t k) { return fields[k]; }); });
	}
	return text;
}

void KeepConvertedSheet(ConvertedSheet sheet)
{
	Kept() = std::move(sheet);
}

std::optional<ConvertedSheet> TakeConvertedSheet(const std::string& path)
{
	ConvertedSheet sheet = std::move(Kept());
	Kept() = ConvertedSheet();
	if(sheet.path.empty() || sheet.path != path)
		return std::nullopt;
	return sheet;
}

} // namespace vm
