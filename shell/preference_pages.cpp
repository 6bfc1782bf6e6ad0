// The six Preferences pages: every control with its text, tip, place, range and list, built once
// by the constructor; the tab control receives the pages the data-input type asks for.
#include "settings/language_settings.h"
#include "settings/setting_limits.h"
#include "shell/vellumark.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/program_images.h"
#include "toolkit/gui/frame.h"

namespace {

using tk::t_;
using tk::tt_;

// Across a page: L a, w (left edge, width), H a, b (both edges, stretching), R a, w (right edge).
struct Across {
	char kind;
	// For L and R the second number is a width, for H it is a margin: H(40, 100) starts 40 from
	// the left edge and stops 100 short of the right one, so its width follows the page.
	int a, b;
};
Across L(int a, int w) { return {'L', a, w}; }
Across H(int a, int b) { return {'H', a, b}; }
Across R(int a, int w) { return {'R', a, w}; }

// Sets both positions and then adds the control to the page. The control is taken by reference and
// returned, so the caller keeps holding it; here they are members of the main window or of
// PreferencePages. The default height of 26 is one row; multi-line fields pass their own.
tk::Ctrl& Place(tk::Ctrl& page, tk::Ctrl& c, Across x, int top, int height = 26)
{
	// Whatever is neither 'L' nor 'H' is placed from the right edge, so a new kind needs its own
	// branch ahead of the last one.
	if(x.kind == 'L')
		c.LeftPos(x.a, x.b);
	else if(x.kind == 'H')
		c.HSizePos(x.a, x.b);
	else
		c.RightPos(x.a, x.b);
	c.TopPos(top, height);
	page.Add(c);
	return c;
}

// The two texts arrive in different states: `text` is the untranslated string, marked by the
// caller with tt_ and translated here, while `tip` must already be translated. Passing t_(...) as
// `text` would send it through translation twice. An empty tip is given as {}.
void PlaceOption(tk::Ctrl& page, tk::Option& o, const char* text, const std::string& tip, Across x, int top)
{
	o.SetLabel(t_(text));
	o.Tip(tip);
	Place(page, o, x, top);
}

// The keys are the numbers kept in the toolbar position settings, and they depend on `with_hide`.
// With it they run Hide 0, Left 1, Top 2, Right 3, Bottom 4; without it Left 0, Top 1, Right 2,
// Bottom 3. A key from one kind of list therefore means another side in the other kind.
void FillBarPositions(tk::DropList& list, bool with_hide)
{
	// The table holds the untranslated words; t_ is applied at each fill, so the list takes the
	// language in force at that moment.
	static const char* const kSides[] = {tt_("Hide"), tt_("Left"), tt_("Top"), tt_("Right"), tt_("Bottom")};
	list.ClearList();
	// Without "Hide" the loop starts at index 1 and the key is one less than the index, so "Top"
	// at index 2 gets key 1 and the keys still begin at 0.
	for(int i = with_hide ? 0 : 1; i < 5; i++)
		list.Add(with_hide ? i : i - 1, t_(kSides[i]));
}

} // namespace

