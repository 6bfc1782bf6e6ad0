// Hand-edited and damaged settings: the real window starts on each, its controls show values
// they can hold, and quitting writes back what the controls hold.
#include "tests/app/app_fixture.h"

#include "settings/setting_limits.h"
#include "toolkit/core/charset.h"

#include <climits>
#include <functional>

namespace {

class DamagedValues : public AppTest {
protected:
	// A first start and quit leave both settings files as the program writes them.
	void FreshFiles()
	{
		tk::DeleteFile(Path("include/vellumark.ini"));
		tk::DeleteFile(Path("include/user.ini"));
		tk::DeleteFile(Path("include/vellumark.cfg"));
		QuitApp(Start());
	}
	// Puts `line` into `file` in place of the line of its key (or first, where there is none).
	void Replace(const std::string& file, const std::string& line)
	{
		std::string text = tk::LoadFile(Path(file));
		std::string key = line.substr(0, line.find('=') + 1);
		size_t at = text.find("\n" + key);
		if(at != std::string::npos) {
			size_t end = text.find("\r\n", at + 1);
			text.replace(at + 1, end - at - 1, line);
		}
		else
			text = line + "\r\n" + text;
		tk::SaveFile(Path(file), text);
	}
	bool Written(const std::string& line) const
	{
		return tk::LoadFile(Path("include/user.ini")).find("\n" + line + "\r\n") != std::string::npos;
	}
};

struct Case {
	const char* file;
	const char* line;
	std::function<void(vellumark&)> check; // after the start, on the shown Preferences
	const char* written;                   // the user.ini line after the quit
};

TEST_F(DamagedValues, EveryControlShowsWhatItCanHoldAndThatIsWrittenBack)
{
	const char* user = "include/user.ini";
	const char* main = "include/vellumark.ini";
	const Case cases[] = {
	    {user, "GRIDFONTSIZE=200",
	     [](vellumark& w) {
		     EXPECT_EQ(w.settings.gridfontsize, vm::kGridFontSizeMax);
		     EXPECT_EQ(w.prefpages.gridfontsize.GetData(), vm::kGridFontSizeMax);
	     },
	     "GRIDFONTSIZE=20"},
	    {user, "GRIDFONTSIZE=-2147483648", [](vellumark& w) { EXPECT_GE(w.settings.gridfontsize, 6); }, nullptr},
	    {user, "LASTZOOM=99999",
	     [](vellumark& w) {
		     EXPECT_EQ(w.settings.lastzoom, -2);
		     EXPECT_EQ(w.zoomlevel.GetText().find("99999"), std::string::npos);
	     },
	     "LASTZOOM=-2"},
	    {user, "CELLWIDTH=-50",
	     [](vellumark& w) {
		     EXPECT_EQ(w.settings.cellwidth, vm::kCellWidthMin);
		     EXPECT_EQ(w.prefpages.cellwidth_edit.GetData(), vm::kCellWidthMin);
	     },
	     "CELLWIDTH=10"},
	    {main, "CELLWIDTH=99999999", [](vellumark& w) { EXPECT_EQ(w.settings.cellwidth, vm::kCellWidthMax); }, nullptr},
	    {user, "IMAGEFILTERS=banana", [](vellumark& w) { EXPECT_EQ(w.settings.imagefilters, 0); }, "IMAGEFILTERS=0"},
	    {user, "CHARSET=KLINGON-8",
	     [](vellumark& w) {
		     EXPECT_EQ(w.settings.charset, tk::CHARSET_UTF8);
		     ASSERT_TRUE(w.prefpages.charset_edit.HasSelection());
		     EXPECT_EQ(w.prefpages.charset_edit.GetKeyInt(), tk::CHARSET_UTF8);
	     },
	     "CHARSET=UTF-8"},
	    {user, "ROWHEIGHT=2147483647",
	     [](vellumark& w) { EXPECT_EQ(w.rowheight_edit.GetData(), 46); }, "ROWHEIGHT=46"},
	    {user, "COMMA=7", [](vellumark& w) { EXPECT_EQ(w.prefpages.comma_edit.GetKeyInt(), 1); }, "COMMA=1"},
	    {user, "QUOTE=2147483647", [](vellumark& w) { EXPECT_EQ(w.prefpages.quote_edit.GetKeyInt(), 1); }, "QUOTE=1"},
	    {user, "SORTING=7", [](vellumark& w) { EXPECT_EQ(w.prefpages.sorting.Get(), 0); }, nullptr},
	    {user, "MARKERTOP=2147483647", [](vellumark& w) { EXPECT_LE(w.settings.markertop, 100000); }, nullptr},
	    {user, "MARKERHEIGHT=-2147483647", [](vellumark& w) { EXPECT_GE(w.settings.markerheight, 2); }, nullptr},
	    {user, "MARKERWIDTH=2147483647", [](vellumark& w) { EXPECT_LE(w.settings.markerwidth, 100000); }, nullptr},
	    {main, "MARKERBORDERWIDTH=2147483647", [](vellumark& w) { EXPECT_LE(w.settings.markerborderwidth, 50); }, nullptr},
	    {user, "DEFAULTROWCOUNT=2147483647", [](vellumark& w) { EXPECT_LE(w.settings.defaultrowcount, 100000); }, nullptr},
	    {user, "PICKCOLWIDTH=-2147483647", [](vellumark& w) { EXPECT_GE(w.settings.pickcolwidth, 10); }, nullptr},
	    {user, "HTMLROWS=0", [](vellumark& w) { EXPECT_GE(w.settings.htmlrows, 1); }, "HTMLROWS=1"},
	    {user, "TOOLTIPDELAY=1e308", [](vellumark& w) { EXPECT_LE(w.settings.tooltipdelay, 4.9); }, nullptr},
	    {main, "IMAGE_SCROLL_INC=-2147483648", [](vellumark& w) { EXPECT_GE(w.settings.image_scroll_inc, 1); }, nullptr},
	    {main, "SEPARATOR=100000", [](vellumark& w) { EXPECT_LE(w.settings.separator, 255); }, nullptr},
	    {user, "ADVANCEDTOOLS=5",
	     [](vellumark& w) {
		     EXPECT_EQ(w.settings.advancedtools, 1);
		     EXPECT_TRUE(w.advancedcolumnsshown);
	     },
	     "ADVANCEDTOOLS=1"},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(std::string(c.file) + ": " + c.line);
		FreshFiles();
		Replace(c.file, c.line);
		if(std::string(c.file) == main) // so that the main file's value counts
			tk::DeleteFile(Path(user));
		vellumark& w = Start();
		w.ShowPreferences();
		c.check(w);
		QuitApp(w);
		if(c.written) {
			EXPECT_TRUE(Written(c.written)) << tk::LoadFile(Path("include/user.ini"));
		}
	}
}

// Every key of both files at once at an extreme: the window starts, shows its Preferences,
// opens a worksheet and quits (the sanitizers stop at any overflow on the way).
TEST_F(DamagedValues, EveryKeyAtAnExtremeStartsCleanly)
{
	for(const char* value : {"2147483647", "-2147483647", "-2147483648", "99999999999", "banana", "-1", ""}) {
		SCOPED_TRACE(value);
		std::string text;
		for(vm::Key key : vm::kAllKeys)
			if(key != vm::Key::ADMINMODE && key != vm::Key::WORKTYPE)
				text += std::string(vm::KeyName(key)) + "=" + value + "\r\n";
		tk::SaveFile(Path("include/vellumark.ini"), text);
		tk::SaveFile(Path("include/user.ini"), text);
		vellumark& w = Start();
		w.ShowPreferences();
		screen.Click(w.preferencedialog.close);
		tk::SaveFile(Path("sheet.csv"), "\"Name\",\"Place\"\n\"a\",\"b\"\n");
		w.pendingworksheet = Path("sheet.csv");
		w.OpenWorksheet();
		EXPECT_EQ(w.worksheetgrid.GetColumnCount(), 2);
		EXPECT_GE(w.settings.gridfontsize, vm::kGridFontSizeMin);
		EXPECT_LE(w.settings.gridfontsize, vm::kGridFontSizeMax);
		QuitApp(w);
	}
}

// The window state holds numbers the program adds up and steps by: damaged, they are held.
TEST_F(DamagedValues, WindowStateNumbersAreHeld)
{
	vellumark& w = Start();
	w.textpickrect = tk::Rect(INT_MAX - 10, INT_MAX - 10, INT_MAX - 10, INT_MAX - 10);
	w.pickexpandrect = tk::Rect(INT_MIN + 10, INT_MIN + 10, INT_MIN + 10, INT_MIN + 10);
	w.imageinc = INT_MAX;
	w.currenttab = 99;
	w.rowsync = INT_MIN + 1;
	w.syncrowheight.SetData(INT_MAX);
	QuitApp(w);

	vellumark& back = Start();
	EXPECT_EQ(back.imageinc, 100);
	EXPECT_GE(back.currenttab, 0);
	EXPECT_LE(back.currenttab, 2);
	EXPECT_GE(back.rowsync, -100000);
	EXPECT_LE(back.syncrowheight.GetData(), 100000);
	for(const tk::Rect& r : {back.textpickrect, back.pickexpandrect}) {
		EXPECT_LE(r.right, 200000);
		EXPECT_GE(r.left, -100000);
		EXPECT_GE(r.Width(), 200);
	}
	QuitApp(back);
}

} // namespace
