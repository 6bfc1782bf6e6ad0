// The main window's constructor: the start-up sequence in its fixed order.
#include "shell/vellumark.h"

#include "settings/default_ini.h"
#include "settings/main_settings.h"
#include "toolkit/core/ansel.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/program_images.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/menu_bar.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/timer.h"
#include "toolkit/gui/window_fit.h"
#include "worksheetio/gedcom_import.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace {

// Where to get help, the last line of both start-up refusals.
const char* kHelpLine = tk::tt_("Please ask your project coordinator for help.");

void EndWithMessage(const std::string& text)
{
	tk::Exclamation(text);
	tk::Exit(0);
}

// The special edition must run from a folder named VellumarkSE (any case).
void CheckSpecialEditionFolder()
{
	std::string folder = tk::GetFileName(tk::GetProgramFolder());
	std::string lower = folder;
	for(char& c : lower)
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	if(lower == "vellumarkse")
		return;
	EndWithMessage(" [* " + tk::t_("The vellumark application folder for special editions must be called 'VellumarkSE'") +
	               " ]  & " + tk::t_("You are attempting to run from a folder named ") + tk::MarkupEscape(folder) +
	               ".&&" + "[* [@6 " + tk::t_("You need to correct this before you can distribute VellumarkSE") +
	               "]] &&" + tk::t_("Please read the instructions for coordinators.") + "&" + tk::t_(kHelpLine));
}

void CheckIncludeFolder()
{
	if(tk::DirectoryExists(tk::GetProgramFile("include")))
		return;
	EndWithMessage(tk::t_("The [* 'include' folder is missing! ]  & ") +
	               tk::t_(" Looks like you moved vellumark out of the 'Vellumark' folder, or deleted something.&&") +
	               "[* [@6 " + tk::t_("You need to correct this before you can use Vellumark") + "]] &&" +
	               tk::t_(kHelpLine));
}

void CreateIncludeFolders()
{
	for(const char* sub : {"templates", "tmp", "conditions", "picklists", "tp_picklists", "help", "language", "web"}) {
		std::string path = tk::GetProgramFile(std::string("include/") + sub);
		if(!tk::DirectoryExists(path)) {
			tk::RealizeDirectory(path);
			tk::ChangeMode(path, 0755);
		}
	}
}

std::string CurrentDirectory()
{
	char buffer[4096];
	return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// Each stored value of a floating window is corrected on its own.
// The main window's least size and its size at the first start.
constexpr tk::Size kMainMinSize(668, 300), kMainFirstSize(1000, 760);

void CorrectFloatingRect(tk::Rect& r)
{
	int x = r.left, y = r.top, cx = r.Width(), cy = r.Height();
	if(cx <= 199)
		cx = 200;
	if(cy <= 199)
		cy = 200;
	if(x <= 0)
		x = 20;
	if(y <= 0)
		y = 50;
	r = tk::RectC(x, y, cx, cy);
}

} // namespace

