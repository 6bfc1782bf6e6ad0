// GridCtrl on the largest worksheets people type: 100,000 rows by 20 columns. Filling, painting
// the visible part at the top and at the last row, a sort by one column, hiding every other row
// and showing it again, and the peak memory; beside a plain std::vector<std::string> fill. Goals:
// the fill within twice the plain fill, a frame within 16 ms, a whole-sheet command within 300 ms.
#include "bench/goals.h"
#include "toolkit/draw/image_draw.h"
#include "toolkit/grid/grid_ctrl.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 20;

// Texts like those of a transcription: short names and numbers, now and then a longer note. They
// have the same length on every row, so painting at the top and at the end draws the same.
std::string CellText(int r, int c)
{
	char buffer[32];
	if(c % 3 == 0)
		std::snprintf(buffer, sizeof buffer, "Name%06d", (r * 7919 + c) % 100003);
	else
		std::snprintf(buffer, sizeof buffer, "%07d", r * kCols + c);
	std::string s = buffer;
	if(c == 7 && r % 10 == 0)
		s += " with a note that is longer than the inline size";
	return s;
}

long PeakKb()
{
	std::ifstream in("/proc/self/status");
	std::string line;
	while(std::getline(in, line))
		if(line.rfind("VmHWM:", 0) == 0)
			return std::stol(line.substr(6));
	return 0;
}

void Fill(tk::GridCtrl& g)
{
	g.SuspendUpdates();
	g.SetRowCount(kRows);
	for(int r = 0; r < kRows; r++)
		for(int c = 0; c < kCols; c++)
			g.Set(r, c, CellText(r, c));
	g.ResumeUpdates();
}

std::unique_ptr<tk::GridCtrl> MakeGrid(bool fill)
{
	auto g = std::make_unique<tk::GridCtrl>();
	g->Indicator();
	g->AddFixedColumn("", 50);
	for(int c = 0; c < kCols; c++)
		g->AddColumn("Column" + std::to_string(c + 1), 100);
	g->EvenColor(tk::GridCtrl::StdEvenColor());
	g->SetRect(0, 0, 1280, 800);
	if(fill)
		Fill(*g);
	return g;
}

tk::GridCtrl& Shared()
{
	static std::unique_ptr<tk::GridCtrl> grid = MakeGrid(true);
	return *grid;
}

void BM_VectorStringFill(benchmark::State& state)
{
	for(auto _ : state) {
		std::vector<std::string> cells(static_cast<size_t>(kRows) * kCols);
		for(int r = 0; r < kRows; r++)
			for(int c = 0; c < kCols; c++)
				cells[static_cast<size_t>(r) * kCols + c] = CellText(r, c);
		benchmark::DoNotOptimize(cells.data());
	}
}
BENCHMARK(BM_VectorStringFill)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GridFill(benchmark::State& state)
{
	for(auto _ : state) {
		auto g = MakeGrid(false);
		Fill(*g);
		benchmark::DoNotOptimize(g.get());
	}
	state.counters["cell_bytes"] = sizeof(tk::CellValue);
}
BENCHMARK(BM_GridFill)->Unit(benchmark::kMillisecond)->Iterations(3);

void Paint(benchmark::State& state, int row)
{
	tk::GridCtrl& g = Shared();
	g.SetCursor(row, 0);
	tk::ImageDraw w(g.GetSize());
	for(auto _ : state)
		g.Paint(w);
	state.counters["first_row_shown"] = g.RowFromY(g.GetHeaderHeight() + 1);
}

void BM_PaintTop(benchmark::State& state) { Paint(state, 0); }
void BM_PaintLastRow(benchmark::State& state) { Paint(state, kRows - 1); }
BENCHMARK(BM_PaintTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintLastRow)->Unit(benchmark::kMillisecond);

void BM_SortOneColumn(benchmark::State& state)
{
	tk::GridCtrl& g = Shared();
	for(auto _ : state) {
		g.Sort(0);
		state.PauseTiming();
		g.UnSort();
		state.ResumeTiming();
	}
}
BENCHMARK(BM_SortOneColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HideEveryOtherRowAndShow(benchmark::State& state)
{
	tk::GridCtrl& g = Shared();
	for(auto _ : state) {
		for(int r = 1; r < kRows; r += 2)
			g.HideRow(r);
		benchmark::DoNotOptimize(g.GetRowsHeight());
		for(int r = 1; r < kRows; r += 2)
			g.ShowRow(r);
		benchmark::DoNotOptimize(g.GetRowsHeight());
	}
}
BENCHMARK(BM_HideEveryOtherRowAndShow)->Unit(benchmark::kMillisecond);

void BM_PeakMemory(benchmark::State& state)
{
	Shared();
	for(auto _ : state)
		benchmark::DoNotOptimize(PeakKb());
	state.counters["peak_MB"] = static_cast<double>(PeakKb()) / 1024.0;
}
BENCHMARK(BM_PeakMemory)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
	return bench::RunWithGoals(argc, argv, "GridCtrl, 100,000 x 20",
	                           {{"BM_GridFill/iterations:3", "BM_VectorStringFill/iterations:3", 2, "the plain fill"},
	                            {"BM_PaintTop", "", 16, "one frame"},
	                            {"BM_PaintLastRow", "", 16, "one frame"},
	                            {"BM_SortOneColumn/iterations:3", "", 300, "a whole-sheet command"},
	                            {"BM_HideEveryOtherRowAndShow", "", 300, "a whole-sheet command"},
	                            {"BM_PeakMemory/iterations:1", "", 0, "the whole process", "peak_MB", "MB"}});
}
