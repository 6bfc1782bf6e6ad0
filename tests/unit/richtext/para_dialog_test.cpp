/*
 * Drives the paragraph format dialog both through an editor, with a scripted modal answer, and on
 * its own. The script has to be registered before the editor opens the dialog, because the call
 * returns only once the dialog is closed. Results are read back from the editor's document.
 */
#include <gtest/gtest.h>

#include "toolkit/backend/headless/headless.h"
#include "toolkit/gui/top_window.h"
#include "toolkit/richtext/qtf.h"
#include "toolkit/richtext/rich_edit.h"
#include "toolkit/richtext/rich_para_dialog.h"

namespace tk {

class RichParaDialogTest : public ::testing::Test {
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
		edit.SetQTF("[l100b20 one]&[l200 two]&three");
	}
	// The next dialog gets `fill`, then OK (or Cancel).
	void Answer(std::function<void(RichParaDialog&)> fill, bool ok = true)
	{
		// The lambda runs after this method has returned, so it holds copies of fill and ok.
		driver.OnModal("Paragraph format", [=, this](TopWindow& w) {
			auto* dlg = dynamic_cast<RichParaDialog*>(&w);
			ASSERT_NE(dlg, nullptr);
			fill(*dlg);
			driver.Click(ok ? dlg->ok : dlg->cancel);
		});
	}
	const RichParaFormat& Para(size_t i) const { return edit.Get().blocks[i].para.format; }
};

TEST_F(RichParaDialogTest, ShowsTheCaretParagraphAndChangesOnlyWhatWasChanged)
{
	// A paragraph end takes one position: "one" starts at 0 and "two" at 4, so 6 lies inside
	// "two".
	edit.SetSelection(6, 1); // "one" and "two", the caret in "one"
	Answer([](RichParaDialog& d) {
		EXPECT_EQ(d.left.GetData(), 100);
		EXPECT_EQ(d.before.GetData(), 20);
		EXPECT_EQ(d.align.GetKeyInt(), RichParaFormat::LEFT);
		d.align.SetKey(static_cast<int>(RichParaFormat::CENTER));
		d.after.SetData(50);
		d.indent.SetData(-40);
		d.right.SetText("wide"); // unreadable: kept
		d.bullet.SetKey(static_cast<int>(RichParaFormat::ROUND));
	});
	ASSERT_TRUE(edit.ParaFormat());
	for(size_t i = 0; i < 2; i++) {
		EXPECT_EQ(Para(i).align, RichParaFormat::CENTER);
		EXPECT_EQ(Para(i).after, 50);
		EXPECT_EQ(Para(i).indent, -40);
		EXPECT_EQ(Para(i).right, 0);
		EXPECT_EQ(Para(i).bullet, RichParaFormat::ROUND);
	}
	// The dialog showed 100, but an untouched field must not be written to the other selected
	// paragraphs.
	EXPECT_EQ(Para(0).left, 100); // the second paragraph's own left indent stays
	EXPECT_EQ(Para(1).left, 200);
	EXPECT_EQ(Para(1).before, 0);
	EXPECT_EQ(Para(2), RichParaFormat());
	EXPECT_TRUE(edit.IsModified());
	edit.Undo();
	EXPECT_EQ(Para(0).align, RichParaFormat::LEFT);
}

TEST_F(RichParaDialogTest, CancelChangesNothingAndLengthsStayInReach)
{
	Answer([](RichParaDialog& d) { d.left.SetData(500); }, false);
	EXPECT_FALSE(edit.ParaFormat());
	EXPECT_FALSE(edit.IsModified());
	EXPECT_EQ(Para(0).left, 100);
	RichParaDialog d;
	d.Set(RichParaFormat());
	d.left.SetText("-5");
	d.before.SetText("99999999");
	d.indent.SetText("-99999");
	d.newpage.Set(1);
	RichParaFormat f = d.Get();
	// Out-of-range entries are clamped, not refused: -5 becomes 0, while the indent may be
	// negative down to -10000.
	EXPECT_EQ(f.left, 0);
	EXPECT_EQ(f.before, 10000);
	EXPECT_EQ(f.indent, -10000);
	EXPECT_TRUE(f.newpage);
}

} // namespace tk
