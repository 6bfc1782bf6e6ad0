// The Applications menu, help and the desktop entry in the real main window.
#include <cstdlib>
#include <sys/stat.h>

#include "tests/app/app_fixture.h"
#include "tests/support/full_disk.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/process.h"
#include "toolkit/gui/bar.h"

namespace {

using DesktopServices = AppTest;

std::vector<std::string> Texts(const tk::BarCollector& bar)
{
	std::vector<std::string> texts;
	for(const tk::BarItem& item : bar.GetItems())
		texts.push_back(item.kind == tk::BarItem::SEPARATOR ? "-" : item.text);
	return texts;
}

void Choose(tk::Headless& screen, const std::string& title, const std::string& path)
{
	screen.OnModal(title, [&screen, path](tk::TopWindow&) {
		screen.Type(path);
		screen.Key(tk::K_ENTER);
	});
}

// Runs the item of this text from the Tools menu, as a click on it does.
void RunToolsItem(vellumark& w, const std::string& text)
{
	tk::BarCollector bar = tk::BuildBar([&w](tk::Bar& b) { w.ToolsMenu(b); });
	for(const tk::BarItem& item : bar.GetItems())
		if(item.text == text && item.enabled) {
			item.action();
			return;
		}
	ADD_FAILURE() << "no item " << text;
}

// PATH for the test's duration: a folder holding the named (do-nothing) programs.
class ScopedPath {
public:
	ScopedPath(const std::string& folder, const std::vector<std::string>& programs)
	{
		const char* old = std::getenv("PATH");
		saved = old ? old : "";
		tk::RealizeDirectory(folder);
		for(const std::string& p : programs) {
			tk::SaveFile(folder + "/" + p, "#!/bin/sh\n");
			chmod((folder + "/" + p).c_str(), 0755);
		}
		setenv("PATH", folder.c_str(), 1);
	}
	~ScopedPath() { setenv("PATH", saved.c_str(), 1); }

private:
	std::string saved;
};

} // namespace

TEST_F(DesktopServices, ApplicationsMenuFromItsFileAndBack)
{
	tk::SaveFile(Path("include/appmenu"), "a,b\r\nbroken\r\n Viewer , eog --new-instance \r\n");
	vellumark& w = Start();
	auto menu = [&w] { return tk::BuildBar([&w](tk::Bar& b) { w.ApplicationsMenu(b); }); };
	tk::BarCollector bar = menu();
	EXPECT_EQ(Texts(bar), (std::vector<std::string>{"a", "Viewer", "-", "Edit This Menu"}));
	// The entry starts its program without a shell, its words as the arguments.
	bar.GetItems()[1].action();
	ASSERT_EQ(screen.GetLaunches().size(), 1u);
	EXPECT_EQ(screen.GetLaunches()[0], (std::vector<std::string>{"eog", "--new-instance"}));

	w.EditAppsMenu();
	EXPECT_TRUE(w.addappsdialog.IsOpen());
	EXPECT_EQ(w.addappsdialog.GetTitle(), "Applications Menu Editor");
	w.addappsdialog.titlefields[1].SetText("Map");
	tk::SaveFile(Path("tool"), "");
	Choose(screen, "Select application path", Path("tool"));
	w.addappsdialog.browsebuttons[1].WhenAction();
	EXPECT_EQ(w.addappsdialog.commandfields[1].GetText(), Path("tool"));
	// An edit shows in the menu at once; the file changes only with "Close".
	EXPECT_EQ(Texts(menu())[1], "Map");
	EXPECT_EQ(tk::LoadFile(Path("include/appmenu")), "a,b\r\nbroken\r\n Viewer , eog --new-instance \r\n");
	w.addappsdialog.closebutton.WhenAction();
	EXPECT_FALSE(w.addappsdialog.IsOpen());
	EXPECT_EQ(tk::LoadFile(Path("include/appmenu")), "a,b\r\nMap," + Path("tool") + "\r\nViewer,eog --new-instance\r\n");
}

