// The desktop entry, the help files and the program look-ups, as plain functions.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/desktop_entry.h"
#include "settings/help_files.h"
#include "settings/program_lookup.h"
#include "tests/support/temp_folder.h"
#include "toolkit/core/files.h"
#include "toolkit/core/process.h"

using namespace vm;

// The recorded name is a list split at colons. Each part is trimmed and upper-cased, kept only if
// it is a known desktop, and written once: " kde \r\n" gives "KDE;", and "ubuntu:GNOME" gives only
// "GNOME;".
TEST(DesktopEntry, CategoriesFromTheDesktopName)
{
	struct Case {
		std::string recorded, expect;
	} cases[] = {{"GNOME\n", "GNOME;"},      {"ubuntu:GNOME\n", "GNOME;"}, {"\n", ""},
	           {"", ""},                {" kde \r\n", "KDE;"},         {"X-Cinnamon\n", ""},
	           {"XFCE:GNOME\n", "XFCE;GNOME;"}, {"GNOME:GNOME\n", "GNOME;"}, {"ubuntu\n", ""}};
	for(const Case& c : cases)
		EXPECT_EQ(DesktopCategories(c.recorded), c.expect) << c.recorded;
}

TEST(DesktopEntry, TheFourteenLines)
{
	// The second argument is put straight in front of "include/icons/icon.png", so it must end in
	// a slash. "Office;" follows whatever categories are passed in.
	std::string text = DesktopEntryText("/opt/vm/vellumark", "/opt/vm/", "-se", "GNOME;", "Editor");
	EXPECT_EQ(text,
	          "[Desktop Entry]\nVersion=1.0\nType=Application\nEncoding=UTF-8\nComment=Vellumark-se Editor\n"
	          "Categories=GNOME;Office;\nExec=/opt/vm/vellumark\nTryExec=/opt/vm/vellumark\nGenericName=Vellumark-se\n"
	          "Icon=/opt/vm/include/icons/icon.png\nName=Vellumark-se\nPath=\nStartupNotify=true\nTerminal=false\n");
	// With no desktop category the line starts at "Office;", without a stray semicolon.
	EXPECT_NE(DesktopEntryText("/a/vellumark", "/a/", "", "", "Editor").find("\nCategories=Office;\nExec=/a/vellumark\n"), std::string::npos);
}

// The value is unescaped twice by its readers, once as a desktop-entry string and once as a quoted
// argument, so a dollar sign needs two backslashes in the file. A percent sign would start a field
// code and is doubled, which needs no quotes; a blank or an apostrophe does need them.
TEST(DesktopEntry, ExecQuotesReservedCharacters)
{
	struct Case {
		std::string path, exec;
	} cases[] = {
	    {"/opt/vm/vellumark", "/opt/vm/vellumark"},
	    {"/home/a b/vellumark", "\"/home/a b/vellumark\""},
	    {"/x/$HOME/v", "\"/x/\\\\$HOME/v\""},
	    {"/x/100%/v", "/x/100%%/v"},
	    {"/x/it's/v", "\"/x/it's/v\""},
	};
	for(const Case& c : cases)
		EXPECT_EQ(DesktopExecValue(c.path), c.exec) << c.path;
}

TEST(HelpFiles, ListedSortedWithoutHiddenFilesOrFolders)
{
	testing_support::TempFolder t;
	for(const char* n : {"b.pdf", "A.txt", "a.html", ".hidden"})
		tk::SaveFile(t.File(n), "x");
	tk::RealizeDirectory(t.File("sub"));
	// One link leads to a real file and is listed under its own name; the next leads nowhere and
	// is left out.
	ASSERT_EQ(symlink((t.Path() + "/b.pdf").c_str(), t.File("link.pdf").c_str()), 0);
	ASSERT_EQ(symlink((t.Path() + "/gone").c_str(), t.File("dangling").c_str()), 0);
	// The order is by character code, capitals first: ignoring case, "a.html" would come before
	// "A.txt".
	EXPECT_EQ(ListHelpFiles(t.Path()), (std::vector<std::string>{"A.txt", "a.html", "b.pdf", "link.pdf"}));
	EXPECT_TRUE(ListHelpFiles(t.File("missing")).empty());
}

