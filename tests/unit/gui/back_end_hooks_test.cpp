// What the toolkit hands a real back end: the caret for the input method, and drags that the
// back end carries to other programs. A recording screen stands in for such a back end.
#include "toolkit/gui/doc_edit.h"
#include "toolkit/gui/edit_string.h"

#include "headless_fixture.h"

using namespace tk;

namespace {

// A headless window that also keeps every caret rectangle it is told.
class CaretWindow : public WindowDriver {
public:
	// Takes ownership of the wrapped window but only refers to the list, so the screen that holds
	// the list must outlive every window it made.
	CaretWindow(std::unique_ptr<WindowDriver> inner, std::vector<Rect>& carets) : inner(std::move(inner)), carets(carets) {}
	void Show(bool show) override { inner->Show(show); }
	void SetRect(const Rect& r) override { inner->SetRect(r); }
	void SetTitle(const std::string& t) override { inner->SetTitle(t); }
	void SetIcons(const Image& s, const Image& l) override { inner->SetIcons(s, l); }
	void SetStyle(const WindowStyle& s) override { inner->SetStyle(s); }
	void SetMaximized(bool b) override { inner->SetMaximized(b); }
	void SetMinimized(bool b) override { inner->SetMinimized(b); }
	void Invalidate(const Rect& r) override { inner->Invalidate(r); }
	void PaintNow() override { inner->PaintNow(); }
	void SetPointer(Pointer p) override { inner->SetPointer(p); }
	void Capture(bool on) override { inner->Capture(on); }
	void Activate() override { inner->Activate(); }
	// The rectangle is kept here and not passed on to the wrapped window, which the tests do not
	// need for the caret.
	void SetCaretRect(const Rect& r) override { carets.push_back(r); }

private:
	std::unique_ptr<WindowDriver> inner;
	std::vector<Rect>& carets;
};

class RecordingScreen : public Headless {
public:
	std::vector<Rect> carets;
	// Left empty by default. RunDrag then answers nullopt, which means that no system drag took
	// place, as opposed to false, which is a drag that ran and failed.
	std::function<std::optional<bool>(const DragRequest&)> drag;

	std::unique_ptr<WindowDriver> CreateWindow(TopWindow& w, TopWindow* owner) override
	{
		// The base is called by its qualified name so that a normal headless window is built first
		// and then wrapped. Rendering and input keep working through the inner one.
		return std::make_unique<CaretWindow>(Headless::CreateWindow(w, owner), carets);
	}
	std::optional<bool> RunDrag(TopWindow&, const DragRequest& r) override { return drag ? drag(r) : std::nullopt; }
};

class BackEndHooksTest : public HeadlessTest {
protected:
	RecordingScreen rec;
	void SetUp() override
	{
		HeadlessTest::SetUp();
		// From here the toolkit creates its windows through rec, so the tests must send input
		// through rec and not through screen.
		SetDriver(&rec);
	}
	void TearDown() override
	{
		// Windows close while rec is still the driver, because their drivers refer to its caret
		// list. The driver is then put back, since rec dies with the fixture and the toolkit would
		// keep a dangling pointer.
		CloseTopWindows();
		SetDriver(&screen);
	}
};

struct Source : Ctrl {
	// Stays empty until DoDragAndDrop has returned, so a test can tell a refused drag from one
	// that never started.
	std::optional<bool> result;
	std::string text = "p012.jpg";
	void LeftDrag(Point, dword) override { result = DoDragAndDrop({"MyAppData", kTextFormat}); }
	std::string GetSelectionData(const std::string& f) const override
	{
		// Data is produced when a format is asked for, not when the drag starts; an unknown format
		// gives an empty string.
		return f == "MyAppData" ? MakeInternalDragData(text) : f == kTextFormat ? text : "";
	}
};

} // namespace

