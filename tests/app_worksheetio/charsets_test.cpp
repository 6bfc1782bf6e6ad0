// Sheets of older and mixed character sets: what the window shows, what typing and merging do to
// them, and the bytes each save writes.
#include "tests/app_worksheet/input_fixture.h"

#include "tests/support/user_text_fixtures.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/file_sel.h"

namespace {

const char* const kUtf8Notice = "old.csv saved as UTF-8: it now holds letters Windows-1252 cannot hold";

class Charsets : public InputTest {
protected:
	// The window shown with the file opened as from the recent list, the setting UTF-8.
	vellumark& Opened(const std::string& name, const std::string& bytes)
	{
		Write(name, bytes);
		Write("include/vellumark.ini", "");
		vellumark& w = Start();
		w.settings.charset = tk::CHARSET_UTF8;
		w.Open();
		w.pendingworksheet = Path(name);
		w.OpenWorksheet();
		return w;
	}
	void Save(vellumark& w) { EXPECT_TRUE(w.Key(tk::K_CTRL | tk::K_S, 1)); }
	// Clicks the cell, types `text` key by key at the end of what it holds and leaves it with Enter.
	void TypeInto(vellumark& w, int row, int col, const std::string& text)
	{
		ClickCell(w, row, col);
		ASSERT_TRUE(w.worksheetgrid.IsEditing());
		screen.Type(text);
		Press(tk::K_ENTER);
	}
	bool StatusSays(const std::string& text) const
	{
		return app->statuslabel.GetText().find(text) != std::string::npos;
	}
};

TEST_F(Charsets, TypedLettersWindows1252LacksSaveTheWholeFileAsUtf8Once)
{
	vellumark& w = Opened("old.csv", "\"Surname\",\"Place\"\n\"M\xFC" "ller\",\"\"\n\"Ren\xE9\",\"\x80 5\"\n");
	EXPECT_EQ(w.worksheetgrid.GetText(1, 0), "Ren\xC3\xA9");
	EXPECT_TRUE(StatusSays("read as Windows-1252"));
	TypeInto(w, 0, 1, "\xC5\x81\xC3\xB3" "d\xC5\xBA \xC3\xA9 Nguy\xE1\xBB\x85n");
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "\xC5\x81\xC3\xB3" "d\xC5\xBA \xC3\xA9 Nguy\xE1\xBB\x85n");
	screen.AnswerPrompt(kUtf8Notice, "OK");
	Save(w);
	EXPECT_TRUE(screen.AllAnswersUsed());
	const std::string utf8 = "\"Surname\",\"Place\"\n\"M\xC3\xBCller\",\"\xC5\x81\xC3\xB3" "d\xC5\xBA \xC3\xA9 Nguy\xE1\xBB\x85n\"\n"
	                         "\"Ren\xC3\xA9\",\"\xE2\x82\xAC 5\"\n";
	EXPECT_EQ(tk::LoadFile(Path("old.csv")), utf8);
	EXPECT_FALSE(StatusSays("Windows-1252")) << w.statuslabel.GetText();
	// The file is UTF-8 now: later saves stay so, and say nothing more.
	TypeInto(w, 1, 1, "!");
	Save(w);
	EXPECT_EQ(tk::LoadFile(Path("old.csv")), tk::ReplaceAll(utf8, "5\"", "5!\""));
	EXPECT_EQ(screen.GetPrompts().size(), 1u);
}

TEST_F(Charsets, UneditedOrWindows1252OnlySheetGoesBackByteForByte)
{
	const std::string bytes = "\"Surname\",\"Place\"\n\"M\xFC" "ller\",\"Z\xFCrich \x80 \x81\x8D\"\n";
	vellumark& w = Opened("old.csv", bytes);
	Save(w);
	EXPECT_EQ(tk::LoadFile(Path("old.csv")), bytes);
	TypeInto(w, 0, 0, "\xC3\xAB");
	Save(w);
	EXPECT_EQ(tk::LoadFile(Path("old.csv")), tk::ReplaceAll(bytes, "ller", "ller\xEB"));
	EXPECT_TRUE(StatusSays("read as Windows-1252"));
	for(const tk::HeadlessPrompt& p : screen.GetPrompts())
		ADD_FAILURE() << p.text;
}

