// What is typed into a cell and left in its open editor, without Return or Tab, is part of the
// sheet for every command that reads, writes, replaces or closes it: each command is given as a
// user gives it (a menu opened with Alt and clicked, a tool bar button, a key, the close box).
#include "tests/app_exports/exports_fixture.h"

#include "toolkit/core/process.h"
#include "toolkit/gui/clip.h"

namespace {

const char* const kSheet = "\"Name\",\"Place\"\n\"Ann\",\"\"\n\"Bob\",\"York\"\n";
const char* const kSaved = "\"Name\",\"Place\"\n\"Ann\",\"last-entry\"\n\"Bob\",\"York\"\n";

// File choosers are answered and programs faked as for the exports.
class EditInProgress : public ExportsTest {
protected:
	// The program started on sheet.csv with every writer on, shown; Ann's empty Place cell
	// clicked and "last-entry" typed into its editor, nothing after it.
	vellumark& StartTyping(const std::string& sheet = kSheet, int col = 1)
	{
		Write("include/vellumark.ini", "ROWHEIGHT=26\r\n");
		Write("include/user.ini",
		      "WORKTYPE=WORKSHEET\r\nEXPORTQDX=1\r\nEXPORTBMD=1\r\nEXPORTCEN=1\r\nEXPORTREG=1\r\nEXPORTXML=1\r\n");
		Write("include/templates/sheet.tpl", "{TEMPLATE=sheet>>FULLTEXT=0>>VERSION=3>>}{FIELD=Name>>WIDTH=90>>}");
		SetArgs({Write("sheet.csv", sheet)});
		vellumark& w = Start();
		w.Open();
		// An unexpected prompt fails the case it comes in and is closed.
		screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
		for(std::vector<std::string>* info : {&w.freebmdinfo, &w.freeceninfo, &w.freereginfo})
			info->assign(12, "x");
		screen.Click(w.worksheetgrid, w.worksheetgrid.GetCellRect(0, col).CenterPoint());
		screen.Type("last-entry");
		EXPECT_TRUE(w.worksheetgrid.IsEditing());
		EXPECT_EQ(w.worksheetgrid.GetText(0, col), "");
		EXPECT_FALSE(w.worksheetgrid.IsModified());
		return w;
	}
};

// The command writes or reads the sheet: what it gives out holds the typed text.
TEST_F(EditInProgress, EveryWriterAndReaderTakesTheTypedText)
{
	struct Case {
		std::string name;
		std::function<void(vellumark&)> run;
		std::function<bool()> holds;
	};
	std::vector<Case> cases = {
		{"Ctrl+S", [this](vellumark&) { Press(tk::K_CTRL | tk::K_S); },
		 [this] { return tk::LoadFile(Path("sheet.csv")) == kSaved; }},
		{"File > Save", [this](vellumark&) { MainMenu({"File", "Save"}); },
		 [this] { return tk::LoadFile(Path("sheet.csv")) == kSaved; }},
		{"tool bar Save", [this](vellumark& w) { ClickTool(w.worksheetbar, "Save current work"); },
		 [this] { return tk::LoadFile(Path("sheet.csv")) == kSaved; }},
		{"File > Save As",
		 [this](vellumark&) {
			 Choose("Save As csv file", Path("other.csv"));
			 MainMenu({"File", "Save As"});
		 },
		 [this] { return tk::LoadFile(Path("other.csv")) == kSaved; }},
		{"Print",
		 [this](vellumark&) {
			 FakeProgram("lpstat", "if [ \"$1\" = -e ]; then echo home; else echo 'system default destination: home'; fi\n");
			 FakeProgram("lp", "cp \"$(eval echo \\${$#})\" \"$(dirname \"$0\")/job.pdf\"\n");
			 screen.OnModal("Print", [](tk::TopWindow& win) { win.Break(tk::IDOK); });
			 MainMenu({"File", "Print"});
		 },
		 [this] {
			 tk::RunOptions o;
			 o.capture_output = true;
			 return tk::RunProcess({"pdftotext", Path("fakebin/job.pdf"), "-"}, o).output.find("last-entry") !=
			        std::string::npos;
		 }},
		{"Copy ALL", [this](vellumark&) { MainMenu({"Edit", "Copy ALL worksheet data"}); },
		 [] { return tk::ReadClipboardText().find("\"Ann\",\"last-entry\"") != std::string::npos; }},
	};
	// The writers and an export: each asks for its file, which then holds the text.
	struct Writer {
		const char* item;
		const char* chooser;
		const char* file;
	} writers[] = {
		{"Vellumark QDX", "Save in QDX format", "out.qdx"},
		{"FreeBMD(flat)", "Save in FreeBMD 'Flat' format", "out.bmd"},
		{"FreeCEN", "Save in FreeCEN format", "out.cen"},
		{"FreeREG", "Save in FreeREG format", "out.frg"},
		{"Xml(raw)", "Export to Xml", "out.xml"},
	};
	for(const Writer& x : writers)
		cases.push_back({x.item,
		                 [this, x](vellumark&) {
			                 Choose(x.chooser, Path(x.file));
			                 MainMenu({"File", "Export", x.item});
		                 },
		                 [this, x] { return tk::LoadFile(Path(x.file)).find("last-entry") != std::string::npos; }});
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		vellumark& w = StartTyping();
		c.run(w);
		EXPECT_TRUE(c.holds());
		EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "last-entry");
		EXPECT_FALSE(w.worksheetgrid.IsEditing());
		EXPECT_TRUE(screen.AllAnswersUsed());
		app.reset();
		screen.Reset();
	}
}

