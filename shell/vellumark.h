#pragma once
// The main window: its one object holds every control, dialog, grid and setting of the program
// by value, in the groups below, and every command is one of its methods.
#include <string>
#include <vector>

#include "settings/coord_settings.h"
#include "settings/option_rules.h"
#include "settings/settings.h"
#include "shell/pending_controls.h"
#include "toolkit/gui/color_ctrl.h"
#include "toolkit/gui/column_list.h"
#include "toolkit/gui/doc_edit.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/edit_double_spin.h"
#include "toolkit/gui/edit_int.h"
#include "toolkit/gui/edit_int_spin.h"
#include "toolkit/gui/file_list.h"
#include "toolkit/gui/file_sel.h"
#include "toolkit/gui/slider_ctrl.h"
#include "toolkit/gui/splitter.h"
#include "toolkit/gui/tab_ctrl.h"
#include "shell/pending_dialogs.h"
#include "shell/preference_pages.h"
#include "toolkit/core/serialize.h"
#include "toolkit/core/vector_map.h"
#include "toolkit/grid/convert.h"
#include "toolkit/grid/grid_ctrl.h"
#include "toolkit/gui/bar.h"
#include "toolkit/gui/button.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/menu_bar.h"
#include "toolkit/gui/option.h"
#include "toolkit/gui/parent_ctrl.h"
#include "toolkit/gui/progress.h"
#include "toolkit/gui/static_rect.h"
#include "toolkit/gui/static_rectangle.h"
#include "toolkit/gui/static_text.h"
#include "toolkit/gui/tool_bar.h"
#include "toolkit/gui/top_window.h"

// The items of the main window's layout, created before any member of the window itself.
template <class Base>
class WithvellumarkLayout : public Base {
public:
	tk::MenuBar menu;
	tk::TabCtrl tabview;
	tk::Label statuslabel;
	tk::Label rowpos;
	tk::StaticRectangle stepmarker;
	tk::StaticRectangle imagemarker;
	tk::Label imginfo_label;
	tk::Label zoomlevel;
	tk::Label markermsglabel;
	tk::StaticRectangle markermsgbox;
	tk::StaticText messagelabel;
	tk::StaticRectangle messagerect;
};

class vellumark : public WithvellumarkLayout<tk::TopWindow> {
public:
	using TabCtrl = tk::TabCtrl;
	using Splitter = tk::Splitter;
	using DocEdit = tk::DocEdit;
	using EditString = tk::EditField;

	// Display converters of the column control's option cells, one shared object each.
	struct BoolConvert : tk::Convert { std::string Format(const tk::CellValue& v) const override; };
	struct ShowConvert : tk::Convert { std::string Format(const tk::CellValue& v) const override; };
	struct IncConvert : tk::Convert { std::string Format(const tk::CellValue& v) const override; };
	struct ImageRefConvert : tk::Convert { std::string Format(const tk::CellValue& v) const override; };
	struct RepeatConvert : tk::Convert { std::string Format(const tk::CellValue& v) const override; };
	struct CapsConvert : tk::Convert { std::string Format(const tk::CellValue& v) const override; };
	// Leaves cell texts as they are.
	struct ConvertText : tk::Convert {};

	vellumark();
	~vellumark() override;

	// Window virtuals.
	void Serialize(tk::Stream& s);
	void Paint(tk::Draw& w) override;
	void CancelMode() override { DragLeave(); }
	void DragAndDrop(tk::Point p, tk::PasteClip& clip) override;
	void DragLeave() override;
	std::string GetSelectionData(const std::string& format) const override;
	bool Key(tk::dword key, int count) override;
	void ChildGotFocus() override;
	void Layout() override;

	// Group 2: the TextPad editor.
	vm::MyRichEdit textpad;