namespace vm {

// The chosen key becomes settings.comma. Keys 0 and 1 are the two modes, remove and allow; the
// others are the character code of the replacement, such as 59 for ';' and 126 for '~'. A further
// replacement should follow that pattern, and changing a key would change what an already stored
// setting means.
void FillCommaList(tk::DropList& list)
{
	list.ClearList();
	list.Add(0, t_("remove commas")).Add(1, t_("allow commas")).Add(32, t_("replace with space"));
	list.Add(59, t_("replace with semi-colon")).Add(46, t_("replace with full-stop"));
	list.Add(58, t_("replace with colon")).Add(126, t_("replace with tilde"));
}

// Uses the same scheme as the comma list: 0 removes, 1 allows, and 39 is the code of the single
// quote that takes the place of a double one.
void FillQuoteList(tk::DropList& list)
{
	list.ClearList();
	list.Add(0, t_("remove quotes")).Add(1, t_("allow quotes")).Add(39, t_("replace with single quote"));
}

// The toolkit's own charset codes serve as keys, so the selected key can go straight into
// settings.charset and from there to the calls that load and save text.
void FillCharsetList(tk::DropList& list)
{
	list.ClearList();
	for(int code : tk::GetListedCharsets())
		list.Add(code, tk::GetCharsetName(code));
}

// A mode's place in the array is its key, and it equals the number at the start of its text: key 6
// is "6 Assume a single uniform block of text". Entries must therefore stay in order, with no
// gaps.
void FillOcrPsmList(tk::DropList& list)
{
	static const char* const kModes[] = {
		tt_("0 Orientation and script detection (OSD) only"),
		tt_("1 Automatic page segmentation with OSD"),
		tt_("2 Automatic page segmentation, but no OSD, or OCR"),
		tt_("3 Fully automatic page segmentation, but no OSD. (Default)"),
		tt_("4 Assume a single column of text of variable sizes"),
		tt_("5 Assume a single uniform block of vertically aligned text"),
		tt_("6 Assume a single uniform block of text"),
		tt_("7 Treat the image as a single text line"),
		tt_("8 Treat the image as a single word"),
		tt_("9 Treat the image as a single word in a circle"),
		tt_("10 Treat the image as a single character"),
		tt_("11 Sparse text. Find as much text as possible in no particular order"),
		tt_("12 = Sparse text with OSD"),
		tt_("13 = Raw line. Treat the image as a single text line, bypassing hacks that are Tesseract-specific"),
	};
	list.ClearList();
	// The bound is written out, so it must change together with the number of entries in kModes.
	for(int i = 0; i < 14; i++)
		list.Add(i, t_(kModes[i]));
}

} // namespace vm

// Clears the list first, so it can be filled again without doubled entries.
void vellumark::FillLanguageList()
{
	tk::DropList& list = prefpages.language_edit;
	list.ClearList();
	for(const auto& [code, text] : vm::LanguageListEntries())
		list.Add(code, text);
	// Selects the current language once its entry is in the list. The key is the language code,
	// which SavePreferences hands back to tk::SetLanguage.
	list.SetKey(tk::GetCurrentLanguage());
}