vellumark::vellumark()
{
	// 2: the start-up progress window stays open until the end of the constructor.
	tk::Progress loading(tk::t_("Loading preferences"), 0);
	loading.Create();

	// 3, 4: the Ansel set, the interface language.
	tk::AddAnselCharset();
	LoadLanguage();

	// 5: first values; window icons.
	settings = vm::BuiltInSettings(StdFontHeight());
	zoompercent = 100;
	imageinc = 100;
	pdfimagetypevalue = "jpeg";
	RemoveAllColumnSync();
	Icon(Images::Get(Images::I_icon32), Images::Get(Images::I_icon));

	// 6: version data.
	versionstring = "2.7.2";
	releasesuffix = "-1";
	versionnumber = 272;

	// 7: special-edition check.
	if(tk::FileExists(tk::GetProgramFile("include/coord.ini"))) {
		editionsuffix = "-se";
		buildid = "LINUX64:" + std::to_string(versionnumber);
		CheckSpecialEditionFolder();
	}
	else
		buildid = "LINUX64:" + std::to_string(versionnumber);

	// 8, 9, 10: character set, include check, folders.
	tk::SetDefaultCharset(tk::CHARSET_UTF8);
	CheckIncludeFolder();
	CreateIncludeFolders();

	// 11, 12, 13: title, layout, size.
	templateauthor.clear();
	Title(templateauthor + "  Vellumark" + editionsuffix + " " + versionstring);
	InitMainLayout();
	SetMinSize(kMainMinSize);
	Sizeable().MinimizeBox().MaximizeBox();
	messagerect.Hide();
	SetRect(tk::Rect(tk::Point(0, 0), kMainFirstSize));

	// 14: the close box and File > Quit end here. Every command of the menus and tool bars, and
	// the close box, first takes what is typed in an open cell into the sheet.
	WhenClose = [this] { CloseMain(); };
	WhenCommand = [this] { AcceptCellEdit(); };

	// 15: status line; upload header lists.
	Add(statuslabel.HSizePos(5, 270).BottomPos(1, 26));
	statuslabel.SetText("");
	LayoutPickList();
	freebmdinfo.assign(7, std::string());
	freeceninfo.assign(5, std::string());
	freeceninfo[4] = "FRCEN";
	freereginfo.assign(15, std::string());
	qdxinfo.assign(11, std::string());

	// 16 to 22: dialogs, panels, tabs, the worksheet grid's first shape, the bindings.
	clippastedialog.smartpaste.Set(1);
	textpickgrid.AddColumn("", 100);
	textpickgrid.SetDefaultRowHeight(32);
	SetupPanels();
	BuildPreferencePages();
	tabview.Add(worksheetsplitter, tk::t_("WorkSheet"), Images::Get(Images::I_worksheet16));
	tabview.Add(columnoptionspage, tk::t_("Column Options"), Images::Get(Images::I_control16));
	tabview.Add(textpadpage, tk::t_("TextPad"), Images::Get(Images::I_textpad16));
	worksheetgrid.Editing(true).Inserting(true).Appending(true).Removing(true);
	worksheetgrid.Sorting(false).OneClickEdit(true).HighlightRow(true);
	worksheetgrid.EvenColor(tk::Blend(tk::SColorHighlight(), tk::SColorPaper(), 220));
	worksheetgrid.Indicator(true);
	worksheetgrid.AddFixedColumn("", 0);
	worksheetgrid.SetDefaultRowHeight(settings.rowheight);
	rowheight_edit.SetData(settings.rowheight);
	worksheetgrid.SetRowCount(30);
	SetupColumnControl();
	BindHandlers();

	// 23 to 29: the settings files.
	if(!tk::FileExists(vm::MainSettingsPath())) {
		// Something else in its place (a FIFO, a folder, a link to one) is not missing: the write
		// names what stands there.
		if(!tk::TargetExists(vm::MainSettingsPath()))
			tk::PromptOK(tk::t_(vm::kMainSettingsMissingMessage));
		WriteDefaultIni();
		tk::Sleep(200);
	}
	settings.markertop = 100;
	settings.markerheight = 50;
	settings.recentmax = 10;
	settings.imgsmallbuttons = 1;
	settings.gridsmallbuttons = 1;
	LoadMainSettings();
	listfolder = CurrentDirectory();
	gridcolour.SetData(tk::Color(128, 128, 128));
	fontcolour.SetData(tk::SColorText());
	cellbgcolour.SetData(tk::SColorPaper());
	LoadUserSettings();
	LoadAppMenu();
	UpdateZoomLabel();
	imagemarker.SetWidth(settings.markerborderwidth > 0 ? settings.markerborderwidth : 2);
	vm::ResetCoordinatorSwitches(settings, preferencelocks);
	ApplyGridSwitches();
	if(!editionsuffix.empty())
		LoadCoordSettings();

	// 30, 31: search filter, tool bars.
	SetupSearchFilter();
	RelayoutPanels();
	// The view the saved setting holds; the setting itself is left as the user chose it.
	ShowAdvancedColumnOptions(settings.advancedtools == 1);
	SetNoDocumentState();
	ApplyOptions();
	LayoutImageCaption();
	CheckImageSplitter();

	// 32: the window state; a failed or partial load keeps the values from before it.
	if(tk::FileExists(WindowStatePath()))
		tk::LoadFromFile(*this, WindowStatePath());

	// 33 to 37.
	if(!imagefolder.empty())
		ListImageFolder();
	ApplyGridStyle();
	if(settings.predict)
		settings.autocomplete = 0;
	// A window stored on a screen that is gone comes back whole on this one.
	SetRect(tk::FitWindowOnScreen(GetRect(), tk::GetWorkArea(), kMainMinSize, kMainFirstSize));
	tk::SetDefaultCharset(tk::CHARSET_UTF8);
	LoadTitleWords();
	UpdateToolBar();
	SetNoDocumentState();
	textpickdialog.Title(tk::t_("Picklist"));
	textpickdialog.Add(textpickgrid.SizePos());
	SetupTextPadBar();
	windowready = true;
	UpdateToolBar();
	LayoutMarker();
	SetSyncRowHeight();

	// 38: twenty empty columns "A" to "T"; the grid waits disabled for a document.
	static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXWZ";
	for(int i = 0; i < 20; i++)
		worksheetgrid.AddColumn(std::string(1, letters[i]), 100);
	worksheetgrid.Disable();

	// 39 to 47.
	if(!currentimage.empty() && tk::ToLowerAscii(tk::GetFileExt(currentimage)) != ".pdf")
		ShowImage();
	OpenCommandLineFile();
	ApplyDataInputType();
	HideSearchFilter();
	anselcharset = tk::CharsetByName("Ansel");
	pendingworksheet.clear();
	filterpanel.Show(settings.imagefilters != 0);
	lastsidebyside = settings.sidebyside != 0;
	lastimageleft = settings.imageleft != 0;
	CorrectFloatingRect(textpickrect);
	CorrectFloatingRect(pickexpandrect);

	// 48 to 50.
	// Each step ends 3 ms after the last on the clock, so repainting the bar and waking late from a
	// sleep add nothing to the whole: a busy machine shows the bar for its third of a second too.
	const int64_t progress_start = tk::Msecs();
	for(int i = 1; i <= 119; i++) {
		loading.Set(i, 100);
		tk::Sleep(static_cast<int>(progress_start + 3 * i - tk::Msecs()));
	}
	loading.Close();
	menu.Set([this](tk::Bar& bar) { MainMenu(bar); });
}