	// Group 3: the member dialogs, each with the members that belong to its use.
	vm::ColumnSplitDialog splitdialog;
	vm::EditHintDialog hintdialog;
	tk::Button edithintbutton;
	vm::EditNoteDialog notedialog;
	std::string notefile;
	vm::FullEditDialog fulleditdialog;
	vm::PickEditDialog pickeditdialog;
	vm::PickExpandDialog pickexpanddialog;
	vm::SaveTemplateDialog savetemplatedialog;
	vm::ExportMessageDialog exportmsgdialog;
	vm::SyncEditorDialog syncdialog;
	tk::Button syncexitbutton, syncremovebutton, syncremoveallbutton;
	tk::EditIntSpin syncrowheight;
	tk::Button syncaddbutton, syncindicatorbutton;
	tk::Label syncrowlabel, synccolumnlabel, syncheightlabel;
	vm::FindReplaceDialog findreplacedialog;
	bool skipautocomplete = false;
	vm::AddColumnsDialog newdocdialog;
	vm::CreateNewPickListDialog newpicklistdialog;
	vm::FreeBmdDialog freebmddialog;
	vm::FreeCenDialog freecendialog;
	vm::FreeRegDialog freeregdialog;
	vm::VellumarkDialog infodialog;
	vm::AddAppsDialog addappsdialog;
	tk::Label worktypelabel;
	tk::DropList worktype;
	vm::ClipDialog clipdialog;
	vm::ClipPasteDialog clippastedialog;
	// The Preferences pages (preference_pages.cpp) and their loading and taking over (preferences.cpp).
	vm::PreferencePages prefpages;
	void BuildPreferencePages();
	void AddPreferencePages();
	void FillLanguageList();
	void BindPreferenceControls();
	void PreferencesFromSettings();
	void ApplyPreferenceLocks();
	vm::PreferenceDialog preferencedialog;
	vm::TextPickDialog textpickdialog;
	tk::GridCtrl textpickgrid;
	tk::Label headerlabel;
	DocEdit headeredit;
	tk::Label footerlabel;
	DocEdit footeredit;

	// Group 4: splitters; the first four are those of the window state.
	Splitter mainsplitter, imagesplitter, extrasplitter1, extrasplitter2, worksheetsplitter;

	// Group 5: the image folder panel.
	tk::Label currentimagelabel;
	tk::FileList filepanel;

	// Group 6: the selected tab, folders and paths.
	int currenttab = 0;
	std::string textpadfolder, listfolder, currentimage, imagefolder, importfolder;

	// Group 7: pages and panels.
	tk::ParentCtrl columnoptionspage;
	tk::Label fulltextlabel;
	DocEdit fulltextedit;
	tk::ParentCtrl fulltextpanel;
	tk::ParentCtrl filterpanel;
	tk::Option showwelcome;
	int fulltextcol = -1;
	bool fulltextactive = false;
	bool ftfjustify = false;
	tk::Color colourise = tk::Color(251, 222, 3);
	bool inzipfolder = false;
	bool inpdffolder = false;
	tk::ParentCtrl imagearea;
	vm::CImgCtrl imageview;
	std::string pdfpath, zippath;
	tk::ParentCtrl gridpane, textpadpage;

	// Group 8: the one file selector.
	tk::FileSel filesel;

	// Group 9: version and zoom.
	int editindex = 0;
	int zoompercent = 100;
	std::string versionstring = "2.7.2";
	int versionnumber = 272;
	std::string releasesuffix, editionsuffix, buildid;

	// Group 10: the search filter bar.
	tk::EditField searchcriteria;
	tk::Button searchbutton, opensearchbutton, closesearchbutton;

	// Group 11: editors of the column control's cells.
	tk::EditIntSpin colwidthedit;
	tk::EditInt colmaxcharsedit;
	EditString coltitleedit;

	// Group 12: the cell editors (owned, cleared by the worksheet).
	std::vector<std::unique_ptr<EditString>> celleditors, sparecelleditors;

	// Group 13: the image filters.
	tk::SliderCtrl contrastslider, sharpenslider, tintslider;
	tk::Label contrastlabel, sharpenlabel, tintlabel;

