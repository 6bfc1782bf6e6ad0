/*
 * Produces the settings file of a first run: a fixed table lists its lines in order, and
 * DefaultIniText turns the table into text below a translated header. WriteDefaultIni first puts
 * the first-run values into the caller's settings, then builds and saves the text; the order
 * counts, because FTFSEPARATOR and FTFJUSTIFY are read back from those settings. APPFONTSIZE comes
 * from the caller's font height, and the other values are literals in the table. The table and the
 * assignments in ApplyFirstRunValues are therefore separate lists, and a change in one does not
 * reach the other.
 */
#include "settings/default_ini.h"

#include "toolkit/core/files.h"
#include "toolkit/core/translate.h"

#include <iterator>

namespace vm {

namespace {

// A line of the default file: a key with its value and what follows the value, or a comment.
// A null value means the value is taken at writing time.
struct DefaultLine {
	// Without meaning when `comment` is set; the writer then never looks at it.
	Key key;
	const char* value;
	// Appended directly to the value, so it must bring its own leading blanks and "//".
	const char* tail = "";
	// When set, this text is the whole line and replaces key, "=", value and tail.
	const char* comment = nullptr;
};

// INIVERSION only fills the key field here. Code that walks the table has to test `comment` before
// it uses the key, as both loops below do.
constexpr DefaultLine Comment(const char* text)
{
	return DefaultLine{Key::INIVERSION, nullptr, "", text};
}

// The order here is the order in the file, and a key may occur more than once: HTMLCSSFILE has
// three lines, all with "0", so a new value for it has to go into each of them.
constexpr DefaultLine kDefaultLines[] = {
	{Key::WORKTYPE, "BOTH", "  // BOTH, WORKSHEET or TEXTPAD."},
	{Key::ENABLE_SHORTCUT, "1"},
	{Key::UKDATE, "1"},
	{Key::CHARSET, "UTF-8"},
	{Key::APPFONTSIZE, nullptr},
	{Key::ONECLICKEDIT, "1", "  // Auto start edit when entering cell. "},
	{Key::AUTOSELECT, "0", "  // Auto select cell contents when entering cell."},
	{Key::CURSORATEND, "1", "  //Place cursor at end of text when entering cell data."},
	{Key::HORZGRIDON, "1", "  //Display horizontal grid lines."},
	{Key::VERTGRIDON, "1", "  //Display vertical grid lines."},
	{Key::CONDITIONS, "1", "  // Allow condition script to run."},
	{Key::PICKCOLWIDTH, "140", "  //Default width of picklist option (column options)"},
	{Key::CELLWIDTH, "120", "  //Default cell width in worksheet"},
	{Key::ROWHEIGHT, "26", "  //Default row height in worksheet"},
	{Key::SHOWROWNUMBERS, "1", "  // Show row number in worksheet."},
	{Key::GRIDFONTSIZE, "14", "  //Default font size for worksheet"},
	{Key::DEFAULTROWCOUNT, "25", "  //Default number of rows in worksheet"},
	{Key::RECENTMAX, "10", "  //Maximum number of recent documents to remember"},
	{Key::TOOLTIPDELAY, "0.5", "  // Tooltip display delay is in seconds. 0=no tooltips"},
	{Key::COLOURISE, "255,240,15"},
	{Key::IMAGEFILTERS, "1"},
	{Key::MOUSEZOOM, "1"},
	{Key::HOLDZOOM, "1"},
	{Key::EXPORTBMD, "0"},
	{Key::EXPORTQDX, "0"},
	{Key::EXPORTCEN, "0"},
	{Key::EXPORTREG, "0"},
	{Key::EXPORTHTML, "1"},
	{Key::HTMLCSSFILE, "0"},
	{Key::TABLESORTER, "0"},
	{Key::TDFIXWIDTH, "0"},
	{Key::TDNOWRAP, "1"},
	{Key::HTMLCSSFILE, "0"},
	{Key::HTMLHEADER, "0"},
	{Key::HTMLFOOTER, "0"},
	{Key::HTMLROWS, "200"},
	{Key::EXPORTXML, "1"},
	{Key::EXPORTGED, "1"},
	{Key::GEDLOG, "0", "  // only used for debugging gedcom import"},
	{Key::EXPORTEXTRA, "0"},
	{Key::SHOWFSOFFSETS, "0"},
	{Key::GRIDSMALLBUTTONS, "1", "  //Use small worksheet toolbar buttons"},
	{Key::IMGSMALLBUTTONS, "1", "  //Use small images toolbar buttons"},
	{Key::CLIPCOPYPASTEBUTTONS, "0", "//Show special copy/paste toolbar buttons"},
	{Key::NAVIGATIONBUTTONS, "0", "  //Show the navigation toolbar buttons"},
	{Key::PYTHONPATH, "", "   // path to python. best to set this via preferences."},
	{Key::ENABLE_MOVING_ROWS, "0", "  //Allows moving rows using Ctrl+ cursor-keys up/down"},
	{Key::ENABLE_CHARMAP, "1", "  //Enable charmap in tools menu"},
	{Key::CHARMAPBUTTON, "0", "  //Show charmap button on worksheet toolbar."},
	{Key::CHARMAP_PATH, "charmap"},
	{Key::STRIKEOUT_CHAR, "1", "  //strikeout char. set value 1 to 8 "},
	{Key::ENABLE_STRIKEOUT, "1", "  //Show strikeout in menu."},
	{Key::STRIKEOUTBUTTON, "0", "  // Show strikeout button on worksheet toolbar."},
	{Key::ENABLE_INCDOWN, "1", "  //Enable Inc down in edit menu"},
	{Key::INC_BUTTON, "0", " //Enable inc down button in toolbar"},
	{Key::ENABLE_COPYDOWN, "1", "  //Enable copy down in edit menu"},
	{Key::COPY_BUTTON, "0", " //Enable copy button in toolbar"},
	{Key::ENABLE_IMAGEREF, "1", "  //Enable image-name/path copy/paste in menu "},
	{Key::ENABLE_NEW_FROM_TPL, "1", " //Enable new from template button in toolbar."},
	{Key::WORKTOOLBARPOSITION, "2"},
	{Key::IMAGETOOLBARPOSITION, "2"},
	{Key::TEXTTOOLBARPOSITION, "1"},
	{Key::FTFSEPARATOR, nullptr},
	{Key::FTFJUSTIFY, nullptr},
	{Key::EXTENDEDCHARS, "1"},
	{Key::ADVANCEDTOOLS, "1"},
	{Key::TITLESCAN, "1"},
	{Key::COMMA, "1"},
	{Key::QUOTE, "1"},
	{Key::AUTOCOMPLETE, "0"},
	{Key::AUTOHYPERLINK, "0"},
	{Key::FIXHYPERLINK, "0"},
	{Key::SMARTLOAD, "1"},
	{Key::ADMINMODE, "0"},
	{Key::PREDICT, "0"},
	{Key::INSERTAFTER, "0"},
	{Key::SORTING, "0", " // Allow sorting. Be careful with this one. "},
	{Key::PDFSWITCH, ""},
	{Key::PDFVIEWER, ""},
	Comment("// special control keys "),
	{Key::TEXTHTML, "1", " "},
	{Key::HTMLCSSFILE, "0", " // use external css file for html export"},
	{Key::FONTSTRIKEOUT, "1", " "},
	{Key::FONTSUBSCRIPT, "0", " "},
	{Key::FONTSUPERSCRIPT, "0", " "},
	{Key::FONTUNDERSCORE, "1", " "},
	{Key::FONTBOLD, "1", " "},
	{Key::FONTCAPITALS, "1", " "},
	{Key::FONTCOLOR, "1", " "},
	{Key::FONTFACE, "0", " "},
	{Key::FONTITALIC, "1", " "},
	{Key::FONTSIZE, "1", "  "},
	{Key::SHOWRULER, "0", " "},
	{Key::SHOWCODES, "0", " "},
	{Key::TEXTPDF, "1", " "},
	{Key::UNDOREDOTOOLS, "1", " "},
	{Key::STYLETOOLS, "0", " "},
	{Key::TABLETOOLS, "0", " "},
	{Key::COPYPASTE, "1", " "},
	{Key::FILETOOLS, "1", " "},
	{Key::PRINTTOOL, "1", " "},
	{Key::PAGEBREAKS, "0", " "},
	{Key::PARATOOLS, "0", " "},
	{Key::IMAGEINSERT, "1", " "},
	{Key::JUSTIFYTOOLS, "1", " "},
	{Key::LISTTOOLS, "0", " "},
	{Key::SEARCHTOOLS, "0", " "},
	{Key::POPUPS, "0", " "},
	Comment("// qdx info field titles "),
	{Key::QDXLABEL1, ""},
	{Key::QDXLABEL2, ""},
	{Key::QDXLABEL3, ""},
	{Key::QDXLABEL4, ""},
	{Key::QDXLABEL5, ""},
	{Key::QDXLABEL6, ""},
	{Key::QDXLABEL7, ""},
	{Key::QDXLABEL8, ""},
	{Key::QDXLABEL9, ""},
	{Key::QDXLABEL10, ""},
};

// Runs at compile time over the whole table. Comment lines are passed over because their key is
// only a filler.
constexpr bool NeverNamesPassword()
{
	for(const DefaultLine& line : kDefaultLines)
		if(!line.comment && line.key == Key::WEB_DOWNLOAD_PASS)
			return false;
	return true;
}
static_assert(NeverNamesPassword(), "the download password is never written");
// The count includes the two Comment lines, so adding or removing a line of either sort means
// changing this number too.
static_assert(std::size(kDefaultLines) == 119, "the default file has 119 lines after its header");

} // namespace

// Sets only the fields named here; the others, the application font size among them, keep what the
// caller had in them.
void ApplyFirstRunValues(Settings& s)
{
	// The lists hold pointers, and a list can have only one pointer type, so the int switches are
	// set here and the bool ones in loops of their own further down.
	for(int* on : {&s.oneclickedit, &s.cursoratend, &s.horzgridon, &s.vertgridon, &s.useconditions,
	               &s.exporthtml, &s.exportxml, &s.imgsmallbuttons, &s.gridsmallbuttons, &s.extendedchars,
	               &s.imagefilters, &s.mousezoom, &s.showwelcome})
		*on = 1;
	for(int* off : {&s.autoselect, &s.htmlcssfile, &s.exportged, &s.exportbmd, &s.exportreg, &s.exportcen,
	                &s.exportextra, &s.sorting, &s.predict, &s.autocomplete, &s.strikeoutbutton, &s.copybutton,
	                &s.inc_button})
		*off = 0;
	s.cellwidth = 120;
	s.pickcolwidth = 140;
	s.rowheight = 26;
	s.defaultrowcount = 25;
	s.advancedtools = 1;
	s.enable_charmap = 1;
	s.comma = 1;
	s.quote = 1;
	s.adminmode = 0;
	s.strikeout_char = 1;
	s.tooltipdelay = 0.5;
	for(bool* on : {&s.ftfjustify, &s.smartload, &s.enable_incdown, &s.enable_copydown, &s.enable_imageref,
	                &s.enable_new_from_tpl})
		*on = true;
	for(bool* off : {&s.enable_moving_rows, &s.enable_strikeout, &s.insertafter, &s.duplicating})
		*off = false;
	// The blanks on both sides of ":-" belong to the separator.
	s.ftfseparator = " :- ";
	s.charmap_path = "charmap";
	// The same text as the COLOURISE line of the table, here parsed into the setting; change both
	// together.
	kind::Colour::Read("255,240,15", s.colourise);
	// The table has no lines under these names, so the values given here are not recorded in the
	// default file.
	for(bool* key : {&s.filter, &s.ctrlf, &s.ctrld, &s.ctrlh, &s.ctrlr, &s.ctrls, &s.ctrli, &s.ctrlk, &s.ctrll,
	                 &s.shiftenter, &s.ctrlm})
		*key = true;
}

// Reads the settings without changing them, so they must already hold the first-run values if the
// file is to show them.
std::string DefaultIniText(const Settings& s, int std_font_height)
{
	std::string text;
	text += "// " + tk::t_("Warning. Do not change this file unless you know what your doing") + ".\r\n";
	text += "// " + tk::t_("If you mess it up just delete the file") + ". " + tk::t_("Vellumark will make a new one") +
	        ".\r\n";
	text += "\r\n";
	for(const DefaultLine& line : kDefaultLines) {
		// Has to come before the value is looked at: a comment line also has a null value and
		// would otherwise be written as an INIVERSION setting.
		if(line.comment) {
			text += line.comment;
			text += "\r\n";
			continue;
		}
		std::string value;
		// Null and empty differ. PDFSWITCH has "" and gets its key and "=" with nothing after it,
		// while null goes on to the next branches: with a font height of 13, APPFONTSIZE gets
		// "13", and other null lines ask WriteKey for the current setting.
		if(line.value)
			value = line.value;
		else if(line.key == Key::APPFONTSIZE)
			value = std::to_string(std_font_height);
		else
			value = WriteKey(s, line.key);
		text += KeyName(line.key);
		text += '=';
		text += value;
		// Value and tail meet with nothing between them: CLIPCOPYPASTEBUTTONS has "0" and a tail
		// without leading blanks, which gives "0//Show special copy/paste toolbar buttons".
		text += line.tail;
		text += "\r\n";
	}
	return text;
}

bool WriteDefaultIni(Settings& settings, const std::string& path, int std_font_height)
{
	// The settings are changed before the save is tried, so they hold the first-run values even
	// when this returns false.
	ApplyFirstRunValues(settings);
	return tk::SaveFile(path, DefaultIniText(settings, std_font_height));
}

} // namespace vm
