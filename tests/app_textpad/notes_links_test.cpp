// Notes and media linked from cells, links in documents, OCR and the HTML export.
#include "tests/app_textpad/textpad_fixture.h"
#include "toolkit/core/process.h"

// These tests cover what leaves the text window for files and other programs: note and media links
// in worksheet cells, links opened from a document, HTML export and OCR. Replies to file windows
// and prompts are queued before the call that raises them, because that call runs the whole
// exchange before it returns. Results are then read from the grid, the disk or the recorded
// launches.
TEST_F(TextPadTest, StartNewNoteOnTheFourthRowAndLinkToMedia)
{
	vellumark& w = Start();
	w.worksheetgrid.SetCursor(3, 1);
	w.notefolder = folder;
	std::string proposed;
	screen.OnModal("Save as", [&](tk::TopWindow& win) {
		tk::FileSel& fs = static_cast<tk::FileSel&>(win);
		proposed = fs.GetNameField().GetText();
		fs.Accept();
	});
	w.StartNewNote();
	// The proposed name carries the zero-based row index, so the fourth row gives note3.txt.
	EXPECT_EQ(proposed, "note3.txt");
	EXPECT_TRUE(tk::FileExists(Path("note3.txt")));
	EXPECT_EQ(w.worksheetgrid.GetText(3, 1), Path("note3.txt"));

	for(const char* f : {"a.jpg", "b.jpg"})
		ASSERT_TRUE(tk::SaveFile(Path(f), "x"));
	w.mediafolder = folder;
	screen.OnModal("Open", [](tk::TopWindow& win) {
		tk::FileSel& fs = static_cast<tk::FileSel&>(win);
		fs.GetNameField().SetText("\"a.jpg\" \"b.jpg\"");
		fs.Accept();
	});
	w.LinkToMedia();
	// Files picked together become one cell value: the folder, "/#," and the names joined by
	// commas. It replaces the note path this cell held.
	EXPECT_EQ(w.worksheetgrid.GetText(3, 1), folder + "/#,a.jpg,b.jpg");
}

TEST_F(TextPadTest, NoteSaveInPlaceAndCancelledChoiceKeepsTheEditor)
{
	ASSERT_TRUE(tk::SaveFile(Path("n.txt"), "old"));
	vellumark& w = Start();
	// A set notefile that exists on disk is overwritten without asking for a name.
	w.notefile = Path("n.txt");
	w.notedialog.Open(&w);
	w.notedialog.editor.SetText("new text");
	w.OnSaveNote();
	EXPECT_EQ(tk::LoadFile(Path("n.txt")), "new text");
	EXPECT_TRUE(w.notefile.empty());
	EXPECT_FALSE(w.notedialog.IsOpen());

	// Nothing exists at this path, so saving asks for a name, and cancelling that must not close
	// the editor.
	w.notefile = Path("gone.txt");
	w.notedialog.Open(&w);
	CancelNext("Save as");
	w.OnSaveNote();
	EXPECT_TRUE(w.notedialog.IsOpen()); // the text is still there to save
}

TEST_F(TextPadTest, CtrlLOpensOneLinkAndListsSeveral)
{
	vellumark& w = Start();
	// A single link is launched at once, without its "^b" part.
	w.textpad.SetPlainText("[[https://example.org/a^b]] end");
	w.OpenTextPadLinks();
	ASSERT_FALSE(screen.GetLaunches().empty());
	EXPECT_EQ(screen.GetLaunches().back(), (std::vector<std::string>{"xdg-open", "https://example.org/a"}));
	// One marker naming two files counts as two links, so the list is shown instead of a launch.
	w.textpad.SetPlainText("see [[/s/#,a.jpg,b.jpg]] here");
	screen.AnswerPrompt("Click a link to view", "OK");
	w.OpenTextPadLinks();
	EXPECT_EQ(w.linkcount, 2);
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(TextPadTest, HtmlExportReplacesMarkersAndAsksBeforeReplacing)
{
	vellumark& w = Start();
	// The part before the bar becomes the href and the part after it the label, where "<y>" is
	// dropped.
	w.textpad.SetPlainText("see [[https://x.org|X <y>]] now");
	w.textpadfolder = folder;
	Choose("Export to Html file", "notes");
	screen.AnswerPrompt("Textpad document was exported to", "OK");
	w.ExportTextPadHtml();
	std::string page = tk::LoadFile(Path("notes.html"));
	EXPECT_NE(page.find("<title>notes</title>\r\n"), std::string::npos);
	EXPECT_NE(page.find("<p>see <a href=\"https://x.org\">X</a> now</p>"), std::string::npos) << page;
	EXPECT_EQ(page.substr(0, 14), "<html>\r\n<head>");

	Choose("Export to Html file", "notes");
	screen.AnswerPrompt("OVERWRITE", "No");
	screen.AnswerPrompt("Html export CANCELED.", "OK");
	// Known content replaces the first export, so finding "kept" afterwards proves that answering
	// No wrote nothing.
	tk::SaveFile(Path("notes.html"), "kept");
	w.ExportTextPadHtml();
	EXPECT_EQ(tk::LoadFile(Path("notes.html")), "kept");
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(TextPadTest, OcrOfAnImageWithText)
{
	std::string image = Path("scan one.png");
	tk::RunOptions capture;
	capture.capture_output = true;
	// Asking fontconfig for a font file spares convert from relying on a default font.
	std::string font = tk::RunProcess({"fc-match", "-f", "%{file}", "sans"}, capture).output;
	tk::RunResult made = tk::RunProcess({"convert", "-size", "900x200", "xc:white", "-fill", "black", "-font", font,
	                                     "-pointsize", "72", "-annotate", "+30+130", "HELLO WORLD", image});
	ASSERT_TRUE(made.started && made.exit_code == 0) << made.error;
	vellumark& w = Start();
	w.currentimage = image;
	w.textpad.SetPlainText("old");
	w.OcrCurrentImage();
	EXPECT_NE(w.textpad.GetDocumentText().find("HELLO WORLD"), std::string::npos) << w.textpad.GetDocumentText();
	EXPECT_TRUE(tk::FileExists(Path("include/tmp/ocr_out.txt")));
}