	// Group 14: the first block of settings: template indexes, the setting members, the
	// recent-file lists, the side tab "Images" and the column control's drop lists.
	tk::VectorMap<std::string, std::string> templateindex, usertemplateindex;
	vm::Settings settings;
	vm::PreferenceLocks preferencelocks;
	tk::EditIntSpin rowheight_edit;
	tk::EditDoubleSpin tooltipdelay_edit;
	std::vector<std::string> recentworksheets, recenttextpadfiles;
	tk::StaticRect imagespage;
	tk::DropList colhyperlinkdrop, colpicklistdrop, colvisibledrop, colautoincdrop, colimagerefdrop,
		colautocasedrop, colautocopydrop, colfixedlistdrop;
	tk::ColorCtrl gridcolour, fontcolour, cellbgcolour;
	tk::DropList pdfimagetype;

	// Group 15: tool bars.
	tk::ToolBar worksheetbar, imagebar, columnoptionsbar, textbar;

	// Group 16: drag state of the main window.
	std::string dragtext;
	tk::Point droppos;

	// Group 17: the ZIP image list and the one progress window of long jobs.
	vm::ZipListDialog ziplistdialog;
	tk::Progress progress;

	// Group 18: the template state.
	std::string lasttemplateid, templateid, matchedtemplate, templatefile, masterpath, filetype;
	std::string templateauthor;
	bool mastertemplate = false;
	bool scriptready = false;

	// Group 19: the side panel.
	TabCtrl sidetabs;
	DocEdit hintpane;
	tk::ColumnList picklistview;

	// Group 20: the grids.
	tk::GridCtrl worksheetgrid;
	tk::GridCtrl columncontrol;

	// Group 21: maps and readiness.
	tk::VectorMap<std::string, std::string> scriptmessages, gedfamkeys, gedfammembers, gedindifams;
	bool windowready = false;

	// Group 22: image and marker state.
	std::string returnfolder;
	int imageinc = 100;
	int rowsync = 40;
	std::string pdfimagetypevalue = "jpeg";

	// Group 23, last: the Sync Editor's column list.
	tk::ColumnList synccolumnlist;

	// Shell state: documents, command line, status segments, floating windows.
	bool documentloaded = false;
	bool worksheetloaded = false;
	std::string worksheetpath, textpadfile, pendingworksheet, pendingtextfile, tppicklistname;
	std::string commandlinefile;
	std::vector<std::string> commandlinefiles;
	std::string statusfile, statusrecords, statustemplate, statusconditions, statuscolumns;
	tk::Point colgridcursor = tk::Point(-1, -1);
	tk::Rect textpickrect, pickexpandrect; // x, y, width, height kept as a rectangle
	std::string titlewords;
	int anselcharset = 0;
	bool lastsidebyside = false, lastimageleft = false;
	std::vector<std::string> freebmdinfo, freeceninfo, freereginfo, qdxinfo;

	// Start-up (startup.cpp) and main layout (layout.cpp).
	void InitMainLayout();
	void LayoutImageCaption();
	void CheckImageSplitter();
	void UpdateFullTextPane();
	void ApplyDataInputType();
	void OpenCommandLineFile();
	void SetupColumnControl();
	void SetupPanels();
	void BindHandlers();

	// Close and quit (close_main.cpp).
	void CloseMain();
	std::string WindowStatePath() const;

	// Menus (menus.cpp).
	void MainMenu(tk::Bar& bar);
	void FileMenu(tk::Bar& bar);
	void EditMenu(tk::Bar& bar);
	void ToolsMenu(tk::Bar& bar);
	bool IsWorksheetMode() const;
	bool IsTextPadMode() const;

	// Recent files (recent_files.cpp).
	void AddRecentWorksheet();
	void AddRecentTextPadDocument();
	void RecentWorksheetsMenu(tk::Bar& bar);
	void RecentTextPadMenu(tk::Bar& bar);
	void ClearRecentWorksheets() { recentworksheets.clear(); }
	void ClearRecentTextPad() { recenttextpadfiles.clear(); }

