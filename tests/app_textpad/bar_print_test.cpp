// The TextPad tool bar and menus, pictures from a file, the PDF export and printing.
#include "tests/app_exports/exports_fixture.h"
#include "tests/support/html_reader.h"
#include "toolkit/core/process.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/gui/keys.h"

namespace {

// Checks the TextPad's tool bar, context menu, picture insertion, PDF and HTML export and printing
// on a started main window. The bar is a list of items rebuilt from the settings, so tests change
// options, fire the refresh event and compare the new list. File choosers and prompts are answered
// in advance by the fixture and the screen. Exports are read back with outside programs, while
// printing goes to small fake shell programs that keep what they were given.
class TextPadBarTest : public ExportsTest {
protected:
	// Every option that adds a group to the TextPad bar switched off.
	static void AllOff(vellumark& w)
	{
		vm::Settings& s = w.settings;
		// The 0 runs through the chain from right to left. allow_ocr is not part of it, as it is a
		// permission beside the enable_ocr switch and is set where a test needs it.
		s.filetools = s.searchtools = s.undoredotools = s.copypaste = s.fontface = s.fontsize = s.fontbold =
			s.fontitalic = s.fontunderscore = s.fontstrikeout = s.fontcapitals = s.fontsubscript =
				s.fontsuperscript = s.fontcolor = s.justifytools = s.listtools = s.styletools = s.paratools =
					s.imageinsert = s.printtool = s.textpdf = s.texthtml = s.showcodes = s.enable_ocr = 0;
	}
	// The bar as rebuilt by the editor's own bar-refresh event.
	static const std::vector<tk::BarItem>& Rebuilt(vellumark& w)
	{
		// The result refers to the bar's own items, so it follows later rebuilds. A test that runs
		// item actions takes a copy.
		w.textpad.WhenRefreshBar();
		return w.textbar.GetItems();
	}
	// Turns the bar into plain words, a tooltip for each button and gap or sep for the rest, so
	// that one comparison checks content and order.
	static std::vector<std::string> Kinds(const std::vector<tk::BarItem>& items)
	{
		std::vector<std::string> out;
		for(const tk::BarItem& i : items)
			out.push_back(i.kind == tk::BarItem::GAP ? "gap" : i.kind == tk::BarItem::SEPARATOR ? "sep" : i.tip);
		return out;
	}
	// Matches the tooltip or the text. The pointer leads into the given list and is good only
	// while that list is unchanged; null means no such item.
	static const tk::BarItem* Find(const std::vector<tk::BarItem>& items, const std::string& tip)
	{
		for(const tk::BarItem& i : items)
			if(i.tip == tip || i.text == tip)
				return &i;
		return nullptr;
	}
	void FakePrinter()
	{
		// Asked with -e, the fake lists one printer; asked anything else, it names the same
		// printer as the default.
		FakeProgram("lpstat", "if [ \"$1\" = -e ]; then echo office; else echo 'system default destination: office'; fi\n");
		// Writes each argument on a line of its own to lpargs beside the program, then copies the
		// file named by the last argument to job.pdf, so both can be examined after the run.
		FakeProgram("lp", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/lpargs\"\n"
		                  "cp \"$(eval echo \\${$#})\" \"$(dirname \"$0\")/job.pdf\"\n");
	}
	// Gives an empty text when the program fails, so a search for an expected size then finds
	// nothing and the test fails.
	static std::string PdfInfo(const std::string& path)
	{
		tk::RunOptions o;
		o.capture_output = true;
		tk::RunResult r = tk::RunProcess({"pdfinfo", path}, o);
		return r.exit_code == 0 ? r.output : std::string();
	}
	// Adds 1 for each run that carries a picture, looking at the paragraph of each block in the
	// document.
	static int PictureCount(const tk::RichText& text)
	{
		int n = 0;
		for(const tk::RichBlock& b : text.blocks)
			for(const tk::RichRun& r : b.para.runs)
				n += r.picture != nullptr;
		return n;
	}
};

TEST_F(TextPadBarTest, GroupsFollowTheOptions)
{
	vellumark& w = Start();
	AllOff(w);
	// With no option on there must be nothing at all, not even a leftover gap or separator.
	EXPECT_TRUE(Rebuilt(w).empty());
	EXPECT_EQ(w.textbar.GetButtonSize(), 24);

	w.settings.filetools = 1;
	const std::vector<std::string> files = {"Open text file", "Start new text document", "Save current document", "gap", "sep"};
	EXPECT_EQ(Kinds(Rebuilt(w)), files);

	// OCR wants both its switch and the permission.
	w.settings.enable_ocr = 1;
	w.settings.allow_ocr = false;
	EXPECT_EQ(Kinds(Rebuilt(w)), files);
	w.settings.allow_ocr = true;
	EXPECT_NE(Find(Rebuilt(w), "Attempt ocr on current image"), nullptr);
	w.settings.enable_ocr = 0;

	// The output buttons go between the gap of the file group and the closing separator, so the
	// two groups share one separator.
	w.settings.printtool = w.settings.textpdf = w.settings.texthtml = 1;
	EXPECT_EQ(Kinds(Rebuilt(w)), (std::vector<std::string>{"Open text file", "Start new text document", "Save current document",
	                                                         "gap", "Print document", "Export document to Pdf",
	                                                         "Export document to Html", "sep"}));
	EXPECT_EQ(Find(w.textbar.GetItems(), "Print document")->key, tk::K_CTRL | tk::K_P);

	AllOff(w);
	w.settings.copypaste = 1;
	w.tppicklistname = "places";
	const tk::BarItem* pick = Find(Rebuilt(w), "Open PickList");
	ASSERT_NE(pick, nullptr);
	// The picklist key adds Shift to the Ctrl+P of printing, so the two do not collide when both
	// groups are on.
	EXPECT_EQ(pick->key, tk::K_CTRL | tk::K_SHIFT | tk::K_P);
	EXPECT_EQ(w.textbar.GetItems().front().kind, tk::BarItem::GAP);
}

TEST_F(TextPadBarTest, ShowCodesFollowsTheOptionAtTheNextRebuild)
{
	vellumark& w = Start();
	w.settings.showcodes = 1;
	Rebuilt(w);
	// The option is read during the rebuild: on gives blue, off gives a default-built colour.
	EXPECT_EQ(w.textpad.GetShowCodes(), tk::Color(0, 0, 255));
	w.settings.showcodes = 0;
	Rebuilt(w);
	EXPECT_EQ(w.textpad.GetShowCodes(), tk::Color());
}

TEST_F(TextPadBarTest, ContextMenuOffersCopyToPicklistOnlyWithASelection)
{
	vellumark& w = Start();
	w.textpad.SetPlainText("Smith Jones");
	// Builds the menu afresh on each call, because its items depend on the selection at that
	// moment.
	auto menu = [&w] { return tk::BuildBar([&w](tk::Bar& b) { w.TextPadMenu(b); }); };
	tk::BarCollector plain = menu();
	ASSERT_EQ(plain.GetItems().size(), 3u);
	EXPECT_EQ(plain.GetItems()[0].text, "Copy");
	EXPECT_EQ(plain.GetItems()[1].text, "Paste");
	EXPECT_EQ(plain.GetItems()[2].text, "Cut");
	// Selects the five letters of Smith. The extra item and a separator go in front of the three
	// usual ones, which makes five.
	w.textpad.SetSelection(0, 5);
	tk::BarCollector selected = menu();
	ASSERT_EQ(selected.GetItems().size(), 5u);
	EXPECT_EQ(selected.GetItems()[0].text, "Copy To Picklist");
	EXPECT_EQ(selected.GetItems()[1].kind, tk::BarItem::SEPARATOR);
}

TEST_F(TextPadBarTest, BothImageItemsInsertAPictureFromAFile)
{
	vellumark& w = Start();
	AllOff(w);
	w.settings.imageinsert = 1;
	// One real picture of 4 by 3 dots and one text file with the same extension, so the content
	// has to decide and not the name.
	ASSERT_TRUE(tk::SavePngFile(Path("dot.png"), tk::Image(tk::ImageBuffer(4, 3, tk::RGBA{255, 0, 0, 255}))));
	ASSERT_TRUE(tk::SaveFile(Path("not.png"), "plain words"));
	// A copy, so the actions called below stay valid even if the bar is rebuilt in between.
	std::vector<tk::BarItem> items = Rebuilt(w);
	ASSERT_EQ(items.size(), 3u); // gap and the two items
	EXPECT_FALSE(items[1].image.IsEmpty());
	EXPECT_TRUE(items[2].image.IsEmpty());
	// The number serves twice, as the item's place in the bar and as the pictures expected so far:
	// item 1 leaves one, item 2 leaves two.
	for(int i : {1, 2}) {
		EXPECT_EQ(items[i].tip, "Insert image from file..");
		EXPECT_TRUE(items[i].enabled);
		Choose("Insert image from file..", Path("dot.png"));
		items[i].action();
		EXPECT_EQ(PictureCount(w.textpad.Get()), i);
	}
	// A file that is no picture says so and leaves the document alone.
	Choose("Insert image from file..", Path("not.png"));
	screen.AnswerPrompt("This file is not a picture.", "OK");
	items[1].action();
	EXPECT_EQ(PictureCount(w.textpad.Get()), 2);
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(TextPadBarTest, PdfHasItsPageSizeAndAsksBeforeReplacing)
{
	// poppler-utils comes with scripts/install-deps; without it this test fails rather than passes.
	ASSERT_FALSE(tk::FindProgram("pdfinfo").empty()) << "pdfinfo is not installed";
	vellumark& w = Start();
	std::string text;
	for(int i = 0; i < 200; i++)
		text += "Line " + std::to_string(i) + " of the parish register\n";
	w.textpad.SetPlainText(text);
	w.textpadfolder = folder;
	w.textpadfile = Path("register.txt");
	// The name is chosen without an extension, and the prompt and the file show that .pdf was
	// added.
	Choose("Export to PDF file", Path("register"));
	screen.AnswerPrompt("Textpad document was exported to " + Path("register.pdf"), "OK");
	w.ExportTextPadPdf();
	EXPECT_TRUE(screen.AllAnswersUsed());
	// A dot at 600 to the inch is 72 / 600 = 0.12 point, so 4368 dots are 524.16 points and 6474
	// dots are 776.88.
	std::string info = PdfInfo(Path("register.pdf"));
	// 4368 x 6474 dots at 600 to the inch; 200 lines do not fit on one page.
	EXPECT_NE(info.find("524.16 x 776.88 pts"), std::string::npos) << info;
	// The line break belongs to the search: without it a count such as 12 would match as well.
	EXPECT_EQ(info.find("Pages:           1\n"), std::string::npos) << info;

	// The bytes are kept and the text is changed before the refused export, so an overwritten file
	// could not pass for the old one.
	std::string before = tk::LoadFile(Path("register.pdf"));
	Choose("Export to PDF file", Path("register.pdf"));
	screen.AnswerPrompt("File exists. Do you want to OVERWRITE it?", "No");
	screen.AnswerPrompt("PDF export CANCELED.", "OK");
	w.textpad.SetPlainText("other");
	w.ExportTextPadPdf();
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(tk::LoadFile(Path("register.pdf")), before);

	// A folder that takes no files: the failure is reported, not a success.
	Choose("Export to PDF file", "/proc/textpad.pdf");
	// Under /proc no new file can be created even by the root user, whereas a folder made
	// read-only would still let root write.
	screen.AnswerPrompt("cannot open", "OK");
	w.ExportTextPadPdf();
	EXPECT_TRUE(screen.AllAnswersUsed());
}

// With CHARSET Windows-1252, names typed into the TextPad and exported from its File menu: the
// page's reader and the PDF's text give every name whole, letters the set lacks included.
TEST_F(TextPadBarTest, ExportsGiveEveryTypedNameWholeWhateverTheCharsetSettingLacks)
{
	// The names are spelled as UTF-8 bytes. A hex escape takes in every hex digit after it, so the
	// letter following one must not be a digit or a to f.
	const std::vector<std::string> names = {
		"\xC5\x81ukasz",                                                                     // Łukasz
		"\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF\xCF\x82", // Παπαδόπουλος
		"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2",                                 // Иванов
		"Nguy\xE1\xBB\x85n",                                                                 // Nguyễn
	};
	vellumark& w = Start();
	w.settings.charset = tk::CHARSET_WIN1252;
	w.textpadfolder = folder;
	w.Open();
	// The tab has to be in front before the editor is given the focus, or the typed keys would not
	// reach it.
	w.tabview.Set(2);
	// A failure raised by the screen while keys and menus run is turned into a test failure with
	// its message.
	screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
	w.textpad.SetFocus();
	for(const std::string& name : names) {
		// Each name gets its own line, since the checks below look for whole lines in the text
		// read back.
		screen.Type(name);
		screen.Key(tk::K_ENTER);
	}

	Choose("Export to Html file", "names");
	screen.AnswerPrompt("Textpad document was exported to", "OK");
	MainMenu({"File", "Export to Html"});
	tk::RunResult read = testing_support::ReadHtmlPage(Path("names.html"));
	ASSERT_EQ(read.exit_code, 0) << read.error;
	// The page declares UTF-8 although the setting is Windows-1252, as that set has no code for
	// these letters.
	EXPECT_EQ(read.output.substr(0, read.output.find('\n')), "charset=utf-8");
	for(const std::string& name : names)
		EXPECT_TRUE(testing_support::HasLine(read.output, name)) << name << "\n" << read.output;

	Choose("Export to PDF file", "names");
	screen.AnswerPrompt("Textpad document was exported to", "OK");
	MainMenu({"File", "Export to Pdf"});
	tk::RunOptions o;
	o.capture_output = true;
	// The dash makes pdftotext write to standard output, where it can be captured.
	tk::RunResult text = tk::RunProcess({"pdftotext", Path("names.pdf"), "-"}, o);
	ASSERT_EQ(text.exit_code, 0);
	for(const std::string& name : names)
		EXPECT_TRUE(testing_support::HasLine(text.output, name)) << name << "\n" << text.output;
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(TextPadBarTest, PrintingSaysSoWithoutAPrinterAndSpoolsThroughLp)
{
	vellumark& w = Start();
	w.textpad.SetPlainText("Baptisms 1841");
	// Comes first so that a printer set up on the test machine has no part in the result.
	OnlyFakePrograms();
	FakeProgram("lpstat", "exit 1\n");
	screen.AnswerPrompt("No printer is installed.", "OK");
	w.PrintTextPad();
	EXPECT_TRUE(screen.AllAnswersUsed());

	// Replaces the failing lpstat with one that knows a printer, and adds lp.
	FakePrinter();
	screen.OnModal("Print", [](tk::TopWindow& win) { win.EventCloseRequest(); });
	w.PrintTextPad(); // cancelled: nothing spooled
	EXPECT_FALSE(tk::FileExists(Path("fakebin/lpargs")));

	// Ctrl+P on the bar prints, as the tool does.
	w.settings.filetools = w.settings.printtool = 1;
	Rebuilt(w);
	screen.OnModal("Print", [](tk::TopWindow& win) { win.Break(tk::IDOK); });
	EXPECT_TRUE(w.textbar.RunShortcut(tk::K_CTRL | tk::K_P));
	std::string args = tk::LoadFile(Path("fakebin/lpargs"));
	// Each argument is on its own line, so an option and its value are found as two neighbouring
	// lines.
	EXPECT_NE(args.find("-d\noffice\n"), std::string::npos) << args;
	EXPECT_NE(args.find("-t\nPrint Document\n"), std::string::npos) << args;
	std::string job = tk::LoadFile(Path("fakebin/job.pdf"));
	EXPECT_EQ(job.substr(0, 5), "%PDF-");
	// The page checks are made only if pdfinfo can be found. The arguments and the PDF mark at the
	// start of the job are checked in either case.
	if(!tk::FindProgram("pdfinfo").empty()) {
		// At 0.12 point a dot, 3968 by 6074 dots give 476.16 by 728.88 points, 400 dots less each
		// way than the exported page.
		std::string info = PdfInfo(Path("fakebin/job.pdf"));
		// The print area 3968 x 6074 dots, upright, one page.
		EXPECT_NE(info.find("476.16 x 728.88 pts"), std::string::npos) << info;
		EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
	}
}

} // namespace
