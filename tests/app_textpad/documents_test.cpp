// TextPad documents: opening, the rich-text question, saving and new documents.
#include "tests/app_textpad/textpad_fixture.h"

TEST_F(TextPadTest, PlainFileOpensWithMarkersDecodedAndMarkupLiteral)
{
	ASSERT_TRUE(tk::SaveFile(Path("doc.txt"), "a\xC2\xACn\xC2\xAC" "b\xC2\xACt\xC2\xAC" "c\n[* x] & y\n"));
	vellumark& w = Start();
	w.OpenTextPadFile(Path("doc.txt"));
	// The file's last line end closes its last paragraph; its lines end with LF, and so does the text.
	EXPECT_EQ(w.textpad.GetDocumentText(), "a\nb\tc\n[* x] & y\n");
	EXPECT_EQ(w.textpadfile, Path("doc.txt"));
	EXPECT_FALSE(w.textpad.IsModified());
	ASSERT_FALSE(w.recenttextpadfiles.empty());
	EXPECT_EQ(w.recenttextpadfiles.front(), Path("doc.txt"));
	EXPECT_EQ(w.textpadfolder, folder);
}

TEST_F(TextPadTest, PlainFileOpenedAndSavedUnchangedKeepsItsBytes)
{
	vellumark& w = Start();
	PlainMode(w);
	w.textpadfolder = folder;
	const std::string texts[] = {"a\r\nb\r\n", "a\nb\n", "a\nb", "", "x\r\n\r\n", "x\n\n\n", "one line",
	                             "\r\n", "tab\there\r\nZo\xC3\xAB\r\n", "a\nb\r\n\nc", "a\r\nb\n"};
	for(const std::string& text : texts) {
		ASSERT_TRUE(tk::SaveFile(Path("in.txt"), text));
		tk::DeleteFile(Path("out.txt"));
		w.OpenTextPadFile(Path("in.txt"));
		Choose("Save as", "out.txt", 0);
		w.SaveTextPadAs();
		EXPECT_EQ(tk::LoadFile(Path("out.txt")), text);
		// And again from the saved file.
		w.OpenTextPadFile(Path("out.txt"));
		ASSERT_TRUE(tk::DeleteFile(Path("out.txt")));
		Choose("Save as", "out.txt", 0);
		w.SaveTextPadAs();
		EXPECT_EQ(tk::LoadFile(Path("out.txt")), text);
	}
	// A new document still ends every paragraph with CR LF.
	w.NewTextPadDocument();
	w.textpad.SetPlainText("new\nlines");
	Choose("Save as", "new.txt", 0);
	w.SaveTextPadAs();
	EXPECT_EQ(tk::LoadFile(Path("new.txt")), "new\r\nlines\r\n");
}

