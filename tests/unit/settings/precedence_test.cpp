// The same key set in each layer: built-in, vellumark.ini, user.ini and, in the special
// edition, coord.ini, read in the start-up order.
#include "settings/coord_settings.h"
#include "settings/main_settings.h"
#include "settings/user_settings.h"
#include "test_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

namespace {

constexpr int kFontHeight = 13;
// Null and "" mean different things: null leaves the file out, "" creates an empty one. With
// SIDEBYSIDE=1 in the main file, the setting stays 1 without a user.ini but drops to 0 with an
// empty one.
constexpr const char* kNone = nullptr;

// An aggregate in file order, so a row may stop early: {"SORTING=1"} fills main and leaves the
// other two null. To give a later file alone, write kNone for those before it.
struct Layers {
	const char* main = kNone;   // vellumark.ini; none: the file is missing
	const char* user = kNone;   // user.ini; none: the file is missing
	const char* coord = kNone;  // coord.ini; none: the normal edition
};

struct Started {
	vm::Settings settings;
	vm::PreferenceLocks locks;
};

// Writes the files of a case into a new folder and runs the loaders over a single Settings object,
// so that each can overwrite or keep what the one before it left. Their return values are ignored,
// since a missing file is an ordinary case here.
Started StartUp(const Layers& layers)
{
	testing_support::TempFolder folder;
	// Returns the path even when nothing is written, so the loaders still run and meet a missing
	// file.
	auto place = [&](const char* name, const char* text) {
		std::string path = folder.File(name);
		// Tests the pointer, not the text, so "" still creates a file.
		if(text)
			WriteText(path, text);
		return path;
	};
	// A file that the main settings file can include.
	WriteText(folder.File("more.ini"), "CELLWIDTH=140\r\nHTMLROWS=50\r\n");
	// An @include line in this text names more.ini without a folder, so the two files have to lie
	// side by side.
	std::string main = place("vellumark.ini", layers.main);
	std::string user = place("user.ini", layers.user);
	std::string coord = place("coord.ini", layers.coord);

	Started s{vm::BuiltInSettings(kFontHeight), {}};
	// The user file is read twice. This early pass takes the work type and the two layout
	// switches; the main file may then change them, and the full pass below settles them.
	vm::LoadWorkTypeSettings(s.settings, user);
	vm::LoadMainSettings(s.settings, main);
	// Has to follow the main file, because some keys missing from user.ini keep the value already
	// there and others get a fixed one: CELLWIDTH=120 from the main file survives, SIDEBYSIDE=1
	// becomes 0. TOOLTIPDELAY also depends on the layout number: without INIVERSION=2 the result
	// is 0.5, even where both files say 2.
	vm::LoadUserSettings(s.settings, user, kFontHeight);
	// Comes after both files so that it can replace what they set: ENABLE_IMAGEREF=0 turns back to
	// 1 and WEB_SERVER=host is emptied. Run earlier, it would let a value from the main file
	// through.
	vm::ResetCoordinatorSwitches(s.settings, s.locks);
	// An empty text still selects the special edition, with each switch missing. The coordinator
	// file goes last because it may override the user, as with WORKTYPE, and sets switches that
	// the reset has just put to their normal state.
	if(layers.coord)
		vm::LoadCoordSettings(s.settings, s.locks, coord);
	return s;
}

// A row checks one key, which need not be the key its files set: the ENABLE_BMD rows look at
// EXPORTBMD, because the effect of the switch on the export option is what matters there.
struct Case {
	const char* name;
	Layers layers;
	vm::Key key;
	// WriteKey's form can differ from the input: a decimal comma comes out as a point, "utf8" as
	// "UTF-8", a separator in quotes, and a number that could not be read as empty text.
	const char* expected;  // the setting as the files write it
};

// Three groups are easy to misread. A missing ENABLE_BMD clears EXPORTBMD, but one that is present
// without a number, empty or "yes", leaves it at 1. TEMPLATEPROTECT is cleared by ADMINMODE=1, yet
// an empty user.ini brings it back to 1, the fixed value for the missing key. For colours,
// "300,20,30,40" gives 44,20,30, since 300 - 256 = 44 and the fourth part is dropped; a part that
// is no number counts as 0, while fewer than three parts leave the earlier colour untouched.
const Case kCases[] = {
	// Built-in, then each layer over the one before.
	{"cellwidth built in", {}, vm::Key::CELLWIDTH, "100"},
	{"cellwidth main", {"CELLWIDTH=120"}, vm::Key::CELLWIDTH, "120"},
	{"cellwidth user over main", {"CELLWIDTH=120", "CELLWIDTH=130"}, vm::Key::CELLWIDTH, "130"},
	{"cellwidth missing in user keeps main", {"CELLWIDTH=120", "HTMLROWS=5"}, vm::Key::CELLWIDTH, "120"},
	{"sidebyside main only", {"SIDEBYSIDE=1"}, vm::Key::SIDEBYSIDE, "1"},
	{"sidebyside missing in user is fixed 0", {"SIDEBYSIDE=1", ""}, vm::Key::SIDEBYSIDE, "0"},
	{"sorting main", {"SORTING=1"}, vm::Key::SORTING, "1"},
	{"sorting user over main", {"SORTING=1", "SORTING=0"}, vm::Key::SORTING, "0"},
	{"sorting special edition, switch missing", {"SORTING=1", "SORTING=1", ""}, vm::Key::SORTING, "0"},
	{"sorting special edition, switch on", {"SORTING=0", "SORTING=1", "ENABLE_SORT=1"}, vm::Key::SORTING, "1"},
	{"worktype user", {"WORKTYPE=WORKSHEET", "WORKTYPE=BOTH"}, vm::Key::WORKTYPE, "BOTH"},
	{"worktype coord over user, trimmed", {kNone, "WORKTYPE=BOTH", "WORKTYPE=  TEXTPAD  "}, vm::Key::WORKTYPE,
	 "TEXTPAD"},
	{"worktype coord missing is BOTH", {kNone, "WORKTYPE=TEXTPAD", ""}, vm::Key::WORKTYPE, "BOTH"},
	// The switches of the reset never keep a value of the main or user file.
	{"imageref main 0, normal edition", {"ENABLE_IMAGEREF=0"}, vm::Key::ENABLE_IMAGEREF, "1"},
	{"imageref user 0, normal edition", {kNone, "ENABLE_IMAGEREF=0"}, vm::Key::ENABLE_IMAGEREF, "1"},
	{"imageref special, missing", {kNone, kNone, ""}, vm::Key::ENABLE_IMAGEREF, "0"},
	{"imageref special, on", {kNone, kNone, "ENABLE_IMAGEREF=1"}, vm::Key::ENABLE_IMAGEREF, "1"},
	{"template purge main 1, normal edition", {"TEMPLATE_PURGE=1"}, vm::Key::TEMPLATE_PURGE, "0"},
	{"template purge special", {"TEMPLATE_PURGE=0", kNone, "TEMPLATE_PURGE=1"}, vm::Key::TEMPLATE_PURGE, "1"},
	{"template overwrite main, normal edition", {"TEMPLATE_OVERWRITE=0"}, vm::Key::TEMPLATE_OVERWRITE, "0"},
	{"web server emptied by the reset", {"WEB_SERVER=host"}, vm::Key::WEB_SERVER, ""},
	// The special edition clears an export option the user had on, unless its switch is on.
	{"bmd user 1, special switch 0", {kNone, "EXPORTBMD=1", "ENABLE_BMD=0"}, vm::Key::EXPORTBMD, "0"},
	{"bmd user 1, special switch empty", {kNone, "EXPORTBMD=1", "ENABLE_BMD="}, vm::Key::EXPORTBMD, "1"},
	{"bmd user 1, special switch not a number", {kNone, "EXPORTBMD=1", "ENABLE_BMD=yes"}, vm::Key::EXPORTBMD, "1"},
	{"bmd user 1, special switch with blanks", {kNone, "EXPORTBMD=1", "ENABLE_BMD = 0"}, vm::Key::EXPORTBMD, "0"},
	{"bmd user 1, normal edition", {kNone, "EXPORTBMD=1"}, vm::Key::EXPORTBMD, "1"},
	{"coord key twice, first counts", {kNone, "EXPORTBMD=1", "ENABLE_BMD=1\nENABLE_BMD=0"}, vm::Key::EXPORTBMD,
	 "1"},
	// Template protection: admin mode clears it, user.ini sets it again, the coordinator forces it.
	{"protect admin mode", {"ADMINMODE=1"}, vm::Key::TEMPLATEPROTECT, "0"},
	{"protect admin mode, user 1", {"ADMINMODE=1", "TEMPLATEPROTECT=1"}, vm::Key::TEMPLATEPROTECT, "1"},
	{"protect admin mode, user missing", {"ADMINMODE=1", ""}, vm::Key::TEMPLATEPROTECT, "1"},
	{"protect user 0", {kNone, "TEMPLATEPROTECT=0"}, vm::Key::TEMPLATEPROTECT, "0"},
	{"protect user 0, special forces", {kNone, "TEMPLATEPROTECT=0", ""}, vm::Key::TEMPLATEPROTECT, "1"},
	{"protect user 0, special off", {kNone, "TEMPLATEPROTECT=0", "ENABLE_TEMPLATE_PROTECT=0"},
	 vm::Key::TEMPLATEPROTECT, "0"},
	// Value forms.
	{"admin mode with a comment is no number", {"ADMINMODE=1 // on"}, vm::Key::ADMINMODE, ""},
	{"admin mode yes", {"ADMINMODE=yes"}, vm::Key::ADMINMODE, ""},
	{"admin mode blanks around", {"ADMINMODE=  3  "}, vm::Key::ADMINMODE, "3"},
	{"number with a comment", {"SORTING=1 // Allow sorting."}, vm::Key::SORTING, "1"},
	{"user number with a comment", {kNone, "SORTING=1 // Allow sorting. Be careful with this one. "},
	 vm::Key::SORTING, "1"},
	{"text keeps its comment", {"WORKTYPE=TEXTPAD  // note"}, vm::Key::WORKTYPE, "TEXTPAD  // note"},
	{"value only a comment", {"PYTHONPATH=   // path"}, vm::Key::PYTHONPATH, ""},
	{"path backslashes", {"PYTHONPATH=C:\\bin\\python"}, vm::Key::PYTHONPATH, "C:/bin/python"},
	{"decimal comma", {"TOOLTIPDELAY=0,8"}, vm::Key::TOOLTIPDELAY, "0.8"},
	{"decimal above range", {"TOOLTIPDELAY=5"}, vm::Key::TOOLTIPDELAY, "0.5"},
	{"decimal below range", {"TOOLTIPDELAY=-1"}, vm::Key::TOOLTIPDELAY, "0.5"},
	{"decimal zero", {"TOOLTIPDELAY=0"}, vm::Key::TOOLTIPDELAY, "0"},
	{"user delay, layout 2", {kNone, "INIVERSION=2\nTOOLTIPDELAY=1.5"}, vm::Key::TOOLTIPDELAY, "1.5"},
	{"user delay, layout missing", {kNone, "TOOLTIPDELAY=2"}, vm::Key::TOOLTIPDELAY, "0.5"},
	{"user delay, layout 1", {"TOOLTIPDELAY=2", "INIVERSION=1\nTOOLTIPDELAY=2"}, vm::Key::TOOLTIPDELAY, "0.5"},
	{"user delay, layout 2, out of range", {kNone, "INIVERSION=2\nTOOLTIPDELAY=5"}, vm::Key::TOOLTIPDELAY, "0.5"},
	{"colour too few parts keeps the start colour", {"COLOURISE=10,20"}, vm::Key::COLOURISE, "251,222,3"},
	{"colour too many parts", {"COLOURISE=300,20,30,40"}, vm::Key::COLOURISE, "44,20,30"},
	{"colour part not a number", {"COLOURISE=10,x,30"}, vm::Key::COLOURISE, "10,0,30"},
	{"colour user too few keeps main", {"COLOURISE=1,2,3", "COLOURISE=9"}, vm::Key::COLOURISE, "1,2,3"},
	{"colour user missing is fixed", {"COLOURISE=1,2,3", ""}, vm::Key::COLOURISE, "255,240,15"},
	{"row count zero", {"DEFAULTROWCOUNT=0"}, vm::Key::DEFAULTROWCOUNT, "1"},
	{"row count negative", {"DEFAULTROWCOUNT=-3"}, vm::Key::DEFAULTROWCOUNT, "1"},
	{"row count text", {"DEFAULTROWCOUNT=abc"}, vm::Key::DEFAULTROWCOUNT, "1"},
	{"row count user zero", {kNone, "DEFAULTROWCOUNT=0"}, vm::Key::DEFAULTROWCOUNT, "1"},
	{"comma user negative", {kNone, "COMMA=-2"}, vm::Key::COMMA, "0"},
	{"comma main outside the list is the default", {"COMMA=-2"}, vm::Key::COMMA, "1"},
	{"separator quoted", {"FTFSEPARATOR=\" - \""}, vm::Key::FTFSEPARATOR, "\" - \""},
	{"separator unquoted", {"FTFSEPARATOR= - "}, vm::Key::FTFSEPARATOR, "\"-\""},
	{"separator built in", {}, vm::Key::FTFSEPARATOR, "\":- \""},
	{"charset name", {"CHARSET=iso 8859 1"}, vm::Key::CHARSET, "ISO-8859-1"},
	{"charset utf8", {"CHARSET=utf8"}, vm::Key::CHARSET, "UTF-8"},
	{"charset user over main", {"CHARSET=ISO-8859-1", "CHARSET=windows-1252"}, vm::Key::CHARSET, "windows-1252"},
	{"position out of range", {"WORKTOOLBARPOSITION=9"}, vm::Key::WORKTOOLBARPOSITION, "2"},
	{"position user out of range", {kNone, "WORKTOOLBARPOSITION=-1"}, vm::Key::WORKTOOLBARPOSITION, "2"},
	{"position user", {"IMAGETOOLBARPOSITION=2", "IMAGETOOLBARPOSITION=4"}, vm::Key::IMAGETOOLBARPOSITION, "4"},
	{"text bar position out of range", {"TEXTTOOLBARPOSITION=4"}, vm::Key::TEXTTOOLBARPOSITION, "1"},
	{"copybutton alone", {"COPYBUTTON=1"}, vm::Key::COPYBUTTON, "0"},
	{"copy_button decides", {"COPYBUTTON=0\nCOPY_BUTTON=1"}, vm::Key::COPYBUTTON, "1"},
	{"lower-case key not found", {"cellwidth=130"}, vm::Key::CELLWIDTH, "100"},
	{"first occurrence counts", {"CELLWIDTH=110\nCELLWIDTH=130"}, vm::Key::CELLWIDTH, "110"},
	{"include", {"@include more.ini\nHTMLROWS=70"}, vm::Key::CELLWIDTH, "140"},
	{"include after a line of the same key", {"HTMLROWS=70\n@include more.ini"}, vm::Key::HTMLROWS, "70"},
	{"template folder special", {kNone, kNone, "TEMPLATE_FOLDER=parish/1851"}, vm::Key::TEMPLATE_FOLDER,
	 "parish/1851"},
	{"template folder leading out", {kNone, kNone, "TEMPLATE_FOLDER=../../etc"}, vm::Key::TEMPLATE_FOLDER, ""},
	{"template folder absolute", {kNone, kNone, "TEMPLATE_FOLDER=/etc"}, vm::Key::TEMPLATE_FOLDER, ""},
	{"qdx title built in", {}, vm::Key::QDX_INFO_TITLE, "QDX Transcriber Details"},
	{"qdx title special", {"QDX_INFO_TITLE=Mine", kNone, ""}, vm::Key::QDX_INFO_TITLE, "QDX Transcriber Details"},
	{"qdx label main", {"QDXLABEL3=Parish"}, vm::Key::QDXLABEL3, "Parish"},
	{"qdx label not read from user", {"QDXLABEL3=Parish", "QDXLABEL3=Other"}, vm::Key::QDXLABEL3, "Parish"},
	{"lastzoom from user after the main reader", {kNone, "LASTZOOM=150"}, vm::Key::LASTZOOM, "150"},
	{"grid font size missing is the font", {kNone, ""}, vm::Key::GRIDFONTSIZE, "13"},
	{"grid font size user", {kNone, "GRIDFONTSIZE=18"}, vm::Key::GRIDFONTSIZE, "18"},
	{"popups user missing is 0", {"POPUPS=1", ""}, vm::Key::POPUPS, "0"},
	{"hyperlink user missing is fixed 1", {"AUTOHYPERLINK=0", ""}, vm::Key::AUTOHYPERLINK, "1"},
};

// GoogleTest finds this function through the namespace of Case, so the two must stay together.
// Without it, a failing row would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out)
{
	*out << c.name;
}

class Precedence : public testing::TestWithParam<Case> {};

TEST_P(Precedence, Row)
{
	const Case& c = GetParam();
	Started s = StartUp(c.layers);
	// Comparing text lets a single test body serve numbers, flags, colours and strings alike.
	EXPECT_EQ(vm::WriteKey(s.settings, c.key), c.expected) << c.name;
}

// Turns each row's name into a test name, so "qdx label main" runs as
// Layers/Precedence.Row/qdx_label_main. GoogleTest requires these names to be unique, and two rows
// that differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Layers, Precedence, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
	                         std::string name;
	                         // The cast matters because std::isalnum is undefined for negative
	                         // values, which a plain char can hold.
	                         for(const char* p = info.param.name; *p; ++p)
		                         name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
	                         return name;
                         });

