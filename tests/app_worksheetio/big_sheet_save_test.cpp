// Ctrl+S of sheets big enough to have their rows formatted in parts on several threads: the file
// is the one a single writer gives, a letter its set cannot hold in a late row still sends the
// whole file to UTF-8, and a disk that fills up half-way keeps the old file.
#include "tests/app/app_fixture.h"
#include "tests/support/full_disk.h"

#include "toolkit/core/charset.h"

namespace {

// A 20-column census-like sheet of `rows` rows in CSV as the program writes it: quotes, commas,
// empty cells and line breaks inside cells. `letter` goes into the places column.
std::string CensusCsv(int rows, const std::string& letter = "e")
{
	std::string text = "\"Piece\",\"Surname\",\"Forenames\",\"Relationship\",\"Notes\",\"Birth Place\"";
	for(int c = 6; c < 20; c++)
		text += ",\"Field " + std::to_string(c) + "\"";
	text += "\n";
	for(int r = 0; r < rows; r++) {
		text += "\"" + std::to_string(r) + "\",\"Smith, John\",\"O\"\"Brien\",\"\",\"two\nlines\",\"Pl" + letter + "ce " +
		        std::to_string(r % 97) + "\"";
		for(int c = 6; c < 20; c++)
			text += ",\"" + std::to_string((r * 31 + c) % 1000) + "\"";
		text += "\n";
	}
	return text;
}

class BigSheetSave : public AppTest {
protected:
	vellumark& Opened(const std::string& path)
	{
		vellumark& w = Start();
		w.Open();
		w.pendingworksheet = path;
		w.OpenWorksheet();
		return w;
	}
	// The user presses Ctrl+S in the window.
	void SaveByKey(vellumark& w)
	{
		w.worksheetgrid.SetModified();
		screen.Key(tk::K_CTRL | tk::K_S);
	}
};

TEST_F(BigSheetSave, CtrlSWritesTheFileItOpened)
{
	const std::string text = CensusCsv(60000); // about 8 MB: several rounds of parts
	const std::string path = Write("census.csv", text);
	vellumark& w = Opened(path);
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 60000);
	tk::SaveFile(path, "");
	SaveByKey(w);
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	EXPECT_TRUE(tk::LoadFile(path) == text);
	EXPECT_TRUE(screen.AllAnswersUsed());
}

// The file was read as Windows-1252; a letter that set lacks, typed into one of the last rows, is
// found in whichever part it falls, and the whole file goes in UTF-8 once.
TEST_F(BigSheetSave, ALetterTheFileSetLacksInALateRowSavesTheWholeFileAsUtf8)
{
	Write("include/vellumark.ini", "");
	const std::string path = Write("old.csv", CensusCsv(40000, "\xE9"));
	vellumark& w = Start();
	w.settings.charset = tk::CHARSET_UTF8;
	w.Open();
	w.pendingworksheet = path;
	w.OpenWorksheet();
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 40000);
	ASSERT_EQ(w.worksheetgrid.GetText(5, 5), "Pl\xC3\xA9" "ce 5");
	w.worksheetgrid.Set(39990, 5, tk::CellValue("\xC5\x81\xC3\xB3" "d\xC5\xBA"));
	screen.AnswerPrompt("old.csv saved as UTF-8: it now holds letters Windows-1252 cannot hold", "OK");
	SaveByKey(w);
	EXPECT_TRUE(screen.AllAnswersUsed());
	std::string utf8 = CensusCsv(40000, "\xC3\xA9");
	const std::string row = "\"39990\",\"Smith, John\",\"O\"\"Brien\",\"\",\"two\nlines\",\"";
	const size_t at = utf8.find(row) + row.size();
	utf8.replace(at, utf8.find('"', at) - at, "\xC5\x81\xC3\xB3" "d\xC5\xBA");
	EXPECT_TRUE(tk::LoadFile(path) == utf8);
}

TEST_F(BigSheetSave, ADiskThatFillsHalfWayKeepsTheOldFile)
{
	const std::string text = CensusCsv(25000); // about 3.4 MB, on a disk of 6 MB
	testing_support::FullDisk disk(Path("data"), "6m");
	const std::string path = disk.File("census.csv");
	ASSERT_TRUE(tk::SaveFile(path, text));
	vellumark& w = Opened(path);
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 25000);
	w.worksheetgrid.Set(24000, 0, tk::CellValue("changed"));
	screen.AnswerPrompt("census.csv could not be saved: the disk is full. The file on disk is unchanged.", "OK");
	SaveByKey(w);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_TRUE(w.worksheetgrid.IsModified());
	EXPECT_TRUE(tk::LoadFile(path) == text);
	EXPECT_EQ(tk::FindFiles(disk.Path(), "*"), (std::vector<std::string>{"census.csv"}));
}

} // namespace
