// The spreadsheet export through the real unoconv and office suite, read back with soffice.
#include <cstdlib>
#include <filesystem>

#include "tests/app_exports/exports_fixture.h"
#include "toolkit/core/bytes.h"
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

// The cells of a CSV file the office suite wrote; a dBase title ("NAME,C,12") as its field name.
std::vector<std::vector<std::string>> CsvCells(const std::string& csv)
{
	std::vector<std::vector<std::string>> cells;
	for(const std::string& line : vm::SplitNonEmptyLines(vm::NormaliseCsvText(csv)))
		cells.push_back(vm::SplitCsv(line, ','));
	if(!cells.empty())
		for(std::string& title : cells[0])
			title = title.substr(0, title.find(','));
	return cells;
}

// The cells of a dBase file as python3-dbfread reads them: in the set its code-page byte names, or
// in `encoding` when one is given.
std::vector<std::vector<std::string>> DbfreadCells(const std::string& path, const std::string& encoding)
{
	const char* script = "import sys, dbfread\n"
	                     "t = dbfread.DBF(sys.argv[1], encoding=sys.argv[2] or None)\n"
	                     "lines = ['\\t'.join(t.field_names)] + ['\\t'.join(r.values()) for r in t]\n"
	                     "sys.stdout.buffer.write(('\\n'.join(lines) + '\\n').encode('utf-8'))\n";
	tk::RunOptions o;
	o.capture_output = o.capture_error = true;
	// Debian installs the module for its own python.
	tk::RunResult read = tk::RunProcess({"/usr/bin/python3", "-c", script, path, encoding}, o);
	EXPECT_EQ(read.exit_code, 0) << read.error;
	std::vector<std::vector<std::string>> cells;
	for(const std::string& line : vm::SplitNonEmptyLines(read.output))
		cells.push_back(tk::Split(line, "\t", true));
	return cells;
}

// The DIF and dBase exports through the Export menu, read back as their readers read them when not
// told the set: a sheet of western letters arrives whole in the office suite, and the dBase file's
// code-page byte names its set for a reader that heeds it. Polish, Greek and Cyrillic letters,
// which neither set those readers take can hold, go whole in UTF-8 with a notice saying so, and
// every one arrives when the reader is told.
TEST_F(OfficeConversion, DifAndDbaseLettersReachTheirReaders)
{
	struct Sheet {
		const char* name;
		std::vector<std::vector<std::string>> rows;
		bool western;
	};
	const Sheet sheets[] = {
		{"west",
		 {{"M\xC3\xBCller", "K\xC3\xB6ln, Rhein"},
		  {"Zo\xC3\xAB Bront\xC3\xAB", "Saint-\xC3\x89tienne"},
		  {"Mary \"Polly\" Brown", "\xC3\x86r\xC3\xB8sk\xC3\xB8" "bing \xC2\xBD"}},
		 true},
		{"east",
		 {{"\xC5\x81ukasiewicz \xC5\xBB\xC3\xB3\xC5\x82w", "\xC5\x81\xC3\xB3" "d\xC5\xBA"},
		  {"\xCE\x91\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xAC \xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCE\xBF\xCF\x80\xCE\xBF\xCF\x8D\xCE\xBB\xCE\xBF\xCF\x85",
		   "\xCE\x98\xCE\xB5\xCF\x83\xCF\x83\xCE\xB1\xCE\xBB\xCE\xBF\xCE\xBD\xCE\xAF\xCE\xBA\xCE\xB7"},
		  {"\xD0\x96\xD1\x83\xD0\xBA\xD0\xBE\xD0\xB2 \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"}},
		 false},
	};
	struct Format {
		const char* code;
		const char* menu;
		const char* lacking; // the set named when the letters go to UTF-8
		const char* told;    // the import filter told UTF-8
	};
	const Format formats[] = {{"dif", "Data Interchange Format [.dif]", "Windows-1252", "--infilter=DIF:76"},
	                          {"dbf", "dBase database [.dbf]", "CP850", "--infilter=dBase:76"}};
	for(const Sheet& sheet : sheets) {
		SCOPED_TRACE(sheet.name);
		vellumark& w = Start();
		w.settings.exportextra = 1;
		Load(w, {{"Name", 120}, {"Place", 120}}, sheet.rows);
		w.worksheetpath = Path(std::string(sheet.name) + ".csv");
		w.Open();
		std::vector<std::vector<std::string>> expected = {{"Name", "Place"}};
		expected.insert(expected.end(), sheet.rows.begin(), sheet.rows.end());
		for(const Format& f : formats) {
			SCOPED_TRACE(f.code);
			const std::string name = std::string(sheet.name) + "_" + f.code + "." + f.code;
			std::string box = "Document was exported to " + name;
			if(!sheet.western)
				box += "\n" + name + " saved as UTF-8: it now holds letters " + f.lacking +
				       " cannot hold\nThe program that opens it must be told it is UTF-8.";
			Choose(std::string("Export to ") + f.code + " ", Path(std::string(sheet.name) + "_" + f.code));
			screen.AnswerPrompt(box, "OK");
			MainMenu({"File", "Export", f.menu});
			ASSERT_TRUE(screen.AllAnswersUsed());
			EXPECT_EQ(screen.GetPrompts().back().text, box);

			std::vector<std::string> argv = {"soffice", "-env:UserInstallation=file://" + Path("profile"), "--headless",
			                                 "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir",
			                                 Path("back"), Path(name)};
			if(!sheet.western)
				argv.insert(argv.begin() + 3, f.told);
			tk::RunOptions o;
			o.capture_output = o.capture_error = true;
			tk::RunResult back = tk::RunProcess(argv, o);
			ASSERT_EQ(back.exit_code, 0) << back.output << back.error;
			const std::string csv = tk::LoadFile(Path("back/" + std::string(sheet.name) + "_" + f.code + ".csv"));
			std::vector<std::vector<std::string>> cells = CsvCells(csv);
			if(std::string(f.code) == "dbf" && !cells.empty())
				cells[0] = {"Name", "Place"}; // compared below as dbfread reads them
			EXPECT_EQ(cells, expected) << csv;
			if(std::string(f.code) != "dbf")
				continue;
			const std::string dbf = tk::LoadFile(Path(name));
			ASSERT_GT(dbf.size(), 32u);
			EXPECT_EQ(static_cast<unsigned char>(dbf[29]), sheet.western ? 0x02 : 0x00);
			std::vector<std::vector<std::string>> read = DbfreadCells(Path(name), sheet.western ? "" : "utf-8");
			expected[0] = {"NAME", "PLACE"};
			EXPECT_EQ(read, expected);
		}
		app.reset();
		screen.Reset();
	}
}

} // namespace
