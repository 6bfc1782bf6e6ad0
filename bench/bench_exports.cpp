// The GEDCOM export of a 20,000-person family sheet (couples named on the wife's row, as most
// transcribers do, a child per couple with father and mother, day-first birth dates), beside the
// floor of writing every cell of the same sheet once into one text. Goal: within 90 times that,
// so that the export grows with the sheet, not with the sheet times its families (which took over
// a minute, some 30,000 times). The present export takes 49 to 67 times on a busy machine: its many
// small allocations feel another program's load more than the floor's one text does.
#include "bench/goals.h"
#include "exports/gedcom_writer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kPersons = 20000;

const vm::ExportTable& Sheet()
{
	static const vm::ExportTable table = [] {
		vm::ExportTable t;
		for(const char* title : {"ID", "Surname", "Given", "Sex", "Father_Id", "Mother_Id", "Spouse_Id", "Birth"})
			t.columns.push_back({title});
		for(int i = 0; i < kPersons; i++) {
			int husband = i / 3 * 3 + 1, wife = husband + 1;
			std::string id = "I" + std::to_string(i + 1), date = std::to_string(1 + i % 28) + "/05/18" + std::to_string(10 + i % 90);
			switch(i % 3) {
			case 0: t.rows.push_back({id, "Nowak", "Jan", "M", "", "", "", date}); break;
			case 1: t.rows.push_back({id, "Nowak", "Anna", "F", "", "", "I" + std::to_string(husband), date}); break;
			default:
				t.rows.push_back({id, "Nowak", "Piotr", "M", "I" + std::to_string(husband), "I" + std::to_string(wife), "", date});
			}
		}
		return t;
	}();
	return table;
}

void BM_JoinCells(benchmark::State& state)
{
	for(auto _ : state) {
		std::string out;
		for(const std::vector<std::string>& row : Sheet().rows)
			for(const std::string& cell : row)
				out += cell + "\r\n";
		benchmark::DoNotOptimize(out.data());
	}
}

void BM_GedcomExport(benchmark::State& state)
{
	const vm::ExportTable& t = Sheet();
	const vm::GedcomColumns columns = vm::RecognizeGedcomColumns(t.Titles());
	const vm::GedcomHeader header{"2.7.2", "Dec 5 2024", "family.ged", "EN-GB"};
	for(auto _ : state) {
		vm::GedcomMap famkeys, fammembers, indifams;
		std::string ged = vm::BuildGedcom(t, columns, header, {famkeys, fammembers, indifams}, true);
		benchmark::DoNotOptimize(ged.data());
	}
}

} // namespace

BENCHMARK(BM_JoinCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GedcomExport)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::RunWithGoals(argc, argv, "GEDCOM export of 20,000 persons against writing every cell once",
	                           {{"BM_JoinCells", "", 0, "figure only"},
	                            {"BM_GedcomExport", "BM_JoinCells", 90, "every cell written once"}});
}
