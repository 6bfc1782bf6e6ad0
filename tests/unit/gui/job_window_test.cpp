// While a job's progress window is up, the windows under it take no clicks, keys, wheel turns,
// drops or close requests; once the job is over they do again.
#include "headless_fixture.h"
#include "toolkit/gui/progress.h"

using namespace tk;

namespace {

// A control that counts what reaches it and takes every drop.
class Target : public Ctrl {
public:
	Target() { WantFocus(); }
	int downs = 0, keys = 0, wheels = 0, drops = 0;
	void LeftDown(Point, dword) override { downs++; }
	bool Key(dword, int) override
	{
		keys++;
		return true;
	}
	void MouseWheel(Point, int, dword) override { wheels++; }
	void DragAndDrop(Point, PasteClip& clip) override
	{
		clip.Accept();
		if(clip.IsPaste())
			drops++;
	}
};

class JobWindow : public HeadlessTest {
protected:
	TopWindow main;
	Target target;
	int closes = 0;
	void SetUp() override
	{
		HeadlessTest::SetUp();
		main.Title("main").SetRect(0, 0, 400, 300);
		main.Add(target.LeftPos(10, 200).TopPos(10, 100));
		main.WhenClose = [this] { closes++; };
	}
	// Everything a user can give the main window; true when any of it was taken.
	bool TakesInput()
	{
		const int before = target.downs + target.keys + target.wheels + target.drops + closes;
		screen.Click(target, Point(20, 20));
		main.EventKey(K_A);
		screen.Wheel(target, Point(20, 20), 120);
		screen.DropFromOutside(target, Point(20, 20), {{kTextFormat, "Smith"}});
		main.EventCloseRequest();
		return target.downs + target.keys + target.wheels + target.drops + closes > before;
	}
};

TEST_F(JobWindow, TheWindowTheJobRunsOverTakesNoInput)
{
	main.Open();
	target.SetFocus();
	ASSERT_TRUE(TakesInput());
	Progress job("Copying to the clipboard");
	job.Create();
	EXPECT_EQ(job.GetOwner(), &main);
	EXPECT_FALSE(TakesInput()) << "during the job";
	EXPECT_FALSE(job.Canceled());
	EXPECT_FALSE(TakesInput()) << "after the job looked at its Stop";
	job.Close();
	EXPECT_TRUE(TakesInput()) << "after the job";
}

// The main window opened while a job's window was active (the file of the command line read
// before the window shows) is held by every later job alike, and the job's window that stays up a
// while to show how the job ended holds nothing once it is over.
TEST_F(JobWindow, AWindowOpenedOverAJobsWindowIsHeldByTheNextJobs)
{
	Progress job("Reading sheet.csv");
	job.Create();
	main.Open();
	EXPECT_EQ(main.GetOwner(), &job);
	target.SetFocus();
	EXPECT_FALSE(TakesInput()) << "opened during the job";
	job.Finish();
	EXPECT_TRUE(job.IsOpen());
	EXPECT_TRUE(TakesInput()) << "the job is over while its window stays up";
	job.Close();
	EXPECT_EQ(main.GetOwner(), nullptr) << "a closed window owns nothing";
	EXPECT_TRUE(TakesInput());
	for(const char* next : {"Sorting as dates", "Copying to the clipboard"}) {
		job.SetText(next);
		job.Create();
		EXPECT_EQ(job.GetOwner(), &main);
		EXPECT_FALSE(TakesInput()) << next;
		job.Close();
		EXPECT_TRUE(TakesInput()) << "after " << next;
	}
}

} // namespace
