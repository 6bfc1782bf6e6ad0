// Memory that runs out in a command or a paint ends that command or that paint only: the window
// goes on, a message says so once, and the next command runs.
#include "tests/unit/controls/fixture.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/menu_bar.h"
#include "toolkit/gui/popup_menu.h"
#include "toolkit/gui/progress.h"
#include "toolkit/gui/timer.h"
#include "toolkit/gui/tool_bar.h"

#include <new>

namespace tk::test {

namespace {

const char* const kCommandShort = "There is not enough memory to finish this command. Nothing was changed.";
const char* const kPaintShort = "There is not enough memory to draw this part of the window. Nothing was changed.";

// A control whose key, click and drop run the window's job as they come, not through the gate.
struct Pane : Ctrl {
	std::function<void()> job;
	bool Key(dword key, int) override
	{
		if(key != 'x')
			return false;
		job();
		return true;
	}
	void LeftDown(Point, dword) override { job(); }
	void DragAndDrop(Point, PasteClip& clip) override
	{
		clip.Accept();
		if(clip.IsPaste())
			job();
	}
};

// Paints its view white, then, while `fail` is set, runs short of memory in the middle of a
// drawing of its own.
struct Picture : Ctrl {
	bool fail = false;
	void Paint(Draw& w) override
	{
		w.DrawRect(Rect(GetView().GetSize()), White());
		if(!fail)
			return;
		w.ClipOff(RectC(5, 5, 10, 10));
		w.Offset(Point(3, 3));
		throw std::bad_alloc();
	}
};

struct Swatch : Ctrl {
	void Paint(Draw& w) override { w.DrawRect(Rect(GetView().GetSize()), LtRed()); }
};

} // namespace

class MemoryGuardTest : public ControlTest {
protected:
	MenuBar menu;
	ToolBar bar;
	Pane pane;
	Progress progress;
	std::vector<std::string> log;
	bool short_of_memory = true;

	void SetUp() override
	{
		ControlTest::SetUp();
		win.AddFrame(menu);
		win.Add(pane.SizePos());
		pane.WantFocus();
		pane.AddFrame(bar);
		pane.job = [this] { Job("pane"); };
		menu.Set([this](Bar& b) { b.Sub("File", [this](Bar& f) { f.Add("Copy all", [this] { Job("menu"); }).Key(K_CTRL | K_A); }); });
		bar.Set([this](Bar& b) { b.Add("Copy all", Image(), [this] { Job("button"); }); });
		win.WhenCommand = [this] { log.push_back("gate"); };
	}
	// A long job: its progress window opens, then its memory runs out while `short_of_memory`.
	void Job(const char* name)
	{
		progress.Reset();
		progress.Create();
		if(short_of_memory)
			throw std::bad_alloc();
		progress.Close();
		log.push_back(name);
	}
};

TEST_F(MemoryGuardTest, ACommandShortOfMemoryEndsAloneWhicheverWayItIsGiven)
{
	struct Case {
		const char* name;
		std::function<void()> give;
		std::vector<std::string> log; // when there is memory
	} cases[] = {
		{"menu item clicked", [this] {
			 Script({[](TopWindow& m) {
				 PopupMenu& p = dynamic_cast<PopupMenu&>(m);
				 Headless::Get().Click(p, p.GetItemRect(0).CenterPoint());
			 }});
			 Click(win, Point(10, 5));
		 }, {"gate", "menu"}},
		{"shortcut", [this] { Press(win, K_CTRL | K_A); }, {"gate", "menu"}},
		{"tool bar button", [this] { ClickCtrl(bar, bar.GetItemRect(0).CenterPoint()); }, {"gate", "button"}},
		{"key of a control", [this] { pane.SetFocus(); win.EventKey('x'); }, {"pane"}},
		{"click on a control", [this] { ClickCtrl(pane, Point(50, 100)); }, {"pane"}},
		{"drop on a control", [this] { driver.DropFromOutside(pane, Point(50, 100), ClipData{{kTextFormat, "a"}}); }, {"pane"}},
		{"the window's own command", [this] { win.RunCommand([this] { Job("own"); }); }, {"gate", "own"}},
		{"timer", [this] { SetTimeCallback(10, [this] { Job("timer"); }); driver.AdvanceTime(20); }, {"timer"}},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		for(bool runs_short : {true, false}) {
			short_of_memory = runs_short;
			log.clear();
			driver.Reset();
			driver.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
			if(runs_short)
				driver.AnswerPrompt(kCommandShort, "OK");
			c.give();
			EXPECT_TRUE(driver.AllAnswersUsed());
			EXPECT_FALSE(progress.IsOpen()) << "the job's progress window stayed open";
			EXPECT_TRUE(win.IsOpen());
			std::vector<std::string> done = c.log;
			if(runs_short)
				std::erase_if(done, [](const std::string& s) { return s != "gate"; });
			EXPECT_EQ(log, done);
		}
	}
}

TEST_F(MemoryGuardTest, AJobInsideACommandThatEndsShortTellsOnce)
{
	// The command's own job fails in a timer it runs while it waits: one message, from the
	// innermost entry, and the command goes on.
	win.RunCommand([this] {
		driver.AnswerPrompt(kCommandShort, "OK");
		SetTimeCallback(0, [this] { Job("inner"); });
		driver.AdvanceTime(1);
		log.push_back("went on");
	});
	EXPECT_TRUE(driver.AllAnswersUsed());
	EXPECT_EQ(driver.GetPrompts().size(), 1u);
	EXPECT_EQ(log, (std::vector<std::string>{"gate", "went on"}));
}

class PaintGuardTest : public ControlTest {
protected:
	Picture picture;
	Swatch left, right;

	void SetUp() override
	{
		ControlTest::SetUp();
		win.Add(left.LeftPos(0, 100).VSizePos());
		win.Add(picture.LeftPos(100, 200).VSizePos());
		win.Add(right.LeftPos(300, 100).VSizePos());
	}
	void Painted(const char* when)
	{
		SCOPED_TRACE(when);
		Image shown = Render(win);
		EXPECT_EQ(shown.GetPixel(50, 150), ToRGBA(LtRed())) << "the control before";
		EXPECT_EQ(shown.GetPixel(350, 150), ToRGBA(LtRed())) << "the control after";
		EXPECT_EQ(shown.GetPixel(200, 150), ToRGBA(White())) << "the plain view";
		EXPECT_EQ(shown.GetPixel(108, 8), ToRGBA(White()));
	}
};

TEST_F(PaintGuardTest, APaintShortOfMemoryShowsThePlainViewAndTellsOncePerRun)
{
	picture.fail = true;
	driver.AnswerPrompt(kPaintShort, "OK");
	Painted("first failure");
	EXPECT_TRUE(driver.GetPrompts().empty()) << "a box opened inside the paint";
	driver.AdvanceTime(1);
	EXPECT_TRUE(driver.AllAnswersUsed());
	// Every repaint fails again, the one after the box among them: no second box.
	Painted("failing again");
	driver.AdvanceTime(1);
	EXPECT_EQ(driver.GetPrompts().size(), 1u);
	// Once a paint has worked, the next failure is told again.
	picture.fail = false;
	Painted("with memory");
	picture.fail = true;
	driver.AnswerPrompt(kPaintShort, "OK");
	Painted("failing after one that worked");
	driver.AdvanceTime(1);
	EXPECT_TRUE(driver.AllAnswersUsed());
	EXPECT_EQ(driver.GetPrompts().size(), 2u);
}

} // namespace tk::test