// The command closes or replaces the sheet: it asks its question about the modified sheet, and
// Yes saves the typed text.
TEST_F(EditInProgress, EveryCloseAndReplaceAsksAndSavesTheTypedText)
{
	const char* const closing = "Worksheet was modified. Do you want to save it?";
	const char* const opening = "The current worksheet was modified. Do you want to save it?";
	const char* const fromtemplate = "You are creating a new worksheet from a template";
	const char* const creating = "You are creating a new worksheet. ";
	struct Case {
		const char* name;
		const char* question;
		std::function<void(vellumark&)> run;
	} cases[] = {
		{"File > Quit", closing, [this](vellumark&) { MainMenu({"File", "Quit"}); }},
		{"close box", closing, [](vellumark& w) { w.EventCloseRequest(); }},
		{"Open Document File", opening,
		 [this](vellumark&) {
			 screen.OnModal("Open", [](tk::TopWindow& win) { win.Break(tk::IDCANCEL); });
			 MainMenu({"File", "Open Document File"});
		 }},
		{"tool bar Open", opening,
		 [this](vellumark& w) {
			 screen.OnModal("Open", [](tk::TopWindow& win) { win.Break(tk::IDCANCEL); });
			 ClickTool(w.worksheetbar, "Open Document");
		 }},
		{"Recent Documents", opening,
		 [this](vellumark& w) {
			 w.recentworksheets.insert(w.recentworksheets.begin(), Write("b.csv", "\"Name\",\"Place\"\n\"Cy\",\"Hull\"\n"));
			 MainMenu({"File", "Recent Documents", "b.csv"});
		 }},
		{"merge", opening,
		 [this](vellumark&) {
			 std::string b = Write("b.csv", "\"Name\",\"Place\"\n\"Cy\",\"Hull\"\n");
			 std::string c = Write("c.csv", "\"Name\",\"Place\"\n\"Di\",\"Ely\"\n");
			 Choose("Open", "\"" + b + "\" \"" + c + "\"");
			 MainMenu({"File", "Open Document File"});
		 }},
		{"import", opening,
		 [this](vellumark&) {
			 std::string ged = Write("people.ged", "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME John /Smith/\n0 TRLR\n");
			 Choose("Open", ged);
			 MainMenu({"File", "Open Document File"});
		 }},
		{"New Document From Template", fromtemplate,
		 [this](vellumark&) { MainMenu({"File", "New Document From Template", "sheet.tpl"}); }},
		{"Create New Document", creating,
		 [this](vellumark&) { MainMenu({"File", "Create New Document"}); }},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		vellumark& w = StartTyping();
		screen.AnswerPrompt(c.question, "Yes");
		c.run(w);
		EXPECT_TRUE(PromptSeen(c.question));
		EXPECT_EQ(tk::LoadFile(Path("sheet.csv")), kSaved);
		EXPECT_TRUE(screen.AllAnswersUsed());
		app.reset();
		screen.Reset();
	}
}

// A reset keeps the sheet: the typed text stays in its cell, still to be saved.
TEST_F(EditInProgress, ResetKeepsTheTypedTextAsAModification)
{
	vellumark& w = StartTyping();
	screen.Click(w.tabview, w.tabview.GetTabRect(1).CenterPoint());
	ASSERT_EQ(w.tabview.Get(), 1);
	screen.AnswerPrompt("OPTION RESET", "OK");
	ClickTool(w.columnoptionsbar, "Reset columns options to defaults");
	EXPECT_TRUE(PromptSeen("OPTION RESET"));
	EXPECT_EQ(w.worksheetgrid.GetText(0, 1), "last-entry");
	EXPECT_TRUE(w.worksheetgrid.IsModified());
}

// In a sheet of one column, Tab ends the edit as Return does: the value is in the cell and the
// quit asks about it.
TEST_F(EditInProgress, TabInASheetOfOneColumnEndsTheEdit)
{
	vellumark& w = StartTyping("\"Name\"\n\"\"\n\"Bob\"\n", 0);
	Press(tk::K_TAB);
	EXPECT_FALSE(w.worksheetgrid.IsEditing());
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "last-entry");
	EXPECT_TRUE(w.worksheetgrid.IsModified());
	screen.AnswerPrompt("Worksheet was modified. Do you want to save it?", "No");
	MainMenu({"File", "Quit"});
	EXPECT_TRUE(screen.AllAnswersUsed());
}

// Commands that work in the open editor or on the picture leave it open: a paste goes in at the
// caret, a zoom changes nothing of the cell.
TEST_F(EditInProgress, InPlaceCommandsLeaveTheEditorOpen)
{
	vellumark& w = StartTyping();
	ClickTool(w.imagebar, "Zoom In");
	EXPECT_TRUE(w.worksheetgrid.IsEditing());
	tk::WriteClipboardText("!");
	MainMenu({"Edit", "Paste to cell"});
	EXPECT_TRUE(w.worksheetgrid.IsEditing());
	EXPECT_EQ(w.celleditors[1]->GetText(), "last-entry!");
}

} // namespace