TEST_F(Charsets, MergingAUtf8FileIntoAWindows1252SheetKeepsItsLetters)
{
	struct Case {
		const char* second;
		const char* saved;
		bool notice;
	};
	const Case cases[] = {
		{"\"Surname\"\n\"\xC5\x81\xC3\xB3" "d\xC5\xBA\"\n", "\"Surname\"\n\"M\xC3\xBCller\"\n\"\xC5\x81\xC3\xB3" "d\xC5\xBA\"\n", true},
		{"\"Surname\"\n\"Zo\xC3\xAB\"\n", "\"Surname\"\n\"M\xFCller\"\n\"Zo\xEB\"\n", false},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.second);
		Write("old.csv", "\"Surname\"\n\"M\xFCller\"\n");
		Write("new.csv", c.second);
		tk::DeleteFile(Path("old.new.csv"));
		Write("include/vellumark.ini", "");
		vellumark& w = Start();
		w.settings.charset = tk::CHARSET_UTF8;
		w.commandlinefile = Path("old.csv");
		w.commandlinefiles = {Path("old.csv"), Path("new.csv")};
		w.OpenWorksheet();
		ASSERT_EQ(w.worksheetgrid.GetRowCount(), 2);
		if(c.notice)
			screen.AnswerPrompt("old.new.csv saved as UTF-8: it now holds letters Windows-1252 cannot hold", "OK");
		w.SaveCsv();
		EXPECT_EQ(tk::LoadFile(Path("old.new.csv")), c.saved);
		EXPECT_TRUE(screen.AllAnswersUsed());
		EXPECT_EQ(screen.GetPrompts().size(), c.notice ? 1u : 0u);
		app.reset();
		tk::CloseTopWindows();
		screen.Reset();
	}
}

TEST_F(Charsets, Utf8FileWithAStrayByteShowsItAsReplacementAndKeepsItUnlessEdited)
{
	const std::string bytes = "\"Surname\",\"Place\"\n\"M\xC3\xBCller\",\"K\xC3\xB6ln\"\n\"caf\xE9\",\"Z\xC3\xBCrich\"\n";
	vellumark& w = Opened("mixed.csv", bytes);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "M\xC3\xBCller");
	EXPECT_EQ(w.worksheetgrid.GetText(1, 1), "Z\xC3\xBCrich");
	EXPECT_EQ(w.worksheetgrid.GetText(1, 0), "caf\xE9");
	EXPECT_TRUE(StatusSays("[1 byte not UTF-8, shown as \xEF\xBF\xBD]")) << w.statuslabel.GetText();
	EXPECT_FALSE(StatusSays("read as"));
	// Entered and left unchanged, the cell keeps its byte.
	ClickCell(w, 1, 0);
	ASSERT_TRUE(w.worksheetgrid.IsEditing());
	EXPECT_EQ(Editor(w).GetText(), "caf\xEF\xBF\xBD");
	Press(tk::K_ENTER);
	EXPECT_EQ(w.worksheetgrid.GetText(1, 0), "caf\xE9");
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	Save(w);
	EXPECT_EQ(tk::LoadFile(Path("mixed.csv")), bytes);
	// Corrected by typing, it is written as the UTF-8 letter.
	ClickCell(w, 1, 0);
	ASSERT_TRUE(w.worksheetgrid.IsEditing());
	Press(tk::K_BACKSPACE);
	screen.Type("\xC3\xA9");
	Press(tk::K_ENTER);
	Save(w);
	EXPECT_EQ(tk::LoadFile(Path("mixed.csv")), tk::ReplaceAll(bytes, "caf\xE9", "caf\xC3\xA9"));
	for(const tk::HeadlessPrompt& p : screen.GetPrompts())
		ADD_FAILURE() << p.text;
}