// A long file shows its first ten entries and survives "Edit This Menu" > Close; a title typed
// with a comma comes back at the next start.
TEST_F(DesktopServices, ApplicationsMenuKeepsLongFilesAndCommaTitles)
{
	std::string file;
	for(int i = 0; i < 12; i++)
		file += "App " + std::to_string(i) + ",prog" + std::to_string(i) + "\r\n";
	tk::SaveFile(Path("include/appmenu"), file);
	vellumark& w = Start();
	auto menu = [&w] { return Texts(tk::BuildBar([&w](tk::Bar& b) { w.ApplicationsMenu(b); })); };
	std::vector<std::string> texts = menu();
	ASSERT_EQ(texts.size(), 12u);
	EXPECT_EQ(texts[0], "App 0");
	EXPECT_EQ(texts[9], "App 9");
	tk::BuildBar([&w](tk::Bar& b) { w.ApplicationsMenu(b); }).GetItems().back().action(); // "Edit This Menu"
	ASSERT_TRUE(w.addappsdialog.IsOpen());
	screen.Click(w.addappsdialog.closebutton);
	EXPECT_FALSE(w.addappsdialog.IsOpen());
	EXPECT_EQ(tk::LoadFile(Path("include/appmenu")), file);

	w.EditAppsMenu();
	w.addappsdialog.titlefields[3].SetText("Maps, old");
	screen.Click(w.addappsdialog.closebutton);
	app.reset();
	screen.Reset();
	vellumark& again = Start();
	texts = Texts(tk::BuildBar([&again](tk::Bar& b) { again.ApplicationsMenu(b); }));
	ASSERT_EQ(texts.size(), 12u);
	EXPECT_EQ(texts[3], "Maps old");
	EXPECT_NE(tk::LoadFile(Path("include/appmenu")).find("\r\nApp 11,prog11\r\n"), std::string::npos);
}

TEST_F(DesktopServices, AnUnwritableMenuFileIsReported)
{
	vellumark& w = Start();
	tk::RealizeDirectory(Path("include/appmenu")); // a folder where the file should be
	w.addappsdialog.titlefields[0].SetText("x");
	w.addappsdialog.commandfields[0].SetText("y");
	screen.AnswerPrompt("appmenu is not a regular file.", "OK");
	w.CloseAppsDialog();
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_TRUE(tk::DirectoryExists(Path("include/appmenu")));
	EXPECT_EQ(w.addappsdialog.titlefields[0].GetText(), "x");
}

TEST_F(DesktopServices, HelpMenuListsAndOpensHelpFiles)
{
	vellumark& w = Start();
	auto menu = [&w] { return tk::BuildBar([&w](tk::Bar& b) { w.HelpMenu(b); }); };
	tk::DeleteFolderDeep(Path("include/help"));
	tk::RealizeDirectory(Path("include/help"));
	EXPECT_EQ(Texts(menu()), (std::vector<std::string>{"Online Help", "-", "-", "About"}));
	tk::SaveFile(Path("include/help/manual.pdf"), "%PDF");
	tk::SaveFile(Path("include/help/.hidden"), "");
	EXPECT_EQ(Texts(menu()), (std::vector<std::string>{"Online Help", "-", "-", "manual.pdf", "-", "About"}));

	// The viewer gets the file as one argument and the program waits for it.
	std::string out = Path("viewed");
	w.prefpages.pdfviewer.SetText("/bin/sh -c 'cp \"$0\" " + out + "'");
	menu().GetItems()[3].action();
	EXPECT_EQ(tk::LoadFile(out), "%PDF");
	w.LaunchFile(Path("include/help/vanished.pdf")); // nothing happens
}

TEST_F(DesktopServices, ImportHelpFilesCopiesTheChosenFiles)
{
	vellumark& w = Start();
	tk::SaveFile(Path("guide.txt"), "help");
	Choose(screen, "Select help files to import", Path("guide.txt"));
	w.ImportHelpFiles();
	EXPECT_EQ(tk::LoadFile(Path("include/help/guide.txt")), "help");
}

