/*
 * Checks reports saved as PDF and the printing commands, using outside programs. The PDF is
 * measured with the real pdfinfo, while lpstat is replaced by a script placed first on the PATH.
 * The printing test changes the PATH itself and puts it back near its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/temp_folder.h"
#include "toolkit/core/files.h"
#include "toolkit/core/process.h"
#include "toolkit/report/pdf_draw.h"
#include "toolkit/report/printing.h"
#include "toolkit/richtext/qtf.h"

namespace {

TEST(Report, RichTextFillsPagesAndThePdfKeepsTheExactPageSize)
{
	testing_support::TempFolder temp;
	tk::Report report(tk::Size(4368, 6474));
	// A report without pages is refused, and no empty file may be left behind.
	EXPECT_FALSE(tk::SaveReportPdf(report, temp.File("empty.pdf")));
	EXPECT_FALSE(tk::FileExists(temp.File("empty.pdf")));
	std::string qtf;
	// "&" ends a paragraph in QTF, so this makes 200 paragraphs, more than one page holds.
	for(int i = 0; i < 200; i++)
		qtf += "Line " + std::to_string(i) + "&";
	report.Put(tk::ParseQTF(qtf));
	EXPECT_GT(report.GetCount(), 1);
	int painted = 0;
	// The painter is only stored here; it runs once, when the PDF is saved.
	report.AddPage([&painted](tk::Draw&, double) { painted++; });
	ASSERT_TRUE(tk::SaveReportPdf(report, temp.File("a.pdf")));
	EXPECT_EQ(painted, 1);
	// poppler-utils comes with scripts/install-deps; without it this test fails rather than passes.
	ASSERT_FALSE(tk::FindProgram("pdfinfo").empty()) << "pdfinfo is not installed";
	tk::RunOptions o;
	o.capture_output = true;
	tk::RunResult info = tk::RunProcess({"pdfinfo", temp.File("a.pdf")}, o);
	// 4368 * 0.12 = 524.16 and 6474 * 0.12 = 776.88: the report counts in 600ths of an inch, a
	// point is a 72nd.
	EXPECT_NE(info.output.find("524.16 x 776.88 pts"), std::string::npos) << info.output;
	size_t pages = info.output.find("Pages:");
	ASSERT_NE(pages, std::string::npos);
	// Skips the 6 characters of "Pages:"; atoi passes over the blanks before the number.
	EXPECT_EQ(std::atoi(info.output.c_str() + pages + 6), report.GetCount());
}

TEST(Printing, PrintersFromLpstatAndTheLpArguments)
{
	testing_support::TempFolder temp;
	std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
	// The list contains an empty line, which must not turn into a printer without a name.
	tk::SaveFile(temp.File("lpstat"), "#!/bin/sh\nif [ \"$1\" = -e ]; then printf 'office\\n\\nhome\\n'; else "
	                                  "echo 'system default destination: home'; fi\n");
	tk::ChangeMode(temp.File("lpstat"), 0755);
	setenv("PATH", (temp.Path() + ":" + saved).c_str(), 1);
	std::string def;
	EXPECT_EQ(tk::ListPrinters(&def), (std::vector<std::string>{"office", "home"}));
	EXPECT_EQ(def, "home");
	// With no lpstat to be found the list is empty, and def must be cleared instead of keeping
	// "home".
	setenv("PATH", temp.File("none").c_str(), 1);
	EXPECT_TRUE(tk::ListPrinters(&def).empty());
	EXPECT_EQ(def, "");
	std::string error;
	EXPECT_FALSE(tk::PrintPdfFile({"office", "t", 1, false}, "/x.pdf", &error));
	EXPECT_FALSE(error.empty());
	setenv("PATH", saved.c_str(), 1);
	// The title stays one argument despite its blank, and the file name gets "./" so that its dash
	// does not make it an option.
	EXPECT_EQ(tk::LpArgs({"office", "Print Worksheet", 2, true}, "-odd.pdf"),
	          (std::vector<std::string>{"lp", "-d", "office", "-n", "2", "-t", "Print Worksheet", "-o", "landscape", "./-odd.pdf"}));
}

} // namespace
