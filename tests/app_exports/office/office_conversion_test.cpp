// The spreadsheet export through the real unoconv and office suite, read back with soffice.
#include <cstdlib>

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

TEST_F(OfficeConversion, WrittenSpreadsheetsHoldTheWorksheetCells)
{
	const std::vector<std::vector<std::string>> rows = {
		{"007", "Zo\xC3\xAB Bront\xC3\xAB", "Saint-\xC3\x89tienne"},
		{"12", "Mary \"Polly\" Brown", "K\xC3\xB6ln, Rhein"},
	};
	vellumark& w = Start();
	Load(w, {{"ID", 60}, {"Name", 100}, {"Place", 100}}, rows);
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
	std::vector<std::vector<std::string>> expected = {{"ID", "Name", "Place"}};
	expected.insert(expected.end(), rows.begin(), rows.end());
	for(const Format& f : formats) {
		std::string csv = tk::LoadFile(Path(std::string("back/people_") + f.code + ".csv"));
		std::vector<std::vector<std::string>> cells;
		for(const std::string& line : vm::SplitNonEmptyLines(vm::NormaliseCsvText(csv)))
			cells.push_back(vm::SplitCsv(line, ','));
		EXPECT_EQ(cells, expected) << f.code << "\n" << csv;
	}
}

} // namespace
