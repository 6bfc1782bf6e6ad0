#pragma once
// Sheets of names in many scripts, saved in many sets by every worksheet writer, and the property
// each save must keep: the file decodes back to every letter of the sheet. A letter the set lacks
// sends the whole file to UTF-8 and is reported; no letter ever becomes a blank. Shared by the unit
// test (small sheets, a fixed seed) and the fuzz target (sheets the fuzzer's bytes choose).
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/letter_names.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/files.h"
#include "toolkit/grid/grid_model.h"
#include "worksheetio/sheet_save.h"
#include "worksheetio/sheet_writers.h"

namespace testing_support {

// A generated sheet: columns titled A, B, ... and rows of names drawn from kLetterNames, with a
// place name in its file's header.
struct LetterSheet {
	tk::GridModel grid;
	int fulltextcol = -1;
	std::string place;
};

inline void MakeLetterSheet(LetterSheet& sheet, std::mt19937& random, int most_rows, int most_columns)
{
	auto name = [&] { return std::string(kLetterNames[random() % std::size(kLetterNames)]); };
	const int columns = 1 + static_cast<int>(random() % static_cast<unsigned>(most_columns));
	const int rows = static_cast<int>(random() % static_cast<unsigned>(most_rows + 1));
	for(int c = 0; c < columns; c++)
		sheet.grid.AddColumn(std::string(1, static_cast<char>('A' + c)));
	sheet.grid.SetRowCount(rows);
	for(int r = 0; r < rows; r++)
		for(int c = 0; c < columns; c++)
			sheet.grid.Set(r, c, tk::CellValue(name()));
	sheet.fulltextcol = columns > 1 && random() % 3 == 0 ? 1 : -1;
	sheet.place = "x" + name();
}

// The worksheet writers.
enum class SheetKind { Csv, Qdx, FreeBmd, FreeCen, FreeReg };
inline constexpr SheetKind kSheetKinds[] = {SheetKind::Csv, SheetKind::Qdx, SheetKind::FreeBmd, SheetKind::FreeCen,
                                            SheetKind::FreeReg};
inline const char* SheetKindName(SheetKind kind)
{
	static const char* const names[] = {"CSV", "QDX", "FreeBMD", "FreeCEN", "FreeREG"};
	return names[static_cast<int>(kind)];
}

// The writer of `kind` for `sheet`, as the save hands it the sink and the options; the header
// holds the sheet's place name.
inline vm::SheetFileWriter SheetWriterOf(SheetKind kind, const LetterSheet& sheet)
{
	const tk::GridModel& g = sheet.grid;
	const std::string place = sheet.place;
	auto whole = [](std::string text, tk::SaveSink& sink) {
		sink.Append(text);
		return true;
	};
	switch(kind) {
	case SheetKind::Csv:
		return [&g](tk::SaveSink& sink, const vm::SheetWriteOptions& o) { return vm::WriteCsvFile(g, o, sink); };
	case SheetKind::Qdx:
		return [&g, place, whole](tk::SaveSink& sink, const vm::SheetWriteOptions& o) {
			return whole(vm::QdxFileText(g, {"Kent", place}, o), sink);
		};
	case SheetKind::FreeBmd:
		return [&g, place, whole](tk::SaveSink& sink, const vm::SheetWriteOptions& o) {
			return whole(vm::FreeBmdFileText(g, {"+INFO", "me@x.org", place, "S", "BM", ""}, o), sink);
		};
	case SheetKind::FreeCen:
		return [&g, place, whole](tk::SaveSink& sink, const vm::SheetWriteOptions& o) {
			return whole(vm::FreeCenFileText(g, {"RG12", place, "Leeds", "3"}, o), sink);
		};
	case SheetKind::FreeReg:
		return [&g, place, whole](tk::SaveSink& sink, const vm::SheetWriteOptions& o) {
			std::vector<std::string> info(15, "x");
			info[3] = place;
			return whole(vm::FreeRegFileText(g, info, o), sink);
		};
	}
	return {};
}

// Saves `sheet` as `kind` in `set` at `path` (rows in parts of `partrows`, 0: as the save
// chooses) and checks the property: a letter the set lacks is reported and sends the file to
// UTF-8, and the file decodes back to every name of the sheet and its header, in quotes where
// the format quotes it, no letter a blank; an upload header names the set its bytes are in.
// Empty when it holds, otherwise what failed; `reported` receives the set the save reported.
inline std::string CheckLettersSurvive(const LetterSheet& sheet, SheetKind kind, int set, int partrows, const std::string& path,
                                       int* reported = nullptr)
{
	vm::SheetWriteOptions o;
	o.charset = set;
	o.partrows = partrows;
	if(kind == SheetKind::Csv)
		o.fulltextcol = sheet.fulltextcol;
	int unheld = -1;
	if(!vm::SaveSheetFile(path, o, SheetWriterOf(kind, sheet), &unheld))
		return "the file was not saved";
	if(reported)
		*reported = unheld;
	const std::string bytes = tk::LoadFile(path);
	std::string letters = kind == SheetKind::Csv ? std::string() : sheet.place;
	for(int r = 0; r < sheet.grid.GetRowCount(); r++)
		for(int c = 0; c < sheet.grid.GetColumnCount(); c++)
			letters += sheet.grid.GetText(r, c);
	const bool single = vm::WritesSingleByteSet(o);
	const bool lacks = single && !tk::CharsetHolds(letters, set);
	if(unheld != (lacks ? set : 0))
		return "the save reported " + std::to_string(unheld) + " for set " + std::to_string(set);
	const std::string text = single && !lacks ? tk::CharsetToUtf8(bytes, set) : bytes;
	auto trimmed = [](std::string v) {
		while(!v.empty() && v.back() == ' ')
			v.pop_back();
		return v;
	};
	for(int r = 0; r < sheet.grid.GetRowCount(); r++)
		for(int c = 0; c < sheet.grid.GetColumnCount(); c++) {
			const std::string quoted = "\"" + trimmed(sheet.grid.GetText(r, c)) + "\"";
			if(text.find(quoted) == std::string::npos)
				return "cell " + std::to_string(r) + "," + std::to_string(c) + " " + quoted + " is not in the file";
		}
	if(kind != SheetKind::Csv && text.find(trimmed(sheet.place)) == std::string::npos)
		return "the header's " + sheet.place + " is not in the file";
	if(kind == SheetKind::FreeBmd || kind == SheetKind::FreeReg) {
		const std::string named = tk::GetCharsetName(tk::ResolveCharset(lacks ? tk::CHARSET_UTF8 : set));
		const std::string first = text.substr(0, text.find('\n'));
		if(first.find("," + named + ",") == std::string::npos && !first.ends_with("," + named))
			return "the header does not name " + named + ": " + first;
	}
	return {};
}

} // namespace testing_support