// Fills all six pages whatever the data-input type is; which of them become tabs is decided in
// AddPreferencePages. It is meant to run once: a second run would append the labels and notes
// again and double the entries of lists that are not cleared first, such as `ctrlkeys`. Values
// selected here are starting values, which PreferencesFromSettings replaces for the bound controls
// when the window opens.
void vellumark::BuildPreferencePages()
{
	vm::PreferencePages& p = prefpages;
	// Makes a label for text that needs no member of its own. The label lives in the deque
	// `labels`, whose elements keep their address while more are appended; with a vector, the
	// references given to the pages and returned to callers would break as it grew. Unlike
	// `caption`, it expects text that is already translated.
	auto label = [&p](tk::Ctrl& page, const std::string& text, Across x, int top, const std::string& tip = {},
	                  int height = 26) -> tk::Label& {
		tk::Label& l = p.labels.emplace_back(text);
		l.Tip(tip);
		Place(page, l, x, top, height);
		return l;
	};
	// Section heading across the page, bold with a line beneath. Like PlaceOption it takes the
	// untranslated text and translates it itself.
	auto caption = [&](tk::Ctrl& page, const char* text, int top) {
		tk::Label& l = label(page, t_(text), H(10, 10), top);
		l.SetFont(tk::StdFont().Bold()).SetInk(tk::Black());
		l.SetFrame(tk::BottomSeparator());
	};
	// Read-only text box for explanations longer than one line. Height has no default here,
	// because it depends on how many lines the text needs. The boxes live in a deque for the same
	// reason as the labels.
	auto note = [&p](tk::Ctrl& page, const std::string& text, Across x, int top, int height) {
		tk::DocEdit& d = p.notes.emplace_back();
		d.SetText(text);
		d.ReadOnly();
		Place(page, d, x, top, height);
	};
	auto browse = [](tk::Button& b) { b.SetImage(Images::Get(Images::I_document_open)); };

	// Grid Layout.
	tk::StaticRect& grid = p.gridlayoutpage;
	// Most pages share two columns: L(10, 380) ends at 390, and H(400, 10) begins ten further on
	// and stretches with the page. Widening a left-hand control past 390 brings it up against the
	// right-hand one.
	caption(grid, tt_("Grid Layout"), 20);
	PlaceOption(grid, p.horzgridon, tt_("Show Horizontal Grid"), t_("Show horizontal grid"), L(10, 380), 50);
	PlaceOption(grid, p.vertgridon, tt_("Show Vertical Grid"), t_("Show vertical grid"), H(400, 10), 50);
	PlaceOption(grid, p.highlightrow, tt_("Highlight Selected Row"), t_("Highlight the currently selected row."), L(10, 380), 80);
	PlaceOption(grid, p.showrownumbers, tt_("Show Row Numbers"), t_("Show the row numbers"), L(10, 380), 110);
	// This field belongs to the main window rather than to PreferencePages, as do the colour
	// buttons below.
	rowheight_edit.MinMax(16, 46);
	rowheight_edit.Tip(t_("Sets the default height of all grid rows"));
	Place(grid, rowheight_edit, L(10, 50), 140);
	// The label borrows the field's tip through GetTip, so both show the same text. The field's
	// Tip must therefore be set before its label is made.
	label(grid, t_("Row Height"), H(70, 10), 140, rowheight_edit.GetTip());
	// SavePreferences clamps the typed width with the same two constants, so the field and the
	// stored setting keep to one range.
	p.cellwidth_edit.MinMax(vm::kCellWidthMin, vm::kCellWidthMax);
	p.cellwidth_edit.Tip(t_("Sets the default width for cells"));
	Place(grid, p.cellwidth_edit, L(10, 50), 170);
	label(grid, t_("Default Cell Width"), H(70, 10), 170, p.cellwidth_edit.GetTip());
	gridcolour.Tip(t_("Set Grid Colour"));
	// The colour button covers 10 to 36 and its label starts at 40; beside the number fields,
	// which end at 60, labels start at 70.
	Place(grid, gridcolour, L(10, 26), 205);
	label(grid, t_("Grid Colour"), H(40, 10), 205, t_("Sets the colour of the grid"));
	cellbgcolour.Tip(t_("Set Cell Background Colour"));
	Place(grid, cellbgcolour, L(10, 26), 240);
	label(grid, t_("Background Colour"), H(40, 10), 240, t_("Sets the background colour"));
	caption(grid, tt_("Font Settings"), 285);
	fontcolour.Tip(t_("Set Font Colour"));
	Place(grid, fontcolour, L(10, 26), 315);
	label(grid, t_("Font Colour"), H(40, 10), 315, t_("Sets the colour of the text in cells"));
	PlaceOption(grid, p.gridfontbold, tt_("Font Bold"), t_("Set bold text"), L(10, 380), 345);
	// HeldToLimits reads these limits back from the field each time a number is typed, so changing
	// them here also changes what can reach the setting.
	p.gridfontsize.MinMax(vm::kGridFontSizeMin, vm::kGridFontSizeMax);
	p.gridfontsize.Tip(t_("Sets the grid font size"));
	Place(grid, p.gridfontsize, L(10, 50), 375);
	label(grid, t_("Font Size"), H(70, 10), 375);

	// Worksheet.
	tk::StaticRect& ws = p.worksheetprefpage;
	caption(ws, tt_("Worksheet Settings"), 20);
	PlaceOption(ws, p.titlescan, tt_("Scan Column Titles."),
	            t_("Look for column titles when opening files. Spreadsheet type headers are used for files without a title row."),
	            L(10, 380), 50);
	FillBarPositions(p.worktoolbarposition, true);
	// This list includes "Hide", so key 2 is "Top".
	p.worktoolbarposition.SetKey(2);
	p.worktoolbarposition.Tip(t_("Set the worksheet toolbar position"));
	Place(ws, p.worktoolbarposition, L(400, 120), 50);
	label(ws, t_("ToolBar Position"), H(530, 10), 50, p.worktoolbarposition.GetTip());
	PlaceOption(ws, p.useconditions, tt_("Allow Condition Scripts."), t_("This will allow condition scripts to run if available"), L(10, 380), 80);
	PlaceOption(ws, p.navigationbuttons, tt_("Navigation Buttons."), t_("This will display the navigation buttons on toolbars"), H(400, 10), 80);
	PlaceOption(ws, p.sorting, tt_("Allow Sorting."), t_("This will allow columns to be sorted."), L(10, 380), 110);
	PlaceOption(ws, p.clipcopypastebuttons, tt_("Advanced Copy/Paste Buttons."), t_("Show the special copy/paste buttons on toolbar"), H(400, 10), 110);
	PlaceOption(ws, p.predict, tt_("Predict (in picklist)"), t_("Selects best match from picklist while typing"), L(10, 380), 140);
	PlaceOption(ws, p.charmapbutton, tt_("CharMap Button."), t_("Show the character map button on toolbar"), H(400, 10), 140);
	// A left edge of 20 instead of 10 indents this option beneath "Predict"; "Cursor At End" is
	// indented beneath "Auto Select Text" in the same way.
	PlaceOption(ws, p.autocomplete, tt_("Auto Complete (in cell)"), t_("AutoComplete in cell while typing"), L(20, 380), 170);
	PlaceOption(ws, p.autoselect, tt_("Auto Select Text (in cell)"), t_("Text is automatically selected when editing"), L(10, 380), 200);
	PlaceOption(ws, p.copybutton, tt_("CopyDown Button."), t_("Show the copy down button on toolbar"), H(400, 10), 200);
	PlaceOption(ws, p.cursoratend, tt_("Cursor At End"), t_("Set cursor to end of text"), L(20, 380), 230);
	PlaceOption(ws, p.inc_button, tt_("IncDown Button."), t_("Show the increment button on toolbar"), H(400, 10), 230);
	PlaceOption(ws, p.gridsmallbuttons, tt_("Small Toolbar Buttons"), t_("Use smaller buttons in worksheet toolbar"), L(10, 380), 260);
	PlaceOption(ws, p.enable_imagesync, tt_("Enable Image Sync."), t_("Syncronize worksheet columns to move image automatically"), H(400, 10), 260);
	PlaceOption(ws, p.templateprotect, tt_("Template Protection."),
	            t_("Master Templates are protected by default") + ".\n" + t_("You can disable protection with this option") + ".\n",
	            L(10, 380), 290);
	PlaceOption(ws, p.enable_ctrl_imagesync, tt_("Enable Image Move."), t_("Increment image vertically, using CTRL+ENTER"), H(400, 10), 290);
	PlaceOption(ws, p.enable_ws_imagegonext, tt_("Enable Image Change."), t_("Set to new image per line, using CTRL+ENTER"), H(400, 10), 320);
	// No entry is selected here. ShowPreferences selects the one for settings.comma, and
	// SavePreferences reads the list back only if something is selected.
	vm::FillCommaList(p.comma_edit);
	p.comma_edit.Tip(t_("Replace or allow commas in cell data"));
	Place(ws, p.comma_edit, L(10, 220), 380);
	PlaceOption(ws, p.oneclickedit, tt_("Single Click Edit"),
	            t_("Starts edit with a single click. If unselected, you must doubleclick or press 'Enter' to start editing."),
	            H(400, 10), 380);
	// The box runs from 410 to 470 in the right column, beside the quote list and the hyperlink
	// option on the left.
	note(ws, t_("When this is selected, editing starts when you enter a cell.") + "\n" +
	             t_("To start editing when this is NOT selected, you must doubleclick in the cell, or press 'Enter'."),
	     H(400, 10), 410, 60);
	vm::FillQuoteList(p.quote_edit);
	p.quote_edit.Tip(t_("Replace or allow double quotes in cell data"));
	Place(ws, p.quote_edit, L(10, 220), 410);
	PlaceOption(ws, p.autohyperlink, tt_("Auto detect hyperlinks"), t_("Automatically sets a column to hyperlinks if any url's are detected"), L(10, 380), 440);
	// This option spans both columns, so it can start no higher than 470, where the note ends.
	// Making the note taller means moving this line down.
	PlaceOption(ws, p.fixhyperlink, tt_("Prefix ambiguous paths in hyperlinks"), t_("Prefix ambiguous file paths in hyperlinks with file://"), H(10, 20), 470);

	// Import/Export.
	tk::StaticRect& ie = p.importexportpage;
	caption(ie, tt_("File Import/Export Options"), 20);
	// Rows on this page are 28 apart, which leaves two units between controls 26 high. The options
	// without a tip pass {}.
	PlaceOption(ie, p.exportxml, tt_("Export/XML"), {}, H(10, 10), 48);
	PlaceOption(ie, p.exportged, tt_("Export/Import GEDCOM"), {}, H(10, 10), 76);
	PlaceOption(ie, p.exportqdx, tt_("Export/Open QDX"), {}, H(10, 10), 104);
	PlaceOption(ie, p.exportbmd, tt_("Export/Open FreeBMD (flat)."), {}, H(10, 10), 132);
	PlaceOption(ie, p.exportcen, tt_("Export/Open FreeCEN."), {}, H(10, 10), 160);
	PlaceOption(ie, p.exportreg, tt_("Export/Open FreeREG."), {}, H(10, 10), 188);
	// The line under this option divides the file formats above from the uno export and its python
	// path below.
	p.exportreg.SetFrame(tk::BottomSeparator());
	PlaceOption(ie, p.exportextra, tt_("*Export/Import with uno. "),
	            t_("Export/Import using uno. You must have LibreOffice or OpenOffice installed."), H(10, 10), 216);
	p.pythonlabel.SetText(t_("Path to python"));
	Place(ie, p.pythonlabel, H(30, 10), 244);
	browse(p.pythonbrowsebutton);
	Place(ie, p.pythonbrowsebutton, L(10, 26), 264);
	// The field fills the space between two fixed buttons: the browse button ends at 36 and the
	// field starts at 40; the search button takes up the last 90 units on the right (80 wide plus
	// a margin of 10), so a margin of 100 leaves a gap of ten.
	Place(ie, p.pythonpath_edit, H(40, 100), 264);
	p.pythonsearchbutton.SetLabel(t_("search"));
	Place(ie, p.pythonsearchbutton, R(10, 80), 264);
	PlaceOption(ie, p.showfsoffsets, tt_("Show offsets when importing results from familysearch.org"), {}, H(10, 10), 320);
	pdfimagetype.ClearList();
	// These entries are added with a single text, which SetKey then uses as the key, so the format
	// names must not be translated. The choice is kept in pdfimagetypevalue, not in the settings.
	pdfimagetype.Add("jpeg").Add("png").Add("tiff");
	pdfimagetype.SetKey("jpeg");
	pdfimagetype.Tip(t_("Image type when extracting images from PDF files."));
	Place(ie, pdfimagetype, L(10, 120), 360);
	label(ie, t_("Image format when extracting images from PDF files."), H(140, 10), 360);

	// Html Settings.
	tk::StaticRect& html = p.htmlsettingspage;
	caption(html, tt_("Html Export Options"), 20);
	p.htmlrows.Tip(t_("Number of rows to a page in the html export"));
	Place(html, p.htmlrows, L(30, 50), 48);
	label(html, t_("Html Rows Per Page."), L(90, 300), 48, t_("How many rows to a page in the html export"));
	PlaceOption(html, p.tdfixwidth, tt_("Set fixed <column> widths"), t_("Set <column> widths to reflect worksheet cell widths"), H(400, 10), 48);
	PlaceOption(html, p.tdnowrap, tt_("Set nowrap in <td>"), t_("Set all <td> to not wrap text (internal css only)"), L(30, 360), 76);
	PlaceOption(html, p.htmlcssfile, tt_("Use external css file."), t_("Use an external css file when exporting to html"), H(400, 10), 76);
	PlaceOption(html, p.usetablesorter, tt_("Add table sort."), t_("Add table sort scripts when exporting to html"), L(30, 360), 104);
	PlaceOption(html, p.ukdate, tt_("Use dd/mm/yy format for shortdate."), t_("Use the uk shortdate format (dd/mm/yy) for table sort"), H(400, 10), 104);
	PlaceOption(html, p.htmlheader, tt_("Add a webpage heading."), t_("Add a heading above the content"), L(30, 360), 132);
	PlaceOption(html, p.htmlfooter, tt_("Add a webpage footer."), t_("Add a footer below the content"), H(400, 10), 132);
	headerlabel.SetText(t_("Heading Html")).Tip(t_("Sets the page header"));
	Place(html, headerlabel, H(10, 10), 160);
	headeredit.Tip(t_("Sets the html for the content header"));
	// The editor ends at 306 (186 + 120) and the footer label follows at 312. Its text is loaded
	// from header.html in ShowPreferences and written back in SavePreferences.
	Place(html, headeredit, H(10, 10), 186, 120);
	footerlabel.SetText(t_("Footer Html")).Tip(t_("Sets the page footer"));
	Place(html, footerlabel, H(10, 10), 312);
	footeredit.Tip(t_("Sets the html for the content footer"));
	Place(html, footeredit, H(10, 10), 338, 120);
	// This option is on no page, yet it is bound to its setting like the rest. The 1 is merely its
	// starting state: whether the Html page appears is decided from settings.exporthtml, not from
	// this control.
	p.exporthtml.Set(1);

	// Global.
	tk::StaticRect& gl = p.globalprefpage;
	caption(gl, tt_("Global Preferences"), 20);
	p.pdfviewer.Tip(t_("Name of pdf viewer application."));
	Place(gl, p.pdfviewer, L(10, 120), 55);
	// The label's returned reference is used here to change its alignment after it has been
	// placed.
	label(gl, t_("PDF Viewer"), L(140, 250), 55, t_("Name of pdf viewer application")).AlignLeft();
	p.pdfswitch.Tip(t_("Page switch to select pdf page"));
	Place(gl, p.pdfswitch, L(400, 100), 55);
	label(gl, t_("PDF Page Switch"), L(510, 150), 55, p.pdfswitch.GetTip()).AlignLeft();
	// The range is in seconds and matches the test in SavePreferences, which ignores a delay
	// outside 0 to 10. The toolkit's own delay is in thousandths, so ShowPreferences converts it.
	tooltipdelay_edit.MinMax(0, 10).SetStep(0.25);
	tooltipdelay_edit.Tip(t_("Set the delay before tooltips display in seconds.") + " " + t_("default is 0.5 (1/2 second)") +
	                      ". (" + t_("0 will turn off tooltips") + ")");
	Place(gl, tooltipdelay_edit, L(10, 60), 90);
	label(gl, t_("ToolTip Delay (seconds)"), L(70, 320), 90, tooltipdelay_edit.GetTip());
	PlaceOption(gl, p.imgsmallbuttons, tt_("Small Image Toolbar Buttons."), t_("This will display smaller buttons on the image toolbar"), H(400, 10), 90);
	vm::FillCharsetList(p.charset_edit);
	p.charset_edit.Tip(t_("Choose the character set to use for opening and saving files.") + ". " + t_("UTF-8 is default"));
	Place(gl, p.charset_edit, L(10, 160), 125);
	label(gl, t_("Character Set"), L(180, 210), 125, p.charset_edit.GetTip());
	FillBarPositions(p.imagetoolbarposition, true);
	p.imagetoolbarposition.SetKey(2);
	p.imagetoolbarposition.Tip(t_("Set the image toolbar position"));
	Place(gl, p.imagetoolbarposition, L(400, 100), 125);
	label(gl, t_("Image ToolBar Position"), H(510, 10), 125, t_("This will reposition the image toolbar."));
	p.language_edit.Tip(t_("Choose the language to use") + ". " + t_("Requires an application restart") + ".");
	Place(gl, p.language_edit, L(10, 280), 160);
	label(gl, t_("Set Language (requires restart)"), H(300, 10), 160, p.language_edit.GetTip());
	// Fills the same `language_edit` that was just placed and selects the current language in it.
	FillLanguageList();
	label(gl, t_("Path to CharMap"), H(42, 10), 195);
	browse(p.charmapbrowsebutton);
	Place(gl, p.charmapbrowsebutton, L(10, 26), 215);
	Place(gl, p.charmap_path_edit, H(40, 100), 215);
	p.desktopentrybutton.SetLabel(t_("Create Shortcut"));
	p.desktopentrybutton.Tip(t_("Create a desktop shortcut and application menu entry for Vellumark."));
	Place(gl, p.desktopentrybutton, L(10, 200), 265);
	label(gl, t_("Create a desktop shortcut for Vellumark."), H(220, 10), 265);
	caption(gl, tt_("Data Input Type (Worksheet/Textpad or Both)"), 305);
	worktype.ClearList();
	// The first text is the key that is stored and that AddPreferencePages compares with "TEXTPAD"
	// and "WORKSHEET"; the second is what the user sees. Only the second may be translated.
	worktype.Add("BOTH", t_("BOTH")).Add("WORKSHEET", t_("WORKSHEET")).Add("TEXTPAD", t_("TEXTPAD"));
	Place(gl, worktype, L(10, 130), 340);
	worktypelabel.SetText(t_("Data Input Type. (Requires an application restart)"));
	Place(gl, worktypelabel, H(145, 10), 340);
	note(gl, t_("NOTE: The Worksheet and Textpad files are saved independently and are not connected. ") + "\n" +
	             t_("You can choose to display both, and then switch between them whenever you like. ") + "\n" +
	             t_("The alternative layout option will show data and image side-by-side. ") + "\n",
	     H(20, 20), 375, 60);
	// The 510 is a right margin here and a left edge for the label and list beside it. On a page
	// 900 wide this option runs from 10 to 390 and the label from 510 to 890; because the margins
	// are fixed, a much narrower page would leave neither any room.
	PlaceOption(gl, p.sidebyside, tt_("Use alternative layout."), t_("Layout showing data and image side-by-side"), H(10, 510), 445);
	label(gl, t_("Set Image Control Keys."), H(510, 10), 445);
	// The keys are texts although the setting is a number: the change handler converts them with
	// atoi, and PreferencesFromSettings turns the number back into text before selecting.
	p.ctrlkeys.Add("0", t_("Disabled")).Add("1", t_("Enabled"));
	p.ctrlkeys.Tip(t_("This will allow using the Alt+Cursor keys for image and marker movement. ") + "\n" +
	               t_("See the help file for more info. ") + "\n");
	Place(gl, p.ctrlkeys, H(510, 40), 465);
	PlaceOption(gl, p.imageleft, tt_("Image on left."), t_("Show image to the left of data input"), H(20, 510), 473);

	// Textpad.
	tk::StaticRect& tp = p.textpadprefpage;
	caption(tp, tt_("Textpad Settings"), 20);
	PlaceOption(tp, p.filetools, tt_("Enable File Tools"), {}, L(10, 200), 50);
	PlaceOption(tp, p.searchtools, tt_("Enable Search Tool"), {}, L(220, 210), 50);
	PlaceOption(tp, p.enable_tp_imagegonext, tt_("Enable Image Change."), t_("Set to new image per line"), L(460, 200), 50);
	PlaceOption(tp, p.undoredotools, tt_("Enable Undo/Redo"), {}, L(10, 200), 80);
	PlaceOption(tp, p.copypaste, tt_("Enable Copy/Paste Tools"), {}, L(220, 240), 80);
	PlaceOption(tp, p.showcodes, tt_("Show hidden chars"), {}, L(10, 200), 110);
	PlaceOption(tp, p.pagebreaks, tt_("No page breaks"), {}, L(220, 210), 110);
	PlaceOption(tp, p.textpdf, tt_("Pdf Export"), {}, L(10, 200), 140);
	PlaceOption(tp, p.texthtml, tt_("Html Export"), {}, L(220, 210), 140);
	PlaceOption(tp, p.printtool, tt_("Print Tools"), {}, L(460, 200), 140);
	// No "Hide" in this list, so the keys are one lower than on the other two toolbar lists and
	// the starting key 1 is "Top".
	FillBarPositions(p.texttoolbarposition, false);
	p.texttoolbarposition.SetKey(1);
	p.texttoolbarposition.Tip(t_("Set the textpad toolbar position"));
	Place(tp, p.texttoolbarposition, L(10, 120), 170);
	label(tp, t_("ToolBar Position"), L(140, 180), 170);
	caption(tp, tt_("RichText Toolbar Options"), 200);
	PlaceOption(tp, p.fontface, tt_("Font Selection"), {}, L(10, 180), 230);
	PlaceOption(tp, p.fontsize, tt_("Font Size"), {}, L(200, 180), 230);
	PlaceOption(tp, p.enable_ocr, tt_("Enable OCR"), t_("Enable OCR in TextPad"), L(400, 180), 230);
	PlaceOption(tp, p.fontbold, tt_("Bold"), {}, L(10, 180), 260);
	PlaceOption(tp, p.fontitalic, tt_("Italic"), {}, L(200, 180), 260);
	p.ocr_lang.Tip(t_("Set the ocr language (eng, fra, deu, spa etc. The language must be installed first."));
	Place(tp, p.ocr_lang, L(400, 60), 260);
	p.ocr_lang.Clear();
	label(tp, t_("OCR Language"), L(465, 200), 260);
	PlaceOption(tp, p.fontstrikeout, tt_("Strikeout"), {}, L(10, 180), 290);
	PlaceOption(tp, p.fontunderscore, tt_("Underline"), {}, L(200, 150), 290);
	p.ocr_config.Tip(t_("Sets the ocr config"));
	Place(tp, p.ocr_config, L(400, 180), 290);
	label(tp, t_("OCR Config File"), L(585, 180), 290, p.ocr_config.GetTip());
	PlaceOption(tp, p.fontsubscript, tt_("Subscript"), {}, L(10, 180), 320);
	PlaceOption(tp, p.fontsuperscript, tt_("Superscript"), {}, L(200, 180), 320);
	// The height of 22 instead of 26 makes the label end at 342, exactly where the drop list below
	// it begins.
	label(tp, t_("Page Segmentation Mode"), L(400, 280), 320, {}, 22);
	vm::FillOcrPsmList(p.ocrpsm);
	// Key 3 is the mode whose own text calls it the default.
	p.ocrpsm.SetKey(3);
	Place(tp, p.ocrpsm, H(400, 10), 342);
	PlaceOption(tp, p.fontcolor, tt_("Text Colour"), {}, L(10, 180), 350);
	PlaceOption(tp, p.justifytools, tt_("Text Justify"), {}, L(200, 180), 350);
	label(tp, t_("Extra Options"), L(400, 400), 372, t_("Extra options"));
	PlaceOption(tp, p.listtools, tt_("List Tools"), {}, L(10, 180), 380);
	PlaceOption(tp, p.fontcapitals, tt_("Capitals"), {}, L(200, 150), 380);
	p.ocr_options.Tip(t_("Set extra ocr options"));
	Place(tp, p.ocr_options, L(400, 400), 396);
	PlaceOption(tp, p.paratools, tt_("Paragraph Tools"), {}, L(200, 180), 410);
	PlaceOption(tp, p.imageinsert, tt_("Image Insert"), {}, L(10, 180), 440);
	// Added to the page without a position and hidden at once, so the user does not meet it. It
	// still has a row in the option table, so its setting is loaded into it like the others.
	tp.Add(p.styletools);
	p.styletools.Hide();
	// This list is on no page; index 0 is the blank entry, so no language is picked to begin with.
	p.ocr_langdrop.Add("   ").Add("eng");
	p.ocr_langdrop.SetIndex(0);

	// Comes last so that the starting values set above cannot reach the settings through a change
	// handler: until this call the controls have none from here.
	BindPreferenceControls();
}