TEST_F(Charsets, FileOfMostlyWindows1252BytesStaysWindows1252)
{
	// One pair of bytes happens to form a UTF-8 letter; the others do not.
	const std::string bytes = "\"Name\"\n\"Ren\xE9\"\n\"\xC4\xA7 Gr\xFCn\"\n\"Z\xFCrich\"\n";
	vellumark& w = Opened("old.csv", bytes);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "Ren\xC3\xA9");
	EXPECT_EQ(w.worksheetgrid.GetText(2, 0), "Z\xC3\xBCrich");
	EXPECT_TRUE(StatusSays("read as Windows-1252"));
	EXPECT_FALSE(StatusSays("not UTF-8"));
	Save(w);
	EXPECT_EQ(tk::LoadFile(Path("old.csv")), bytes);
}

} // namespace

namespace {

// A save replaces its own file and nothing beside it: the user's copies of a near name stay.
TEST_F(Charsets, SavingTheSheetAndTheSettingsLeavesTheUsersOwnFilesBesideThem)
{
	vellumark& w = Opened("census.csv", "\"Surname\"\n\"Smith\"\n");
	const std::vector<std::string> mine = {"census.csv.backup", "census.csv.copy01", "census.csv.a1B2c3",
	                                       ".census.csv.backup", "include/user.ini.backup", "include/user.ini.old001"};
	for(const std::string& name : mine)
		Write(name, "mine");
	TypeInto(w, 0, 0, "s");
	Save(w);
	EXPECT_EQ(tk::LoadFile(Path("census.csv")), "\"Surname\"\n\"Smiths\"\n");
	w.SaveUserSettings();
	w.SaveUserSettings();
	EXPECT_TRUE(tk::FileExists(Path("include/user.ini")));
	for(const std::string& name : mine)
		EXPECT_EQ(tk::LoadFile(Path(name)), "mine") << name;
}

} // namespace

TEST_F(Charsets, FullTextPanelShowsAStrayByteAsReplacementAndWritesItBackOnlyWhenEdited)
{
	const std::string bytes = "\"Year\",\"\xC2\xACNotes\"\n\"1841\",\"caf\xE9 M\xC3\xBCller\"\n\"1851\",\"K\xC3\xB6ln\"\n";
	vellumark& w = Opened("notes.csv", bytes);
	ASSERT_EQ(w.fulltextcol, 1);
	ASSERT_EQ(w.worksheetgrid.GetText(0, 1), "caf\xE9 M\xC3\xBCller");
	// Shown in the panel, then left for another row and for another cell of the same row.
	ClickCell(w, 0, 0);
	EXPECT_EQ(w.fulltextedit.GetText(), "caf\xEF\xBF\xBD M\xC3\xBCller");
	Press(tk::K_ENTER);
	ClickCell(w, 1, 0);
	EXPECT_EQ(w.fulltextedit.GetText(), "K\xC3\xB6ln");
	ClickCell(w, 0, 0);
	Press(tk::K_TAB);
	ClickCell(w, 1, 0);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "caf\xE9 M\xC3\xBCller");
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	Save(w);
	EXPECT_EQ(tk::LoadFile(Path("notes.csv")), bytes);
	// Typed into, the panel's text is the cell's, the replacement character with it.
	ClickCell(w, 0, 0);
	screen.Click(w.fulltextedit);
	ASSERT_TRUE(w.fulltextedit.HasFocus());
	Press(tk::K_END);
	screen.Type("!");
	ClickCell(w, 1, 0);
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "caf\xEF\xBF\xBD M\xC3\xBCller!");
	Save(w);
	EXPECT_EQ(tk::LoadFile(Path("notes.csv")), tk::ReplaceAll(bytes, "caf\xE9 M\xC3\xBCller", "caf\xEF\xBF\xBD M\xC3\xBCller!"));
	for(const tk::HeadlessPrompt& p : screen.GetPrompts())
		ADD_FAILURE() << p.text;
}

