// The file selector driven through its window in a modal loop, on a temporary tree.
#include "tests/support/temp_folder.h"
#include "tests/unit/controls/fixture.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/gui/file_sel.h"

namespace tk::test {

class FileSelTest : public ControlTest {
protected:
	testing_support::TempFolder tmp;
	FileSel fs;

	void SetUp() override
	{
		ControlTest::SetUp();
		for(const char* f : {"a.tpl", "B.TPL", "c.txt", "notes.rtf", "sub/d.tpl", "sub/deeper/e.txt"}) {
			RealizePath(GetFileFolder(tmp.File(f)));
			ASSERT_TRUE(SaveFile(tmp.File(f), f));
		}
		fs.ActiveDir(tmp.Path());
	}
	// Names the list shows, in order.
	std::vector<std::string> Shown()
	{
		std::vector<std::string> out;
		for(int i = 0; i < fs.GetList().GetCount(); i++)
			out.push_back(fs.GetList().GetName(i));
		return out;
	}
	// Runs `steps` inside the next selector loop of that title.
	void During(const std::string& title, std::function<void(FileSel&)> steps)
	{
		driver.OnModal(title, [this, steps](TopWindow& w) {
			ASSERT_EQ(&w, &fs);
			steps(fs);
		});
	}
	static void Enter(const std::string& typed)
	{
		Headless::Get().Type(typed);
		Headless::Get().Key(K_ENTER);
	}
};

TEST_F(FileSelTest, TypesFilterTheListAndTypedPathsMove)
{
	fs.Type("Templates", "*.tpl").Type("Text and RTF\t *.txt *.rtf").AllFilesType().ActiveType(1);
	std::vector<std::vector<std::string>> seen;
	During("Open", [&](FileSel& f) {
		seen.push_back(Shown()); // folders first, then files of the active type
		f.GetTypeList().SetIndex(0);
		f.GetTypeList().WhenAction();
		seen.push_back(Shown());
		Enter("sub"); // a typed relative path goes into the folder
		seen.push_back(Shown());
		Enter("deeper/../../*.rtf"); // a typed pattern lists what it matches
		seen.push_back(Shown());
		Enter("notes.rtf");
	});
	ASSERT_TRUE(fs.ExecuteOpen());
	EXPECT_EQ(seen[0], (std::vector<std::string>{"sub", "c.txt", "notes.rtf"}));
	EXPECT_EQ(seen[1], (std::vector<std::string>{"sub", "a.tpl", "B.TPL"}));
	EXPECT_EQ(seen[2], (std::vector<std::string>{"deeper", "d.tpl"}));
	EXPECT_EQ(seen[3], (std::vector<std::string>{"sub", "notes.rtf"}));
	EXPECT_EQ(fs.Get(), tmp.File("notes.rtf"));
	EXPECT_EQ(fs.GetActiveDir(), tmp.Path());
	EXPECT_EQ(fs.GetActiveType(), 0);
}

TEST_F(FileSelTest, BackspaceGoesToTheParentAndAMissingFileIsNotChosen)
{
	fs.Type("Text\t*.txt");
	fs.ActiveDir(tmp.File("sub/deeper"));
	std::string after_back;
	During("Pick", [&](FileSel& f) {
		Headless::Get().Key(K_BACKSPACE); // the name field is empty
		after_back = f.GetActiveDir();
		EXPECT_EQ(f.GetList().GetCurrentName(), "deeper");
		Enter("missing.txt");
		EXPECT_EQ(f.GetCount(), 0);
		Headless::Get().Key(K_ESCAPE);
	});
	driver.AnswerPrompt("File not found", "OK");
	EXPECT_FALSE(fs.ExecuteOpen("Pick"));
	EXPECT_EQ(after_back, tmp.File("sub"));
	EXPECT_TRUE(driver.AllAnswersUsed());
	// The shared use: the next run starts where the last one was left.
	During("Open", [&](FileSel&) { Enter("d.tpl"); });
	ASSERT_TRUE(fs.ExecuteOpen());
	EXPECT_EQ(fs.Get(), tmp.File("sub/d.tpl"));
}

TEST_F(FileSelTest, MultiSelectReturnsEveryChosenFileInOrder)
{
	fs.Type("Templates", "*.tpl").Multi();
	During("Select template files to import", [&](FileSel& f) {
		FileList& l = f.GetList();
		l.SetCursor(l.Find("a.tpl"));
		ClickCtrl(l, l.GetItemRect(l.Find("B.TPL")).CenterPoint() ); // a plain click: one file
		EXPECT_EQ(f.GetNameField().GetText(), "B.TPL");
		Headless::Get().Click(l, l.GetItemRect(l.Find("a.tpl")).CenterPoint(), K_CTRL);
		EXPECT_EQ(f.GetNameField().GetText(), "\"a.tpl\" \"B.TPL\"");
		f.Accept();
	});
	ASSERT_TRUE(fs.ExecuteOpen("Select template files to import"));
	EXPECT_EQ(fs.GetFiles(), (std::vector<std::string>{tmp.File("a.tpl"), tmp.File("B.TPL")}));
}

TEST_F(FileSelTest, SaveAsAddsTheExtensionAndAsksBeforeReplacing)
{
	fs.Type("Text", "*.txt").DefaultExt("txt");
	During("Save as", [&](FileSel&) {
		Enter("c"); // c.txt exists: the answer No keeps the selector open
		Headless::Get().Key(K_CTRL | K_A);
		Enter("new");
		EXPECT_FALSE(FileExists(tmp.File("new.txt"))); // choosing writes nothing
	});
	driver.AnswerPrompt("c.txt already exists", "No");
	ASSERT_TRUE(fs.ExecuteSaveAs());
	EXPECT_EQ(fs.Get(), tmp.File("new.txt"));

	During("Save as", [&](FileSel&) { Enter("c"); });
	driver.AnswerPrompt("already exists", "Yes");
	ASSERT_TRUE(fs.ExecuteSaveAs());
	EXPECT_EQ(fs.Get(), tmp.File("c.txt"));

	// Without asking an existing file is taken as it is.
	fs.NoAsking();
	During("Export", [&](FileSel&) { Enter("c.txt"); });
	ASSERT_TRUE(fs.ExecuteSaveAs("Export"));
	EXPECT_TRUE(driver.AllAnswersUsed());
}

TEST_F(FileSelTest, SelectDirReturnsTheFolderShownOrChosen)
{
	During("Select Target Folder", [&](FileSel& f) {
		EXPECT_EQ(Shown(), std::vector<std::string>{"sub"}); // no files in a folder choice
		Enter("sub");
		f.Accept();
	});
	ASSERT_TRUE(fs.ExecuteSelectDir("Select Target Folder"));
	EXPECT_EQ(fs.Get(), tmp.File("sub"));
	// Typed paths are text: "..", "." and a "~" are spelling, never a shell's expansion.
	During("Select Target Folder", [&](FileSel&) {
		Enter("./deeper/../../sub/~");
		EXPECT_EQ(fs.GetActiveDir(), tmp.File("sub"));
		Headless::Get().Key(K_ESCAPE);
	});
	driver.AnswerPrompt("Folder not found", "OK");
	EXPECT_FALSE(fs.ExecuteSelectDir("Select Target Folder"));
	EXPECT_EQ(fs.GetCount(), 0);
}

} // namespace tk::test
