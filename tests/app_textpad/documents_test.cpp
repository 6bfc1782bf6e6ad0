// TextPad documents: opening, the rich-text question, saving and new documents.
#include "tests/app_textpad/textpad_fixture.h"

#include <iterator>
#include <random>

#include "tests/support/user_text_fixtures.h"
#include "toolkit/core/bytes.h"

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

namespace {

// A text of `count` short lines (none wraps in the TextPad), each ended by LF, CR LF or a lone CR
// at random, the last one by none at times; empty lines among them. Letters every set holds.
struct LinedText {
	std::vector<std::string> bodies, ends;
	std::string Text() const
	{
		std::string out;
		for(size_t i = 0; i < bodies.size(); i++)
			out += bodies[i] + ends[i];
		return out;
	}
};

LinedText RandomLines(std::mt19937& rng, bool first_ends_with_lf)
{
	static const char* const words[] = {"Anna", "M\xC3\xBCller", "caf\xC3\xA9", "1850", "Zo\xC3\xAB", "born", "at", "sea",
	                                    "\tfolio", "12/05/1820"};
	static const char* const ends[] = {"\n", "\r\n", "\r"};
	LinedText t;
	const int count = 1 + static_cast<int>(rng() % 9);
	for(int i = 0; i < count; i++) {
		std::string body;
		for(unsigned n = rng() % 5; n > 0; n--)
			body += (body.empty() ? "" : " ") + std::string(words[rng() % std::size(words)]);
		t.bodies.push_back(body);
		t.ends.push_back(i + 1 == count && rng() % 3 == 0 ? "" : ends[rng() % 3]);
	}
	if(first_ends_with_lf && t.ends[0] == "\r")
		t.ends[0] = "\n";
	// A lone CR before an empty line that ends with LF would be one CR LF.
	for(size_t i = 1; i < t.bodies.size(); i++)
		if(t.ends[i - 1] == "\r" && t.bodies[i].empty() && t.ends[i] == "\n")
			t.ends[i] = "\r\n";
	return t;
}

} // namespace

// Files whose lines end with LF, CR LF or a lone CR, mixed at random, in every set a user's text
// file comes in, each opened from the File menu, typed into at the end of one random line and
// saved from the menu: that line holds what was typed, and every other line and every line end
// comes back byte for byte. Lone CRs open as line ends, not as one run-on line.
TEST_F(TextPadTest, EveryLineEndComesBackAsItWasReadThroughAnEdit)
{
	using testing_support::Encoded;
	vellumark& w = ShownPlain("mixed.txt", "first\nb\r\nc\rd\nlast\n");
	screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
	// Opens `name`, types `typed` at the end of line `line` and saves it over itself.
	auto edit = [&](const std::string& name, size_t line, const std::string& typed) {
		Choose("Open", name);
		MainMenu({"File", "Open Text File"});
		ASSERT_EQ(w.textpadfile, Path(name));
		w.textpad.SetFocus();
		screen.Key(tk::K_CTRL | tk::K_HOME);
		for(size_t i = 0; i < line; i++)
			screen.Key(tk::K_DOWN);
		screen.Key(tk::K_END);
		screen.Type(typed);
		screen.AnswerPrompt(name + " already exists", "Yes");
		Choose("Save as", name);
		MainMenu({"File", "Save"});
		EXPECT_TRUE(screen.AllAnswersUsed());
	};
	edit("mixed.txt", 0, " line");
	EXPECT_EQ(tk::LoadFile(Path("mixed.txt")), "first line\nb\r\nc\rd\nlast\n");
	ASSERT_TRUE(tk::SaveFile(Path("mac.txt"), "Name: Ann\rBorn: 1850\rDied: 1920\r"));
	Choose("Open", "mac.txt");
	MainMenu({"File", "Open Text File"});
	EXPECT_EQ(w.textpad.GetDocumentText(), "Name: Ann\nBorn: 1850\nDied: 1920\n");
	edit("mac.txt", 1, " at sea");
	EXPECT_EQ(tk::LoadFile(Path("mac.txt")), "Name: Ann\rBorn: 1850 at sea\rDied: 1920\r");

	std::mt19937 rng(54);
	for(int n = 0; n < 60; n++) {
		const testing_support::TextKind& kind = testing_support::kTextKinds[n % std::size(testing_support::kTextKinds)];
		// The stray byte goes at the end of the first line, which the edit then leaves alone.
		LinedText t = RandomLines(rng, kind.stray);
		if(kind.stray && t.bodies.size() < 2) {
			t.ends[0] = "\n";
			t.bodies.push_back("second");
			t.ends.push_back("");
		}
		const size_t line = kind.stray ? 1 + rng() % (t.bodies.size() - 1) : rng() % t.bodies.size();
		const std::string name = "generated" + std::to_string(n) + ".txt";
		ASSERT_TRUE(tk::SaveFile(Path(name), Encoded(t.Text(), kind)));
		SCOPED_TRACE(std::string(kind.name) + ", line " + std::to_string(line) + ": " + tk::ReplaceAll(tk::ReplaceAll(t.Text(), "\r", "\\r"), "\n", "\\n"));
		edit(name, line, " x");
		t.bodies[line] += " x";
		EXPECT_EQ(tk::LoadFile(Path(name)), Encoded(t.Text(), kind));
	}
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
