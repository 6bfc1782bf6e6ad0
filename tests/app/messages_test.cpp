// Messages that stay up for a while and the pauses after opening and saving: the program goes
// on meanwhile, a timer takes them down, and keys typed in between act at once.
#include "app_fixture.h"

#include "toolkit/gui/keys.h"

namespace {

class Messages : public AppTest {
protected:
	// Second start (vellumark.ini there), then a worksheet of a few rows opened in the shown window.
	vellumark& OpenSheet()
	{
		Start();
		app.reset();
		screen.Reset();
		vellumark& w = Start();
		w.Open();
		std::string csv = "\"Name\",\"Place\"\n";
		for(int i = 0; i < 40; i++)
			csv += "\"n" + std::to_string(i) + "\",\"p\"\n";
		tk::SaveFile(Path("sheet.csv"), csv);
		w.pendingworksheet = Path("sheet.csv");
		w.OpenWorksheet();
		return w;
	}
};

// The start-up's only wait is the progress it shows (119 steps of 3 ms).
TEST_F(Messages, StartUpWaitsOnlyForItsProgress)
{
	Start();
	app.reset();
	screen.Reset();
	Start();
	EXPECT_EQ(screen.GetSleptMs(), 119 * 3);
}

TEST_F(Messages, FlashMessageStaysItsTimeWithoutBlocking)
{
	vellumark& w = Start();
	// Not on screen yet: nothing shown, no time spent.
	int64_t slept = screen.GetSleptMs();
	w.FlashMessage("hidden", 500);
	EXPECT_FALSE(w.messagerect.IsShown());
	EXPECT_EQ(screen.GetSleptMs(), slept);

	w.Open();
	w.FlashMessage("first", 500);
	EXPECT_EQ(screen.GetSleptMs(), slept);
	EXPECT_TRUE(w.messagerect.IsShown());
	EXPECT_EQ(w.messagelabel.GetText(), "first");
	screen.AdvanceTime(300);
	// A new message replaces the old one and has its own full time.
	w.FlashMessage("second", 500);
	screen.AdvanceTime(300);
	EXPECT_TRUE(w.messagerect.IsShown());
	EXPECT_EQ(w.messagelabel.GetText(), "second");
	screen.AdvanceTime(201);
	EXPECT_FALSE(w.messagerect.IsShown());
}

TEST_F(Messages, SaveAndOpenPausesDoNotHoldTheKeys)
{
	vellumark& w = OpenSheet();
	EXPECT_EQ(screen.GetSleptMs(), 119 * 3); // the open spent no time waiting
	screen.AdvanceTime(200);
	EXPECT_FALSE(w.progress.IsOpen());

	w.worksheetgrid.SetCursor(0, 0);
	w.worksheetgrid.Set(0, 0, tk::CellValue("changed"));
	w.worksheetgrid.SetModified();
	int64_t slept = screen.GetSleptMs();
	screen.Key(tk::K_CTRL | tk::K_S);
	EXPECT_NE(tk::LoadFile(Path("sheet.csv")).find("changed"), std::string::npos);
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	EXPECT_EQ(screen.GetSleptMs(), slept);
	EXPECT_TRUE(w.progress.IsOpen());
	// The next key reaches the worksheet while the save's progress is still up.
	screen.Key(tk::K_CTRL | tk::K_END);
	EXPECT_EQ(w.worksheetgrid.GetCursorRow(), w.worksheetgrid.GetRowCount() - 1);
	EXPECT_TRUE(w.progress.IsOpen());
	screen.AdvanceTime(999);
	EXPECT_TRUE(w.progress.IsOpen());
	screen.AdvanceTime(1);
	EXPECT_FALSE(w.progress.IsOpen());
}

} // namespace
