// Files that cannot be read whole are refused before they are read, with a message, by every
// opener of a user's file: a device, a FIFO, a file larger than the memory left. The program goes
// on with what it held.
#include "tests/app/app_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "toolkit/core/paths.h"
#include "toolkit/gui/bar.h"

namespace {

class UnreadableFiles : public AppTest {
protected:
	static bool Run(const tk::BarCollector& menu, const std::string& text)
	{
		for(const tk::BarItem& item : menu.GetItems())
			if(item.text.ends_with(text) && item.action) {
				item.action();
				return true;
			}
		return false;
	}
	tk::BarCollector RecentMenu() { return tk::BuildBar([this](tk::Bar& b) { app->RecentWorksheetsMenu(b); }); }

	// The three kinds, each under the name `stem` + `ext`, with the message each gives.
	struct Kind {
		std::string path, message;
	};
	std::vector<Kind> Make(const std::string& stem, const std::string& ext)
	{
		const std::string zero = Path(stem + "-zero" + ext), fifo = Path(stem + "-fifo" + ext), big = Path(stem + "-big" + ext);
		EXPECT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
		EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
		// A terabyte of holes: no machine of ours has that much memory.
		const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		EXPECT_EQ(::ftruncate(fd, off_t(1) << 40), 0);
		::close(fd);
		return {{zero, tk::GetFileName(zero) + " is not a regular file."},
		        {fifo, tk::GetFileName(fifo) + " is not a regular file."},
		        {big, tk::GetFileName(big) + " is too large for the memory left."}};
	}
};

TEST_F(UnreadableFiles, TheWorksheetOpenerRefusesThemAndKeepsTheSheet)
{
	vellumark& w = Start();
	const std::string a = Path("a.csv");
	tk::SaveFile(a, "\"Surname\",\"Age\"\n\"Smith\",\"34\"\n");
	w.recentworksheets = {a};
	ASSERT_TRUE(Run(RecentMenu(), "a.csv"));
	w.worksheetgrid.Set(0, 1, tk::CellValue("35"));
	w.worksheetgrid.SetModified();
	for(const std::string ext : {".csv", ".ged"})
		for(const Kind& k : Make("x" + ext.substr(1), ext)) {
			SCOPED_TRACE(k.path);
			// As a recent entry opens (the list shows regular files only: a chooser's or the
			// command line's file goes the same way).
			screen.AnswerPrompt("Do you want to save it?", "No");
			screen.AnswerPrompt(k.message, "OK");
			w.OpenRecentWorksheet(k.path);
			EXPECT_TRUE(screen.AllAnswersUsed()) << screen.GetPrompts().back().text;
			EXPECT_EQ(w.worksheetpath, a);
			EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "35");
			EXPECT_TRUE(w.worksheetgrid.IsModified());
		}
}

TEST_F(UnreadableFiles, TheTextPadTemplatesAndPicturesRefuseThem)
{
	vellumark& w = Start();
	const std::string letter = Path("letter.txt");
	tk::SaveFile(letter, "Dear John\n");
	w.OpenTextPadFile(letter);
	ASSERT_NE(w.textpad.GetPlainText().find("Dear John"), std::string::npos);
	for(const Kind& k : Make("note", ".txt")) {
		SCOPED_TRACE(k.path);
		screen.AnswerPrompt(k.message, "OK");
		w.OpenRecentTextPadFile(k.path);
		EXPECT_TRUE(screen.AllAnswersUsed()) << screen.GetPrompts().back().text;
		EXPECT_EQ(w.textpadfile, letter);
		EXPECT_NE(w.textpad.GetPlainText().find("Dear John"), std::string::npos);
	}
	for(const Kind& k : Make("form", ".tpl")) {
		SCOPED_TRACE(k.path);
		screen.AnswerPrompt(k.message, "OK");
		w.NewFromTemplate(k.path);
		EXPECT_TRUE(screen.AllAnswersUsed()) << screen.GetPrompts().back().text;
	}
	const std::string scans = Path("scans");
	tk::RealizeDirectory(scans);
	for(const Kind& k : Make("scans/scan", ".png")) {
		SCOPED_TRACE(k.path);
		// As the image list's selection shows a picture (the list holds regular files only).
		w.ShowImage(k.path);
		const std::string reason = k.message.substr(k.message.find(" is ") + 4);
		EXPECT_EQ(w.imageview.notice, "Cannot show " + tk::GetFileName(k.path) + ": " + reason.substr(0, reason.size() - 1));
	}
}

} // namespace
