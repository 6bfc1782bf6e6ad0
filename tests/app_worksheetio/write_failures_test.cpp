// Saving and importing when the disk is full, and saving through a symbolic link: the user's file
// keeps its old content or gets the whole new one, and every failure names its file.
#include "tests/app/app_fixture.h"
#include "tests/support/full_disk.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

class WriteFailures : public AppTest {
protected:
	void Open(vellumark& w, const std::string& path)
	{
		w.pendingworksheet = path;
		w.OpenWorksheet();
	}
	// The user changes a cell and presses Ctrl+S.
	void EditAndSave(vellumark& w, const std::string& value)
	{
		w.Open();
		w.worksheetgrid.Set(0, 1, tk::CellValue(value));
		w.worksheetgrid.SetModified();
		screen.Key(tk::K_CTRL | tk::K_S);
	}
};

const char kSheet[] = "\"Surname\",\"Age\"\n\"Smith\",\"34\"\n";

TEST_F(WriteFailures, FailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
	testing_support::FullDisk disk(Path("data"));
	std::string path = disk.File("people.csv");
	ASSERT_TRUE(tk::SaveFile(path, kSheet));
	vellumark& w = Start();
	Open(w, path);
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 1);
	disk.Fill();
	screen.AnswerPrompt("people.csv could not be saved: the disk is full. The file on disk is unchanged.", "OK");
	EditAndSave(w, "40");
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(tk::LoadFile(path), kSheet);
	EXPECT_TRUE(w.worksheetgrid.IsModified());
	EXPECT_EQ(tk::FindFiles(disk.Path(), "people.csv*"), (std::vector<std::string>{"people.csv"}));
}

TEST_F(WriteFailures, SaveThroughALinkReachesItsFileInAnotherFolder)
{
	ASSERT_TRUE(tk::RealizeDirectory(Path("data")));
	ASSERT_TRUE(tk::RealizeDirectory(Path("desk")));
	std::string real = Path("data/people.csv");
	ASSERT_TRUE(tk::SaveFile(real, kSheet));
	ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
	std::string link = Path("desk/people.csv");
	ASSERT_EQ(::symlink("../data/people.csv", link.c_str()), 0);
	vellumark& w = Start();
	Open(w, link);
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 1);
	EditAndSave(w, "41");
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	EXPECT_EQ(tk::LoadFile(real), "\"Surname\",\"Age\"\n\"Smith\",\"41\"\n");
	struct stat st{};
	ASSERT_EQ(::lstat(link.c_str(), &st), 0);
	EXPECT_TRUE(S_ISLNK(st.st_mode));
	// The file keeps its own mode through the save.
	ASSERT_EQ(::stat(real.c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 07777, 0640u);
	EXPECT_EQ(tk::FindFiles(Path("desk"), "*"), (std::vector<std::string>{"people.csv"}));
	EXPECT_TRUE(screen.AllAnswersUsed());
}

const char kGedcom[] = "0 HEAD\n0 @NOTE3@ NOTE first line\n0 @I1@ INDI\n1 NAME John /Smith/\n1 NOTE @NOTE3@\n0 TRLR\n";

// The linked files are saved once the sheet is open: the user is told of one that could not be
// written when its save ends, from the event loop, with no command of his.
bool WaitForPrompt(tk::Headless& screen, const std::string& text)
{
	for(auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120); std::chrono::steady_clock::now() < end;) {
		for(const tk::HeadlessPrompt& p : screen.GetPrompts())
			if(p.text.find(text) != std::string::npos)
				return true;
		screen.AdvanceTime(20);
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return false;
}

TEST_F(WriteFailures, GedcomImportNamesTheLinkedNoteItCouldNotWrite)
{
	std::string ged = Path("tree.ged");
	ASSERT_TRUE(tk::SaveFile(ged, kGedcom));
	testing_support::FullDisk disk(Path("tree_ged_files"));
	disk.Fill();
	vellumark& w = Start();
	w.settings.gedlog = 0;
	const std::string note = disk.File("notes/note_NOTE3.txt");
	screen.AnswerPrompt("Unable to open " + note, "OK");
	Open(w, ged);
	// The rows come in; only the note is missing, and the user is told which.
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 1);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 2), "John");
	EXPECT_TRUE(WaitForPrompt(screen, "Unable to open " + note));
	EXPECT_TRUE(screen.AllAnswersUsed());
}

// The worksheet's own text is never written to the disk: a full one still gives the rows, and
// only the note that needs the disk is named.
TEST_F(WriteFailures, GedcomImportOnAFullDiskGivesTheRowsAndNamesWhatItCouldNotWrite)
{
	testing_support::FullDisk disk(Path("full"));
	std::string ged = disk.File("tree.ged");
	ASSERT_TRUE(tk::SaveFile(ged, kGedcom));
	disk.Fill();
	vellumark& w = Start();
	w.settings.gedlog = 0;
	const std::string note = disk.File("tree_ged_files/notes/note_NOTE3.txt");
	screen.AnswerPrompt("Unable to open " + note, "OK");
	Open(w, ged);
	EXPECT_FALSE(PromptSeen("LibreOffice"));
	EXPECT_FALSE(PromptSeen("Import was not possible"));
	EXPECT_TRUE(w.worksheetloaded);
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 1);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 2), "John");
	EXPECT_TRUE(WaitForPrompt(screen, "Unable to open " + note));
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_FALSE(tk::FileExists(disk.File("tree~tmp.csv")));
}

} // namespace
