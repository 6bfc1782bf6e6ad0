/*
 * Writes and reads the user's own settings file from a single table, kUserLines. The table fixes
 * the order and wording of the written lines and also tells the reader what to do when a key is
 * missing. Saving builds the whole text in memory, stores it and then stores the title words in a
 * second file. Loading parses the file into a map, applies the table line by line, corrects a few
 * values and finally holds the settings to their limits. The work type settings can be read alone
 * through the same table.
 */
#include "settings/user_settings.h"
#include "settings/setting_limits.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/translate.h"


namespace vm {

namespace {

// What the reader does with a line's key when the file lacks it.
enum class Missing {
	Keep,     // the setting keeps its value
	Fixed,    // the setting takes the line's fixed value
	NotRead,  // written only; the reader takes no notice
};

// A line of user.ini (or a key only the reader looks for), or a comment line.
struct UserLine {
	// A comment line carries a filler key here, so `comment` has to be tested before the key is
	// relied on.
	Key key;
	Missing missing;
	// Goes through ReadKey just like text from a file, so it must be in the form the key's kind
	// reads, such as 255,240,15 for a colour.
	const char* fixed = "";
	// Appended straight after the value without a separator, so a remark has to bring its own
	// leading blank.
	const char* tail = "";
	const char* comment = nullptr;
	bool written = true;
};

constexpr UserLine Comment(const char* text)
{
	// INIVERSION is only the filler key; NotRead and the non-null comment text keep this line from
	// being handled as that key.
	return UserLine{Key::INIVERSION, Missing::NotRead, "", "", text};
}
constexpr UserLine Keep(Key key, const char* tail = "")
{
	return UserLine{key, Missing::Keep, "", tail};
}
constexpr UserLine Fixed(Key key, const char* value, const char* tail = "")
{
	return UserLine{key, Missing::Fixed, value, tail};
}
constexpr UserLine Written(Key key, const char* tail = "")
{
	// The reader passes over such a line in ReadLine. INIVERSION is one of them because
	// ReadUserSettings looks it up itself.
	return UserLine{key, Missing::NotRead, "", tail};
}

// The order here is both the order of lines in the file and the order in which keys are read. A
// Fixed line with an empty text is not the same as a Keep line: when PYTHONPATH is missing,
// ReadKey still runs with the empty text, while a missing WORKTYPE leaves the setting untouched.
constexpr UserLine kUserLines[] = {
	Written(Key::INIVERSION),
	Keep(Key::WORKTYPE),
	Fixed(Key::SIDEBYSIDE, "0"),
	Fixed(Key::IMAGELEFT, "1"),
	Fixed(Key::LASTZOOM, "-2"),
	Fixed(Key::MARKERTOP, "100"),
	Fixed(Key::MARKERLEFT, "100"),
	Fixed(Key::MARKERHEIGHT, "40"),
	Fixed(Key::MARKERWIDTH, "0"),
	Fixed(Key::ENABLE_MARKER, "0"),
	Fixed(Key::MARKERWIDTH_AUTO, "1"),
	Fixed(Key::ENABLE_WS_IMAGEGONEXT, "0"),
	Fixed(Key::ENABLE_TP_IMAGEGONEXT, "0"),
	Fixed(Key::ENABLE_IMAGESYNC, "0"),
	Fixed(Key::ENABLE_CTRL_IMAGESYNC, "0"),
	Written(Key::APPFONTSIZE),
	Fixed(Key::PAGEBREAKS, "0"),
	Fixed(Key::FILETOOLS, "1"),
	Fixed(Key::SEARCHTOOLS, "1"),
	Fixed(Key::UNDOREDOTOOLS, "1"),
	Fixed(Key::COPYPASTE, "1"),
	Fixed(Key::FONTFACE, "0"),
	Fixed(Key::FONTSIZE, "1"),
	Fixed(Key::FONTBOLD, "1"),
	Fixed(Key::FONTITALIC, "1"),
	Fixed(Key::FONTUNDERSCORE, "1"),
	Fixed(Key::FONTSTRIKEOUT, "1"),
	Fixed(Key::FONTCAPITALS, "1"),
	Fixed(Key::FONTSUBSCRIPT, "0"),
	Fixed(Key::FONTSUPERSCRIPT, "0"),
	Fixed(Key::FONTCOLOR, "1"),
	Fixed(Key::JUSTIFYTOOLS, "1"),
	Fixed(Key::LISTTOOLS, "0"),
	Fixed(Key::SHOWCODES, "0"),
	Fixed(Key::PARATOOLS, "0"),
	Fixed(Key::IMAGEINSERT, "0"),
	Fixed(Key::PRINTTOOL, "1"),
	Fixed(Key::STYLETOOLS, "0"),
	Fixed(Key::TEXTPDF, "1"),
	Fixed(Key::TEXTHTML, "1"),
	Fixed(Key::ENABLE_OCR, "0"),
	Fixed(Key::OCR_CONFIG, ""),
	Fixed(Key::OCR_OPTIONS, ""),
	Fixed(Key::TESSERACT_PATH, ""),
	Fixed(Key::OCR_LANG, "eng"),
	Keep(Key::CHARSET),
	Fixed(Key::PYTHONPATH, ""),
	Fixed(Key::PDFSWITCH, ""),
	Fixed(Key::PDFVIEWER, ""),
	Fixed(Key::CHARMAP_PATH, ""),
	Written(Key::STARTWIDTH),
	Written(Key::STARTHEIGHT),
	Written(Key::STARTTOP),
	Written(Key::STARTLEFT),
	Comment("// grid options "),
	// Missing, it takes the standard font's height (see ReadUserSettings).
	Keep(Key::GRIDFONTSIZE),
	Keep(Key::GRIDFONTBOLD),
	Fixed(Key::HIGHLIGHTROW, "1"),
	Keep(Key::ONECLICKEDIT),
	Keep(Key::AUTOSELECT),
	Keep(Key::CURSORATEND),
	Keep(Key::HORZGRIDON),
	Keep(Key::VERTGRIDON),
	Keep(Key::CELLWIDTH),
	Keep(Key::CONDITIONS),
	Keep(Key::PICKCOLWIDTH),
	Keep(Key::ROWHEIGHT),
	Keep(Key::TOOLTIPDELAY),
	Keep(Key::DEFAULTROWCOUNT),
	Keep(Key::RECENTMAX),
	Fixed(Key::SHOWWELCOME, "1"),
	Keep(Key::COMMA),
	Keep(Key::QUOTE),
	Keep(Key::AUTOCOMPLETE),
	Keep(Key::PREDICT),
	Keep(Key::INSERTAFTER),
	Fixed(Key::SORTING, "0", " // Allow sorting. Be careful with this one. "),
	Fixed(Key::DUPLICATING, "0"),
	Fixed(Key::TEMPLATEPROTECT, "1"),
	Keep(Key::ADVANCEDTOOLS),
	Fixed(Key::TITLESCAN, "1"),
	Fixed(Key::AUTOHYPERLINK, "1"),
	Fixed(Key::FIXHYPERLINK, "0"),
	Comment("// image options "),
	Fixed(Key::COLOURISE, "255,240,15"),
	Keep(Key::IMAGEFILTERS),
	Keep(Key::MOUSEZOOM),
	Keep(Key::HOLDZOOM),
	Keep(Key::SHOWROWNUMBERS),
	Comment("// export options "),
	Keep(Key::EXPORTBMD),
	Keep(Key::EXPORTQDX),
	Keep(Key::EXPORTCEN),
	Keep(Key::EXPORTREG),
	// Always written as 1, whatever the option shows.
	Fixed(Key::EXPORTHTML, "1"),
	Fixed(Key::TDFIXWIDTH, "1"),
	Fixed(Key::TDNOWRAP, "1"),
	Fixed(Key::HTMLCSSFILE, "0"),
	Fixed(Key::TABLESORTER, "0"),
	Fixed(Key::HTMLHEADER, "0"),
	Fixed(Key::HTMLFOOTER, "0"),
	Fixed(Key::UKDATE, "1"),
	Keep(Key::EXPORTXML),
	Keep(Key::EXPORTGED),
	Keep(Key::SHOWFSOFFSETS),
	Keep(Key::EXPORTEXTRA),
	Keep(Key::HTMLROWS),
	Keep(Key::GRIDSMALLBUTTONS),
	Keep(Key::IMGSMALLBUTTONS),
	Keep(Key::WORKTOOLBARPOSITION),
	Keep(Key::IMAGETOOLBARPOSITION),
	Keep(Key::TEXTTOOLBARPOSITION),
	Keep(Key::CLIPCOPYPASTEBUTTONS),
	Keep(Key::NAVIGATIONBUTTONS),
	Keep(Key::CHARMAPBUTTON),
	Keep(Key::STRIKEOUTBUTTON),
	Keep(Key::COPYBUTTON),
	Keep(Key::INC_BUTTON),
	Comment("// qdx info field titles "),
	Written(Key::QDXLABEL1),
	Written(Key::QDXLABEL2),
	Written(Key::QDXLABEL3),
	Written(Key::QDXLABEL4),
	Written(Key::QDXLABEL5),
	Written(Key::QDXLABEL6),
	Written(Key::QDXLABEL7),
	Written(Key::QDXLABEL8),
	Written(Key::QDXLABEL9),
	Written(Key::QDXLABEL10),
	Comment("// special control keys "),
	Keep(Key::FILTER, " // immediate filter toggle "),
	Written(Key::CTRLF, " // find and replace "),
	Written(Key::CTRLD, " // delete from picklist "),
	Written(Key::CTRLH, " // hide column "),
	Written(Key::CTRLR, " // copy down "),
	Written(Key::CTRLS, "  // save current worksheet"),
	Written(Key::CTRLI, " // inc down "),
	Written(Key::CTRLK, " // copy and paste from picklist "),
	Written(Key::CTRLL, " // launch link "),
	Written(Key::SHIFTENTER, " // copy and paste from picklist  "),
	Written(Key::CTRLM, " // copy image name "),
	Fixed(Key::CTRLKEYS, "1"),
	// Looked for by the reader although the writer never writes them.
	UserLine{Key::ENABLE_IMAGEREF, Missing::Keep, "", "", nullptr, false},
	UserLine{Key::POPUPS, Missing::Fixed, "0", "", nullptr, false},
};

// Evaluated at compile time by the assertion below, so a table line with this key stops the build.
// Comment lines are skipped because their key means nothing.
constexpr bool NeverNamesPassword()
{
	for(const UserLine& line : kUserLines)
		if(!line.comment && line.key == Key::WEB_DOWNLOAD_PASS)
			return false;
	return true;
}
static_assert(NeverNamesPassword(), "the download password is never written");

// Gives the text after the equals sign. The keys named in the switch take their value from the
// context or a constant, because the window's size and position and the standard font height are
// passed in by the caller; other keys are written from their member.
std::string LineValue(const Settings& s, const UserLine& line, const UserFileContext& c)
{
	switch(line.key) {
	case Key::INIVERSION: return std::to_string(kSettingsLayoutVersion);
	case Key::APPFONTSIZE: return std::to_string(c.std_font_height);
	case Key::STARTWIDTH: return std::to_string(c.window_width);
	case Key::STARTHEIGHT: return std::to_string(c.window_height);
	case Key::STARTTOP: return std::to_string(c.window_top);
	case Key::STARTLEFT: return std::to_string(c.window_left);
	// The setting in memory is left as it is, but the next load will read 1 from the file.
	case Key::EXPORTHTML: return "1";
	default: return WriteKey(s, line.key);
	}
}

void ReadLine(Settings& s, const tk::IniMap& ini, const UserLine& line)
{
	if(line.comment || line.missing == Missing::NotRead)
		return;
	// A found value is used even when it is empty text; the table's fixed value applies only when
	// the key has no entry at all.
	const std::string* value = ini.Find(KeyName(line.key));
	if(value)
		ReadKey(s, line.key, *value);
	else if(line.missing == Missing::Fixed)
		ReadKey(s, line.key, line.fixed);
}

} // namespace

std::string UserSettingsPath()
{
	return tk::GetProgramFile("include/user.ini");
}

std::string TitlesPath()
{
	return tk::GetProgramFile("include/titles");
}

std::string UserSettingsText(const Settings& s, const UserFileContext& context)
{
	std::string text;
	text += "// " + tk::t_("Warning. Do not try to change this file") + ".\r\n";
	text += "// " + tk::t_("The values here will be overwritten by Vellumark") + ". .\r\n";
	text += "\r\n";
	// Comment lines are written without a key or equals sign. With the value 0, the sorting line
	// comes out as "SORTING=0 // Allow sorting. Be careful with this one. ".
	for(const UserLine& line : kUserLines) {
		if(!line.written)
			continue;
		if(line.comment)
			text += line.comment;
		else {
			text += KeyName(line.key);
			text += '=';
			text += LineValue(s, line, context);
			text += line.tail;
		}
		text += "\r\n";
	}
	return text;
}

std::string TitlesText(std::string_view titlewords)
{
	// The doubled bar has to be reduced first: a||b|c then gives a, b and c on three lines, where
	// replacing single bars alone would leave an empty line after a.
	std::string text = tk::ReplaceAll(titlewords, "||", "|");
	text = tk::ReplaceAll(text, "|", "\n");
	return tk::TrimBoth(text);
}

UserSaveResult SaveUserSettings(const Settings& settings, const UserFileContext& context,
                                std::string_view titlewords, const std::string& user_path,
                                const std::string& titles_path)
{
	// The two saves are independent: when the user file fails, the title list is still attempted,
	// and the result reports each one separately.
	UserSaveResult result;
	result.user_saved = tk::SaveFile(user_path, UserSettingsText(settings, context));
	// Fetched before the second save, so that the failure kept is the one belonging to the user
	// file.
	result.user_failure = tk::LastSaveFailure();
	// The user's own list goes back in the set it is in while that holds every word.
	result.titles_saved = tk::SaveUserTextAsFound(titles_path, TitlesText(titlewords), settings.charset);
	return result;
}

void ReadUserSettings(Settings& s, const tk::IniMap& ini, int std_font_height)
{
	for(const UserLine& line : kUserLines)
		ReadLine(s, ini, line);
	// A file without the version key counts as version 1.
	int version = 1;
	if(const std::string* v = ini.Find(KeyName(Key::INIVERSION)))
		kind::Int::Read(*v, version);
	// Has to follow the loop, which may just have taken a delay from the file; one stored under an
	// older layout version is replaced by 0.5.
	if(version < kSettingsLayoutVersion)
		s.tooltipdelay = 0.5;
	// Negative codes become 0 here, ahead of HoldToLimits, which would turn them into 1 because
	// they are not among its choices. The same holds for `quote` below.
	if(s.comma < 0)
		s.comma = 0;
	if(s.quote < 0)
		s.quote = 0;
	// The table's Keep rule alone would leave the size from whatever was loaded earlier, so a
	// missing key is looked for separately.
	if(!ini.Has(KeyName(Key::GRIDFONTSIZE)))
		s.gridfontsize = std_font_height;
	// Comes last so that values from the file, the table and the corrections above are all held; a
	// grid font size of 40 from the file ends as 20.
	HoldToLimits(s, std_font_height);
}

bool LoadUserSettings(Settings& settings, const std::string& path, int std_font_height)
{
	// On false the settings have not been touched, so the caller still has its earlier values.
	if(!tk::FileExists(path))
		return false;
	ReadUserSettings(settings, tk::LoadIniFile(path), std_font_height);
	// Tells only that the file was there, not that its keys were present or readable.
	return true;
}

void ReadWorkTypeSettings(Settings& s, const tk::IniMap& ini)
{
	// Filtering the table lets each of the three keys keep its own rule for a missing entry:
	// WORKTYPE stays as it is, SIDEBYSIDE becomes 0 and IMAGELEFT becomes 1.
	for(const UserLine& line : kUserLines)
		if(line.key == Key::WORKTYPE || line.key == Key::SIDEBYSIDE || line.key == Key::IMAGELEFT)
			ReadLine(s, ini, line);
	// Holds the whole of the settings, not just the three keys read. No standard font height is
	// passed in here, so the current grid font size is given instead; a size already within 6 to
	// 20 comes out unchanged.
	HoldToLimits(s, s.gridfontsize);
}

bool LoadWorkTypeSettings(Settings& settings, const std::string& path)
{
	if(!tk::FileExists(path))
		return false;
	ReadWorkTypeSettings(settings, tk::LoadIniFile(path));
	return true;
}

} // namespace vm