// Picks the tabs from settings.worktype as it stands at the call. "TEXTPAD" gives Textpad and
// Global; "WORKSHEET" gives Grid Layout, Worksheet, Import/Export, Html Settings and Global;
// "BOTH" gives the worksheet pages, Textpad and Global, with Html Settings among them only if
// settings.exporthtml is 1. A later change of the type does not alter tabs already added.
void vellumark::AddPreferencePages()
{
	vm::PreferencePages& p = prefpages;
	tk::TabCtrl& tabs = preferencedialog.tabs;
	// Translates the title and passes on the index of the new tab, which the Html page needs for
	// EnableTab.
	auto add = [&tabs](tk::Ctrl& page, const char* title) { return tabs.Add(page, tk::t_(title)); };
	bool textpad = settings.worktype == "TEXTPAD";
	bool worksheet = settings.worktype == "WORKSHEET";
	// A value that is neither of the two single types is replaced in the settings themselves, so
	// later readers find "BOTH" rather than an unknown word.
	if(!textpad && !worksheet)
		settings.worktype = "BOTH";
	if(!textpad) {
		add(p.gridlayoutpage, "Grid Layout");
		add(p.worksheetprefpage, "Worksheet");
		add(p.importexportpage, "Import/Export");
		// The page may be present but disabled: this condition decides whether it is added,
		// enable_htm whether it can be used. ApplyPreferenceLocks sets the second again whenever
		// the window opens.
		if(worksheet || settings.exporthtml == 1)
			tabs.EnableTab(add(p.htmlsettingspage, "Html Settings"), settings.enable_htm);
	}
	if(!worksheet)
		add(p.textpadprefpage, "Textpad");
	add(p.globalprefpage, "Global");
	// Opens on the first tab added, which is Grid Layout, or Textpad if the type is "TEXTPAD".
	tabs.Set(0);
}
