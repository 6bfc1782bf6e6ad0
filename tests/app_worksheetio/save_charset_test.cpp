// A CHARSET setting of a single-byte set and a sheet with letters that set lacks: every command
// that saves the sheet (Ctrl+S, File > Save As, the QDX and upload writers, the save before a
// spreadsheet export) writes the file whole in UTF-8 and says so, naming the set; no letter ever
// becomes a blank. A set that holds every letter keeps the file in it.
#include "tests/app_exports/exports_fixture.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/utf8.h"

namespace {

// Łukasiewicz, Παπαδόπουλος, Иванов, Nguyễn, Dvořák.
const std::vector<std::string> kNames = {
	"\xC5\x81ukasiewicz",
	"\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF\xCF\x82",
	"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2",
	"Nguy\xE1\xBB\x85n",
	"Dvo\xC5\x99\xC3\xA1k",
};

std::string SheetOf(const std::vector<std::string>& names)
{
	std::string sheet = "\"Surname\",\"Given\"\n";
	for(const std::string& n : names)
		sheet += "\"" + n + "\",\"Ann\"\n";
	return sheet;
}

class SaveCharset : public ExportsTest {
protected:
	// The program started on people.csv with `charset` in its vellumark.ini and every writer on.
	vellumark& StartWith(const std::string& charset, const std::string& bytes)
	{
		tk::SaveFile(Path("include/vellumark.ini"), "CHARSET=" + charset + "\r\n");
		tk::SaveFile(Path("include/user.ini"),
		             "WORKTYPE=WORKSHEET\r\nEXPORTQDX=1\r\nEXPORTBMD=1\r\nEXPORTCEN=1\r\nEXPORTREG=1\r\nEXPORTEXTRA=1\r\n");
		tk::SaveFile(Path("people.csv"), bytes);
		SetArgs({Path("people.csv")});
		vellumark& w = Start();
		w.Open();
		screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
		for(std::vector<std::string>* info : {&w.freebmdinfo, &w.freeceninfo, &w.freereginfo})
			info->assign(15, "x");
		return w;
	}
	void Restart()
	{
		app.reset();
		tk::CloseTopWindows();
		screen.Reset();
	}
	static std::string Notice(const std::string& file, const std::string& set)
	{
		return file + " saved as UTF-8: it now holds letters " + set + " cannot hold";
	}
};

TEST_F(SaveCharset, EveryCommandThatSavesTheSheetKeepsEveryLetterTheSetLacks)
{
	struct Command {
		const char* name;
		const char* file; // the file it writes
		std::function<void()> run;
	};
	const std::vector<Command> commands = {
		{"Ctrl+S", "people.csv", [this] { Press(tk::K_CTRL | tk::K_S); }},
		{"File > Save As", "other.csv",
		 [this] {
			 Choose("Save As csv file", Path("other.csv"));
			 MainMenu({"File", "Save As"});
		 }},
		{"QDX", "out.qdx",
		 [this] {
			 Choose("Save in QDX format", Path("out.qdx"));
			 MainMenu({"File", "Export", "Vellumark QDX"});
		 }},
		{"FreeBMD", "out.bmd",
		 [this] {
			 Choose("Save in FreeBMD 'Flat' format", Path("out.bmd"));
			 MainMenu({"File", "Export", "FreeBMD(flat)"});
		 }},
		{"FreeCEN", "out.cen",
		 [this] {
			 Choose("Save in FreeCEN format", Path("out.cen"));
			 MainMenu({"File", "Export", "FreeCEN"});
		 }},
		{"FreeREG", "out.frg",
		 [this] {
			 Choose("Save in FreeREG format", Path("out.frg"));
			 MainMenu({"File", "Export", "FreeREG"});
		 }},
		// The converter stands in for the office suite: it copies what it is given.
		{"Open Document Spreadsheet", "people.csv",
		 [this] {
			 FakeProgram("unoconv", "while [ $# -gt 1 ]; do if [ \"$1\" = -o ]; then out=\"$2\"; fi; shift; done\n"
			                        "cp \"$1\" \"$out\"\n");
			 Choose("Export to ods ", Path("people.ods"));
			 screen.AnswerPrompt("Document was exported to people.ods", "OK");
			 MainMenu({"File", "Export", "Open Document Spreadsheet [.ods]"});
		 }},
	};
	const std::string sheet = SheetOf(kNames);
	for(const char* set : {"WINDOWS-1252", "ISO-8859-2"}) {
		const std::string shown = std::string(set) == "WINDOWS-1252" ? "Windows-1252" : "ISO-8859-2";
		for(const Command& c : commands) {
			SCOPED_TRACE(std::string(set) + ", " + c.name);
			for(const char* f : {"other.csv", "out.qdx", "out.bmd", "out.cen", "out.frg", "people.ods"})
				tk::DeleteFile(Path(f));
			vellumark& w = StartWith(set, sheet);
			ASSERT_EQ(w.settings.charset, tk::CharsetByName(set));
			ASSERT_EQ(w.worksheetgrid.GetText(1, 0), kNames[1]);
			screen.AnswerPrompt(Notice(c.file, shown), "OK");
			c.run();
			EXPECT_TRUE(screen.AllAnswersUsed());
			const std::string saved = tk::LoadFile(Path(c.file));
			EXPECT_TRUE(tk::CheckUtf8(saved)) << saved;
			for(const std::string& name : kNames)
				EXPECT_NE(saved.find("\"" + name + "\""), std::string::npos) << name << " in " << saved;
			if(tk::GetFileExt(c.file) == ".csv") {
				EXPECT_EQ(saved, sheet);
			}
			if(std::string(c.name) == "Open Document Spreadsheet") {
				EXPECT_EQ(tk::LoadFile(Path("people.ods")), sheet);
			}
			// The file is UTF-8 now: the next save keeps it so, and says nothing more.
			EXPECT_FALSE(w.worksheetgrid.IsModified());
			if(tk::GetFileExt(w.worksheetpath) == ".csv") {
				Press(tk::K_CTRL | tk::K_S);
				EXPECT_EQ(tk::LoadFile(w.worksheetpath), sheet);
			}
			EXPECT_EQ(screen.GetPrompts().size(), std::string(c.name) == "Open Document Spreadsheet" ? 2u : 1u);
			Restart();
		}
	}
}

// A file in ISO-8859-2 under that setting goes back in it while the set holds every letter; a
// Greek name typed into it then sends it to UTF-8 with the notice, and it stays UTF-8.
TEST_F(SaveCharset, ASetThatHoldsEveryLetterKeepsTheFileUntilALetterItLacksIsTyped)
{
	const int latin2 = tk::CharsetByName("ISO-8859-2");
	const std::vector<std::string> central = {kNames[0], kNames[4]};
	const std::string bytes = tk::Utf8ToCharset(SheetOf(central), latin2);
	vellumark& w = StartWith("ISO-8859-2", bytes);
	ASSERT_EQ(w.worksheetgrid.GetText(0, 0), kNames[0]);
	Press(tk::K_CTRL | tk::K_S);
	EXPECT_EQ(tk::LoadFile(Path("people.csv")), bytes);
	screen.Click(w.worksheetgrid, w.worksheetgrid.GetCellRect(1, 1).CenterPoint());
	ASSERT_TRUE(w.worksheetgrid.IsEditing());
	screen.Type(" \xCE\x9D\xCE\xAF\xCE\xBA\xCE\xBF\xCF\x82"); // Νίκος
	Press(tk::K_ENTER);
	screen.AnswerPrompt(Notice("people.csv", "ISO-8859-2"), "OK");
	Press(tk::K_CTRL | tk::K_S);
	EXPECT_TRUE(screen.AllAnswersUsed());
	const std::string typed = "\"Surname\",\"Given\"\n\"" + kNames[0] + "\",\"Ann\"\n\"" + kNames[4] +
	                          "\",\"Ann \xCE\x9D\xCE\xAF\xCE\xBA\xCE\xBF\xCF\x82\"\n";
	EXPECT_EQ(tk::LoadFile(Path("people.csv")), typed);
	Press(tk::K_CTRL | tk::K_S);
	EXPECT_EQ(tk::LoadFile(Path("people.csv")), typed);
	EXPECT_EQ(screen.GetPrompts().size(), 1u);
}

} // namespace