	// Tool bars and layout toggles (toolbars.cpp).
	void UpdateToolBar();
	void WorksheetBar(tk::Bar& bar);
	void ImageBar(tk::Bar& bar);
	void ColumnOptionsBar(tk::Bar& bar);
	void ApplyLayoutOptions();
	void RelayoutPanels();
	void ToggleAdvancedColumnOptions();
	void SetNoDocumentState();
	void SetDocumentLoadedState();
	void ToggleImageFiltersPanel();
	void ToggleImageMarker();
	void ToggleLayoutOption();
	void PlaceToolBars();
	bool worksheetlocked = false;
	bool advancedcolumnsshown = false;
	bool fixedlistslocked = false;

	// Tab change and status line (status_line.cpp).
	void UpdateStatusLabel();
	void GotTabAction();

	// Close handlers of the member dialogs.
	void CloseClipDialog() { clipdialog.Close(); }
	void CloseClipPasteDialog() { clippastedialog.Close(); }
	void CloseCreateNewPickListDialog() { newpicklistdialog.Close(); }
	void CloseColumnSplitDialog() { splitdialog.Close(); }
	void CloseFindReplaceDialog() { findreplacedialog.Close(); }
	void CloseEditHintDialog() { hintdialog.Close(); }
	void CloseFullEditDialog() { fulleditdialog.Close(); }
	void CloseAddColumnsDialog() { newdocdialog.Close(); }
	void CloseFreeBmdDialog() { freebmddialog.Close(); }
	void CloseFreeRegDialog() { freeregdialog.Close(); }
	void CloseFreeCenDialog() { freecendialog.Close(); }
	void CloseExportMessageDialog() { exportmsgdialog.Close(); }
	void CloseZipListDialog() { ziplistdialog.Close(); }
	void CloseSaveTemplateDialog() { templatefile.clear(); savetemplatedialog.Close(); }
	void CloseEditNoteDialog() { notefile.clear(); notedialog.Close(); }

	// Settings (thin wrappers over settings/).
	void LoadLanguage();
	void WriteDefaultIni();
	void LoadMainSettings();
	bool LoadUserSettings();
	void LoadCoordSettings();
	void SaveUserSettings();
	void ExitAdminMode();
	int StdFontHeight() const;

	// Applying the options (apply_options.cpp). ApplyOptions recomputes which Preferences
	// controls stay enabled into `optionenables` and hands them to EnablePreferenceControls,
	// the Preferences pages' part; `columnoptionslocked` is the lock it last gave `columncontrol`.
	vm::OptionEnables optionenables;
	bool columnoptionslocked = false;
	void EnablePreferenceControls();
	void ShowSettingFields();
	tk::Font GridFont() const;