vellumark::~vellumark()
{
	tk::KillTimeCallback(flashtimer);
	tk::KillTimeCallback(progresstimer);
	tk::KillTimeCallback(gedwatch);
	// An import's linked files are on the disk before the program goes, even with no window left
	// to name a failure.
	if(!gedfiles.empty())
		gedlinked = vm::SaveGedcomFiles(std::move(gedfiles));
	gedlinked.reset();
}

void vellumark::OpenCommandLineFile()
{
	const std::vector<std::string>& args = tk::CommandLine();
	if(args.empty())
		return;
	std::string first = args[0];
	size_t a = first.find_first_not_of(' ');
	size_t b = first.find_last_not_of(' ');
	commandlinefile = a == std::string::npos ? std::string() : first.substr(a, b - a + 1);
	commandlinefiles = args;
	size_t dot = commandlinefile.rfind('.');
	std::string ext = dot == std::string::npos ? std::string() : commandlinefile.substr(dot);
	if(ext == ".txt" || ext == ".rtf") {
		if(tabview.GetCount() > 1)
			tabview.Set(2);
		OpenTextPadFile("#");
	}
	else if(ext == ".csv" || ext == ".qdx" || ext == ".bmd" || ext == ".frg" || ext == ".dat" || ext == ".cen") {
		tabview.Set(0);
		OpenWorksheet();
	}
	else {
		commandlinefile.clear();
		commandlinefiles.clear();
		return;
	}
	settings.worktype = "BOTH";
}

void vellumark::ApplyDataInputType()
{
	if(settings.worktype == "WORKSHEET") {
		tabview.Remove(2);
		tabview.Set(0);
		currenttab = 0;
	}
	else if(settings.worktype == "TEXTPAD") {
		tabview.Remove(1);
		tabview.Remove(0);
		tabview.Set(0);
		currenttab = 0;
	}
	else {
		settings.worktype = "BOTH";
		if(tabview.GetCount() > 1 && currenttab >= 0 && currenttab < tabview.GetCount() && currenttab != 1)
			tabview.Set(currenttab);
		else {
			tabview.Set(0);
			currenttab = 0;
		}
	}
	AddPreferencePages();
}