// With HELP_PURGE the old help goes only once new files were chosen.
TEST_F(DesktopServices, HelpPurgeOnlyOnceFilesWereChosen)
{
	vellumark& w = Start();
	w.settings.help_purge = true;
	w.settings.enable_help_import = true;
	tk::SaveFile(Path("include/help/old.txt"), "old");
	screen.OnModal("Select help files to import", [](tk::TopWindow& fs) { fs.Break(tk::IDCANCEL); });
	RunToolsItem(w, "Import Help Files");
	EXPECT_EQ(tk::LoadFile(Path("include/help/old.txt")), "old");

	tk::SaveFile(Path("guide.txt"), "help");
	Choose(screen, "Select help files to import", Path("guide.txt"));
	RunToolsItem(w, "Import Help Files");
	EXPECT_FALSE(tk::FileExists(Path("include/help/old.txt")));
	EXPECT_EQ(tk::LoadFile(Path("include/help/guide.txt")), "help");
}

// "Open Character Map": the set program, else the desktop's own, else a message that says
// where to set it.
TEST_F(DesktopServices, CharacterMapFallsBackToTheDesktopsProgram)
{
	vellumark& w = Start();
	w.settings.enable_charmap = 1;
	struct Case {
		std::string setting;
		std::vector<std::string> installed;
		std::string started; // program name; empty: the message
	} cases[] = {
	    {"charmap", {"gucharmap", "kcharselect"}, "gucharmap"},
	    {"charmap", {"kcharselect"}, "kcharselect"},
	    {"", {"charmap"}, "charmap"},
	    {"/nowhere/charmap", {}, ""},
	    {"kcharselect --qwindowtitle x", {"kcharselect", "gucharmap"}, "kcharselect"},
	};
	int n = 0;
	for(const Case& c : cases) {
		SCOPED_TRACE(c.setting + " " + std::to_string(n));
		ScopedPath path(Path("bin" + std::to_string(n++)), c.installed);
		w.settings.charmap_path = c.setting;
		size_t launches = screen.GetLaunches().size();
		if(c.started.empty())
			screen.AnswerPrompt("No character map program was found", "OK");
		RunToolsItem(w, "Open Character Map");
		EXPECT_TRUE(screen.AllAnswersUsed());
		if(c.started.empty()) {
			EXPECT_EQ(screen.GetLaunches().size(), launches);
			EXPECT_TRUE(PromptSeen("\"Path to CharMap\""));
		}
		else {
			ASSERT_EQ(screen.GetLaunches().size(), launches + 1);
			EXPECT_EQ(tk::GetFileName(screen.GetLaunches().back()[0]), c.started);
		}
	}
}

TEST_F(DesktopServices, AboutBox)
{
	vellumark& w = Start();
	screen.AnswerPrompt("Vellumark 2.7.2", "OK");
	w.About();
	ASSERT_FALSE(screen.GetPrompts().empty());
	const tk::HeadlessPrompt& p = screen.GetPrompts().back();
	EXPECT_EQ(p.title, "About Vellumark ");
	EXPECT_EQ(p.buttons, (std::vector<std::string>{"OK"}));
	EXPECT_NE(p.text.find("Character Set: UTF-8"), std::string::npos) << p.text;
	EXPECT_EQ(p.text.find("Special Edition"), std::string::npos);
}