// A file whose lines end some with LF, some with CR LF, opened from the File menu, one line
// typed into and saved from the menu: every line keeps the end it was read with.
TEST_F(TextPadTest, MixedLineEndsStayWithTheirLinesThroughAnEdit)
{
	vellumark& w = ShownPlain("mixed.txt", "Name: Ann\nBorn: 1850\r\nDied: 1920\nPlace: York\r\n");
	screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
	Choose("Open", "mixed.txt");
	MainMenu({"File", "Open Text File"});
	ASSERT_EQ(w.textpadfile, Path("mixed.txt"));
	w.textpad.SetFocus();
	screen.Key(tk::K_CTRL | tk::K_HOME);
	screen.Key(tk::K_DOWN);
	screen.Key(tk::K_DOWN);
	screen.Key(tk::K_END);
	screen.Type(" at sea");
	screen.AnswerPrompt("mixed.txt already exists", "Yes");
	Choose("Save as", "mixed.txt");
	MainMenu({"File", "Save"});
	EXPECT_EQ(tk::LoadFile(Path("mixed.txt")), "Name: Ann\nBorn: 1850\r\nDied: 1920 at sea\nPlace: York\r\n");
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(TextPadTest, RtfInPlainModeAsksAndNoKeepsTheOldName)
{
	ASSERT_TRUE(tk::SaveFile(Path("a.rtf"), "{\\rtf1\\ansi {\\b Bold} text\\par}"));
	vellumark& w = Start();
	PlainMode(w);
	w.textpadfile = Path("old.txt");
	screen.AnswerPrompt("Shall I do that for you?", "No");
	w.OpenTextPadFile(Path("a.rtf"));
	EXPECT_EQ(w.textpadfile, Path("old.txt"));
	EXPECT_EQ(w.textpad.GetLength(), 0);
	EXPECT_EQ(w.settings.fontbold, 0);

	screen.AnswerPrompt("Shall I do that for you?", "Yes");
	w.OpenTextPadFile(Path("a.rtf"));
	EXPECT_EQ(w.settings.fontbold, 1);
	EXPECT_TRUE(w.AnyTextPadOption());
	EXPECT_EQ(w.textpad.GetDocumentText(), "Bold text\r\n");
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(TextPadTest, ModifiedDocumentAsksBeforeOpeningAndCancelKeepsIt)
{
	ASSERT_TRUE(tk::SaveFile(Path("b.txt"), "new"));
	vellumark& w = Start();
	w.textpad.SetPlainText("mine");
	w.textpad.SetModified();
	screen.AnswerPrompt("Save current document?", "Cancel");
	w.OpenTextPadFile(Path("b.txt"));
	EXPECT_EQ(w.textpad.GetDocumentText(), "mine\r\n");
	// Yes, then a cancelled Save As: the document is still not replaced.
	screen.AnswerPrompt("Save current document?", "Yes");
	CancelNext("Save as");
	w.NewTextPadDocument();
	EXPECT_EQ(w.textpad.GetDocumentText(), "mine\r\n");
	EXPECT_TRUE(w.textpad.IsModified());
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(TextPadTest, SaveRichAsTextTypeWritesPlainTxt)
{
	vellumark& w = Start();
	w.textpad.SetPlainText("line one\nline two");
	w.textpad.SetModified();
	w.textpadfolder = folder;
	Choose("Save as", "notes.rtf", 1); // "TEXT files"
	w.SaveTextPadAs();
	EXPECT_EQ(tk::LoadFile(Path("notes.txt")), "line one\r\nline two\r\n");
	EXPECT_FALSE(tk::FileExists(Path("notes.rtf")));
	EXPECT_EQ(w.textpadfile, Path("notes.txt"));
	EXPECT_FALSE(w.textpad.IsModified());

	Choose("Save as", "rich", 0);
	w.SaveTextPadAs();
	std::string rtf = tk::LoadFile(Path("rich.rtf"));
	EXPECT_EQ(rtf.substr(0, 5), "{\\rtf");
	w.OpenTextPadFile(Path("rich.rtf"));
	EXPECT_EQ(w.textpad.GetDocumentText(), "line one\r\nline two\r\n");
}

TEST_F(TextPadTest, PlainModeProposesTxtAndUnquotedName)
{
	vellumark& w = Start();
	PlainMode(w);
	w.textpadfile = folder + "/\"quoted\".rtf";
	std::string proposed;
	screen.OnModal("Save as", [&](tk::TopWindow& win) {
		tk::FileSel& fs = static_cast<tk::FileSel&>(win);
		proposed = fs.GetNameField().GetText();
		fs.Accept();
	});
	w.SaveTextPadAs();
	EXPECT_EQ(proposed, "quoted.txt");
	EXPECT_TRUE(tk::FileExists(Path("quoted.txt")));
}

TEST_F(TextPadTest, PasteImageNameNeedsTextOnTheClipboard)
{
	vellumark& w = Start();
	w.currentimage = "/scans/page 001.jpg";
	screen.Clipboard().clear();
	w.PasteImageName();
	EXPECT_EQ(w.textpad.GetLength(), 0);
	SetClipboard("x");
	w.PasteImageName();
	EXPECT_EQ(w.textpad.GetDocumentText(), "page 001\r\n");
}

TEST_F(TextPadTest, CutWithTheClipboardRefusedSaysSoAndKeepsTheText)
{
	vellumark& w = Start();
	w.Open();
	w.tabview.Set(2);
	w.textpad.SetFocus();
	screen.Type("Ann Smith");
	screen.Key(tk::K_CTRL | tk::K_A);
	screen.RefuseClipboard(true);
	screen.AnswerPrompt("The clipboard could not be taken, so nothing was copied.", "OK");
	screen.Key(tk::K_CTRL | tk::K_X);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(w.textpad.GetDocumentText(), "Ann Smith\r\n");
	EXPECT_TRUE(screen.Clipboard().empty());
	screen.RefuseClipboard(false);
	screen.Key(tk::K_CTRL | tk::K_X);
	EXPECT_EQ(tk::ReadClipboardText(), "Ann Smith");
	EXPECT_EQ(w.textpad.GetLength(), 0);
}

TEST_F(TextPadTest, Windows1252TextKeepsItsLettersAndItsSetWhileTheSetHoldsThem)
{
	const std::string bytes = "Caf\xe9 na\xefve Z\xfcrich\r\n";
	vellumark& w = ShownPlain("old.txt", bytes);
	w.OpenTextPadFile(Path("old.txt"));
	EXPECT_EQ(w.textpad.GetDocumentText(), "Caf\xc3\xa9 na\xc3\xafve Z\xc3\xbcrich\r\n");
	auto save = [&](const std::string& name) {
		screen.AnswerPrompt(name + " already exists", "Yes");
		Choose("Save as", name, 0);
		w.SaveTextPadAs();
		EXPECT_TRUE(screen.AllAnswersUsed()) << name;
		return tk::LoadFile(Path(name));
	};
	auto notices = [&] {
		size_t n = 0;
		for(const tk::HeadlessPrompt& p : screen.GetPrompts())
			n += p.text.find("saved as UTF-8") != std::string::npos;
		return n;
	};
	EXPECT_EQ(save("old.txt"), bytes);
	// A letter Windows-1252 holds keeps the set; one it lacks turns the file into UTF-8, said once.
	auto type = [&](const std::string& text) {
		w.textpad.SetFocus();
		screen.Key(tk::K_CTRL | tk::K_END);
		screen.Type(text);
	};
	type(" \xc3\xab");
	EXPECT_EQ(save("old.txt"), "Caf\xe9 na\xefve Z\xfcrich \xeb\r\n");
	type(" \xc5\x81\xc3\xb3" "d\xc5\xba");
	screen.AnswerPrompt("old.txt saved as UTF-8: it now holds letters Windows-1252 cannot hold", "OK");
	const std::string utf8 = "Caf\xc3\xa9 na\xc3\xafve Z\xc3\xbcrich \xc3\xab \xc5\x81\xc3\xb3" "d\xc5\xba\r\n";
	EXPECT_EQ(save("old.txt"), utf8);
	EXPECT_EQ(save("old.txt"), utf8);
	EXPECT_EQ(notices(), 1u);
	// A UTF-8 text stays UTF-8 whatever it holds.
	ASSERT_TRUE(tk::SaveFile(Path("new.txt"), "Zo\xc3\xab\n"));
	w.OpenTextPadFile(Path("new.txt"));
	EXPECT_EQ(save("new.txt"), "Zo\xc3\xab\n");
	EXPECT_EQ(notices(), 1u);
}