TEST_F(BackEndHooksTest, CaretFollowsTheFocusedEditor)
{
	TopWindow w;
	EditString edit;
	DocEdit doc;
	Ctrl plain;
	plain.WantFocus();
	w.SetRect(0, 0, 400, 300);
	w.Add(edit.LeftPos(10, 200).TopPos(20, 24));
	w.Add(doc.LeftPos(10, 300).TopPos(60, 200));
	w.Add(plain.LeftPos(350, 20).TopPos(0, 20));
	w.Open();
	edit.SetFocus();
	ASSERT_FALSE(rec.carets.empty());
	Rect first = rec.carets.back();
	// GetCaretRect counts from the control's view, while the back end is told positions in the
	// window, hence the added view offset.
	EXPECT_EQ(first, edit.GetCaretRect().Offseted(edit.GetViewOffsetInWindow()));
	EXPECT_TRUE(edit.GetScreenRect().Offseted(-w.GetRect().TopLeft()).Contains(first.TopLeft()));

	// Typing moves it right, told at the repaint that shows the new caret.
	rec.Type("abc");
	rec.Render(w);
	EXPECT_GT(rec.carets.back().left, first.left);
	EXPECT_EQ(rec.carets.back().top, first.top);

	// A second line of a document: lower, back at the left margin.
	doc.SetFocus();
	rec.Type("x");
	rec.Key(K_ENTER);
	rec.Render(w);
	Rect line2 = rec.carets.back();
	EXPECT_EQ(line2, doc.GetCaretRect().Offseted(doc.GetViewOffsetInWindow()));
	// Loose limits instead of exact font sizes: more than 5 pixels below the top of the view, and
	// less than 10 from its left edge.
	EXPECT_GT(line2.top, doc.GetViewOffsetInWindow().y + 5);
	EXPECT_LT(line2.left, doc.GetViewOffsetInWindow().x + 10);

	// A control without text input: no caret, said once; then nothing new to say.
	plain.SetFocus();
	// The empty rectangle arrives with the focus change itself, before any repaint.
	EXPECT_TRUE(rec.carets.back().IsEmpty());
	size_t told = rec.carets.size();
	rec.Render(w);
	EXPECT_EQ(rec.carets.size(), told);
}

TEST_F(BackEndHooksTest, BackEndCarriesTheDrag)
{
	TopWindow w;
	Source src;
	w.SetRect(0, 0, 400, 300);
	w.Add(src.SizePos());
	w.Open();
	DragRequest seen;
	std::string fetched;
	rec.drag = [&](const DragRequest& r) -> std::optional<bool> {
		// The request is copied for the checks after the drag, but its data is fetched here, while
		// the drag still runs.
		seen = r;
		fetched = r.fetch("MyAppData");
		return true;
	};
	// The simulated drag reaches LeftDrag, then DoDragAndDrop, RunDrag and the lambda above. Its
	// true comes back as src.result.
	rec.DragAndDrop(src, Point(10, 10), src, Point(200, 200));
	ASSERT_TRUE(src.result.has_value());
	EXPECT_TRUE(*src.result);
	EXPECT_EQ(seen.formats, (std::vector<std::string>{"MyAppData", kTextFormat}));
	EXPECT_EQ(fetched, MakeInternalDragData("p012.jpg"));
}

TEST_F(BackEndHooksTest, SourceGoneDuringTheDragCancelsIt)
{
	TopWindow w;
	Source src;
	w.SetRect(0, 0, 400, 300);
	w.Add(src.SizePos());
	w.Open();
	// Each variable starts with the opposite of what is expected, so the test also fails if the
	// lambda never runs.
	bool cancelled_before = true, cancelled_after = false;
	std::string fetched = "unset";
	rec.drag = [&](const DragRequest& r) -> std::optional<bool> {
		cancelled_before = r.cancelled();
		src.Remove(); // its window lets it go while the drag runs
		cancelled_after = r.cancelled();
		// src itself is still alive and would answer "p012.jpg"; the request returns nothing
		// because the source has left its window.
		fetched = r.fetch(kTextFormat);
		return false;
	};
	rec.DragAndDrop(src, Point(10, 10), src, Point(200, 200));
	EXPECT_FALSE(cancelled_before);
	EXPECT_TRUE(cancelled_after);
	EXPECT_EQ(fetched, "");
	EXPECT_EQ(src.result, std::optional<bool>(false));
}

TEST_F(BackEndHooksTest, WithoutASystemDragOurOwnLoopRuns)
{
	TopWindow w;
	Source src;
	struct Target : Ctrl {
		std::string got;
		void DragAndDrop(Point, PasteClip& clip) override
		{
			// Accepts while the drag hovers and again at the drop; the text is read only at the
			// drop.
			clip.Accept();
			if(clip.IsPaste())
				got = clip.GetText();
		}
	} dst;
	w.SetRect(0, 0, 400, 300);
	w.Add(src.LeftPos(0, 100).TopPos(0, 100));
	w.Add(dst.LeftPos(200, 100).TopPos(0, 100));
	w.Open();
	// rec.drag is unset, so RunDrag gives nullopt and the toolkit carries the drag itself. Points
	// are relative to each control: (30, 40) in dst is (230, 40) in the window.
	rec.DragAndDrop(src, Point(10, 10), dst, Point(30, 40));
	EXPECT_EQ(src.result, std::optional<bool>(true));
	EXPECT_EQ(dst.got, "p012.jpg");
}