namespace {

// The set an upload file's header names is the set its bytes are in, and the one its dialog shows:
// after the dialog is confirmed, and after a typed letter sends the file to UTF-8.
TEST_F(Charsets, UploadHeadersNameTheSetTheBytesAreIn)
{
	vellumark& w = Opened("old.bmd", "+INFO,me@x.org,kestrels,S,B,UTF-8\n+FORMAT,Surname,Forename\n\"M\xFCller\",\"Zo\xEB\"\n");
	ASSERT_EQ(w.worksheetgrid.GetText(0, 0), "M\xC3\xBCller");
	auto save = [&] {
		if(tk::FileExists(Path("new.bmd")))
			screen.AnswerPrompt("new.bmd already exists", "Yes");
		screen.OnModal("Save in FreeBMD 'Flat' format", [&](tk::TopWindow& win) {
			auto& fs = static_cast<tk::FileSel&>(win);
			fs.GetNameField().SetText(Path("new.bmd"));
			fs.Accept();
		});
		w.SaveFreeBmd();
		return tk::LoadFile(Path("new.bmd"));
	};
	w.FreeBmdInfo();
	EXPECT_EQ(w.freebmddialog.charset.GetText(), "windows-1252");
	w.freebmddialog.ok.Action();
	EXPECT_EQ(save(), "+INFO,me@x.org,kestrels,S,B,windows-1252\n+FORMAT,Surname,Forename\n\"M\xFCller\",\"Zo\xEB\"\n");
	TypeInto(w, 0, 1, "\xC5\x81");
	screen.AnswerPrompt("new.bmd saved as UTF-8: it now holds letters Windows-1252 cannot hold", "OK");
	EXPECT_EQ(save(), "+INFO,me@x.org,kestrels,S,B,UTF-8\n+FORMAT,Surname,Forename\n\"M\xC3\xBCller\",\"Zo\xC3\xAB\xC5\x81\"\n");
	EXPECT_TRUE(screen.AllAnswersUsed());
	w.FreeBmdInfo();
	EXPECT_EQ(w.freebmddialog.charset.GetText(), "UTF-8");
	w.freebmddialog.Close();

	// FreeREG names the set in its fifth entry.
	w.freereginfo.assign(15, "x");
	w.freereginfo[4] = "windows-1252";
	screen.OnModal("Save in FreeREG format", [&](tk::TopWindow& win) {
		auto& fs = static_cast<tk::FileSel&>(win);
		fs.GetNameField().SetText(Path("new.frg"));
		fs.Accept();
	});
	w.SaveFreeReg();
	const std::string frg = tk::LoadFile(Path("new.frg"));
	EXPECT_NE(frg.substr(0, frg.find('\n')).find(",UTF-8,FRG"), std::string::npos) << frg;
}

} // namespace

namespace {

// A sheet in each set a user's file may come in (a stray byte has its own test above) goes back
// as it came, unedited and edited; a letter only Unicode holds moves only a Windows-1252 sheet to
// UTF-8.
TEST_F(Charsets, EverySetAndMarkOfASheetGoesBackAsItCame)
{
	const std::string sheet = "\"Name\",\"Place\"\n\"Fran\xC3\xA7ois\",\"M\xC3\xBCnchen\"\n\"Zo\xC3\xAB\",\"K\xC3\xB6ln\"\n";
	for(const testing_support::TextKind& kind : testing_support::kTextKinds) {
		if(kind.stray)
			continue;
		SCOPED_TRACE(kind.name);
		vellumark& w = Opened("old.csv", testing_support::Encoded(sheet, kind));
		EXPECT_EQ(w.worksheetgrid.GetHeader(1), "Place");
		EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "Fran\xC3\xA7ois");
		Save(w);
		EXPECT_EQ(tk::LoadFile(Path("old.csv")), testing_support::Encoded(sheet, kind));
		TypeInto(w, 0, 1, "!");
		Save(w);
		const std::string edited = tk::ReplaceAll(sheet, "chen\"", "chen!\"");
		EXPECT_EQ(tk::LoadFile(Path("old.csv")), testing_support::Encoded(edited, kind));
		TypeInto(w, 1, 1, "\xC5\x81");
		const std::string lodz = tk::ReplaceAll(edited, "ln\"", "ln\xC5\x81\"");
		if(kind.charset == tk::CHARSET_WIN1252) {
			screen.AnswerPrompt(kUtf8Notice, "OK");
			Save(w);
			EXPECT_EQ(tk::LoadFile(Path("old.csv")), lodz);
		}
		else {
			Save(w);
			EXPECT_EQ(tk::LoadFile(Path("old.csv")), testing_support::Encoded(lodz, kind));
		}
		EXPECT_TRUE(screen.AllAnswersUsed());
		app.reset();
		tk::CloseTopWindows();
		screen.Reset();
	}
}

} // namespace
