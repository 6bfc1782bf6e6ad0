#include "worksheetio/sheet_writers.h"

#include <atomic>
#include <span>

#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/memory_pages.h"
#include "toolkit/draw/ordered_parts.h"
#include "worksheetio/csv_text.h"

namespace vm {

const char* const kFreeCenFormatLine =
	"abcdefghijklmnopqrst,###a,####a,####,###a,####a,abcdefghijklmnopqrstuvwxyzabcd,X,abcdefghijklmnopqrstuvwx,"
	"abcdefghijklmnopqrstuvwx,X,abcdef,C,S,###a,X,abcdefghijklmnopqrstuvwxyzabcd,E,X,abc,abcdefghijklmnopqrst,X,"
	"abcdef,W,abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqr";

namespace {

class FileText {
public:
	explicit FileText(const SheetWriteOptions& o) : text(own), charset(o.charset), unheld(o.unheld), mark(o.mark)
	{
		Begin();
	}
	// The text gathers in the sink's buffer and goes to its file as rows end.
	FileText(const SheetWriteOptions& o, tk::SaveSink& sink)
		: text(sink.Text()), charset(o.charset), unheld(o.unheld), mark(o.mark), sink(&sink)
	{
		Begin();
	}
	// Rows added to the caller's text, after what it holds, in the room the caller took.
	FileText(const SheetWriteOptions& o, std::string& out)
		: text(out), charset(o.charset), unheld(o.unheld), mark(o.mark), sized(true)
	{
	}
	// The room the text grows in is the sink's or the caller's: the writer takes none.
	bool Sized() const { return sink != nullptr || sized; }
	// False once a write to the sink's file failed, or once a letter the set cannot hold was met
	// where the caller wants to know (the file is then not worth finishing).
	bool Spill() { return !(unheld && *unheld) && (!sink || sink->Spill()); }
	// Lines are kept as they are (UTF-8).
	bool Raw() const { return !Utf16() && (charset <= 0 || charset == tk::CHARSET_UTF8); }
	// Ends the line with LF, converting it to the set unless `raw`; a UTF-16 file takes every line.
	void Line(const std::string& line, bool raw = false)
	{
		if(!AppendLine(text, line, mark, raw ? 0 : charset, converted) && unheld)
			*unheld = true;
	}
	// Appends whole lines made apart; false once a write to the sink's file failed.
	bool Put(std::string_view lines)
	{
		if(sink)
			return sink->Write(lines);
		text += lines;
		return true;
	}
	// Appends `line` and `end` to `out` as the file holds lines; false when the line holds a
	// character the set cannot hold (written as a blank). `converted` is room for the conversion.
	static bool AppendLine(std::string& out, std::string_view line, tk::TextMark mark, int charset, std::string& converted,
	                       std::string_view end = "\n")
	{
		if(mark == tk::TextMark::Utf16LE || mark == tk::TextMark::Utf16BE) {
			tk::AppendUtf16(out, line, mark);
			tk::AppendUtf16(out, end, mark);
			return true;
		}
		bool held = true;
		if(charset <= 0 || charset == tk::CHARSET_UTF8)
			out += line;
		else {
			held = tk::Utf8ToCharset(line, charset, converted);
			out += converted;
		}
		out += end;
		return held;
	}
	int Charset() const { return charset; }
	tk::TextMark Mark() const { return mark; }
	bool Watched() const { return unheld != nullptr; }
	void SetUnheld() { *unheld = true; }
	std::string own;
	std::string& text;

private:
	int charset;
	bool* unheld;
	tk::TextMark mark;
	tk::SaveSink* sink = nullptr;
	bool sized = false;