// The table rows are registered under Layers/Precedence, so a filter of Precedence.* picks this
// test and the ones below but not the table.
TEST(Precedence, AdminModeSetsThePrefixOnlyAboveZero)
{
	EXPECT_EQ(StartUp({"ADMINMODE=1"}).settings.titleprefix, " ADMIN MODE!  ");
	// 0 and -1 are numbers but not above zero. The other two do not read as numbers at all,
	// because ADMINMODE accepts no trailing comment, unlike SORTING.
	for(const char* off : {"ADMINMODE=0", "ADMINMODE=-1", "ADMINMODE=yes", "ADMINMODE=1 // x"})
		EXPECT_EQ(StartUp({off}).settings.titleprefix, "") << off;
	// Two lines: the first decides.
	EXPECT_EQ(StartUp({"ADMINMODE=0\nADMINMODE=1"}).settings.titleprefix, "");
}

TEST(Precedence, NormalEditionLocksNothing)
{
	// Both files try to change switches that belong to the coordinator; the locks must still equal
	// a default-constructed PreferenceLocks.
	Started s = StartUp({"ENABLE_IMAGEREF=0\nTEMPLATE_PURGE=1", "ENABLE_IMAGEREF=0"});
	EXPECT_EQ(s.locks, vm::PreferenceLocks{});
	EXPECT_TRUE(s.settings.enable_bmd);
	EXPECT_TRUE(s.settings.enable_htm);
	EXPECT_FALSE(s.settings.enable_template_protect);
	EXPECT_TRUE(s.settings.template_folder.empty());
}

