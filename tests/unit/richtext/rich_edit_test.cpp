/*
 * Runs a rich text editor inside a headless window and checks it through keys, mouse, clipboard
 * and direct calls. The fixture opens the window and gives the editor the focus, so key events
 * sent to the window reach it. Positions run through the whole document: each character, paragraph
 * end, picture or table counts as one, and most expected numbers below follow from that. Modal
 * dialogs are scripted before the call that opens them. Later tests compare timing, random edits
 * and drawn pixels with what the editor reports.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/temp_folder.h"
#include "tests/unit/richtext/test_docs.h"
#include "toolkit/core/files.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/image_draw.h"
#include "toolkit/gui/file_sel.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/gui/top_window.h"
#include "toolkit/richtext/qtf.h"
#include "toolkit/richtext/rich_edit.h"

namespace tk {

using test::ParaText;

class RichEditTest : public ::testing::Test {
protected:
	Headless& driver = Headless::Get();
	TopWindow win;
	RichEdit edit;
	int actions = 0, bar_refreshes = 0;

	void SetUp() override
	{
		driver.Reset();
		driver.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
		win.SetRect(RectC(100, 100, 500, 400));
		win.Add(edit.SizePos());
		win.Open();
		// Page sizes are in document units, six to a pixel here, so this page is 480 pixels wide
		// and fits the window. The unlimited height keeps page breaks out of the tests.
		edit.SetPage(Size(6 * 480, INT_MAX));
		edit.WhenAction = [this] { actions++; };
		edit.WhenRefreshBar = [this] { bar_refreshes++; };
		edit.SetFocus();
	}
	// A full key stroke, down and up; Type below sends just the character events, one for each
	// code point.
	void Press(dword key) { win.EventKey(key); win.EventKey(key | K_KEYUP); }
	void Type(const std::string& s)
	{
		for(char32_t c : ToUtf32(s))
			win.EventKey(static_cast<dword>(c));
	}
	std::string Text() const { return edit.Get().GetPlainText("\n"); }
	// The next picture selector chooses `path` as the user types it.
	void ChooseFile(const std::string& path)
	{
		// The path is captured by value because the script runs later, when the selector opens.
		driver.OnModal("Insert image from file..", [this, path](TopWindow&) {
			driver.Type(path);
			driver.Key(K_ENTER);
		});
	}
};

TEST_F(RichEditTest, TypingAndEditingKeys)
{
	Type("hello world");
	EXPECT_EQ(Text(), "hello world");
	EXPECT_TRUE(edit.IsModified());
	EXPECT_GT(actions, 0);
	Press(K_HOME);
	Press(K_DELETE);
	Type("H");
	Press(K_END);
	Press(K_BACKSPACE);
	Type("D");
	// The caret goes to 6, the start of "worlD". Enter splits the paragraph there, and the new
	// paragraph end takes one position, so the caret is then at 7.
	Press(K_CTRL | K_LEFT);
	Press(K_ENTER);
	EXPECT_EQ(Text(), "Hello \nworlD");
	EXPECT_EQ(edit.GetCursor(), 7);
	Press(K_UP);
	EXPECT_EQ(edit.GetCursor(), 0);
	Press(K_BACKSPACE); // nothing before the start
	Press(K_CTRL | K_END);
	EXPECT_EQ(edit.GetCursor(), edit.GetLength());
	Press(K_DELETE); // nothing after the end
	Press(K_CTRL | K_HOME);
	Press(K_DOWN);
	Press(K_HOME);
	Press(K_BACKSPACE); // joins the paragraphs
	EXPECT_EQ(Text(), "Hello worlD");
	// After the join the caret stands at 6, between the blank and "worlD", which is where the tab
	// goes.
	Type("\t");
	EXPECT_EQ(Text(), "Hello \tworlD");
}

TEST_F(RichEditTest, SelectionTypingReplacesAndUndoRedo)
{
	edit.SetQTF("one two three");
	EXPECT_FALSE(edit.IsModified());
	EXPECT_FALSE(edit.IsUndo());
	// From 0 the first step reaches 4, the start of "two". The second, with Shift, reaches 8, so
	// the selection includes the blank after the word.
	Press(K_CTRL | K_RIGHT);
	Press(K_SHIFT | K_CTRL | K_RIGHT);
	std::string sel = edit.GetSelectionPlainText();
	EXPECT_EQ(sel, "two ");
	Type("2 ");
	EXPECT_EQ(Text(), "one 2 three");
	Press(K_CTRL | K_END);
	Type("abc");
	EXPECT_EQ(Text(), "one 2 threeabc");
	Press(K_CTRL | K_Z); // the typed word goes at once
	EXPECT_EQ(Text(), "one 2 three");
	// Typing somewhere else is a step of its own.
	Type("ab");
	Press(K_HOME);
	Type("c");
	Press(K_CTRL | K_Z);
	EXPECT_EQ(Text(), "one 2 threeab");
	// Three undos lead back to the loaded text. One removes "ab"; the other two take back "2 ",
	// because the character that replaces a selection is one step together with the removal, and
	// the blank typed after it is another. The two redos further down therefore restore "one 2
	// three" without "ab".
	Press(K_CTRL | K_Z);
	Press(K_CTRL | K_Z);
	Press(K_CTRL | K_Z);
	EXPECT_EQ(Text(), "one two three");
	EXPECT_FALSE(edit.IsUndo());
	Press(K_CTRL | K_SHIFT | K_Z);
	Press(K_CTRL | K_Y);
	EXPECT_EQ(Text(), "one 2 three");
	Press(K_CTRL | K_A);
	Type("x");
	EXPECT_EQ(Text(), "x");
	// One undo brings back the whole replaced text, so removal and typed character must stay a
	// single step.
	Press(K_CTRL | K_Z);
	EXPECT_EQ(Text(), "one 2 three");
	EXPECT_TRUE(edit.IsRedo());
}

TEST_F(RichEditTest, FormattingSelectionAndTypingFormat)
{
	edit.SetQTF("plain text");
	// The selection covers characters 0 to 4; the blank at 5 lies outside and must stay plain.
	edit.SetSelection(0, 5);
	Press(K_CTRL | K_B);
	const RichPara& p = edit.Get().blocks[0].para;
	EXPECT_TRUE(p.GetFormat(0).bold);
	EXPECT_TRUE(p.GetFormat(4).bold);
	EXPECT_FALSE(p.GetFormat(5).bold);
	EXPECT_TRUE(edit.GetCharFormat().bold);
	EXPECT_TRUE(edit.IsModified());
	// Without a selection the next typed characters take the format.
	edit.Move(edit.GetLength());
	// With nothing selected this changes no existing text. The format waits for the next typed
	// character, which lands at 10, while the character at 9 keeps its old format.
	edit.Italic();
	Type("ital");
	const RichPara& q = edit.Get().blocks[0].para;
	EXPECT_TRUE(q.GetFormat(10).italic);
	EXPECT_FALSE(q.GetFormat(9).italic);
	EXPECT_EQ(Text(), "plain textital");
	// Paragraph formats apply to every paragraph of the selection.
	edit.SetQTF("a&b&c");
	// With "a" at 0, "b" at 2 and "c" at 4, the end at 3 is still in the second paragraph, so the
	// third keeps its alignment.
	edit.SetSelection(0, 3);
	edit.AlignCenter();
	EXPECT_EQ(edit.Get().blocks[0].para.format.align, RichParaFormat::CENTER);
	EXPECT_EQ(edit.Get().blocks[1].para.format.align, RichParaFormat::CENTER);
	EXPECT_EQ(edit.Get().blocks[2].para.format.align, RichParaFormat::LEFT);
	edit.SetBullet(RichParaFormat::ROUND);
	EXPECT_EQ(edit.GetParaFormat().bullet, RichParaFormat::ROUND);
	// Setting the bullet a paragraph already has switches it off.
	edit.SetBullet(RichParaFormat::ROUND);
	EXPECT_EQ(edit.GetParaFormat().bullet, RichParaFormat::NONE);
	edit.SelectAll();
	edit.ToSingleParagraph();
	EXPECT_EQ(Text(), "a b c");
	edit.SelectAll();
	edit.SetHeight(167);
	edit.SetInk(Color(255, 0, 0));
	EXPECT_EQ(edit.Get().blocks[0].para.GetFormat(2).height, 167);
	EXPECT_EQ(edit.Get().blocks[0].para.GetFormat(2).ink, Color(255, 0, 0));
}

TEST_F(RichEditTest, ClipboardCarriesRichAndPlainText)
{
	edit.SetQTF("[* bold] rest&second");
	edit.SetSelection(0, 4);
	Press(K_CTRL | K_C);
	EXPECT_EQ(ReadClipboardText(), "bold");
	EXPECT_TRUE(IsClipboardAvailable(kQtfFormat));
	edit.Move(edit.GetLength());
	Press(K_CTRL | K_V);
	EXPECT_EQ(Text(), "bold rest\nsecondbold");
	// The second paragraph is now "secondbold", so 7 is the "o" of the pasted word.
	EXPECT_TRUE(edit.Get().blocks[1].para.GetFormat(7).bold);
	// Cut across the paragraph end, paste it back elsewhere.
	edit.SetSelection(5, 11);
	// The range 5 to 11 holds "rest", the paragraph end at 9 and the "s" at 10. Cutting it joins
	// the paragraphs, and pasting it at the start splits them again after "rest".
	Press(K_CTRL | K_X);
	EXPECT_EQ(Text(), "bold econdbold");
	edit.Move(0);
	Press(K_CTRL | K_V);
	EXPECT_EQ(Text(), "rest\nsbold econdbold");
	// Plain text from another program: line ends start paragraphs.
	ClearClipboard();
	AppendClipboardText("x\r\ny\tz");
	edit.SetQTF("");
	edit.Paste();
	EXPECT_EQ(Text(), "x\ny\tz");
	EXPECT_FALSE(edit.Get().blocks[0].para.GetFormat(0).bold);
	// Text dropped from another program goes in where it lands.
	edit.SetQTF("ab");
	Rect c = edit.GetCaretRect(1);
	// The drop point lies at the caret place between "a" and "b", two pixels below its top so that
	// it falls inside the line.
	EXPECT_TRUE(driver.DropFromOutside(edit, Point(c.left, c.top + 2), {{kTextFormat, "X"}}));
	EXPECT_EQ(Text(), "aXb");
	edit.SetQTF("x");
	ClearClipboard();
	AppendClipboardText("x\r\ny\tz");
	// Nothing selected: copy and cut leave the clipboard alone.
	edit.Move(1);
	edit.Cut();
	EXPECT_EQ(ReadClipboardText(), "x\r\ny\tz");
}

TEST_F(RichEditTest, FindAndReplace)
{
	edit.SetQTF("Apple pie&apple tart&pear");
	EXPECT_TRUE(edit.Find("apple"));
	int from, to;
	edit.GetSelection(from, to);
	EXPECT_EQ(from, 0);
	EXPECT_EQ(to, 5);
	// The search goes on from the current match. The second paragraph starts at 10, since "Apple
	// pie" takes 0 to 8 and its end 9. A further search fails instead of starting over at the top.
	EXPECT_TRUE(edit.Find("apple"));
	edit.GetSelection(from, to);
	EXPECT_EQ(from, 10);
	EXPECT_FALSE(edit.Find("apple"));
	EXPECT_TRUE(edit.Find("apple", false, true));
	edit.GetSelection(from, to);
	EXPECT_EQ(from, 0);
	// The match at 0 has nothing before it, so a backward search finds no other.
	EXPECT_FALSE(edit.Find("Apple", true, true));
	EXPECT_EQ(edit.ReplaceAll("apple", "plum"), 2);
	EXPECT_EQ(Text(), "plum pie\nplum tart\npear");
	// The text holds four "p": one each in "plum", "pie", "plum" and "pear". Searching the
	// inserted "pp" again would not end.
	EXPECT_EQ(edit.ReplaceAll("p", "pp", true), 4); // replaced text is not searched again
	EXPECT_EQ(Text(), "pplum ppie\npplum tart\nppear");
}

TEST_F(RichEditTest, MouseSelectsAndToolsFollowTheCaret)
{
	edit.SetQTF("[* bold] plain");
	Rect r = edit.GetCaretRect(2);
	driver.Click(edit, Point(r.left, r.top + 2));
	EXPECT_EQ(edit.GetCursor(), 2);
	BarCollector bar(false);
	edit.BoldTool(bar);
	edit.CopyTool(bar);
	ASSERT_EQ(bar.GetItems().size(), 2u);
	EXPECT_TRUE(bar.GetItems()[0].checked);
	EXPECT_FALSE(bar.GetItems()[1].enabled); // nothing selected
	driver.DoubleClick(edit, Point(edit.GetCaretRect(8).left, r.top + 2));
	EXPECT_EQ(edit.GetSelectionPlainText(), "plain");
	// A collector keeps the state the tools had when they were added, so a new one is needed after
	// the selection changes.
	BarCollector again(false);
	edit.BoldTool(again);
	edit.CopyTool(again);
	EXPECT_FALSE(again.GetItems()[0].checked);
	EXPECT_TRUE(again.GetItems()[1].enabled);
	EXPECT_GT(bar_refreshes, 0);
}

TEST_F(RichEditTest, WrapsAtThePageWidthAndKeepsPositionsOnLines)
{
	edit.SetPage(Size(600, INT_MAX));
	edit.SetQTF("aaaa bbbb cccc dddd eeee ffff gggg hhhh");
	Rect first = edit.GetCaretRect(0);
	Rect last = edit.GetCaretRect(edit.GetLength());
	EXPECT_GT(last.top, first.top); // wrapped onto more lines
	Press(K_CTRL | K_HOME);
	Press(K_DOWN);
	int b = edit.GetCursor();
	EXPECT_GT(b, 0);
	EXPECT_GT(edit.GetCaretRect(b).top, first.top);
	// End stays on the line of b, and one step to the right crosses to the following line.
	Press(K_END);
	Press(K_RIGHT);
	EXPECT_GT(edit.GetCaretRect(edit.GetCursor()).top, edit.GetCaretRect(b).top);
	// Every position maps back to itself through its caret rectangle.
	for(int pos = 0; pos <= edit.GetLength(); pos++) {
		Rect c = edit.GetCaretRect(pos);
		// Half the caret height keeps the point away from the border between two lines, where it
		// could count for either.
		EXPECT_EQ(edit.GetPos(Point(c.left, c.top + c.Height() / 2)), pos) << pos;
	}
}

TEST_F(RichEditTest, TypingInALargeDocumentRelaysOutOneParagraph)
{
	std::string para(100, 'x');
	// Blanks at 10, 21, 32 and so on give the layout places to wrap.
	for(size_t i = 10; i < para.size(); i += 11)
		para[i] = ' ';
	std::string qtf;
	for(int i = 0; i < 5000; i++)
		qtf += (i ? "&" : "") + para;
	RichText big = ParseQTF(qtf);
	auto t0 = std::chrono::steady_clock::now();
	edit.Pick(big);
	auto t1 = std::chrono::steady_clock::now();
	edit.Move(edit.GetLength() / 2);
	for(int i = 0; i < 50; i++)
		Type("y");
	auto t2 = std::chrono::steady_clock::now();
	double load = std::chrono::duration<double>(t1 - t0).count();
	double typing = std::chrono::duration<double>(t2 - t1).count() / 50;
	// The limit is relative, so it does not depend on the speed of the machine: a key may take at
	// most a twentieth of the loading time. Laying out all 5000 paragraphs for each key would
	// break it.
	EXPECT_LT(typing * 20, load) << "typing " << typing << " s a key, loading " << load << " s";
	// There are 5000 paragraphs of 100 characters, 4999 paragraph ends between them and 50 typed
	// letters: 505049.
	EXPECT_EQ(edit.GetLength(), 5000 * 101 - 1 + 50);
}

} // namespace tk

namespace tk {

TEST_F(RichEditTest, RandomEditingKeepsTheDocumentSoundAndUndoesToTheStart)
{
	for(unsigned run = 0; run < 3; run++) {
		edit.SetQTF("[* first] paragraph&{{1:1;a::b}}&third [/ one]&&last");
		RichText start = edit.Get();
		// Fixed seeds (12345, 20264 and 28183) make a failing sequence repeatable, and the step
		// number in the messages tells where it stopped.
		unsigned seed = 12345 + run * 7919;
		auto next = [&](unsigned n) {
			seed = seed * 1103515245u + 12345u;
			// The low bits of such a generator repeat after short periods, so the upper half is
			// used.
			return (seed >> 16) % n;
		};
		const dword keys[] = {K_LEFT, K_RIGHT, K_UP, K_DOWN, K_HOME, K_END, K_SHIFT | K_LEFT, K_SHIFT | K_RIGHT,
		                      K_SHIFT | K_DOWN, K_BACKSPACE, K_DELETE, K_ENTER, K_CTRL | K_X, K_CTRL | K_V,
		                      K_CTRL | K_C, K_CTRL | K_B, K_CTRL | K_Z, K_CTRL | K_Y, K_CTRL | K_LEFT, K_SHIFT | K_CTRL | K_END};
		for(int i = 0; i < 400; i++) {
			if(next(3) == 0)
				Type(std::string(1, static_cast<char>('a' + next(26))));
			else
				Press(keys[next(sizeof(keys) / sizeof(keys[0]))]);
			ASSERT_GE(edit.GetCursor(), 0);
			ASSERT_LE(edit.GetCursor(), edit.GetLength());
			// The positions kept across edits agree with the document's own count.
			ASSERT_EQ(edit.GetLength(), edit.Get().GetLength() - 1) << i;
			ASSERT_FALSE(edit.Get().blocks.empty());
			ASSERT_FALSE(edit.Get().blocks.back().IsTable());
			Rect c = edit.GetCaretRect(edit.GetCursor());
			ASSERT_GE(c.Height(), 1);
			// The document survives its own markup.
			if(i % 50 == 0) {
				ASSERT_EQ(ParseQTF(AsQTF(edit.Get())), edit.Get()) << i;
				// The paragraph tops kept across edits are those of a fresh layout.
				RichEdit fresh;
				fresh.SetPage(edit.GetPage());
				fresh.Pick(edit.Get());
				int end = edit.GetLength();
				// Caret rectangles are relative to the visible part, and the two editors may be
				// scrolled differently, so the scroll is added to compare document heights.
				// Checking the end is enough to notice a wrong height in a paragraph above it.
				ASSERT_EQ(fresh.GetCaretRect(end).top + fresh.GetScroll(), edit.GetCaretRect(end).top + edit.GetScroll()) << i;
			}
		}
		driver.Render(win);
		// Loading the markup cleared the undo history, so undoing until nothing is left must
		// arrive at the loaded document.
		while(edit.IsUndo())
			edit.Undo();
		ASSERT_EQ(edit.Get(), start) << "run " << run;
	}
}

TEST_F(RichEditTest, TablesAreOnePositionAndLinksClick)
{
	edit.SetQTF("before&{{1:1;a::b}}&[^https://example.org^ link]");
	ASSERT_TRUE(edit.Get().blocks[1].IsTable());
	// "before" and its end take 7 positions, the table one and "link" four.
	EXPECT_EQ(edit.GetLength(), 7 + 1 + 4);
	edit.Move(7);
	// Position 7 is the table itself. Text cannot go into it there, so typing puts a new paragraph
	// in front of it.
	Type("x");
	EXPECT_EQ(edit.Get().blocks.size(), 4u);
	EXPECT_EQ(ParaText(edit.Get(), 1), "x");
	EXPECT_TRUE(edit.Get().blocks[2].IsTable());
	std::string clicked;
	edit.WhenLink = [&](const std::string& target) { clicked = target; };
	// The typed "x" and its paragraph end moved the link to 10, and the length is now 14, so this
	// is position 12, inside "link".
	Rect r = edit.GetCaretRect(edit.GetLength() - 2);
	driver.Click(edit, Point(r.left, r.top + r.Height() / 2), K_CTRL);
	EXPECT_EQ(clicked, "https://example.org");
	edit.SetSelection(0, edit.GetLength());
	// In plain text each table cell stands on a line of its own.
	EXPECT_EQ(edit.GetSelectionPlainText(), "before\r\nx\r\na\r\nb\r\nlink");
}

} // namespace tk

namespace tk {

TEST_F(RichEditTest, InsertsPicturesFromFilesAndUndoesThem)
{
	edit.SetPage(Size(600, INT_MAX));
	edit.SetQTF("ab");
	edit.Move(1);
	ImageDraw w(200, 50);
	w.DrawRect(0, 0, 200, 50, Color(0, 0, 255));
	testing_support::TempFolder folder;
	ASSERT_TRUE(SavePngFile(folder.File("wide.png"), w.GetImage()));
	ASSERT_TRUE(SaveFile(folder.File("notes.txt"), "not a picture"));
	ChooseFile(folder.File("wide.png"));
	ASSERT_TRUE(edit.InsertImageFile());
	const RichPara& p = edit.Get().blocks[0].para;
	ASSERT_EQ(p.GetLength(), 3);
	ASSERT_TRUE(p.runs[1].picture);
	// The swatch is 200 by 50, so at the full width of 600 its height is 600 * 50 / 200 = 150.
	EXPECT_EQ(p.runs[1].picture->size, Size(600, 150)); // scaled down to the page width
	EXPECT_EQ(edit.GetCursor(), 2);
	EXPECT_GE(edit.GetCaretRect(1).Height(), 150 / 6); // the picture has a line of its own
	edit.Undo();
	EXPECT_EQ(Text(), "ab");
	EXPECT_FALSE(edit.Get().blocks[0].para.runs[0].picture);
	ChooseFile(folder.File("notes.txt"));
	// Both answers are set up before the call: the selector opens first, and the prompt follows
	// when the chosen file turns out not to be an image.
	driver.AnswerPrompt("not a picture", "OK");
	EXPECT_FALSE(edit.InsertImageFile());
	EXPECT_EQ(Text(), "ab");
}

} // namespace tk

namespace tk {

// What the user sees ends where the layout says: a long word drawn at its laid-out width, and a
// drag to the end of the drawn word selects all its letters.
TEST_F(RichEditTest, LongWordIsDrawnAsWideAsItsLayout)
{
	// The window and page are wide enough for 40 of the widest letters on one line, which the
	// comparison below relies on.
	win.SetRect(RectC(0, 0, 1400, 300));
	edit.SetPage(Size(6 * 1380, INT_MAX));
	for(const char* letter : {"m", "e", "W"}) {
		SCOPED_TRACE(letter);
		std::string word;
		for(int i = 0; i < 40; i++)
			word += letter;
		edit.SetQTF(word);
		edit.SetFocus();
		Rect first = edit.GetCaretRect(0), last = edit.GetCaretRect(40);
		ASSERT_EQ(first.top, last.top); // one line
		// Caret rectangles count from the editor's view, the rendered image from the window's
		// corner; this offset converts between them.
		Point off = edit.GetScreenView().TopLeft() - win.GetScreenRect().TopLeft();
		Image img = driver.Render(win);
		int right = -1;
		for(int y = first.top; y < first.bottom; y++)
			for(int x = first.left; x < img.GetWidth() - off.x; x++) {
				RGBA p = img.GetPixel(x + off.x, y + off.y);
				// Looks for the rightmost dark pixel. The columns of the end position's caret are
				// left out, so that a caret drawn there is not taken for text.
				if(p.r < 128 && p.g < 128 && p.b < 128 && x > right && !(x >= last.left && x < last.right))
					right = x;
			}
		ASSERT_GT(right, first.left);
		// The last dark column is at right, so the drawn word ends at right + 1. Two pixels allow
		// for the space a letter leaves at its side.
		EXPECT_NEAR(right + 1, last.left, 2);
		driver.Mouse(edit, TopWindow::LEFT_DOWN, Point(first.left, first.top + 2), K_MOUSELEFT);
		// The drag ends where the ink ends, not at the computed caret place, so a difference
		// between drawing and layout would lose letters from the selection.
		driver.Mouse(edit, TopWindow::MOUSE_MOVE, Point(right + 1, first.top + 2), K_MOUSELEFT);
		driver.Mouse(edit, TopWindow::LEFT_UP, Point(right + 1, first.top + 2));
		EXPECT_EQ(edit.GetSelectionPlainText(), word);
	}
}

} // namespace tk