	bool Utf16() const { return mark == tk::TextMark::Utf16LE || mark == tk::TextMark::Utf16BE; }
	void Begin()
	{
		if(mark == tk::TextMark::Utf8)
			text += "\xEF\xBB\xBF";
		else if(Utf16())
			tk::AppendUtf16(text, "\xEF\xBB\xBF", mark);
	}
	std::string converted;
};

std::string Entry(const std::vector<std::string>& list, size_t i)
{
	return i < list.size() ? list[i] : std::string();
}

void AppendQuoted(std::string& out, std::string_view value)
{
	out += '"';
	for(char c : value) {
		if(c == '"')
			out += '"';
		out += c;
	}
	out += '"';
}

// The CSV save's line feeds in a cell: "¬n¬" and a backslash followed by "n".
std::string CsvLineFeeds(std::string_view value)
{
	std::string v = tk::ReplaceAll(std::string(value), kCellBreak, "\n");
	return tk::ReplaceAll(v, "\\n", "\n");
}

const RowForm kCsvRows;
// The rows of the other formats: marks stay as they are.
const RowForm kPlainRows = [] {
	RowForm f;
	f.markbytes = {};
	return f;
}();

// The rows of a file as its text, shared by every writer: formatted here on one thread for a small
// sheet, in parts on several threads for a big one.
class RowText {
public:
	RowText(const tk::GridModel& grid, const SheetWriteOptions& o, const RowForm& form, const FileText& file)
		: grid(grid), o(o), form(form), charset(file.Charset()), mark(file.Mark()), direct(file.Raw()),
		  utf16(mark == tk::TextMark::Utf16LE || mark == tk::TextMark::Utf16BE), watched(file.Watched()),
		  cols(grid.GetColumnCount())
	{
		// Which bytes send a cell the careful way: 1 a quote, 2 a comma (with a substitution), 4 a
		// byte that may begin a mark (outside the first column).
		care[static_cast<unsigned char>('"')] = 1;
		care[static_cast<unsigned char>(',')] = 2;
		for(char c : form.markbytes)
			care[static_cast<unsigned char>(c)] |= 4;
	}
	// Room a formatting thread keeps from row to row.
	struct Scratch {
		std::string line, converted, cell;
	};
	// Appends rows [from, to) to `out`; returns the row after the last one appended: `to`, or the
	// row after the first one holding a character the set cannot hold when that is watched
	// (`unheld` then set).
	int Append(int from, int to, std::string& out, Scratch& s, bool& unheld) const
	{
		if(direct) {
			for(int r = from; r < to; r++) {
				const size_t line = out.size();
				Row(r, out, s);
				out += form.lineend;
				if(form.finish)
					form.finish(out, line);
			}
			return to;
		}
		if(!utf16) {
			// The rows converted at once: the set is looked up once, not at every line (the same
			// bytes: no character spans a line end).
			s.line.clear();
			for(int r = from; r < to; r++) {
				Row(r, s.line, s);
				s.line += form.lineend;
			}
			if(tk::Utf8ToCharset(s.line, charset, s.converted) || !watched) {
				out += s.converted;
				return to;
			}
		}
		// Line by line: a UTF-16 file, or rows one of which holds a character the set cannot hold,
		// where the rows end after it.
		for(int r = from; r < to; r++) {
			s.line.clear();
			Row(r, s.line, s);
			if(!FileText::AppendLine(out, s.line, mark, charset, s.converted, form.lineend) && watched) {
				unheld = true;
				return r + 1;
			}
		}
		return to;
	}

private:
	const tk::GridModel& grid;
	const SheetWriteOptions& o;
	const RowForm& form;
	const int charset;
	const tk::TextMark mark;
	const bool direct, utf16, watched;
	const int cols;
	unsigned char care[256] = {};

	// Appends one cell quoted; the common cell (no comma, quote or mark) is copied straight from
	// the grid without a string of its own. `marked`: its marks are written in the row's form.
	void Cell(std::string& out, const tk::CellValue& v, bool marked, std::string& scratch) const
	{
		std::string_view text;
		if(v.IsText())
			text = v.GetText();
		else {
			scratch = v.ToString();
			text = scratch;
		}
		text = form.trimstart ? tk::TrimView(text) : TrimEnd(text);
		// One look at each byte: a comma or quote (substitution, doubling), or a mark.
		unsigned char seen = 0;
		for(char c : text)
			seen |= care[static_cast<unsigned char>(c)];
		if(!(seen & (1 | (o.replace ? 2 : 0) | (marked ? 4 : 0)))) {
			out += '"';
			out.append(text);
			out += '"';
			return;
		}
		std::string value(text);
		if(o.replace)
			value = o.replace(value);
		if(marked)
			value = form.marks ? form.marks(value) : CsvLineFeeds(value);
		AppendQuoted(out, value);
	}

