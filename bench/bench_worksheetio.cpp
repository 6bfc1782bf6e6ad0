// Opening a 100,000-row worksheet: reading the file alone, against the whole parse (line rules,
// collection, splitting and loading every cell into a grid model).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "toolkit/core/files.h"
#include "worksheetio/file_layout.h"
#include "worksheetio/sheet_rows.h"
#include "worksheetio/sheet_writers.h"

namespace {

const std::string& SheetFile()
{
	static std::string path = [] {
		std::string text = "\"Surname\",\"Forename\",\"Age\",\"Place\",\"Date\",\"Notes\",\"Father\",\"Mother\",\"Parish\",\"Ref\"\n";
		for(int r = 0; r < 100000; r++)
			text += "\"Smith" + std::to_string(r) + "\",\"John\",\"" + std::to_string(r % 90) +
			        "\",\"Kent, England\",\"1 JAN 1850\",\"a \"\"quoted\"\" note\",\"William\",\"Mary\",\"St Mary\",\"RG" +
			        std::to_string(r) + "\"\n";
		char name[] = "/tmp/bench_worksheetio_XXXXXX";
		int fd = mkstemp(name);
		close(fd);
		tk::SaveFile(name, text);
		std::atexit([] { tk::DeleteFile(SheetFile()); });
		return std::string(name);
	}();
	return path;
}

// Made before any measurement starts.
const std::string& sheet_file = SheetFile();

void ReadFileOnly(benchmark::State& state)
{
	for(auto _ : state)
		benchmark::DoNotOptimize(tk::LoadFile(SheetFile()));
}

void OpenIntoGrid(benchmark::State& state)
{
	for(auto _ : state) {
		std::string text = tk::LoadFile(SheetFile());
		vm::FileLayout layout = vm::ReadFileLayout(text, ".csv", true);
		std::vector<std::string> rows;
		vm::CollectRows(layout, true, false, true, rows);
		tk::GridModel grid;
		for(int c = 0; c < 10; c++)
			grid.AddColumn("c");
		vm::LoadRows(grid, rows, layout.separator, vm::RowLoader());
		benchmark::DoNotOptimize(grid.GetRowCount());
	}
}

void SaveCsvText(benchmark::State& state)
{
	std::string text = tk::LoadFile(SheetFile());
	vm::FileLayout layout = vm::ReadFileLayout(text, ".csv", true);
	std::vector<std::string> rows;
	vm::CollectRows(layout, true, false, true, rows);
	tk::GridModel grid;
	for(int c = 0; c < 10; c++)
		grid.AddColumn("c");
	vm::LoadRows(grid, rows, layout.separator, vm::RowLoader());
	for(auto _ : state)
		benchmark::DoNotOptimize(vm::CsvFileText(grid, vm::SheetWriteOptions()));
}

} // namespace

BENCHMARK(ReadFileOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenIntoGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveCsvText)->Unit(benchmark::kMillisecond);