TEST(HelpFiles, CommandsAndAddresses)
{
	using V = std::vector<std::string>;
	// The viewer setting is split at blanks into program and options, and the file goes last.
	EXPECT_EQ(HelpFileCommand("/h/manual.pdf", " evince --fullscreen "), (V{"evince", "--fullscreen", "/h/manual.pdf"}));
	// The viewer is used only for the ending ".pdf" in small letters; other files go to xdg-open.
	EXPECT_EQ(HelpFileCommand("/h/manual.PDF", "evince"), (V{"xdg-open", "/h/manual.PDF"}));
	EXPECT_EQ(HelpFileCommand("/h/manual.pdf", "  "), (V{"xdg-open", "/h/manual.pdf"}));
	// A name the shell would read is one argument here, as it stands.
	EXPECT_EQ(HelpFileCommand("/h/$(rm x);.pdf", "v"), (V{"v", "/h/$(rm x);.pdf"}));
	EXPECT_EQ(HelpFileCommand("/h/README", "v"), (V{"xdg-open", "/h/README"}));
	for(const char* fr : {"fr", "FR-FR", "Fr"})
		EXPECT_NE(OnlineHelpUrl(fr).find("/fr/help.php"), std::string::npos) << fr;
	// The first two letters decide, in either case, so a lone "f" is too short for French and
	// falls back to English.
	for(const char* en : {"en-us", "de-de", "", "f"})
		EXPECT_NE(OnlineHelpUrl(en).find("/en/help.php"), std::string::npos) << en;
}

TEST(HelpFiles, AboutTextByEdition)
{
	// The last value has brackets, which are also the markup characters of this text.
	AboutInfo i{"", "2.7.2", "-1", "LINUX64:272", "English", "UTF-8", "Acme", "Parish [1]"};
	std::string ordinary = AboutText(i);
	// A reverse search limited to position 0 can match only at the very start, so this tests a
	// prefix.
	EXPECT_EQ(ordinary.rfind("\nVellumark 2.7.2-1 &", 0), 0u);
	EXPECT_NE(ordinary.find("Build: LINUX64:272-1 &"), std::string::npos);
	EXPECT_EQ(ordinary.find("Acme"), std::string::npos);
	EXPECT_EQ(ordinary.find("Special"), std::string::npos);
	// The suffix alone turns the text into the special edition; the other fields stay the same, so
	// the new parts must come from it.
	i.editionsuffix = "-se";
	std::string special = AboutText(i);
	EXPECT_EQ(special.rfind("\nVellumark-se 2.7.2-1 &", 0), 0u);
	EXPECT_NE(special.find("LINUX64:272-1[@4  (Special Edition)]  &"), std::string::npos);
	EXPECT_NE(special.find("[@4 Distributed by Acme ]  &"), std::string::npos);
	// A settings value is text, never markup.
	EXPECT_EQ(special.find("Parish [1]"), std::string::npos);
	EXPECT_NE(special.find(" ]  &&"), std::string::npos);
}

TEST(HelpFiles, ImportByPolicy)
{
	testing_support::TempFolder t;
	std::string help = t.File("help"), src = t.File("src");
	tk::RealizeDirectory(src);
	tk::SaveFile(src + "/guide.txt", "new");
	// An old, fixed time makes it visible below that the copy takes over the time of its source.
	tk::SetFileTime(src + "/guide.txt", 1000000000);
	// Creates the folder, which has to exist before the test puts its own guide.txt there.
	PrepareHelpFolder(help, HelpImport{});
	struct stat st;
	ASSERT_EQ(stat(help.c_str(), &st), 0);
	// The mask takes away the file-type bits that st_mode also holds.
	EXPECT_EQ(st.st_mode & 0777, 0755u);
	tk::SaveFile(help + "/guide.txt", "old");
	// With both flags off a file that is already there wins over the imported one.
	ImportHelpFiles(help, {src + "/guide.txt"}, HelpImport{false, false});
	EXPECT_EQ(tk::LoadFile(help + "/guide.txt"), "old");
	// The second flag lets the import replace the file. A source that does not exist is passed
	// over and leaves nothing behind.
	ImportHelpFiles(help, {src + "/guide.txt", src + "/missing.txt"}, HelpImport{false, true});
	EXPECT_EQ(tk::LoadFile(help + "/guide.txt"), "new");
	EXPECT_EQ(tk::GetFileTime(help + "/guide.txt"), 1000000000);
	EXPECT_FALSE(tk::PathExists(help + "/missing.txt"));
	tk::SaveFile(help + "/stale.txt", "x");
	// With both flags set the old contents go, but the folder itself is there afterwards.
	PrepareHelpFolder(help, HelpImport{true, true});
	EXPECT_FALSE(tk::PathExists(help + "/stale.txt"));
	EXPECT_TRUE(tk::DirectoryExists(help));
}

TEST(ProgramLookup, FirstPlaceThatIsAFile)
{
	testing_support::TempFolder t;
	tk::SaveFile(t.File("two"), "");
	tk::SaveFile(t.File("one"), "");
	// Both exist, so the order of the list decides; an empty file counts as found.
	EXPECT_EQ(FindFirstFile({t.File("one"), t.File("two")}, "charmap"), t.File("one"));
	EXPECT_EQ(FindFirstFile({t.File("none"), t.File("two")}, "charmap"), t.File("two"));
	// When no place holds a file, the plain name comes back unchanged.
	EXPECT_EQ(FindFirstFile({t.File("none")}, "gucharmap"), "gucharmap");
}

