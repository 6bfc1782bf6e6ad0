// The exports that hand their work to outside programs: unoconv, and lp for printing; the PDF file.
#include "exports_fixture.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/process.h"

namespace {

using OutsidePrograms = ExportsTest;

// The worksheet path holds a space, both kinds of quote and a dollar sign, so a shell or a
// splitting step between the program and the converter would change the recorded arguments. The
// name picked ends in .txt, yet the output must be people.xls, because the format decides the
// extension.
TEST_F(OutsidePrograms, UnoconvGetsThePathsUnchangedAndTheExtensionOfItsFormat)
{
	vellumark& w = Start();
	Load(w, {{"Name", 100}}, {{"Smith"}});
	w.worksheetpath = Path("a 'b\" $x.csv");
	// With the worksheet file already on disk, the save that comes before the export asks whether
	// to replace it, which is the first answer prepared below.
	tk::SaveFile(w.worksheetpath, "Name\nSmith\n");
	// The fake converter records its arguments and copies the input to the -o path.
	FakeProgram("unoconv", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n"
	                       "while [ $# -gt 1 ]; do if [ \"$1\" = -o ]; then out=\"$2\"; fi; shift; done\ncp \"$1\" \"$out\"\n");
	screen.AnswerPrompt("already exists. Do you want to replace it?", "Yes"); // the worksheet's own save
	Choose("Export to xls95 ", Path("people.txt"));
	screen.AnswerPrompt("Document was exported to people.xls", "OK");
	w.ExportViaUnoconv("xls95");
	EXPECT_TRUE(screen.AllAnswersUsed());
	// One argument a line, in order: the output path follows -o and the input comes last. The pipe
	// name is taken from this instance, as it is not a fixed text.
	EXPECT_EQ(tk::LoadFile(Path("fakebin/args")), "--pipe\n" + w.unoconv.PipeName() + "\n-T\n120\n-i\nFilterOptions=44,34,76,1,1/2\n-d\nspreadsheet\n-f\nxls95\n-o\n" + Path("people.xls") +
	                                                  "\n" + w.worksheetpath + "\n");
	// Refusing to overwrite runs nothing.
	tk::DeleteFile(Path("fakebin/args"));
	// The worksheet is saved again before the question about the output file, so both answers are
	// needed, in this order. people.xls exists because the first export wrote it.
	screen.AnswerPrompt("already exists. Do you want to replace it?", "Yes");
	Choose("Export to xls95 ", Path("people.xls"));
	screen.AnswerPrompt("File exists. Do you want to OVERWRITE it?", "No");
	screen.AnswerPrompt(" file export was CANCELED.", "OK");
	w.ExportViaUnoconv("xls95");
	// The record of the first run was deleted above, so a new one could only come from another run
	// of the converter.
	EXPECT_FALSE(tk::FileExists(Path("fakebin/args")));
	EXPECT_TRUE(tk::FileExists(Path("people.xls")));
}

// The converter reads UTF-8: a sheet opened from a file with stray bytes, or from one in an older
// set, reaches it as a UTF-8 copy (stray bytes as U+FFFD), and the worksheet file stays as it was.
TEST_F(OutsidePrograms, UnoconvReadsUtf8WhateverTheSheetIsSavedIn)
{
	struct Case {
		const char* bytes;
		const char* converted;
		bool copy;
	};
	// In the first case E9 followed by a space is not valid UTF-8 but the other letters are, so
	// only that byte becomes EF BF BD. In the second no valid sequence speaks for UTF-8, and FC is
	// read as a western letter, giving C3 BC. The third is UTF-8 already and is handed over
	// without a copy.
	const Case cases[] = {
		{"\"Name\"\n\"caf\xE9 M\xC3\xBCller K\xC3\xB6ln\"\n", "\"Name\"\n\"caf\xEF\xBF\xBD M\xC3\xBCller K\xC3\xB6ln\"\n", true},
		{"\"Name\"\n\"M\xFCller\"\n", "\"Name\"\n\"M\xC3\xBCller\"\n", true},
		{"\"Name\"\n\"M\xC3\xBCller\"\n", "\"Name\"\n\"M\xC3\xBCller\"\n", false},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.bytes);
		tk::SaveFile(Path("sheet.csv"), c.bytes);
		tk::SaveFile(Path("include/vellumark.ini"), "");
		// An output left by the case before would bring up the overwrite question, for which no
		// answer is prepared.
		tk::DeleteFile(Path("sheet.ods"));
		vellumark& w = Start();
		w.settings.charset = tk::CHARSET_UTF8;
		w.Open();
		w.pendingworksheet = Path("sheet.csv");
		w.OpenWorksheet();
		// The first loop ends with the last argument, the input path, written without a newline so
		// that it compares equal to a path. The copy then makes sheet.ods hold exactly the bytes
		// the converter was given.
		FakeProgram("unoconv", "for a in \"$@\"; do in=\"$a\"; done\nprintf '%s' \"$in\" > \"$(dirname \"$0\")/input\"\n"
		                       "while [ $# -gt 1 ]; do if [ \"$1\" = -o ]; then out=\"$2\"; fi; shift; done\ncp \"$1\" \"$out\"\n");
		Choose("Export to ods ", Path("sheet.ods"));
		screen.AnswerPrompt("Document was exported to sheet.ods", "OK");
		w.ExportViaUnoconv("ods");
		EXPECT_TRUE(screen.AllAnswersUsed());
		EXPECT_EQ(tk::LoadFile(Path("sheet.ods")), c.converted);
		EXPECT_EQ(tk::LoadFile(Path("sheet.csv")), c.bytes);
		const std::string input = tk::LoadFile(Path("fakebin/input"));
		EXPECT_EQ(input != Path("sheet.csv"), c.copy) << input;
		// The copy is temporary and must be gone once the export returns.
		if(c.copy) {
			EXPECT_FALSE(tk::FileExists(input));
		}
		app.reset();
		tk::CloseTopWindows();
		screen.Reset();
	}
}