	static std::string_view TrimEnd(std::string_view text)
	{
		while(!text.empty() && tk::IsTrimByte(text.back()))
			text.remove_suffix(1);
		return text;
	}

	// Appends row `r`'s fields, without its line end.
	void Row(int r, std::string& out, Scratch& s) const
	{
		static const tk::CellValue none;
		// The row's cells are looked up once, not through the order at every cell.
		const std::span<const tk::CellValue> cells = grid.GetStoredRow(grid.ToStored(r));
		for(int c = 0; c < cols; c++) {
			if(c)
				out += ',';
			const size_t at = static_cast<size_t>(c);
			Cell(out, at < cells.size() ? cells[at] : none, c > 0 && !form.markbytes.empty(), s.cell);
		}
	}
};

// A part of the rows formatted on a thread of its own.
struct RowPart {
	std::string text;
	RowText::Scratch scratch;
	int end = 0;
	bool unheld = false;
	size_t Bytes() const { return text.size(); }
};

// The bytes of a part: a round holds a few of them, twice (one round formatted while the one
// before goes to the file), whatever the size of the sheet.
constexpr size_t kPartBytes = size_t(1) << 20;

// False when a write to the file failed, a character the set cannot hold was met where that is
// watched, or `o.proceed` stopped the rows; the rows after it are not built.
bool WriteRows(FileText& file, const tk::GridModel& grid, const SheetWriteOptions& o, const RowForm& form)
{
	const int rows = grid.GetRowCount();
	const RowText rowtext(grid, o, form, file);
	const int threads = o.partrows > 0 ? std::max(2, std::min(tk::UsableCores(), 4))
	                                   : tk::OrderedPartThreads(static_cast<long long>(rows) * grid.GetColumnCount());
	// The header lines go first (a part then goes to the file whole); after a failed write, or a
	// header with a character its set cannot hold, the rows go as one writer gives them.
	if(threads < 2 || !file.Spill()) {
		RowText::Scratch scratch;
		bool unheld = false;
		for(int r = 0; r < rows; r++) {
			if(o.progress)
				o.progress(r, rows);
			if(o.proceed && !o.proceed(r))
				return false;
			if(r == 16 && rows > 64 && !file.Sized()) {
				// Room for the whole file at once, judged from the first rows.
				file.text.reserve(file.text.size() + file.text.size() / 16 * static_cast<size_t>(rows - 16) * 17 / 16);
			}
			rowtext.Append(r, r + 1, file.text, scratch, unheld);
			if(unheld)
				file.SetUnheld();
			if(!file.Spill())
				return false;
		}
		return true;
	}
	tk::OrderedPartSizes sizes;
	sizes.threads = threads;
	if(o.partrows > 0)
		sizes.rows = o.partrows;
	else
		sizes.bytes = kPartBytes;
	bool room = file.Sized();
	return tk::OrderedParts<RowPart>(
		rows, sizes,
		[&](RowPart& part, int from, int to) {
			part.text.clear();
			// Room for a part of about the size asked for at once, not grown by copies.
			if(sizes.bytes && part.text.capacity() < sizes.bytes + sizes.bytes / 4)
				part.text.reserve(sizes.bytes + sizes.bytes / 4);
			part.unheld = false;
			part.end = rowtext.Append(from, to, part.text, part.scratch, part.unheld);
		},
		// The progress window is the calling thread's: it shows the rows as they go to the file.
		[&](RowPart& part, int from, int) {
			for(int r = from; r < part.end; r++) {
				if(o.progress)
					o.progress(r, rows);
				if(o.proceed && !o.proceed(r))
					return false;
			}
			if(!room) {
				// Room for the whole file at once, judged from the first part.
				file.text.reserve(file.text.size() + part.text.size() / static_cast<size_t>(part.end - from) * static_cast<size_t>(rows) * 17 / 16);
				room = true;
			}
			if(!file.Put(part.text))
				return false;
			if(part.unheld)
				file.SetUnheld();
			return !part.unheld;
		});
}

// The titles joined by commas, cleaned as header texts; quoted when `quoted`.
std::string TitleList(const tk::GridModel& grid, bool quoted)
{
	std::string line;
	for(int c = 0; c < grid.GetColumnCount(); c++) {
		if(c)
			line += ',';
		std::string t = CleanHeaderText(grid.GetHeader(c));
		line += quoted ? "\"" + t + "\"" : t;
	}
	return line;
}

} // namespace

std::string CleanHeaderText(const std::string& text)
{
	std::string t = tk::TrimRight(text);
	std::erase(t, '"');
	std::erase(t, ',');
	return t;
}

static bool WriteCsv(FileText& file, const tk::GridModel& grid, const SheetWriteOptions& o)
{
	// The full-text mark is the program's, not a letter of the sheet: a set without "¬" has a blank
	// in its place, and the file keeps its set for it.
	const bool marked = file.Raw() || tk::CharsetHolds("\xC2\xAC", file.Charset());
	std::string line;
	for(int c = 0; c < grid.GetColumnCount(); c++) {
		if(c)
			line += ',';
		// Quotes inside a title are doubled like those of cells, so the title reads back as written.
		std::string title = tk::TrimRight(grid.GetHeader(c));
		AppendQuoted(line, c > 0 && c == o.fulltextcol ? (marked ? "\xC2\xAC" : " ") + title : title);
	}
	file.Line(line);
	return WriteRows(file, grid, o, kCsvRows);
}

namespace {

// The room rows in `form` take: every cell's bytes in quotes with its separator (a guess for one
// that is not text), and each line's end. Only doubled quotes and marks can make it longer, and
// the spare part allows for some.
size_t RowsRoom(const tk::GridModel& grid, const RowForm& form)
{
	const int columns = grid.GetColumnCount(), rows = grid.GetRowCount();
	std::atomic<size_t> room{0};
	tk::ParallelRows(rows, static_cast<long long>(rows) * columns, [&](int from, int to) {
		size_t part = 0;
		for(int r = from; r < to; r++) {
			part += form.lineend.size();
			const std::span<const tk::CellValue> cells = grid.GetStoredRow(r);
			for(int c = 0; c < columns; c++) {
				const size_t at = static_cast<size_t>(c);
				part += 3 + (at < cells.size() && cells[at].IsText() ? cells[at].GetText().size() : 20);
			}
		}
		room += part;
	});
	return room + room / 64;
}

} // namespace

bool AppendSheetRows(std::string& out, const tk::GridModel& grid, const SheetWriteOptions& o, const RowForm& form)
{
	// Taken at once, the text is never moved while it grows (a move holds it twice), and in huge
	// pages: a fault for every 4 KB of a text of hundreds of megabytes costs more than its making.
	out.reserve(out.size() + RowsRoom(grid, form));
	tk::AdviseHugePages(out.data() + out.size(), out.capacity() - out.size());
	FileText file(o, out);
	return WriteRows(file, grid, o, form);
}

std::string CsvFileText(const tk::GridModel& grid, const SheetWriteOptions& o)
{
	FileText file(o);
	WriteCsv(file, grid, o);
	return std::move(file.own);
}

bool WriteCsvFile(const tk::GridModel& grid, const SheetWriteOptions& o, tk::SaveSink& sink)
{
	FileText file(o, sink);
	return WriteCsv(file, grid, o);
}

std::string QdxFileText(const tk::GridModel& grid, const std::vector<std::string>& values, const SheetWriteOptions& o)
{
	FileText file(o);
	const int n = grid.GetColumnCount();
	const std::string commas(static_cast<size_t>(n > 0 ? n - 1 : 0), ',');
	file.Line("<INFO>" + commas);
	for(size_t i = 0; i < 10; i++) {
		std::string v = CleanHeaderText(Entry(values, i));
		// An empty value keeps its place as a line of commas (a blank for one column): the reader
		// drops empty lines, and the later values would move up.
		if(v.empty())
			file.Line(n > 1 ? commas : " ");
		else
			file.Line(v + commas);
	}
	file.Line("</INFO>" + commas);
	std::string line;
	for(int c = 0; c < n; c++) {
		if(c)
			line += ',';
		AppendQuoted(line, tk::TrimRight(grid.GetHeader(c)));
	}
	file.Line(line);
	WriteRows(file, grid, o, kPlainRows);
	return std::move(file.own);
}

int MissingFreeBmdEntry(const std::vector<std::string>& info)
{
	for(size_t i = 1; i <= 5; i++)
		if(tk::TrimRight(Entry(info, i)).empty())
			return static_cast<int>(i);
	return -1;
}

int MissingFreeCenEntry(const std::vector<std::string>& info)
{
	return tk::TrimRight(Entry(info, 0)).empty() ? 0 : -1;
}

int MissingFreeRegEntry(const std::vector<std::string>& info)
{
	for(size_t i = 1; i <= 11; i++)
		if(tk::TrimRight(Entry(info, i)).empty())
			return static_cast<int>(i);
	return -1;
}

// The upload formats go as their projects read them: without a byte-order mark.
static SheetWriteOptions ForUpload(const SheetWriteOptions& o)
{
	SheetWriteOptions u = o;
	u.mark = tk::TextMark::None;
	return u;
}

static std::string HeaderCharsetName(const SheetWriteOptions& o)
{
	return tk::GetCharsetName(o.charset > 0 ? o.charset : tk::ResolveCharset(o.charset));
}

std::string FreeBmdFileText(const tk::GridModel& grid, const std::vector<std::string>& info, const SheetWriteOptions& o)
{
	FileText file(ForUpload(o));
	std::string line = "+INFO";
	// The set the header names is the one the bytes are in.
	for(size_t i = 1; i <= 5; i++)
		line += "," + (i == kFreeBmdCharsetEntry ? HeaderCharsetName(o) : CleanHeaderText(Entry(info, i)));
	file.Line(line);
	file.Line("+FORMAT," + TitleList(grid, false));
	WriteRows(file, grid, o, kPlainRows);
	return std::move(file.own);
}

std::string FreeCenFileText(const tk::GridModel& grid, const std::vector<std::string>& info, const SheetWriteOptions& o)
{
	FileText file(ForUpload(o));
	std::string line;
	for(size_t i = 0; i < 4; i++) {
		// Quotes are removed: one inside a quoted field would break the 25-field header on reading.
		std::string e = tk::TrimRight(Entry(info, i));
		std::erase(e, '"');
		line += "\"" + e + "\",";
	}
	line += "\"FRC\"";
	line.append(20, ',');
	file.Line(line);
	file.Line(TitleList(grid, false));
	file.Line(kFreeCenFormatLine, true);
	WriteRows(file, grid, o, kPlainRows);
	return std::move(file.own);
}

std::string FreeRegFileText(const tk::GridModel& grid, std::vector<std::string>& info, const SheetWriteOptions& o)
{
	if(info.size() < 15)
		info.resize(15);
	for(size_t i = 1; i <= 14; i++)
		info[i] = CleanHeaderText(info[i]);
	// The set the header names is the one the bytes are in.
	info[kFreeRegCharsetEntry] = HeaderCharsetName(o);
	const std::vector<std::string>& e = info;
	FileText file(ForUpload(o));
	file.Line("+INFO," + e[1] + "," + e[2] + ",SEQUENCED," + e[3] + "," + e[4] + ",FRG");
	file.Line("#,CCC," + e[5] + "," + e[6] + "," + e[7] + "," + e[8]);
	file.Line("#,CREDIT," + e[9] + "," + e[10]);
	file.Line("#," + e[11] + "," + e[12] + "," + e[13]);
	if(e[14] == "1")
		file.Line("+LDS", true);
	file.Line(TitleList(grid, true));
	WriteRows(file, grid, o, kPlainRows);
	return std::move(file.own);
}

} // namespace vm
