// Smart Paste of a big table through the main window's clip-paste window (headless back end), as
// a user pastes the index of a register copied from a spreadsheet: a title line Surname, Forename,
// Place and 100,000, 300,000 or 1,000,000 rows, pasted at the first row of a new sheet whose
// Surname column has a picklist (the cursor in that column, the cell entered) and of one whose has
// none. The whole of it is measured, as the user waits for it: the tool bar's Smart Paste that
// fills the window and its preview, then the window's Paste. Each paste is held against the
// window's own open of the same rows as a CSV file, in time and in memory at its most: the paste
// may cost a little more than that open, and stay near it in memory.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/goals.h"
#include "bench/headless_program.h"
#include "shell/vellumark.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/gui/clip.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since)
{
	return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The process's resident size ("VmRSS:") or its peak ("VmHWM:"), in MB.
double StatusMb(const char* key)
{
	std::ifstream in("/proc/self/status");
	std::string line;
	while(std::getline(in, line))
		if(line.rfind(key, 0) == 0)
			return std::atof(line.c_str() + std::string(key).size()) / 1024.0;
	return 0;
}

// The memory a command takes at its most, above what the process held before it: the resident
// size, so that the grid's pages (taken from the system, not through operator new) count too.
template <class Command>
double PeakAbove(Command command)
{
	malloc_trim(0);
	std::ofstream("/proc/self/clear_refs") << "5";
	const double before = StatusMb("VmRSS:");
	command();
	return StatusMb("VmHWM:") - before;
}

// An index of `rows` persons: surnames of a few thousand kinds, as a parish's are, forenames and
// places of fewer; about 37 bytes a row, as the user's 11 MB of 300,000 rows.
std::string IndexTable(int rows)
{
	static const char* const heads[] = {"Kowal", "Nowak", "Wisniew", "Wojcik", "Kamin", "Lewand", "Zielin",
	                                    "Szyman", "Wozniak", "Dabrow", "Kozlow", "Jankow", "Mazur", "Krawczyk",
	                                    "Piotrow", "Grabow", "Nowakow", "Pawlow", "Michal", "Adam"};
	static const char* const tails[] = {"ski", "ska", "czyk", "owicz", "iak", "ek", "ewski", "ewska"};
	static const char* const forenames[] = {"Jozef", "Jan", "Anna", "Maria", "Stanislaw", "Katarzyna", "Piotr",
	                                        "Zofia", "Andrzej", "Agnieszka", "Tomasz", "Barbara"};
	static const char* const places[] = {"Lodz", "Krakow", "Warszawa", "Poznan", "Lublin", "Gdansk", "Radom",
	                                     "Kielce", "Plock", "Torun"};
	std::string text = "Surname,Forename,Place\n";
	text.reserve(static_cast<size_t>(rows) * 40);
	unsigned state = 12345;
	auto next = [&state](unsigned n) {
		state = state * 1103515245u + 12345u;
		return (state >> 8) % n;
	};
	for(int r = 0; r < rows; r++) {
		text += heads[next(20)];
		text += tails[next(8)];
		text += std::to_string(next(40)); // some 6,400 surnames in all
		text += ',';
		text += forenames[next(12)];
		text += ' ';
		text += forenames[next(12)];
		text += ',';
		text += places[next(10)];
		text += '\n';
	}
	return text;
}

class PasteBench {
	vellumark w;
	const std::string folder;
	tk::Headless& screen;
	tk::GridCtrl& grid = w.worksheetgrid;

public:
	PasteBench(const std::string& folder, tk::Headless& screen) : folder(folder), screen(screen)
	{
		w.Open();
		tk::RealizeDirectory(folder + "/include/templates");
		tk::SaveFile(folder + "/include/templates/picklist.tpl",
		             "{TEMPLATE=picklist>>VERSION=3>>}{FIELD=Surname>>WIDTH=90>>PICKLIST=1>>}"
		             "{FIELD=Forename>>WIDTH=90>>}{FIELD=Place>>WIDTH=90>>}");
		tk::SaveFile(folder + "/include/templates/plain.tpl",
		             "{TEMPLATE=plain>>VERSION=3>>}{FIELD=Surname>>WIDTH=90>>}{FIELD=Forename>>WIDTH=90>>}"
		             "{FIELD=Place>>WIDTH=90>>}");
	}
	~PasteBench() { w.Close(); }

	// A new sheet from `tpl`, in place of the big one the last command left, and an empty
	// clipboard: each command is measured from the same small start.
	void Fresh(const std::string& tpl)
	{
		tk::ClearClipboard();
		grid.ClearModified();
		w.NewFromTemplate(folder + "/include/templates/" + tpl);
	}

	// The window's own open of the table as a CSV file; `peak` gets its memory at the most (MB).
	double Open(const std::string& table, double& peak)
	{
		Fresh("plain.tpl");
		const std::string file = folder + "/index.csv";
		tk::SaveFile(file, table);
		grid.ClearModified();
		w.pendingworksheet = file;
		double ms = 0;
		peak = PeakAbove([&] {
			const auto start = Clock::now();
			w.OpenWorksheet();
			ms = Ms(start);
		});
		tk::DeleteFile(file);
		return ms;
	}

	// Smart Paste of the table into a new sheet from `tpl`, as the user does it: the tool bar's
	// Smart Paste fills the clip-paste window (`preview` gets its time), and the window's Paste
	// puts the rows in. Gives the time of both; `peak` gets their memory at the most (MB). False in
	// `ok` when the paste left other rows than the table's.
	double Paste(const std::string& table, const std::string& tpl, bool entered, double& preview, double& peak, bool& ok)
	{
		Fresh(tpl);
		tk::AppendClipboardText(table);
		const int rows = static_cast<int>(std::count(table.begin(), table.end(), '\n')) - 1;
		const int before = grid.GetRowCount();
		grid.SetCursor(0, 0);
		grid.SetFocus();
		if(entered) {
			// The cell entered and left with Escape, as a user looks at the picklist first.
			screen.Type("x");
			screen.Key(tk::K_ESCAPE);
		}
		double ms = 0;
		peak = PeakAbove([&] {
			const auto start = Clock::now();
			w.SmartPaste();
			preview = Ms(start);
			w.clippastedialog.paste.WhenAction();
			ms = Ms(start);
		});
		ok = ok && grid.GetRowCount() == before + rows - 1 && !w.clippastedialog.IsOpen() &&
		     grid.GetText(rows - 1, 2) == table.substr(table.rfind(',') + 1, table.size() - table.rfind(',') - 2);
		return ms;
	}
};

double Median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

// A figure against the open's (medians), for the reader.
std::string Against(double paste, double open, const char* unit)
{
	char text[96];
	std::snprintf(text, sizeof text, "the paste %.1f %s against the CSV open %.1f %s", paste, unit, open, unit);
	return text;
}

} // namespace

