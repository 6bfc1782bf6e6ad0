// The spreadsheet export through the real unoconv and office suite, read back with soffice.
#include <cstdlib>
#include <filesystem>

#include "tests/app_exports/exports_fixture.h"
#include "toolkit/core/process.h"
#include "worksheetio/csv_text.h"

namespace {

class OfficeConversion : public ExportsTest {
protected:
	std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";

	// The office suite's profile in the test's folder, away from any other one.
	void SetUp() override
	{
		ExportsTest::SetUp();
		tk::RealizeDirectory(Path("home"));
		setenv("HOME", Path("home").c_str(), 1);
	}
	void TearDown() override
	{
		setenv("HOME", saved_home.c_str(), 1);
		ExportsTest::TearDown();
	}
};

// Every process whose command line names `text`.
std::vector<std::string> ProcessesNaming(const std::string& text)
{
	std::vector<std::string> found;
	for(const auto& entry : std::filesystem::directory_iterator("/proc")) {
		const std::string pid = entry.path().filename().string();
		if(pid.find_first_not_of("0123456789") != std::string::npos)
			continue;
		std::string cmdline = tk::LoadFile("/proc/" + pid + "/cmdline");
		if(cmdline.find(text) != std::string::npos)
			found.push_back(pid + ": " + cmdline);
	}
	return found;
}

// One session: the worksheet exported to six formats, each read back by soffice, three of them
// imported back into the worksheet, and the office suite gone with the program.
TEST_F(OfficeConversion, WrittenSpreadsheetsHoldTheWorksheetCellsAndImportBack)
{
	// Day-first dates outside the first column, some of which an office suite would take for
	// month-first dates and others for no date at all; numbers with leading zeros and decimals.
	const std::vector<std::vector<std::string>> rows = {
		{"007", "Zo\xC3\xAB Bront\xC3\xAB", "12/05/1820", "Saint-\xC3\x89tienne", "1,5"},
		{"12", "Mary \"Polly\" Brown", "25/12/1820", "K\xC3\xB6ln, Rhein", "0.50"},
		{"3", "\xC5\x81ucja \xC5\xBB\xC3\xB3\xC5\x82w", "1/2/03", "=SUM(A1)", "1e3"},
	};
	vellumark& w = Start();
	Load(w, {{"ID", 60}, {"Name", 100}, {"Born", 80}, {"Place", 100}, {"Size", 40}}, rows);
	w.worksheetpath = Path("people.csv");
	struct Format {
		const char* code;
		const char* extension;
	};
	const Format formats[] = {{"ods", "ods"}, {"xlsx", "xlsx"}, {"xls", "xls"}, {"ooxml", "xml"}, {"dif", "dif"}, {"slk", "slk"}};
	// Back to CSV (UTF-8) with soffice; a DIF file does not name its character set, so the reader is told.
	const std::vector<std::string> to_csv = {"soffice", "-env:UserInstallation=file://" + Path("profile"), "--headless",
	                                         "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir",
	                                         Path("back")};
	std::vector<std::string> argv = to_csv, dif = to_csv;
	dif.insert(dif.begin() + 3, "--infilter=DIF:76");
	for(const Format& f : formats) {
		const std::string name = std::string("people_") + f.code + "." + f.extension;
		Choose(std::string("Export to ") + f.code + " ", Path(std::string("people_") + f.code));
		screen.AnswerPrompt("Document was exported to " + name, "OK");
		w.ExportViaUnoconv(f.code);
		EXPECT_TRUE(screen.AllAnswersUsed()) << f.code << ": " << screen.GetPrompts().back().text;
		(std::string(f.code) == "dif" ? dif : argv).push_back(Path(name));
	}
	for(const std::vector<std::string>& run : {argv, dif}) {
		tk::RunOptions o;
		o.capture_output = o.capture_error = true;
		tk::RunResult back = tk::RunProcess(run, o);
		ASSERT_EQ(back.exit_code, 0) << back.output << back.error;
	}
	std::vector<std::vector<std::string>> expected = {{"ID", "Name", "Born", "Place", "Size"}};
	expected.insert(expected.end(), rows.begin(), rows.end());
	for(const Format& f : formats) {
		std::string csv = tk::LoadFile(Path(std::string("back/people_") + f.code + ".csv"));
		std::vector<std::vector<std::string>> cells;
		for(const std::string& line : vm::SplitNonEmptyLines(vm::NormaliseCsvText(csv)))
			cells.push_back(vm::SplitCsv(line, ','));
		EXPECT_EQ(cells, expected) << f.code << "\n" << csv;
	}

	// The import goes through the same converter: the export's own files open as the same sheet.
	for(const char* name : {"people_ods.ods", "people_xlsx.xlsx", "people_xls.xls"}) {
		w.pendingworksheet = Path(name);
		w.OpenWorksheet();
		EXPECT_EQ(SheetCells(w), expected) << name << ": " << (screen.GetPrompts().empty() ? "" : screen.GetPrompts().back().text);
	}
	EXPECT_TRUE(screen.AllAnswersUsed());

	// The office suite that the program started ends with it.
	const std::string pipe = w.unoconv.PipeName();
	EXPECT_FALSE(ProcessesNaming(pipe).empty()) << "no office listener of this program was running";
	app.reset();
	EXPECT_EQ(ProcessesNaming(pipe), std::vector<std::string>());
}

} // namespace
