// The real program whose picture memory runs short once a sheet and a picture are shown: Grayscale
// still works in the room left, the paint that cannot get its buffer ends alone, the program tells
// it once and goes on, and the edit typed before is saved with Ctrl+S.
#include "tests/app/app_fixture.h"

#include "tests/unit/imageview/fixtures.h"
#include "toolkit/draw/pixel_budget.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kSide = 3000; // the picture's width and height
const char* const kPaintShort = "There is not enough memory to draw this part of the window. Nothing was changed.";

// Picture pixels bounded for the life of the object.
struct PixelBudget {
	explicit PixelBudget(size_t bytes) { tk::SetPixelBudget(bytes); }
	~PixelBudget() { tk::SetPixelBudget(0); }
	PixelBudget(const PixelBudget&) = delete;
	PixelBudget& operator=(const PixelBudget&) = delete;
};

class MemoryShortApp : public AppTest {
protected:
	void Press(tk::dword key)
	{
		screen.Key(key);
		screen.Key(key | tk::K_KEYUP);
	}
	void ClickImageTool(vellumark& w, const std::string& tip)
	{
		for(int i = 0; i < w.imagebar.GetItemCount(); i++)
			if(w.imagebar.GetItems()[static_cast<size_t>(i)].tip == tip) {
				screen.Click(w.imagebar, w.imagebar.GetItemRect(i).CenterPoint());
				return;
			}
		ADD_FAILURE() << "no tool \"" << tip << "\"";
	}
	// The colour the main window shows in the middle of the picture view.
	tk::RGBA ViewCentre(vellumark& w)
	{
		const tk::Image shown = screen.Render(w);
		const tk::Point at = w.imageview.GetViewOffsetInWindow() + tk::Rect(w.imageview.GetView().GetSize()).CenterPoint();
		return shown.GetPixel(at.x, at.y);
	}
};

TEST_F(MemoryShortApp, APaintShortOfMemoryEndsAloneAndTheEditIsSavedAfter)
{
	const std::string sheet = Write("sheet.csv", "Name,Place\r\nAnn,Leeds\r\nBob,York\r\n");
	const std::string scans = Path("scans");
	const tk::RGBA red{200, 30, 30, 255};
	Write("scans/page.png", imageview_test::Png(imageview_test::Plain(kSide, kSide, red)));
	SetArgs({sheet});
	vellumark& w = Start();
	w.Open();
	screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
	screen.Click(w.worksheetgrid, w.worksheetgrid.GetCellRect(0, 0).CenterPoint());
	screen.Type("Q");
	Press(tk::K_ENTER);
	w.ListImageFolder(scans);
	ASSERT_TRUE(w.filepanel.FindSetCursor("page.png"));
	ClickImageTool(w, "Zoom Best Fit");
	ASSERT_EQ(ViewCentre(w), red);

	// Room for what is held, the test's pictures of the window (its surface and its copy) and half
	// the picture more: not enough for a grey copy of all of the picture, which the grey view does
	// not need, as it greys the pixels it shows.
	const tk::Size window = w.GetRect().GetSize();
	const size_t picture = size_t(kSide) * kSide * 4;
	const size_t pictures_of_window = size_t(window.cx) * window.cy * 4 * 2;
	std::optional<PixelBudget> budget(std::in_place, tk::PixelBytesHeld() + pictures_of_window + picture / 2);
	ClickImageTool(w, "Grayscale Image");
	EXPECT_EQ(ViewCentre(w), (tk::RGBA{81, 81, 81, 255})) << "not the grey view";
	EXPECT_EQ(std::count_if(screen.GetPrompts().begin(), screen.GetPrompts().end(),
	                        [](const tk::HeadlessPrompt& p) { return p.text == kPaintShort; }),
	          0);

	// Room for a picture of the window alone: the next view's pixels cannot be had.
	budget.reset();
	budget.emplace(tk::PixelBytesHeld() + pictures_of_window / 2);
	ClickImageTool(w, "Zoom In");
	screen.AnswerPrompt(kPaintShort, "OK");
	EXPECT_EQ(ViewCentre(w), (tk::RGBA{255, 255, 255, 255})) << "not the plain view";
	screen.AdvanceTime(1);
	EXPECT_TRUE(screen.AllAnswersUsed());
	// The paints after it fail too, and tell nothing more.
	ViewCentre(w);
	screen.AdvanceTime(1);
	EXPECT_EQ(std::count_if(screen.GetPrompts().begin(), screen.GetPrompts().end(),
	                        [](const tk::HeadlessPrompt& p) { return p.text == kPaintShort; }),
	          1);

	Press(tk::K_CTRL | tk::K_S);
	bool ok = false;
	EXPECT_EQ(tk::LoadFile(sheet, &ok), "\"Name\",\"Place\"\n\"AnnQ\",\"Leeds\"\n\"Bob\",\"York\"\n");
	EXPECT_TRUE(ok);
	EXPECT_TRUE(w.IsOpen());
}

} // namespace
