// Start-up of the main window to its first painted frame under the headless back end, in a
// program folder that already has its settings (the second start a user sees), against painting
// the same frame again.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "shell/vellumark.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/files.h"
#include "toolkit/core/program_folder.h"

namespace {

std::string ProgramFolder()
{
	static std::string folder = [] {
		char pattern[] = "/tmp/vm_bench_shell_XXXXXX";
		std::string f = mkdtemp(pattern);
		tk::RealizeDirectory(f + "/include");
		tk::SaveFile(f + "/include/vellumark.ini", "");
		tk::SetProgramFolderForTest(f);
		std::atexit([] { tk::DeleteFolderDeep(ProgramFolder()); });
		return f;
	}();
	return folder;
}

void BM_StartToFirstFrame(benchmark::State& state)
{
	ProgramFolder();
	tk::Headless& screen = tk::Headless::Get();
	for(auto _ : state) {
		screen.Reset();
		vellumark w;
		w.Open();
		benchmark::DoNotOptimize(screen.Render(w));
		w.Close();
	}
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_RepaintFrame(benchmark::State& state)
{
	ProgramFolder();
	tk::Headless& screen = tk::Headless::Get();
	screen.Reset();
	vellumark w;
	w.Open();
	for(auto _ : state)
		benchmark::DoNotOptimize(screen.Render(w));
	w.Close();
}
BENCHMARK(BM_RepaintFrame)->Unit(benchmark::kMillisecond);

} // namespace
