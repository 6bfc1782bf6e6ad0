// The exports that hand their work to outside programs: unoconv, and lp for printing; the PDF file.
#include "exports_fixture.h"
#include "toolkit/core/process.h"

namespace {

using OutsidePrograms = ExportsTest;

TEST_F(OutsidePrograms, UnoconvGetsThePathsUnchangedAndTheExtensionOfItsFormat)
{
	vellumark& w = Start();
	Load(w, {{"Name", 100}}, {{"Smith"}});
	w.worksheetpath = Path("a 'b\" $x.csv");
	tk::SaveFile(w.worksheetpath, "Name\nSmith\n");
	// The fake converter records its arguments and copies the input to the -o path.
	FakeProgram("unoconv", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n"
	                       "while [ $# -gt 1 ]; do if [ \"$1\" = -o ]; then out=\"$2\"; fi; shift; done\ncp \"$1\" \"$out\"\n");
	screen.AnswerPrompt("already exists. Do you want to replace it?", "Yes"); // the worksheet's own save
	Choose("Export to xls95 ", Path("people.txt"));
	screen.AnswerPrompt("Document was exported to people.xls", "OK");
	w.ExportViaUnoconv("xls95");
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(tk::LoadFile(Path("fakebin/args")), "-i\n44,34,76,1,1/2\n-d\nspreadsheet\n-f\nxls95\n-o\n" + Path("people.xls") +
	                                                  "\n" + w.worksheetpath + "\n");
	// Refusing to overwrite runs nothing.
	tk::DeleteFile(Path("fakebin/args"));
	screen.AnswerPrompt("already exists. Do you want to replace it?", "Yes");
	Choose("Export to xls95 ", Path("people.xls"));
	screen.AnswerPrompt("File exists. Do you want to OVERWRITE it?", "No");
	screen.AnswerPrompt(" file export was CANCELED.", "OK");
	w.ExportViaUnoconv("xls95");
	EXPECT_FALSE(tk::FileExists(Path("fakebin/args")));
	EXPECT_TRUE(tk::FileExists(Path("people.xls")));
}

TEST_F(OutsidePrograms, MissingConverterEndsWithCouldNotExport)
{
	vellumark& w = Start();
	Load(w, {{"Name", 100}}, {{"Smith"}});
	w.worksheetpath = Path("a.csv");
	setenv("PATH", Path("nothing-here").c_str(), 1);
	Choose("Export to ods ", Path("b.ods"));
	screen.AnswerPrompt("Could not export b.ods", "OK");
	w.ExportViaUnoconv("ods");
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(OutsidePrograms, RealUnoconvConvertsACsvToASpreadsheet)
{
	if(tk::FindProgram("unoconv").empty())
		GTEST_SKIP() << "unoconv is not installed";
	vellumark& w = Start();
	Load(w, {{"Name", 100}, {"Age", 100}}, {{"Smith", "40"}});
	w.worksheetpath = Path("people.csv");
	tk::SaveFile(w.worksheetpath, "Name,Age\nSmith,40\n");
	screen.AnswerPrompt("already exists. Do you want to replace it?", "Yes");
	Choose("Export to ods ", Path("people.ods"));
	screen.AnswerPrompt("export", "OK"); // success or failure, the box names the file
	w.ExportViaUnoconv("ods");
	ASSERT_FALSE(screen.GetPrompts().empty());
	// unoconv drives the office suite through its python bridge.
	if(screen.GetPrompts().back().text.starts_with("Could not export") &&
	   tk::RunProcess({"python3", "-c", "import uno"}).exit_code != 0)
		GTEST_SKIP() << "unoconv finds no office suite here (python3-uno is missing)";
	EXPECT_EQ(screen.GetPrompts().back().text, "Document was exported to people.ods");
	// An ODS file is a ZIP archive whose first entry is its mimetype.
	EXPECT_NE(tk::LoadFile(Path("people.ods")).find("application/vnd.oasis.opendocument.spreadsheet"), std::string::npos);
}

TEST_F(OutsidePrograms, PdfFileHasThePageSizeOfTheTable)
{
	if(tk::FindProgram("pdfinfo").empty())
		GTEST_SKIP() << "pdfinfo is not installed";
	vellumark& w = Start();
	Load(w, {{"Name", 300}, {"Age [y]", 300}}, {{"Smith & Co", "40"}, {"Jones", "51"}});
	w.settings.gridfontsize = 20;
	Choose("Export to Pdf", Path("sheet.pdf"));
	w.ExportPdf();
	EXPECT_EQ(tk::StdFont().GetHeight(), 20);
	tk::RunOptions o;
	o.capture_output = true;
	tk::RunResult info = tk::RunProcess({"pdfinfo", Path("sheet.pdf")}, o);
	ASSERT_EQ(info.exit_code, 0);
	// 600 px of columns: 6543 x 4133 dots, turned.
	EXPECT_NE(info.output.find("785.16 x 495.96 pts"), std::string::npos) << info.output;
	tk::RunResult text = tk::RunProcess({"pdftotext", Path("sheet.pdf"), "-"}, o);
	EXPECT_NE(text.output.find("Smith & Co"), std::string::npos) << text.output;
	EXPECT_NE(text.output.find("Age [y]"), std::string::npos);
}

TEST_F(OutsidePrograms, PrintingSaysSoWithoutAPrinterAndSpoolsThroughLp)
{
	vellumark& w = Start();
	Load(w, {{"Name", 100}}, {{"Smith"}});
	OnlyFakePrograms();
	screen.AnswerPrompt("No printer is installed.", "OK");
	w.PrintWorksheet();
	EXPECT_TRUE(screen.AllAnswersUsed());
	FakeProgram("lpstat", "if [ \"$1\" = -e ]; then echo office; echo home; else echo 'system default destination: home'; fi\n");
	FakeProgram("lp", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/lpargs\"\n"
	                  "cp \"$(eval echo \\${$#})\" \"$(dirname \"$0\")/job.pdf\"\n");
	screen.OnModal("Print", [](tk::TopWindow& win) { win.Break(tk::IDOK); }); // the default printer
	w.PrintWorksheet();
	std::string args = tk::LoadFile(Path("fakebin/lpargs"));
	EXPECT_EQ(args.substr(0, 25), "-d\nhome\n-n\n1\n-t\nPrint Wor");
	EXPECT_EQ(tk::LoadFile(Path("fakebin/job.pdf")).substr(0, 5), "%PDF-");
	w.worksheetloaded = false;
	w.PrintWorksheet(); // nothing without a worksheet
}

} // namespace