TEST_F(OutsidePrograms, MissingConverterEndsWithCouldNotExport)
{
	vellumark& w = Start();
	Load(w, {{"Name", 100}}, {{"Smith"}});
	// This file is never written, so saving the worksheet asks nothing and the failure is the only
	// prompt.
	w.worksheetpath = Path("a.csv");
	setenv("PATH", Path("nothing-here").c_str(), 1);
	Choose("Export to ods ", Path("b.ods"));
	screen.AnswerPrompt("Could not export b.ods", "OK");
	w.ExportViaUnoconv("ods");
	EXPECT_TRUE(screen.AllAnswersUsed());
}

// The first run of a session may not reach an office suite that is still starting: the conversion
// is run once more before it counts as failed.
TEST_F(OutsidePrograms, ConversionFailingOnceIsRunAgain)
{
	vellumark& w = Start();
	Load(w, {{"Name", 100}}, {{"Smith"}});
	w.worksheetpath = Path("a.csv");
	tk::SaveFile(w.worksheetpath, "Name\nSmith\n");
	// Each run adds a line to the file and counts them: at 1 it fails with a connection error, at
	// 2 it converts.
	FakeProgram("unoconv", "runs=\"$(dirname \"$0\")/runs\"\necho x >> \"$runs\"\n"
	                       "if [ \"$(wc -l < \"$runs\")\" -eq 1 ]; then\n"
	                       "  echo 'Error: Failed to connect to soffice.bin (pid=1) in 120 seconds.' >&2; exit 251\nfi\n"
	                       "while [ $# -gt 1 ]; do if [ \"$1\" = -o ]; then out=\"$2\"; fi; shift; done\ncp \"$1\" \"$out\"\n");
	screen.AnswerPrompt("already exists. Do you want to replace it?", "Yes");
	Choose("Export to ods ", Path("b.ods"));
	screen.AnswerPrompt("Document was exported to b.ods", "OK");
	w.ExportViaUnoconv("ods");
	EXPECT_TRUE(screen.AllAnswersUsed()) << screen.GetPrompts().back().text;
	// Exactly two runs, and the user sees only the success.
	EXPECT_EQ(tk::LoadFile(Path("fakebin/runs")), "x\nx\n");
}

