/*
 * Drives a one-line edit field through window events and direct calls, and compares its text,
 * caret, selection and change count. The fixture gives the field the focus, so keys sent to the
 * window arrive there. The count tells the two routes apart: SetText and Insert leave it alone,
 * while typing, deleting and pasting by the user add to it.
 */
#include "tests/unit/controls/fixture.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/clip.h"

namespace tk::test {

class EditFieldTest : public ControlTest {
protected:
	EditField edit;
	int changes = 0;

	void SetUp() override
	{
		ControlTest::SetUp();
		win.Add(edit.LeftPos(10, 200).TopPos(10, 24));
		edit.WhenAction = [this] { changes++; };
		edit.SetFocus();
	}
};

TEST_F(EditFieldTest, SettingTheTextIsSilentAndTypingIsNot)
{
	edit.SetText("abc");
	EXPECT_EQ(changes, 0);
	EXPECT_EQ(edit.GetCaret(), 3);
	// Type sends one event per code point, so "é" is one change although it is two bytes in UTF-8.
	Type(win, "dé");
	EXPECT_EQ(edit.GetText(), "abcdé");
	EXPECT_EQ(changes, 2);
	edit.SetCaret(1);
	edit.Insert("XY");
	EXPECT_EQ(edit.GetText(), "aXYbcdé");
	EXPECT_EQ(changes, 2);
}

TEST_F(EditFieldTest, InsertReplacesTheSelectionAndKeepsTheLimit)
{
	edit.MaxChars(6);
	edit.SetText("1234567890");
	EXPECT_EQ(edit.GetText(), "123456");
	edit.SetSelection(1, 3);
	int l, h;
	ASSERT_TRUE(edit.GetSelection(l, h));
	EXPECT_EQ(l, 1);
	EXPECT_EQ(h, 3);
	EXPECT_EQ(edit.Insert("abcdef"), 2); // room for two after the selection goes
	EXPECT_EQ(edit.GetText(), "1ab456");
	EXPECT_EQ(edit.GetCaret(), 3);
	EXPECT_FALSE(edit.IsSelection());
	// The field already holds its six characters and nothing is selected, so there is no room for
	// the key.
	Type(win, "z");
	EXPECT_EQ(edit.GetText(), "1ab456");
	EXPECT_EQ(changes, 0); // refused: nothing changed
	// The ends may come in reverse order: 5 and 0 cover the first five characters, "1ab45", and
	// leave "6".
	edit.SetSelection(5, 0);
	EXPECT_TRUE(edit.RemoveSelection());
	EXPECT_EQ(edit.GetText(), "6");
	EXPECT_FALSE(edit.RemoveSelection());
}

TEST_F(EditFieldTest, KeysMoveSelectAndDelete)
{
	edit.SetText("hello world");
	Press(win, K_HOME);
	// The word step stops before the space, at 5, so Delete leaves the space at the front.
	Press(win, K_SHIFT | K_CTRL | K_RIGHT);
	int l, h;
	ASSERT_TRUE(edit.GetSelection(l, h));
	EXPECT_EQ(h, 5);
	Press(win, K_DELETE);
	EXPECT_EQ(edit.GetText(), " world");
	Press(win, K_END);
	Press(win, K_BACKSPACE);
	EXPECT_EQ(edit.GetText(), " worl");
	EXPECT_EQ(changes, 2);
	// One undo takes back the Backspace only; the earlier Delete stays done.
	Press(win, K_CTRL | K_Z);
	EXPECT_EQ(edit.GetText(), " world");
	Press(win, K_CTRL | K_A);
	Type(win, "x");
	EXPECT_EQ(edit.GetText(), "x");
}

TEST_F(EditFieldTest, FocusSelectsAllUnlessTurnedOff)
{
	EditField other;
	win.Add(other.LeftPos(10, 200).TopPos(50, 24));
	other.SetText("second");
	Press(win, K_TAB);
	ASSERT_TRUE(other.HasFocus());
	int l, h;
	EXPECT_TRUE(other.GetSelection(l, h));
	EXPECT_EQ(h - l, 6);
	edit.AutoSelect(false);
	edit.SetText("first");
	edit.SetFocus();
	EXPECT_FALSE(edit.IsSelection());
}

TEST_F(EditFieldTest, EnterRunsTheEnterActionOrPassesOn)
{
	// Counts the Enter keys that the field leaves unused and that therefore reach its window. Once
	// WhenEnter is set the field uses the key itself, and this count stays at 1.
	struct Top : TopWindow {
		int keys = 0;
		bool Key(dword k, int) override { if(k == K_ENTER) keys++; return false; }
	} top;
	EditField e;
	top.Add(e.SizePos());
	top.Open();
	e.SetFocus();
	Press(top, K_ENTER);
	EXPECT_EQ(top.keys, 1);
	int enters = 0;
	e.WhenEnter = [&] { enters++; };
	Press(top, K_ENTER);
	EXPECT_EQ(enters, 1);
	EXPECT_EQ(top.keys, 1);
}

TEST_F(EditFieldTest, PasswordHidesTheTextFromTheClipboardToo)
{
	edit.Password();
	edit.SetText("secret");
	// Emptied first, so that an empty result after the copy shows that nothing was put there.
	ClearClipboard();
	Press(win, K_CTRL | K_A);
	Press(win, K_CTRL | K_C);
	EXPECT_EQ(ReadClipboardText(), "");
	EXPECT_EQ(edit.GetText(), "secret");
}

TEST_F(EditFieldTest, MouseClickPlacesTheCaretAndDragSelects)
{
	edit.SetText("abcdefgh");
	edit.SetCaret(0);
	// EventMouse takes window coordinates, so each point in the field's view needs this offset
	// added.
	Point base = edit.GetViewOffsetInWindow();
	int xd = 3 + StdFont().GetTextWidth("abcd");
	win.EventMouse(TopWindow::LEFT_DOWN, base + Point(xd, 8), K_MOUSELEFT);
	// The loop steps by 30 and may stop short of 190, so one more move goes exactly there, past
	// the end of the text, which puts the upper end at 8.
	for(int x = xd + 10; x <= 190; x += 30)
		win.EventMouse(TopWindow::MOUSE_MOVE, base + Point(x, 8), K_MOUSELEFT);
	win.EventMouse(TopWindow::MOUSE_MOVE, base + Point(190, 8), K_MOUSELEFT);
	win.EventMouse(TopWindow::LEFT_UP, base + Point(190, 8), 0);
	int l, h;
	ASSERT_TRUE(edit.GetSelection(l, h));
	EXPECT_EQ(l, 4);
	EXPECT_EQ(h, 8);
}

TEST_F(EditFieldTest, ContextMenuPastesAndCanBeReplaced)
{
	ClearClipboard();
	// The field holds one line, so only the text before the line feed is pasted, as a single
	// change.
	AppendClipboardText("pasted\nsecond line");
	Script({Char('p')}); // the standard menu: "Paste"
	edit.RightDown(Point(5, 5), 0);
	EXPECT_EQ(edit.GetText(), "pasted");
	EXPECT_EQ(changes, 1);
	int mine = 0;
	edit.WhenBar = [&](Bar& bar) { bar.Add("Mine", [&] { mine++; }); };
	Script({Key(K_DOWN), Key(K_ENTER)});
	edit.RightDown(Point(5, 5), 0);
	EXPECT_EQ(mine, 1);
}

TEST_F(EditFieldTest, WhenKeySeesKeysFirst)
{
	std::vector<dword> seen;
	// Returning true keeps the key from the field, so Backspace deletes nothing.
	edit.WhenKey = [&](dword k) { seen.push_back(k); return k == K_BACKSPACE; };
	edit.SetText("ab");
	Press(win, K_BACKSPACE);
	EXPECT_EQ(edit.GetText(), "ab");
	ASSERT_FALSE(seen.empty());
	EXPECT_EQ(seen[0], static_cast<dword>(K_BACKSPACE));
}

} // namespace tk::test