TEST(Precedence, SpecialEditionWithAnEmptyFileLocksAndClears)
{
	// The user turns on only some of the options checked below. The empty third text selects the
	// special edition with no switch given, so these must be cleared and the rest must be 0 as
	// well.
	Started s = StartUp({kNone, "EXPORTBMD=1\nEXPORTXML=1\nEXPORTEXTRA=1\nSORTING=1", ""});
	const vm::Settings& v = s.settings;
	// The list holds copies of the values, so a failure shows the number but not which option it
	// came from.
	for(int option : {v.exportbmd, v.exportcen, v.exportreg, v.exportqdx, v.exporthtml, v.exportxml, v.exportged,
	                  v.exportextra, v.sorting})
		EXPECT_EQ(option, 0);
	const vm::PreferenceLocks& l = s.locks;
	for(bool usable : {l.exportbmd, l.exportcen, l.exportreg, l.exportqdx, l.exporthtml, l.exportxml, l.exportged,
	                   l.exportextra, l.pythonpath, l.sorting, l.templateprotect, l.charset, l.worktype,
	                   l.useconditions, l.clipcopypastebuttons, l.showfsoffsets, l.titlescan, l.comma, l.quote})
		EXPECT_FALSE(usable);
	// With ENABLE_TEMPLATE_PROTECT missing, protection is forced on; only an explicit 0 leaves the
	// user's choice, as the table shows.
	EXPECT_EQ(v.templateprotect, 1);
	// Missing switches do not share one default: image references go off, while new documents and
	// the imports stay on.
	EXPECT_FALSE(v.enable_imageref);
	EXPECT_TRUE(v.enable_new_document);
	EXPECT_TRUE(v.enable_new_from_tpl);
	EXPECT_TRUE(v.enable_help_import && v.enable_template_import && v.enable_condition_import);
	for(const std::string* label : {&v.qdxlabel1, &v.qdxlabel5, &v.qdxlabel10})
		EXPECT_EQ(*label, "");
}

TEST(Precedence, SpecialEditionWithoutTheFileKeepsTheReset)
{
	// Calls the functions directly, because StartUp skips LoadCoordSettings when there is no
	// coordinator text and this case needs the call on a missing file.
	testing_support::TempFolder folder;
	vm::Settings s = vm::BuiltInSettings(kFontHeight);
	vm::PreferenceLocks locks;
	// Set by hand so that clearing would show: an empty coord.ini turns this option to 0, a
	// missing one must not.
	s.exportbmd = 1;
	vm::ResetCoordinatorSwitches(s, locks);
	// A missing coord.ini still counts as success, whereas LoadUserSettings returns false for a
	// missing user.ini.
	EXPECT_TRUE(vm::LoadCoordSettings(s, locks, folder.File("coord.ini")));
	EXPECT_EQ(s.exportbmd, 1);
	EXPECT_EQ(locks, vm::PreferenceLocks{});
	EXPECT_FALSE(s.enable_template_protect);
}

} // namespace