// "Create Shortcut" for a new user (no applications folder yet) on the usual desktops, with and
// without a Desktop folder: the entry passes the desktop's own validator, its icon exists, and the
// box names the copies that were made.
TEST_F(DesktopServices, DesktopEntryInThreePlaces)
{
	struct Case {
		const char* desktop;
		const char* categories;
		bool desktop_folder;
	} cases[] = {{"GNOME", "GNOME;Office;", true}, {"ubuntu:GNOME", "GNOME;Office;", false},
	             {"KDE", "KDE;Office;", false}, {"", "Office;", true}};
	const char* old_home = std::getenv("HOME");
	std::string saved_home = old_home ? old_home : "";
	for(const Case& c : cases) {
		SCOPED_TRACE(c.desktop);
		vellumark& w = Start();
		std::string home = Path(std::string("home-") + c.desktop);
		tk::RealizeDirectory(home); // no .local
		if(c.desktop_folder)
			tk::RealizeDirectory(home + "/Desktop");
		setenv("HOME", home.c_str(), 1);
		setenv("XDG_CURRENT_DESKTOP", c.desktop, 1);
		screen.AnswerPrompt(c.desktop_folder ? "A desktop shortcut was created."
		                                     : "A shortcut was created in the program folder: " + Path("vellumark.desktop"),
		                    "OK");
		w.ShowPreferences();
		tk::TabCtrl& tabs = w.preferencedialog.tabs;
		for(int i = 0; i < tabs.GetCount(); i++)
			if(tabs.GetText(i) == "Global")
				tabs.Set(i);
		screen.Click(w.prefpages.desktopentrybutton);
		setenv("HOME", saved_home.c_str(), 1);
		unsetenv("XDG_CURRENT_DESKTOP");
		EXPECT_TRUE(screen.AllAnswersUsed());
		EXPECT_TRUE(PromptSeen("'Office' menu category"));
		std::string menu = home + "/.local/share/applications/vellumark.desktop";
		std::string entry = tk::LoadFile(menu);
		EXPECT_EQ(tk::FileExists(home + "/Desktop/vellumark.desktop"), c.desktop_folder);
		if(c.desktop_folder) {
			EXPECT_EQ(tk::LoadFile(home + "/Desktop/vellumark.desktop"), entry);
		}
		EXPECT_EQ(PromptSeen("A desktop shortcut was created."), c.desktop_folder);
		EXPECT_EQ(PromptSeen("there is no folder " + home + "/Desktop"), !c.desktop_folder);
		EXPECT_NE(entry.find(std::string("\nCategories=") + c.categories + "\n"), std::string::npos) << entry;
		EXPECT_EQ(tk::LoadFile(Path("vellumark.desktop")), entry);
		EXPECT_EQ(tk::LoadFile(Path("include/xdg")), std::string(c.desktop) + "\n");
		struct stat st;
		ASSERT_EQ(stat(Path("vellumark.desktop").c_str(), &st), 0);
		EXPECT_EQ(st.st_mode & 0777, 0755u);
		tk::RunOptions o;
		o.capture_output = o.capture_error = true;
		tk::RunResult r = tk::RunProcess({"desktop-file-validate", menu}, o);
		ASSERT_TRUE(r.started) << r.error;
		EXPECT_EQ(r.exit_code, 0) << r.output << r.error;
		EXPECT_EQ(r.output.find("error:"), std::string::npos) << r.output;
		// The Icon line names a picture that is there.
		size_t at = entry.find("\nIcon=");
		ASSERT_NE(at, std::string::npos);
		std::string icon = entry.substr(at + 6, entry.find('\n', at + 1) - at - 6);
		EXPECT_EQ(icon, Path("include/icons/icon.png"));
		EXPECT_EQ(tk::LoadFile(icon).substr(0, 8), "\x89PNG\r\n\x1a\n");
		app.reset();
		screen.Reset();
	}
}

// The desktop copy goes to the folder the user-dirs file names (a desktop in Spanish or French),
// and where that folder is missing the box names it.
TEST_F(DesktopServices, DesktopEntryGoesToTheDesktopTheUserDirsFileNames)
{
	const char* old_home = std::getenv("HOME");
	std::string saved_home = old_home ? old_home : "";
	struct Case {
		const char* name;
		bool made;
	} cases[] = {{"Escritorio", true}, {"Bureau", false}};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		vellumark& w = Start();
		std::string home = Path(std::string("home-") + c.name);
		tk::RealizePath(home + "/.config");
		tk::RealizeDirectory(home + "/Desktop"); // an English folder left from before
		if(c.made)
			tk::RealizeDirectory(home + "/" + c.name);
		tk::SaveFile(home + "/.config/user-dirs.dirs", std::string("XDG_DESKTOP_DIR=\"$HOME/") + c.name + "\"\n");
		setenv("HOME", home.c_str(), 1);
		unsetenv("XDG_CONFIG_HOME");
		screen.AnswerPrompt(c.made ? std::string("A desktop shortcut was created.")
		                           : "No desktop shortcut was made: there is no folder " + home + "/" + c.name,
		                    "OK");
		w.CreateDesktopEntry();
		setenv("HOME", saved_home.c_str(), 1);
		EXPECT_TRUE(screen.AllAnswersUsed());
		EXPECT_EQ(tk::FileExists(home + "/" + c.name + "/vellumark.desktop"), c.made);
		EXPECT_FALSE(tk::FileExists(home + "/Desktop/vellumark.desktop"));
		app.reset();
		screen.Reset();
	}
}

