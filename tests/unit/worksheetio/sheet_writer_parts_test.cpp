// The rows of every worksheet writer formatted in parts on several threads give the bytes, the
// progress calls and the "letter the set cannot hold" report of the rows formatted on one thread.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <utility>

#include "toolkit/core/charset.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "worksheetio/sheet_writers.h"

namespace {

const char kLatin2Letter[] = "\xC5\x81\xC3\xB3" "d\xC5\xBA"; // Łódź: Windows-1252 cannot hold Ł, ź

// A sheet of 50 rows and 5 columns whose cells take every path of the row formatting: quotes,
// commas, the break mark and "\n", trailing blanks, empty, null and number cells, rows shorter
// than the grid and a long cell. `late`, when given, goes into row 40.
std::unique_ptr<tk::GridModel> Sheet(const std::string& late = std::string())
{
	auto sheet = std::make_unique<tk::GridModel>();
	tk::GridModel& g = *sheet;
	for(const char* t : {"Surname", "Notes", "Age", "Place", "Remarks"})
		g.AddColumn(t);
	const char* texts[] = {"O\"Brien", "a, b", "x\xC2\xACn\xC2\xACy", "C:\\notes", "tail   ", "", "Zo\xC3\xAB",
	                       "\xE2\x82\xAC 5", "\"\"", "plain"};
	for(int r = 0; r < 50; r++) {
		const int cols = r % 7 == 3 ? 2 : 5; // some rows end early: their last cells are null
		for(int c = 0; c < cols; c++) {
			if((r + c) % 11 == 4)
				continue; // a null cell inside the row
			if(c == 2)
				g.Set(r, c, tk::CellValue(r * 3));
			else
				g.Set(r, c, tk::CellValue(texts[(r * 5 + c) % 10]));
		}
	}
	g.Set(17, 3, tk::CellValue(std::string(70000, 'w') + "\"" + std::string(5000, ',')));
	if(!late.empty())
		g.Set(40, 4, tk::CellValue(late));
	return sheet;
}

struct Written {
	std::string text;
	bool unheld = false;
	std::vector<std::pair<int, int>> progress;
	bool progressoncaller = true;
};

using Writer = std::function<std::string(const tk::GridModel&, const vm::SheetWriteOptions&)>;

// `write` run with the part size `partrows` (0: the serial writer a sheet this small gets).
Written Write(const Writer& write, const tk::GridModel& g, vm::SheetWriteOptions o, int partrows, bool watch)
{
	Written w;
	const std::thread::id caller = std::this_thread::get_id();
	o.partrows = partrows;
	o.unheld = watch ? &w.unheld : nullptr;
	o.progress = [&](int row, int rows) {
		w.progress.emplace_back(row, rows);
		w.progressoncaller = w.progressoncaller && std::this_thread::get_id() == caller;
	};
	w.text = write(g, o);
	return w;
}

// The streaming CSV writer through a real save; the file's bytes, or "" when the save failed.
std::string StreamedCsv(const tk::GridModel& g, const vm::SheetWriteOptions& o)
{
	char pattern[] = "/tmp/vm_sheet_parts_XXXXXX";
	const std::string folder = ::mkdtemp(pattern);
	const std::string path = tk::AppendFileName(folder, "sheet.csv");
	const bool saved = tk::SaveFileStreaming(path, [&](tk::SaveSink& sink) { return vm::WriteCsvFile(g, o, sink); });
	std::string text = saved ? tk::LoadFile(path) : std::string();
	tk::DeleteFolderDeep(folder);
	return text;
}

// Rows after a line of the caller's in a form of their own: every part of a form shows in its bytes.
std::string RowsOfTheirOwn(const tk::GridModel& g, const vm::SheetWriteOptions& o)
{
	std::string out = "caller's line\n";
	vm::RowForm form;
	form.trimstart = true;
	form.lineend = "\r\n";
	form.marks = [](std::string_view v) { return "<" + std::string(v) + ">"; };
	form.markbytes = "\\o";
	form.finish = [](std::string& text, size_t from) { text.insert(from, "#"); };
	// A letter the set cannot hold ends a watched write early.
	const bool made = vm::AppendSheetRows(out, g, o, form);
	EXPECT_EQ(made, !(o.unheld && *o.unheld));
	return out;
}

const std::vector<std::pair<const char*, Writer>>& Writers()
{
	static const std::vector<std::pair<const char*, Writer>> writers = {
		{"CSV", [](const tk::GridModel& g, const vm::SheetWriteOptions& o) { return vm::CsvFileText(g, o); }},
		{"streamed CSV", StreamedCsv},
		{"QDX", [](const tk::GridModel& g, const vm::SheetWriteOptions& o) { return vm::QdxFileText(g, {"Kent"}, o); }},
		{"QDX, a letter in its info", [](const tk::GridModel& g, const vm::SheetWriteOptions& o) {
			 return vm::QdxFileText(g, {kLatin2Letter}, o);
		 }},
		{"FreeBMD", [](const tk::GridModel& g, const vm::SheetWriteOptions& o) {
			 return vm::FreeBmdFileText(g, {"+INFO", "me@x.org", "k", "S", "BM", ""}, o);
		 }},
		{"rows in a form of their own", RowsOfTheirOwn},
		{"FreeCEN", [](const tk::GridModel& g, const vm::SheetWriteOptions& o) { return vm::FreeCenFileText(g, {"RG12"}, o); }},
		{"FreeREG", [](const tk::GridModel& g, const vm::SheetWriteOptions& o) {
			 std::vector<std::string> info(15, "x");
			 return vm::FreeRegFileText(g, info, o);
		 }},
	};
	return writers;
}

struct Encoding {
	const char* name;
	int charset;
	tk::TextMark mark;
};

const Encoding kEncodings[] = {
	{"UTF-8", 0, tk::TextMark::None},
	{"UTF-8 set", tk::CHARSET_UTF8, tk::TextMark::None},
	{"UTF-8 mark", tk::CHARSET_UTF8, tk::TextMark::Utf8},
	{"UTF-16LE", tk::CHARSET_UTF8, tk::TextMark::Utf16LE},
	{"UTF-16BE", tk::CHARSET_UTF8, tk::TextMark::Utf16BE},
	{"Windows-1252", tk::CHARSET_WIN1252, tk::TextMark::None},
	{"Windows-1251", tk::CHARSET_WIN1251, tk::TextMark::None},
	{"ISO-8859-1", tk::CHARSET_ISO8859_1, tk::TextMark::None},
};

void ExpectSame(const Written& serial, const Written& parts, const std::string& what)
{
	EXPECT_TRUE(serial.text == parts.text) << what << ": " << serial.text.size() << " bytes serial, " << parts.text.size() << " in parts";
	EXPECT_EQ(serial.unheld, parts.unheld) << what;
	EXPECT_EQ(serial.progress, parts.progress) << what;
	EXPECT_TRUE(parts.progressoncaller) << what;
}

TEST(SheetWriterParts, EveryWriterAndSetGivesTheSerialBytes)
{
	const auto plain = Sheet(), lettered = Sheet(kLatin2Letter);
	for(const auto& [name, write] : Writers())
		for(const Encoding& e : kEncodings)
			for(const tk::GridModel* g : {plain.get(), lettered.get()})
				for(bool watch : {false, true})
					for(int partrows : {1, 3, 64}) {
						vm::SheetWriteOptions o;
						o.charset = e.charset;
						o.mark = e.mark;
						o.fulltextcol = 1;
						const std::string what = std::string(name) + ", " + e.name + (g == lettered.get() ? ", a late letter" : "") +
						                         (watch ? ", watched" : "") + ", parts of " + std::to_string(partrows);
						const Written serial = Write(write, *g, o, 0, watch);
						// A streamed file stopped by the letter is not saved at all.
						ASSERT_EQ(serial.text.empty(), serial.unheld && std::string(name) == "streamed CSV") << what;
						ExpectSame(serial, Write(write, *g, o, partrows, watch), what);
					}
}

// A CSV file in a single-byte set is its UTF-8 text converted whole, however its rows were cut.
TEST(SheetWriterParts, CsvInASingleByteSetIsItsUtf8TextConverted)
{
	const auto sheet = Sheet(kLatin2Letter);
	vm::SheetWriteOptions o;
	o.fulltextcol = 1;
	const std::string utf8 = vm::CsvFileText(*sheet, o);
	for(int charset : {tk::CHARSET_WIN1252, tk::CHARSET_WIN1251, tk::CHARSET_ISO8859_1})
		for(int partrows : {0, 1, 6}) {
			o.charset = charset;
			o.partrows = partrows;
			EXPECT_TRUE(vm::CsvFileText(*sheet, o) == tk::Utf8ToCharset(utf8, charset)) << charset << ", parts of " << partrows;
		}
}

// The letter in row 40 stops a watched write after that row, in whichever part it falls, and
// the caller sees it; without it the whole sheet is written.
TEST(SheetWriterParts, ALetterTheSetCannotHoldInALatePartIsSeen)
{
	vm::SheetWriteOptions o;
	o.charset = tk::CHARSET_WIN1252;
	for(int partrows : {2, 7}) {
		const Written lettered = Write(Writers()[0].second, *Sheet(kLatin2Letter), o, partrows, true);
		EXPECT_TRUE(lettered.unheld);
		ASSERT_FALSE(lettered.progress.empty());
		EXPECT_EQ(lettered.progress.back(), std::make_pair(40, 50));
		const Written plain = Write(Writers()[0].second, *Sheet(), o, partrows, true);
		EXPECT_FALSE(plain.unheld);
		EXPECT_EQ(plain.progress.size(), 50u);
	}
	// The streamed file is not finished: its save fails, and the caller writes it again.
	bool unheld = false;
	o.unheld = &unheld;
	o.partrows = 4;
	EXPECT_EQ(StreamedCsv(*Sheet(kLatin2Letter), o), "");
	EXPECT_TRUE(unheld);
}

// The rows go in the order the sheet shows them, hidden ones included.
TEST(SheetWriterParts, SortedAndHiddenRowsGoInDisplayOrder)
{
	const auto sheet = Sheet();
	tk::GridModel& g = *sheet;
	g.Sort(2, true);
	for(int r : {0, 5, 6, 49})
		g.HideRow(r);
	ASSERT_NE(g.ToStored(0), 0);
	for(const auto& [name, write] : Writers()) {
		vm::SheetWriteOptions o;
		ExpectSame(Write(write, g, o, 0, false), Write(write, g, o, 3, false), name);
	}
}

// An empty sheet and a sheet of one row give their few lines in parts too.
TEST(SheetWriterParts, SheetsOfNoAndOneRow)
{
	tk::GridModel none, one;
	none.AddColumn("A");
	one.AddColumn("A");
	one.Set(0, 0, tk::CellValue("v"));
	for(const auto& [name, write] : Writers())
		for(const tk::GridModel* g : {&none, &one}) {
			vm::SheetWriteOptions o;
			ExpectSame(Write(write, *g, o, 0, false), Write(write, *g, o, 1, false), name);
		}
}

// A form's rows: trimmed at both ends, its marks and line ends, each line finished, after the
// caller's text; the first column keeps its marks.
TEST(SheetWriterParts, RowsInAFormOfTheirOwn)
{
	tk::GridModel g;
	g.AddColumn("A");
	g.AddColumn("B");
	g.Set(0, 0, tk::CellValue("  C:\\old  "));
	g.Set(0, 1, tk::CellValue(" C:\\old "));
	g.Set(1, 1, tk::CellValue("say \"no\""));
	g.Set(2, 0, tk::CellValue(7));
	vm::SheetWriteOptions o;
	EXPECT_EQ(RowsOfTheirOwn(g, o), "caller's line\n#\"C:\\old\",\"<C:\\old>\"\r\n#\"\",\"<say \"\"no\"\">\"\r\n#\"7\",\"\"\r\n");
}

// Rows stopped by `proceed` at row 20, in whichever part it falls, end with false; rows let go on
// to the end give the bytes of rows written without it.
TEST(SheetWriterParts, ProceedStopsTheRows)
{
	const auto sheet = Sheet();
	for(int partrows : {0, 3, 64}) {
		vm::SheetWriteOptions o;
		o.partrows = partrows;
		std::string plain;
		ASSERT_TRUE(vm::AppendSheetRows(plain, *sheet, o, vm::RowForm()));
		std::vector<int> asked;
		o.proceed = [&](int row) {
			asked.push_back(row);
			return row < 20;
		};
		std::string stopped;
		EXPECT_FALSE(vm::AppendSheetRows(stopped, *sheet, o, vm::RowForm())) << partrows;
		ASSERT_FALSE(asked.empty());
		EXPECT_EQ(asked.back(), 20) << partrows;
		o.proceed = [](int) { return true; };
		std::string whole;
		EXPECT_TRUE(vm::AppendSheetRows(whole, *sheet, o, vm::RowForm())) << partrows;
		EXPECT_TRUE(whole == plain) << partrows;
	}
}

} // namespace