	// Services of the later subsystems, present so that menus, tool bars and keys can bind them;
	// each does the least its callers need until its subsystem is built (pending_services.cpp).
	void LoadAppMenu();
	void ApplyOptions();
	void ApplyGridStyle();
	void LayoutPickList();
	void UpdateZoomLabel();
	void ListImageFolder();
	void LayoutMarker();
	void ShowImage();
	void LoadTitleWords();
	void OpenWorksheet();
	void OpenRecentWorksheet(const std::string& path);
	void SetupTextPadBar();
	void OpenTextPadFile(const std::string& arg);
	void OpenRecentTextPadFile(const std::string& path);
	void RemoveAllColumnSync();
	void SetSyncRowHeight();
	void SetupSearchFilter();
	void HideSearchFilter();
	// SaveCsv and SaveTextPadAs clear the modified flag of the grid and of the TextPad once the
	// file is written: CloseMain takes a flag still set for a save that did not happen.
	void SaveCsv();
	void SaveAsCsv();
	void PrintWorksheet();
	void ExportMenu(tk::Bar& bar);
	void SaveTempTemplate();
	void SaveTextPadAs();
	void SaveTextPadPickList();
	void ReturnToImageFolder();
	void SelectImageFolder();
	void NewDocument(const std::string& titles);
	void TemplateMenu(tk::Bar& bar);
	void NewTextPadDocument();
	void PrintTextPad();
	void ExportTextPadPdf();
	void ExportTextPadHtml();
	void TextPadSelectAll();
	void TextPadCopy();
	void TextPadPaste();
	void TextPadCut();
	void PasteImageName();
	void PasteImagePath();
	void OcrCurrentImage();
	void TextPadPicklistMenu(tk::Bar& bar);
	void ShowCreatePickList();
	void CopyCell();
	void PasteToCell();
	void CutCell();
	void CopyAllToClipboard();
	void PasteImageNameToCell();
	void PasteImagePathToCell();
	void GetValueFromAbove();
	void IncrementFromAbove();
	void CopyToClipboard(const std::string& text);
	void SpecialSortMenu(tk::Bar& bar);
	void ShowFindReplace();
	void ShowSplitMerge();
	void OpenCellLinks();
	void SetStartRow();
	void SyncOff();
	void SetColumnOffset();
	void OpenCharMap();
	void InfoHeadersMenu(tk::Bar& bar);
	void ShowSaveTemplateDialog();
	void CreateConditionsScript();
	void ImportHelpFiles();
	void ImportTemplates();
	void ImportConditionScripts();
	void ShowPreferences();
	void SavePreferences();
	void ImageMenu(tk::Bar& bar);
	void ApplicationsMenu(tk::Bar& bar);
	void HelpMenu(tk::Bar& bar);
	void CheckColumnNames();
	void UpdateColumnControl();
	void UpdateColumns();
	void RefreshRowNumbers();
	void GoFirstRow();
	void GoLastRow();
	void GoFirstColumn();
	void GoLastColumn();
	void ToggleWorksheetLock();
	void SmartPaste();
	void LoadFilterList();
	void LoadPickListNames();
	void EditHint();
	void InsertPickListItem();
	void RefreshImageList();
	void OnZoomIn();
	void OnZoomOut();
	void OnZoomFullSize();
	void OnZoomBestFit();
	void RotateImage();
	void ToggleNegate();
	void ToggleGrayscale();
	void MarkerLeft();
	void MarkerRight();
	void MarkerUp();
	void MarkerDown();
	void MarkerTaller();
	void MarkerShorter();
	void MarkerWider();
	void MarkerNarrower();
	void MarkerAutoWidth();
	void OpenSyncEditor();
	void ChooseTemplate();
	void AppendRow();
	void InsertRow();
	void DeleteRow();
	void GoLastVisibleColumn();
	void CopyRowToClipboard();
	void ShowAllColumns();
	void HideEmptyColumns();
	void ToggleTemplateProtection();
	void ResetOptions();
	void AddColumnSync();
	void DeletePickListItem();
	void OpenTextPadLinks();
	void OpenTextPadPickList(const std::string& name);
	void NextImage();
	void BmdBeforeChangedColumn();
	void NextRowSyncImage();
	void MoveImage(int dx, int dy);
	bool IsPickListItemSelected() const;

	// Key handler state.
	int markermode = 0;
	bool holdautoedit = false;
	int returncolumn = 0;
	void SetMarkerMode(int mode);

	// The methods of each subsystem, declared in its own block below (defined in <subsystem>/app/).
	// Worksheet (worksheet/app).
	// Templates, picklists and condition scripts (templates/app).
	// Image viewer (imageview/app).
	// Worksheet files and imports (worksheetio/app).
	// Settings and desktop integration (settings/app).
	// TextPad (textpad/app).
	// Exports (exports/app).
};

// The program's main function: builds the main window, applies the interface language and the
// first window rectangle, and runs the window until CloseMain ends its loop.
void AppMain();