TEST(ProgramLookup, PythonSearch)
{
	testing_support::TempFolder t;
	std::string bin = t.File("bin");
	// Parents come before children; the empty string stands for the bin folder itself.
	for(const char* f : {"", "/python-tools", "/python-tools/deeper"})
		tk::RealizeDirectory(bin + f);
	auto exe = [](const std::string& p, unsigned mode) {
		tk::SaveFile(p, "#!/bin/sh\n");
		tk::ChangeMode(p, mode);
	};
	// The name fits, but mode 0644 has no execute bit, so the search still finds nothing.
	exe(bin + "/python-notes", 0644); // not executable
	EXPECT_EQ(SearchForPython(bin), "");
	// Inside a folder whose name holds the word, any executable matches.
	exe(bin + "/python-tools/deeper/run", 0700);
	EXPECT_EQ(SearchForPython(bin), bin + "/python-tools/deeper/run");
	// A link to an executable matches by its own name; links leading back up end the search anyway.
	testing_support::TempFolder u;
	exe(u.File("python3.11"), 0755);
	ASSERT_EQ(symlink(u.File("python3.11").c_str(), u.File("python3").c_str()), 0);
	std::string found = SearchForPython(u.Path());
	// A folder is read in no fixed order, so either name is a right answer.
	EXPECT_TRUE(found == u.File("python3") || found == u.File("python3.11")) << found;
	// Both links lead back to their own folder. A search that followed them would have twice as
	// many paths at each level and would not end in useful time.
	testing_support::TempFolder loop;
	ASSERT_EQ(symlink(loop.Path().c_str(), loop.File("up").c_str()), 0);
	ASSERT_EQ(symlink(loop.Path().c_str(), loop.File("again").c_str()), 0);
	EXPECT_EQ(SearchForPython(loop.Path()), "");
}

// The desktop folder read from a user-dirs file as xdg-user-dir itself reads it: each file is put
// in a fresh home folder and the real program is asked too.
TEST(DesktopEntry, DesktopFolderAsXdgUserDirNamesIt)
{
	testing_support::TempFolder temp;
	const std::string home = temp.Path() + "/home";
	struct Case {
		const char* file;
		std::string folder;
	} cases[] = {
		{"XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n", home + "/Bureau"},
		{"# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n"
		 "XDG_DESKTOP_DIR=\"$HOME/Bureaublad\"\n", home + "/Bureaublad"},
		{"XDG_DESKTOP_DIR=\"$HOME/Mi escritorio\"\n", home + "/Mi escritorio"},
		{"XDG_DESKTOP_DIR=\"/srv/escritorio\"\n", "/srv/escritorio"},
		{"XDG_DESKTOP_DIR=\"$HOME/\"\n", home},
		{"XDG_DESKTOP_DIR=\"$HOME/Escritorio\"\nXDG_DESKTOP_DIR=\"$HOME/Otro\"\n", home + "/Otro"},
		{"XDG_DESKTOP_DIR=\"$HOME/Es \\\"b\\\"\"\n", home + "/Es \"b\""},
		{"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", home + "/Desktop"},
		{"", home + "/Desktop"},
	};
	// The last assignment of the key wins, escaped quotes lose their backslash, and a file without
	// the key gives the Desktop folder in the home folder.
	for(const Case& c : cases) {
		SCOPED_TRACE(c.file);
		// Each case starts from an empty home, so no file of the case before can influence it.
		tk::DeleteFolderDeep(home);
		ASSERT_TRUE(tk::RealizePath(home + "/.config"));
		ASSERT_TRUE(tk::SaveFile(home + "/.config/user-dirs.dirs", c.file));
		EXPECT_EQ(DesktopFolderFrom(c.file, home), c.folder);
		tk::RunOptions o;
		o.capture_output = true;
		// xdg-user-dir prefers XDG_CONFIG_HOME to the home folder, so the variable is removed to
		// make it read the file just written. The program must be installed: started speaks for
		// env, and without xdg-user-dir the comparison below fails.
		tk::RunResult r = tk::RunProcess({"env", "-u", "XDG_CONFIG_HOME", "HOME=" + home, "xdg-user-dir", "DESKTOP"}, o);
		ASSERT_TRUE(r.started) << r.error;
		std::string named = r.output;
		// The output ends in a line feed, and "$HOME/" also leaves a slash that DesktopFolderFrom
		// does not return.
		while(!named.empty() && (named.back() == '\n' || named.back() == '/'))
			named.pop_back();
		EXPECT_EQ(named, c.folder);
	}
}
