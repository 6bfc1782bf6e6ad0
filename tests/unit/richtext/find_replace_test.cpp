#include <gtest/gtest.h>

#include "tests/unit/richtext/test_docs.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/gui/top_window.h"
#include "toolkit/richtext/rich_edit.h"
#include "toolkit/richtext/rich_find_replace.h"

namespace tk {

class RichFindReplaceTest : public ::testing::Test {
protected:
	Headless& driver = Headless::Get();
	TopWindow win;
	RichEdit edit;

	void SetUp() override
	{
		driver.Reset();
		driver.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
		win.SetRect(RectC(100, 100, 500, 400));
		win.Add(edit.SizePos());
		win.Open();
		edit.SetFocus();
		edit.SetQTF("cat catalog Cat&the cat");
	}
	std::pair<int, int> Sel() const
	{
		int from, to;
		edit.GetSelection(from, to);
		return {from, to};
	}
};

TEST_F(RichFindReplaceTest, FindsNextWithOptionsAndWrapsOnce)
{
	edit.SetSelection(0, 3);
	edit.FindReplace();
	RichFindReplace& fr = edit.GetFindReplace();
	ASSERT_TRUE(fr.IsOpen());
	EXPECT_EQ(fr.GetTitle(), "Find/Replace");
	EXPECT_EQ(fr.find.GetText(), "cat"); // the selection
	struct Case {
		bool match_case, whole_word;
		std::pair<int, int> next;
	} cases[] = {
		{false, false, {4, 7}},   // inside "catalog"
		{false, true, {12, 15}},  // "Cat"
		{true, true, {20, 23}},   // "the cat"
	};
	for(const Case& c : cases) {
		edit.SetSelection(0, 3);
		fr.match_case.Set(c.match_case);
		fr.whole_word.Set(c.whole_word);
		driver.Click(fr.find_next);
		EXPECT_EQ(Sel(), c.next) << c.match_case << c.whole_word;
	}
	// From the last match it wraps to the first.
	driver.Click(fr.find_next);
	EXPECT_EQ(Sel(), (std::pair<int, int>{0, 3}));
	// Nothing to find: the selection stays and the window says so.
	fr.find.SetText("dog");
	EXPECT_FALSE(fr.FindNext());
	EXPECT_EQ(Sel(), (std::pair<int, int>{0, 3}));
	EXPECT_EQ(fr.status.GetText(), "Not found");
	// The window is not modal: the editor is edited while it is open.
	edit.Move(0);
	win.EventKey('x');
	EXPECT_EQ(test::ParaText(edit.Get(), 0), "xcat catalog Cat");
	EXPECT_TRUE(fr.IsOpen());
	fr.EventKey(K_ESCAPE);
	EXPECT_FALSE(fr.IsOpen());
	edit.FindReplace(); // opens again
	EXPECT_TRUE(fr.IsOpen());
	EXPECT_EQ(fr.status.GetText(), "");
}

TEST_F(RichFindReplaceTest, ReplacesOneMatchAtATimeOrAll)
{
	edit.FindReplace();
	RichFindReplace& fr = edit.GetFindReplace();
	fr.find.SetText("CAT");
	fr.replace.SetText("dog");
	fr.whole_word.Set(1);
	edit.Move(0);
	// The first press finds (the caret selects nothing); the next replaces and finds on.
	driver.Click(fr.replace_button);
	EXPECT_EQ(Sel(), (std::pair<int, int>{0, 3}));
	driver.Click(fr.replace_button);
	EXPECT_EQ(test::ParaText(edit.Get(), 0), "dog catalog Cat");
	EXPECT_EQ(Sel(), (std::pair<int, int>{12, 15}));
	// A selection that is no match is not replaced.
	edit.SetSelection(4, 7);
	driver.Click(fr.replace_button);
	EXPECT_EQ(test::ParaText(edit.Get(), 0), "dog catalog Cat");
	fr.match_case.Set(0);
	driver.Click(fr.replace_all);
	EXPECT_EQ(edit.Get().GetPlainText("|"), "dog catalog dog|the dog");
	EXPECT_EQ(fr.status.GetText(), "2 replaced");
	EXPECT_EQ(fr.ReplaceAllMatches(), 0);
	EXPECT_EQ(fr.status.GetText(), "Not found");
	edit.Undo();
	EXPECT_EQ(edit.Get().GetPlainText("|"), "dog catalog dog|the cat");
}

} // namespace tk