int main()
{
	char pattern[] = "/tmp/vm_bench_smartpaste_XXXXXX";
	const std::string folder = mkdtemp(pattern);
	tk::RealizeDirectory(folder + "/include");
	tk::SaveFile(folder + "/include/vellumark.ini", "");
	tk::Headless& screen = bench::HeadlessProgram(folder);
	bool ok = true;
	{
		PasteBench b(folder, screen);
		for(int rows : {100000, 300000, 1000000}) {
			const std::string table = IndexTable(rows);
			// Triples of an open and the two pastes, one after the other: the median of each kind,
			// and of each paste's ratio to the open beside it, so that a moment when the machine is
			// busy elsewhere weighs on neither side.
			const int pairs = rows < 1000000 ? 7 : 5;
			std::vector<double> opens, picklists, plains, pickratios, plainratios, openpeaks, pickpeaks, plainpeaks;
			std::vector<double> previews;
			for(int i = 0; i < pairs; i++) {
				double preview = 0, openpeak = 0, pickpeak = 0, plainpeak = 0;
				opens.push_back(b.Open(table, openpeak));
				// Each paste in turn first after the open, so that neither always follows the other.
				for(int k = 0; k < 2; k++)
					if((i + k) % 2 == 0) {
						picklists.push_back(b.Paste(table, "picklist.tpl", true, preview, pickpeak, ok));
						previews.push_back(preview);
					}
					else {
						plains.push_back(b.Paste(table, "plain.tpl", false, preview, plainpeak, ok));
						previews.push_back(preview);
					}
				pickratios.push_back(picklists.back() / opens.back());
				plainratios.push_back(plains.back() / opens.back());
				openpeaks.push_back(openpeak);
				pickpeaks.push_back(pickpeak / openpeak);
				plainpeaks.push_back(plainpeak / openpeak);
			}
			const double open = Median(opens), picklist = Median(picklists), plain = Median(plains);
			const double openpeak = Median(openpeaks);
			char title[96];
			std::snprintf(title, sizeof title, "Smart Paste of %d rows x 3 columns (%.1f MB)", rows,
			              static_cast<double>(table.size()) / 1e6);
			bench::GoalTable t(title);
			// The open reads its rows on several threads; the paste converts and shows them on
			// several threads, then moves through its rows one after another, each running its
			// cell events, the picklist's among them: that column's value goes into its list as
			// each row is left, where the open fills the list in one sweep.
			t.Add("Paste, a Surname picklist column entered / CSV open", Median(pickratios), "x", 3,
			      Against(picklist, open, "ms"));
			t.Add("Paste, no picklist column / CSV open", Median(plainratios), "x", 2.5, Against(plain, open, "ms"));
			t.Add("Paste, picklist column entered, per 100,000 rows", picklist * 100000 / rows, "ms", 500);
			t.Add("Paste, no picklist column, per 100,000 rows", plain * 100000 / rows, "ms", 500);
			// The paste holds the table's text as converted beside the rows it makes, and its
			// preview until the Paste: a little more than the open's file text beside its rows.
			t.Add("Paste, picklist column entered, memory / CSV open's", Median(pickpeaks), "x", 1.5,
			      Against(Median(pickpeaks) * openpeak, openpeak, "MB"));
			t.Add("Paste, no picklist column, memory / CSV open's", Median(plainpeaks), "x", 1.5,
			      Against(Median(plainpeaks) * openpeak, openpeak, "MB"));
			t.Figure("Smart Paste's preview of the rows", Median(previews), "ms");
			t.Print();
		}
	}
	if(!ok)
		std::printf("a paste did not leave the table's rows in the sheet\n");
	const int missed = bench::PrintMissedSummary("bench_smartpaste");
	tk::SetProgramFolderForTest("");
	tk::DeleteFolderDeep(folder);
	return !ok || missed ? 1 : 0;
}