TEST_F(OutsidePrograms, FailedConversionSaysWhyFromTheConvertersOutput)
{
	vellumark& w = Start();
	Load(w, {{"Name", 100}}, {{"Smith"}});
	w.worksheetpath = Path("a.csv");
	tk::SaveFile(w.worksheetpath, "Name\nSmith\n");
	// The fake fails however often it is run. Of its error lines the box shows only the exception,
	// cut before " at ./sfx2", without the warning, the traceback or the last line.
	FakeProgram("unoconv", "echo '/usr/bin/unoconv:778: DeprecationWarning: distutils' >&2\n"
	                       "echo 'Traceback (most recent call last):' >&2\n"
	                       "echo '  File \"/usr/bin/unoconv\", line 1037, in convert' >&2\n"
	                       "echo 'uno.com.sun.star.io.IOException: SfxBaseModel::impl_store <file:///b.dbf> failed: 0x20d "
	                       "at ./sfx2/source/doc/sfxbasemodel.cxx:3207' >&2\n"
	                       "echo 'AttributeError: ErrCode' >&2\nexit 1\n");
	screen.AnswerPrompt("already exists. Do you want to replace it?", "Yes");
	Choose("Export to dbf ", Path("b.dbf"));
	screen.AnswerPrompt("Could not export b.dbf\nuno.com.sun.star.io.IOException: SfxBaseModel::impl_store <file:///b.dbf> "
	                    "failed: 0x20d",
	                    "OK");
	w.ExportViaUnoconv("dbf");
	EXPECT_TRUE(screen.AllAnswersUsed()) << screen.GetPrompts().back().text;
}

TEST_F(OutsidePrograms, PdfFileHasThePageSizeOfTheTable)
{
	// poppler-utils comes with scripts/install-deps; without it this test fails rather than passes.
	ASSERT_FALSE(tk::FindProgram("pdfinfo").empty()) << "pdfinfo is not installed";
	vellumark& w = Start();
	Load(w, {{"Name", 300}, {"Age [y]", 300}}, {{"Smith & Co", "40"}, {"Jones", "51"}});
	w.settings.gridfontsize = 20;
	Choose("Export to Pdf", Path("sheet.pdf"));
	w.ExportPdf();
	// The standard font must have the grid's size, 20, after the export has returned.
	EXPECT_EQ(tk::StdFont().GetHeight(), 20);
	tk::RunOptions o;
	o.capture_output = true;
	// pdfinfo gives the size in points, 72 to the inch. At 600 dots to the inch a dot is 0.12
	// points: 6543 x 0.12 = 785.16 and 4133 x 0.12 = 495.96.
	tk::RunResult info = tk::RunProcess({"pdfinfo", Path("sheet.pdf")}, o);
	ASSERT_EQ(info.exit_code, 0);
	// 600 px of columns: 6543 x 4133 dots, turned.
	EXPECT_NE(info.output.find("785.16 x 495.96 pts"), std::string::npos) << info.output;
	// The "-" sends the text to standard output, where it is captured. The ampersand and brackets
	// must come out as plain characters.
	tk::RunResult text = tk::RunProcess({"pdftotext", Path("sheet.pdf"), "-"}, o);
	EXPECT_NE(text.output.find("Smith & Co"), std::string::npos) << text.output;
	EXPECT_NE(text.output.find("Age [y]"), std::string::npos);
}

TEST_F(OutsidePrograms, PrintingSaysSoWithoutAPrinterAndSpoolsThroughLp)
{
	vellumark& w = Start();
	Load(w, {{"Name", 100}}, {{"Smith"}});
	// Called before a fake lpstat or lp exists, so a printer set up on the machine running the
	// test does not count.
	OnlyFakePrograms();
	screen.AnswerPrompt("No printer is installed.", "OK");
	w.PrintWorksheet();
	EXPECT_TRUE(screen.AllAnswersUsed());
	// The default, home, is listed second, so choosing it differs from taking the first name.
	FakeProgram("lpstat", "if [ \"$1\" = -e ]; then echo office; echo home; else echo 'system default destination: home'; fi\n");
	// The eval picks the last argument, the file to print: with seven arguments it runs echo ${7}.
	// The copy keeps the job for the check below.
	FakeProgram("lp", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/lpargs\"\n"
	                  "cp \"$(eval echo \\${$#})\" \"$(dirname \"$0\")/job.pdf\"\n");
	// Set before printing, since the dialog holds up PrintWorksheet until it is closed.
	screen.OnModal("Print", [](tk::TopWindow& win) { win.Break(tk::IDOK); }); // the default printer
	w.PrintWorksheet();
	std::string args = tk::LoadFile(Path("fakebin/lpargs"));
	// The 25 characters cover the printer, one copy and the start of the job title.
	EXPECT_EQ(args.substr(0, 25), "-d\nhome\n-n\n1\n-t\nPrint Wor");
	EXPECT_EQ(tk::LoadFile(Path("fakebin/job.pdf")).substr(0, 5), "%PDF-");
	w.worksheetloaded = false;
	w.PrintWorksheet(); // nothing without a worksheet
}

} // namespace
