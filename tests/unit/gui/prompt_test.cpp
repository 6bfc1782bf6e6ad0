#include "headless_fixture.h"
#include "toolkit/gui/prompt_window.h"
#include "toolkit/gui/progress.h"

#include <algorithm>

using namespace tk;

TEST_F(HeadlessTest, PromptsAnsweredByTextAndRecorded)
{
	screen.AnswerPrompt("Are you sure?", "Yes");
	screen.AnswerPrompt("Save changes", "Cancel");
	screen.AnswerPrompt("Save changes", "close");
	screen.AnswerPrompt("missing", "OK");
	EXPECT_EQ(PromptYesNo("QUIT! [* Are you sure?]"), IDYES);
	EXPECT_EQ(PromptYesNoCancel("Save changes to " + MarkupEscape("[a].csv") + "?"), IDCANCEL);
	EXPECT_EQ(PromptYesNoCancel("Save changes?"), IDCLOSE) << "close box told apart from Cancel";
	PromptOK("The vellumark.ini file is missing! A new one will be created.");
	ASSERT_EQ(screen.GetPrompts().size(), 4u);
	EXPECT_EQ(screen.GetPrompts()[0].text, "QUIT! Are you sure?");
	EXPECT_EQ(screen.GetPrompts()[1].text, "Save changes to [a].csv?");
	EXPECT_EQ(screen.GetPrompts()[1].buttons, (std::vector<std::string>{"Yes", "No", "Cancel"}));
	EXPECT_TRUE(screen.AllAnswersUsed());
}

TEST_F(HeadlessTest, UnexpectedPromptFails)
{
	std::vector<std::string> failures;
	screen.WhenFailure = [&](const std::string& m) { failures.push_back(m); };
	EXPECT_EQ(PromptYesNo("Delete everything?"), IDCLOSE);
	ASSERT_EQ(failures.size(), 1u);
	EXPECT_NE(failures[0].find("Delete everything?"), std::string::npos);
	screen.AnswerPrompt("Delete", "Maybe");
	PromptYesNo("Delete it?");
	EXPECT_EQ(failures.size(), 2u) << "a button the prompt does not have";
}

TEST_F(HeadlessTest, CustomButtonsAndTitle)
{
	screen.AnswerPrompt("Overwrite", "Keep both");
	int r = Prompt({"Copy", "Overwrite [* x]?", false, Image(), {{"Replace", 10}, {"Keep both", 20}}, 0});
	EXPECT_EQ(r, 20);
	EXPECT_EQ(screen.GetPrompts()[0].title, "Copy");
}

TEST_F(HeadlessTest, PlainTextPromptShowsMarkupLiterally)
{
	screen.AnswerPrompt("[* x]", "OK");
	PromptOptions o;
	o.text = "Replace [* x] & y\nby z";
	o.plain = true;
	Prompt(o);
	EXPECT_EQ(screen.GetPrompts()[0].text, "Replace [* x] & y\nby z");
}

TEST_F(HeadlessTest, EditTextKeepsMaxLength)
{
	screen.AnswerEditText("Add Item", std::string(300, 'a'));
	std::string value;
	ASSERT_TRUE(EditText(value, "Enter text to add", "Add Item", 256));
	EXPECT_EQ(value.size(), 256u);
	std::string kept = "old";
	screen.AnswerPrompt("Add Item", "close");
	// A text prompt is only answered by an edit answer; a plain answer does not fit it.
	std::vector<std::string> failures;
	screen.WhenFailure = [&](const std::string& m) { failures.push_back(m); };
	EXPECT_FALSE(EditText(kept, "Enter text to add", "Add Item", 256));
	EXPECT_EQ(kept, "old");
	EXPECT_EQ(failures.size(), 1u);
}

TEST_F(HeadlessTest, RealPromptWindowRunsWhenNotScripted)
{
	// With the prompt hook declining, the toolkit's own window appears; a modal handler presses No.
	PromptRequest req;
	req.title = "Question";
	req.text = "Keep [* it]?";
	req.buttons = {"Yes", "No"};
	req.results = {IDYES, IDNO};
	req.close_result = IDCLOSE;
	PromptWindow w(req, Image());
	screen.OnModal("Question", [&](TopWindow& win) {
		Button* no = nullptr;
		for(Ctrl* c : win.GetChildren())
			if(auto* b = dynamic_cast<Button*>(c); b && b->GetLabel() == "No")
				no = b;
		ASSERT_NE(no, nullptr);
		screen.Click(*no);
	});
	EXPECT_EQ(w.Execute(), IDNO);
	EXPECT_FALSE(w.IsOpen());
}

