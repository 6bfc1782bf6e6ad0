// The Applications menu, help and the desktop entry in the real main window.
#include <cstdlib>
#include <sys/stat.h>

#include "tests/app/app_fixture.h"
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

TEST_F(DesktopServices, AnUnwritableMenuFileIsReported)
{
	vellumark& w = Start();
	tk::RealizeDirectory(Path("include/appmenu")); // a folder where the file should be
	w.addappsdialog.titlefields[0].SetText("x");
	w.addappsdialog.commandfields[0].SetText("y");
	screen.AnswerPrompt("Unable to open", "OK");
	w.CloseAppsDialog();
	EXPECT_TRUE(PromptSeen(Path("include/appmenu")));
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

TEST_F(DesktopServices, DesktopEntryInThreePlaces)
{
	vellumark& w = Start();
	std::string home = Path("home");
	for(const char* f : {"", "/.local", "/.local/share", "/.local/share/applications"}) // no Desktop folder
		tk::RealizeDirectory(home + f);
	const char* old_home = std::getenv("HOME");
	std::string saved_home = old_home ? old_home : "";
	setenv("HOME", home.c_str(), 1);
	setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
	screen.AnswerPrompt("A desktop shortcut was created.", "OK");
	w.CreateDesktopEntry();
	setenv("HOME", saved_home.c_str(), 1);
	unsetenv("XDG_CURRENT_DESKTOP");
	std::string entry = tk::LoadFile(home + "/.local/share/applications/vellumark.desktop");
	EXPECT_NE(entry.find("\nCategories=UBUNTU:GNOME;Office;\n"), std::string::npos) << entry;
	EXPECT_EQ(tk::LoadFile(Path("vellumark.desktop")), entry);
	EXPECT_EQ(tk::LoadFile(Path("include/xdg")), "ubuntu:GNOME\n");
	struct stat st;
	ASSERT_EQ(stat(Path("vellumark.desktop").c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 0777, 0755u);
	EXPECT_TRUE(PromptSeen("'Office' menu category"));
}

TEST_F(DesktopServices, CharacterMapAndPythonPaths)
{
	vellumark& w = Start();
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