// Where the menu folder cannot be made, the box says no menu item was made.
TEST_F(DesktopServices, DesktopEntryWithoutAMenuFolderSaysSo)
{
	vellumark& w = Start();
	std::string home = Path("home");
	tk::RealizeDirectory(home);
	tk::SaveFile(home + "/.local", ""); // a file where the folder would go
	const char* old_home = std::getenv("HOME");
	std::string saved_home = old_home ? old_home : "";
	setenv("HOME", home.c_str(), 1);
	screen.AnswerPrompt("No menu item was made", "OK");
	w.CreateDesktopEntry();
	setenv("HOME", saved_home.c_str(), 1);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_FALSE(PromptSeen("'Office' menu category"));
	EXPECT_TRUE(PromptSeen(home + "/.local/share/applications"));
	EXPECT_TRUE(tk::FileExists(Path("vellumark.desktop")));
}

// On a full disk every copy that could not be written is named, and no shortcut is claimed.
TEST_F(DesktopServices, DesktopEntryOnAFullDiskNamesEachFile)
{
	vellumark& w = Start();
	testing_support::FullDisk disk(Path("disk"));
	const std::string program = disk.File("program"), home = disk.File("home");
	for(const std::string& f : {program + "/include/icons", home + "/Desktop", home + "/.local/share/applications"})
		ASSERT_TRUE(tk::RealizePath(f));
	disk.Fill();
	tk::SetProgramFolderForTest(program);
	const char* old_home = std::getenv("HOME");
	std::string saved_home = old_home ? old_home : "";
	setenv("HOME", home.c_str(), 1);
	const std::string full = " could not be saved: the disk is full.";
	screen.AnswerPrompt("xdg" + full + "\nicon.png" + full + "\nvellumark.desktop" + full + "\nvellumark.desktop" + full +
	                        "\nvellumark.desktop" + full,
	                    "OK");
	w.CreateDesktopEntry();
	setenv("HOME", saved_home.c_str(), 1);
	tk::SetProgramFolderForTest(folder);
	EXPECT_TRUE(screen.AllAnswersUsed()) << screen.GetPrompts().back().text;
	EXPECT_FALSE(PromptSeen("A desktop shortcut was created."));
	EXPECT_FALSE(PromptSeen("'Office' menu category"));
}

TEST_F(DesktopServices, CharacterMapAndPythonPaths)
{
	vellumark& w = Start();
	ScopedPath path(Path("bin"), {"gucharmap"});
	w.settings.charmap_path = "gucharmap --font 'DejaVu Sans'";
	w.OpenCharMap();
	ASSERT_EQ(screen.GetLaunches().size(), 1u);
	EXPECT_EQ(screen.GetLaunches()[0], (std::vector<std::string>{"gucharmap", "--font", "DejaVu Sans"}));
	if(!tk::FileExists("/usr/bin/charmap") && !tk::FileExists("/usr/local/bin/charmap")) {
		w.FindCharmap();
		EXPECT_EQ(w.prefpages.charmap_path_edit.GetText(), "gucharmap --font 'DejaVu Sans'");
	}
	// A cancelled browse leaves the setting empty, whatever it held.
	w.settings.pythonpath = "/usr/bin/python3";
	screen.OnModal("Select path to python", [](tk::TopWindow& fs) { fs.Break(tk::IDCANCEL); });
	w.SelectPythonPath();
	EXPECT_EQ(w.settings.pythonpath, "");
	EXPECT_EQ(w.prefpages.pythonpath_edit.GetText(), "");
	tk::SaveFile(Path("mypython"), "");
	Choose(screen, "Select path to python", Path("mypython"));
	w.SelectPythonPath();
	EXPECT_EQ(w.settings.pythonpath, Path("mypython"));
}