TEST_F(HeadlessTest, LinkInAMessageOpensItsTarget)
{
	TopWindow w;
	MarkupView view;
	w.SetRect(0, 0, 400, 100);
	w.Add(view.SizePos());
	view.SetText("See [^http://example.org/p#12^ page 12] now");
	w.Open();
	int x = StdFont().GetTextWidth("See ") + 2;
	screen.Click(view, Point(x, 3));
	ASSERT_EQ(screen.GetLaunches().size(), 1u);
	EXPECT_EQ(screen.GetLaunches()[0], (std::vector<std::string>{"xdg-open", "http://example.org/p#12"}));
	EXPECT_FALSE(LaunchWebBrowser("-x")) << "an option-like target is refused";
	EXPECT_EQ(screen.GetLaunches().size(), 1u);
}

// A job steps the bar many times and only the bar is painted again: what the window shows after
// each kind of change is what a whole repaint of it gives.
TEST_F(HeadlessTest, ProgressShowsWholeAfterItsBarAloneIsRepainted)
{
	auto same = [](const Image& a, const Image& b) {
		return a.GetSize() == b.GetSize() && !a.IsEmpty() &&
		       std::equal(a.Begin(), a.Begin() + a.GetLength(), b.Begin());
	};
	Progress p("Loading preferences, a text long enough to reach past the window's right edge", 0);
	p.Create();
	for(int i = 1; i <= 119; i++)
		p.Set(i, 100);
	EXPECT_TRUE(same(screen.Painted(p), screen.Render(p))) << "full bar";
	p.Set(30, 100);
	EXPECT_TRUE(same(screen.Painted(p), screen.Render(p))) << "the bar back at 30 %";
	p.SetText("Saving");
	p.Step(5);
	EXPECT_TRUE(same(screen.Painted(p), screen.Render(p))) << "a new text";
	p.Reset();
	EXPECT_TRUE(same(screen.Painted(p), screen.Render(p))) << "reset";
	p.Close();
	p.Create();
	p.Set(50, 100);
	EXPECT_TRUE(same(screen.Painted(p), screen.Render(p))) << "opened again";
	p.Close();
}

TEST_F(HeadlessTest, ProgressPaintsWithoutTheEventLoop)
{
	Progress p("Loading preferences");
	p.Create();
	int paints = screen.GetPaintCount();
	for(int i = 1; i <= 119; i++)
		p.Set(i, 100); // past the total: a full bar
	EXPECT_GE(screen.GetPaintCount(), paints + 119);
	p.Set(0, 0);
	EXPECT_FALSE(p.Canceled());
	p.EventCloseRequest();
	EXPECT_TRUE(p.Canceled());
	p.Close();
}

// The Stop button shows only for a job that said it looks at it, and its click is what Canceled
// then tells; the next job starts without it.
TEST_F(HeadlessTest, ProgressShowsStopOnlyForAJobThatCanStop)
{
	Progress p("Copying");
	p.Create();
	EXPECT_TRUE(p.GetStopRect().IsEmpty());
	p.CanStop();
	const Rect stop = p.GetStopRect();
	ASSERT_FALSE(stop.IsEmpty());
	EXPECT_FALSE(p.Canceled());
	screen.QueueEvent([&] { screen.Click(p, stop.CenterPoint()); });
	EXPECT_TRUE(p.Canceled());
	p.Reset();
	EXPECT_TRUE(p.GetStopRect().IsEmpty());
	EXPECT_FALSE(p.Canceled());
	p.Close();
}

// A word wider than the box, a long path most often, goes on on the next lines instead of being
// cut off at the box's edge: after a folder's slash where one fits, else between two letters.
TEST_F(HeadlessTest, AWordWiderThanTheBoxGoesOnOnTheNextLines)
{
	MarkupView view;
	const Font f = StdFont();
	const int line = f.GetLineHeight();
	std::string path;
	for(int i = 0; i < 20; i++)
		path += "/folder12";
	view.SetPlainText(path);
	// Two folders and a half fit a line: the lines end at slashes, two folders each.
	const int width = f.GetTextWidth("/folder12/folder12/fold");
	EXPECT_EQ(view.GetHeight(width), 10 * line);
	// No slash to go on at: as many letters as fit.
	view.SetPlainText(std::string(100, 'x'));
	EXPECT_EQ(view.GetHeight(f.GetTextWidth(std::string(25, 'x'))), 4 * line);
	// Words that fit still wrap whole, and the widest line is the unwrapped text.
	view.SetPlainText("Unable to open " + path);
	EXPECT_EQ(view.GetWidestLine(), f.GetTextWidth("Unable to open " + path));
	EXPECT_EQ(view.GetHeight(width), 11 * line);
}
