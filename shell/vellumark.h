#pragma once
// The main window: its one object holds every control, dialog, grid and setting of the program
// by value, in the groups below, and every command is one of its methods.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/coord_settings.h"
#include "settings/option_rules.h"
#include "settings/settings.h"
#include "imageview/img_ctrl.h"
#include "textpad/my_rich_edit.h"
#include "toolkit/core/files.h"
#include "toolkit/core/user_text.h"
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
#include "shell/member_dialogs.h"
#include "settings/add_apps_dialog.h"
#include "worksheetio/free_bmd_dialog.h"
#include "worksheetio/free_cen_dialog.h"
#include "worksheetio/free_reg_dialog.h"
#include "worksheetio/vellumark_dialog.h"
#include "worksheet/column_split_dialog.h"
#include "worksheet/find_replace_dialog.h"
#include "worksheet/job_progress.h"
#include "templates/add_columns_dialog.h"
#include "templates/save_template_dialog.h"
#include "textpad/clip_paste_dialog.h"
#include "textpad/smart_paste.h"
#include "worksheetio/opened_sheet.h"
#include "worksheetio/sheet_rows.h"
#include "worksheetio/sheet_writers.h"
#include "exports/export_table.h"
#include "exports/unoconv_runner.h"
#include "shell/preference_pages.h"
#include "shell/status_line_ctrl.h"
#include "templates/picklist.h"
#include "toolkit/esc/esc.h"
#include "toolkit/core/background_save.h"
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
	vm::StatusLine statuslabel;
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

// The interface language, loaded ahead of every member and dialog, so that the texts their
// constructors set come in it.
struct InterfaceLanguageFirst {
	InterfaceLanguageFirst();
	std::string loadedname; // English name of the language loaded
	std::vector<tk::UnsavedFile> languageunsaved; // its files that could not be written, told once the window is built
};

class vellumark : private InterfaceLanguageFirst, public WithvellumarkLayout<tk::TopWindow> {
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
	void PaintOver(tk::Draw& w) override;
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
	tk::TextForm noteform; // how the open note was read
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
	// The cell the panel was loaded from and the panel's text then (they differ where the cell
	// holds bytes that are not UTF-8 or markers).
	std::string fulltextcell, fulltextshown;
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
	std::string languagename = "English"; // English name of the interface language, for the About box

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
	// The window's share in a sort under way, the grid's own (a header click) included.
	std::optional<vm::JobProgress> sortprogress;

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
	std::string statusnote; // what the last job or script run that did not end as asked left
	tk::Point colgridcursor = tk::Point(-1, -1);
	tk::Rect textpickrect, pickexpandrect; // x, y, width, height kept as a rectangle
	std::string titlewords;
	int anselcharset = 0;
	bool lastsidebyside = false, lastimageleft = false;
	std::vector<std::string> freebmdinfo, freeceninfo, freereginfo, qdxinfo;

	// Start-up (startup.cpp) and main layout (layout.cpp).
	void InitMainLayout();
	void LayoutImageCaption();
	// Places the image caption and the zoom label on the menu bar's row, right of its titles.
	void PlaceCaptionLine();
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
	void AddRecentWorksheet(const std::string& path);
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
	void ShowAdvancedColumnOptions(bool show);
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
	// A job (a sort, a copy, an open, a paste) or a script run has ended: its note (empty when it
	// ended as asked) takes the place of the last one's on the status line.
	void NoteJobEnd(const std::string& note);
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

	// Settings (settings_glue.cpp: thin wrappers over settings/).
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

	// The commands that menus, tool bars and keys bind, each defined with its subsystem:
	// shell/ (apply_options.cpp, column_control.cpp, keys.cpp, preferences.cpp, toolbars.cpp),
	// worksheet/app/ (cell_events.cpp, clipboard.cpp, columns.cpp, find_replace.cpp, image_sync.cpp,
	// links.cpp, rows.cpp, search_filter.cpp, sort_commands.cpp, split_merge.cpp),
	// templates/app/ (column_titles.cpp, conditions_skeleton.cpp, hints.cpp, new_document.cpp,
	// new_from_template.cpp, picklists.cpp, template_files.cpp),
	// imageview/app/ (image_filters.cpp, image_list.cpp, image_menu.cpp, image_sync.cpp, marker.cpp,
	// setup.cpp, zoom_commands.cpp),
	// worksheetio/app/ (info_headers.cpp, open_worksheet.cpp, save_csv.cpp, title_words.cpp),
	// settings/app/ (app_menu.cpp, help.cpp, program_lookup.cpp, reset_options.cpp),
	// textpad/app/ (documents.cpp, export.cpp, links.cpp, ocr.cpp, picklists.cpp, smart_paste.cpp,
	// textpad_bar.cpp), exports/app/ (export_menu.cpp, print_pdf.cpp).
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
	bool CopyCell();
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
	// The row-number column shown or hidden as the settings say, wide enough for the last number.
	void FitRowNumberColumn();
	int RowNumberWidth() const;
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
	// Grid events and handlers bound at start (worksheet_bindings.cpp).
	void BindWorksheetHandlers();
	// Columns (columns.cpp).
	bool IsColumnEmpty(int column) const;
	bool IsRowEmpty(int row) const;
	void ApplySortingOption();
	void ApplyGridSwitches(); // MULTISELECT, DUPLICATING, POPUPS, ENABLE_MOVING_ROWS, SORTING
	void ApplyRowHeight();
	std::string RecordsSegment(bool translated) const;
	void SetRecordsSegment(bool translated = true);
	// The column-control cell of worksheet column `column` as an integer (0 when missing).
	int ColumnOption(int column, int cell) const;
	// While a paste moves through its rows, each row asks for its columns' options many times and
	// nothing changes them: they are read once, into `heldoptions` (HoldColumnOptions), until
	// ReleaseColumnOptions.
	void HoldColumnOptions();
	void ReleaseColumnOptions() { heldoptions.clear(); }
	std::vector<int> heldoptions; // row by row, `heldoptioncells` a row
	int heldoptioncells = 0;
	// Cell editors and live rules (cell_editors.cpp).
	void OnEditorChange();
	void LiveCommaQuote(int column, int row);
	void LiveCase(int column, int row);
	void EnforceMaxChars(int column, int row);
	// Puts a text into the cursor cell, into its open editor too; false without a cursor cell.
	bool WriteCursorCell(const std::string& text);
	// Sets the editor's text to what `rule` makes of it, the caret put back where it was (limited to
	// the new length); an unchanged text is left alone.
	void ApplyEditorRule(EditString& editor, const std::function<std::string(const std::string&)>& rule);
	// Cell events (cell_events.cpp).
	void AutoIncOnEntry(int column, int row);
	void ImageRefOnEntry(int column, int row);
	void AutoCopyOnEntry(int column, int row);
	void BmdWhenBeforeChangeRow();
	void BmdWhenBeforeChangeCol();
	void BmdWhenEndEdit();
	void BmdWhenStartEdit();
	void BmdChangedColumn();
	void BmdChangedRow();
	void BmdWhenCursor();
	// What is typed next lands where the cursor is: the worksheet (its editor while it edits) takes
	// the keyboard focus, when its page is shown. Run on every move of its cursor, when a sheet is
	// opened or made, when rows go and when the search filter ends.
	void FocusWorksheet();
	// The window's command gate: an edit in progress, in the worksheet or the column control, is
	// written into its cell (a changed value marks the sheet modified) before any command of the
	// menus, the tool bars or the close box runs.
	void AcceptCellEdit();
	// `action` as a command of the main window, for what a dialog's button, list or page change
	// reads or changes of the sheet or the column control: an edit left open there is taken first.
	std::function<void()> Gated(std::function<void()> action);
	bool IsImageSyncOn() const;
	void ImageSyncStep();
	// Full-text panel (full_text.cpp).
	void LoadFullText();
	void FullTextToCell();
	// The panel's text through `convert` once the user has changed it; nothing while it holds what
	// it was loaded with, so that an unedited cell is never written back.
	std::optional<std::string> EditedFullText(std::string (*convert)(std::string_view)) const;
	bool IsFullTextColumnValid() const;
	// Clipboard and drag and drop (clipboard.cpp).
	std::string ToClipboardCharset(const std::string& text) const;
	bool dropshown = false; // `droppos` holds the drop marker
	// Context menus (context_menus.cpp).
	void GridMenu(tk::Bar& bar);
	void CellMenu(tk::Bar& bar);
	bool IsLinkCell(int column, int row) const;
	// Special sorts (sort_commands.cpp).
	void SortAsDates();
	void SortOnLastWord();
	void SortBackwardsWords();
	void SortBackwardsChars();
	void UnSortAll();
	void SpecialSort(const std::function<std::string(const std::string&)>& key);
	// Find and replace (find_replace.cpp).
	void UpdateFindReplaceLabels();
	void OnFindReplace();
	void ColumnFindReplace(std::string search, std::string replacement, std::string how, std::string method);
	static std::string ReplaceNoCase(const std::string& text, const std::string& find, const std::string& with);
	std::vector<std::string> findreplacebackup;
	// Split and merge (split_merge.cpp).
	void UpdateSplitMergeLabels();
	void OnSplitMerge();
	void SplitMergeColumns();
	std::vector<std::string> splitbackup, mergebackup;
	// Search filter (search_filter.cpp).
	void OpenSearchFilter();
	void RunSearchFilter();
	void ResetRowColours();
	// Image sync, the Sync Editor and the message area (image_sync.cpp).
	void FlashMessage(const std::string& text, int ms);
	// Leaves the progress window up for `ms`, then closes it; the program goes on meanwhile.
	void HoldProgress(int ms);
	int flashtimer = 0, progresstimer = 0; // pending hides of the two above
	void CloseSyncEditor();
	void RemoveColumnSync();
	void RefreshSyncEditor();
	void ToggleRowHeightIndicator();
	void SyncEditorFollowCursor();
	void OnSyncColumnSelect();
	int ColumnSyncOffset(int c) const;
	int syncstartrow = 0;
	int synccoloffset = 0;
	bool stepmarkeron = false;
	// Called by the TextPad's Smart Paste, notes and OCR (paste_rows.cpp, links.cpp, image_sync.cpp).
	void PasteCsvText(const std::string& text);
	void EditNote();
	void ShowMessage(const std::string& text);
	// The column control's row events (columns.cpp).
	void OnColumnAdded();
	bool OnColumnMoved(int from, int to);
	void OnColumnRemoved();
	bool columnentered = false;
	// Called by the worksheet opener (columns.cpp, cell_editors.cpp, search_filter.cpp).
	void InitColumnSettings();
	void SetupCellEditors();
	void CloseSearchFilter();
	bool searchfilteron = false;
	bool cellentered = false;
	// Templates, picklists and condition scripts (templates/app).
	// Called by the worksheet opener and writers.
	std::string ReplaceCommaQuote(const std::string& text) const;
	// The COMMA and QUOTE substitution for loaders and writers; none when both keep their signs.
	std::function<std::string(const std::string&)> CommaQuoteReplacer() const;
	void LoadTemplate(const std::string& path);
	void IndexTemplates();
	void IndexTempTemplates();
	std::string templatekind;
	bool usertemplate = false, haspicklists = false, hashints = false;
	std::string templateversion = "1";
	std::string titlekey;
	// The column control (shell/column_control.cpp).
	void OnColumnControlCursor();
	bool OnColumnControlDrag();
	void SetColumnHyperlink(int column);
	void OnWidthEdited() { widthedited = true; }
	void BindTemplateHandlers();
	bool widthedited = false;
	bool columncontrolchanged = false; // an accepted change or a row move since the grid was built
	// Template files (template_files.cpp): writers, indexes, menus, protection, imports.
	std::string TemplatesFolder() const;
	void OnSaveMasterTemplate();
	void SaveMasterTemplate();
	void IndexTemplateFolder(const std::string& folder);
	void TemplatesMenu(tk::Bar& bar, const std::string& folder);
	void ImportFiles(bool templates);
	// Titles and detach (column_titles.cpp).
	void DropTemplateMatch();
	// Reading templates and new worksheets from them (load_template.cpp, new_from_template.cpp).
	void NewFromTemplate(std::string path);
	void CreateTemplate();
	// Condition scripts (conditions.cpp, script_functions.cpp), messages and the skeleton.
	tk::EscGlobals scriptglobals;
	// The loaded script's file name, and the boxes the running column function has shown.
	std::string conditionsfile;
	int scriptboxes = 0;
	void LoadConditions(std::string path);
	void RunColumnCondition();
	// Every box a script function shows: from the run's second box on it offers to stop the run.
	void ScriptBox(tk::EscEscape& e, const std::string& markup);
	static std::string ScriptName(const std::string& title);
	void LoadMessages();
	void RegisterScriptFunctions();
	void ScriptPrompt(tk::EscEscape& e);
	void ScriptMessage(tk::EscEscape& e);
	void ScriptCopy(tk::EscEscape& e);
	void ScriptToUpper(tk::EscEscape& e);
	void ScriptCapFirst(tk::EscEscape& e);
	void ScriptCapAll(tk::EscEscape& e);
	void ScriptToLower(tk::EscEscape& e);
	void ScriptCopyDown(tk::EscEscape& e);
	void ScriptIncDown(tk::EscEscape& e);
	void ScriptColumnFill(tk::EscEscape& e);
	void ScriptColumnInc(tk::EscEscape& e);
	void ScriptBackColor(tk::EscEscape& e);
	void ScriptTextColor(tk::EscEscape& e);
	void ScriptWrite(tk::EscEscape& e);
	void ScriptGetValue(tk::EscEscape& e);
	void ScriptGetRowNum(tk::EscEscape& e);
	void ScriptGetColNum(tk::EscEscape& e);
	void ScriptGetRowCount(tk::EscEscape& e);
	void ScriptGetColCount(tk::EscEscape& e);
	void ScriptFind(tk::EscEscape& e);
	void ScriptToText(tk::EscEscape& e);
	// Column picklists (picklists.cpp): one entry per worksheet column, in column order.
	std::vector<vm::PickList> columnpicklists;
	// What the picklist panel shows of them, so a column's panel is brought up to date, not refilled.
	vm::PickListPanel picklistpanel;
	std::string CleanPickListName(const std::string& name) const;
	void LoadPickList(const std::string& name, int column);
	// The common add: a non-empty text not yet in column `column`'s picklist is appended.
	void AddColumnPickListItem(int column, const std::string& text);
	void BuildAutoPickLists();
	void ShowColumnPickList();
	// While a paste moves through its rows the panel is shown once at its end (`pastepicklistdue`),
	// and an empty list is filled from the sheet at most once (`pastepicklistfilled`).
	bool pastingrows = false, pastepicklistdue = false, pastepicklistfilled = false;
	void PickListMatch();
	void AddPickListItem();
	void ColumnPickListMenu(tk::Bar& bar);
	// Hints and the full-cell editor (hints.cpp); `fulleditcolumn` is the cell's column, -1 none.
	void SaveHint();
	void SaveFullEdit();
	int fulleditcolumn = -1;
	// Text cleaning (text_services.cpp): CleanText reads EXTENDEDCHARS; ReplaceAll replaces left to
	// right without overlap (an empty search text leaves the text unchanged).
	std::string CleanText(const std::string& text) const;
	static std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& replace);
	// Image viewer (imageview/app).
	// The viewer's hook-up at start (setup.cpp), called from BindHandlers.
	void BindImageViewer();
	// The image list (image_list.cpp); the forms without arguments list `imagefolder`, show
	// `currentimage` and label with `lastzoom`.
	std::string shownfile, pickedfilename;
	void ListImageFolder(const std::string& folder);
	void ShowImage(const std::string& path);
	void OnImageListSelect();
	void OnImageListDrag();
	void ImageListMenu(tk::Bar& bar);
	void ShowZoomState();
	// Zoom commands (zoom_commands.cpp).
	void SetZoom(int mode);
	void OnImageZoom(float zoom);
	void UpdateZoomLabel(int mode);
	void DefaultZoomMenu(tk::Bar& bar);
	// Filters (image_filters.cpp).
	bool negateoff = true;
	bool grayscaleoff = true;
	void ApplyImageFilters();
	// The sliders' tint, contrast and sharpen on the shown picture, without taking the focus.
	void FilterShownImage();
	void OnTintChange();
	void ResetImageFilters();
	// The row marker (marker.cpp).
	void PlaceMarker(int label_shift);
	void SetImageInc(int percent);
	void ImageIncMenu(tk::Bar& bar);
	// Sync modes and cell commands (image_sync.cpp).
	void OnWsImageGoNext();
	void OnImageSync();
	void OnCtrlImageSync();
	// PDF pages and ZIP contents as lists (pdf_zip_lists.cpp).
	void OpenPdfAsImages(const std::string& pdf);
	void OpenZipAsImages(const std::string& zip);
	void SelectZipImage(const std::string& zip);
	void OnZipImageSelect(const std::string& zip);
	// Worksheet files and imports (worksheetio/app).
	// CSV text routines (plain functions in worksheetio/csv_text.h).
	static std::vector<std::string> SplitCsv(const std::string& line, int separator);
	static std::string NormaliseCsvText(const std::string& text);
	static std::string RemoveBom(const std::string& line);
	// Title keywords (title_words.cpp).
	bool IsTitleRow(const std::string& line) const;
	// Opening worksheet files (open_worksheet.cpp, open_columns.cpp, template_match.cpp).
	bool hideemptyonload = false;
	// Asks `question` (the open's when empty) about a modified worksheet: true when it was written
	// or the user said No, false when the command must stop with the sheet as it is.
	bool AskSaveWorksheet(const std::string& question = std::string());
	void ResetFullTextPanel();
	void PrepareOpenChooser();
	// The open's reading of its files, `reading` the one being read (OpenWorksheet runs it within
	// the memory guard), and what a failure there does to a sheet it had begun to replace.
	void OpenWorksheetFiles(std::string& reading);
	void DropHalfLoadedSheet();
	// Whether the title line names the columns, asked of the user when it does not look so; empty
	// when the user's Stop came before the question (it is looked at just before it).
	std::optional<bool> TitlesTaken(const std::string& titleline);
	// The columns of a sheet being opened, from its title line (`taken`) or letter names. The
	// title line is let go once it is taken (a huge one is not kept twice); it stays when it is
	// not, to be read as the first row.
	void AddOpenedColumns(vm::OpenedSheet& sheet, std::string& titleline, char separator, bool taken);
	vm::RowLoader OpenRowLoader(vm::OpenedSheet& sheet);
	// The sheet made aside becomes the worksheet: its columns and rows, its file, set and headers,
	// with the column control, cell editors and picklists of its columns and the template indexes
	// made afresh. The one place an open changes the sheet shown.
	void InstallOpenedSheet(vm::OpenedSheet& sheet);
	// The column control row, cell editor and picklist of worksheet column `col`.
	void AttachWorksheetColumn(int col);
	void MatchTemplate();
	std::string WindowTitleFor(const std::string& path) const;
	void ResetWindowTitle();
	// Imports (import_convert.cpp, gedcom_import.cpp). A conversion's CSV is `importtemp`, a path
	// in a private temporary folder that the opener reads and removes.
	std::string importtemp;
	bool ConvertImportFile(const std::string& path);
	bool ImportGedcom(const std::string& path, const std::string& output);
	// The note and source files of the last GEDCOM import. They are saved once its open has ended,
	// so that the disk is not waited for while the rows load. A file that could not be written is
	// named when the save ends; whatever reads or writes them, a new import and the close wait for it.
	std::vector<std::pair<std::string, std::string>> gedfiles; // (path, text)
	std::unique_ptr<tk::BackgroundSave> gedlinked;
	int gedwatch = 0;
	void StartGedcomFiles();
	void WatchGedcomFiles();
	void FinishGedcomFiles();
	// Saving (save_csv.cpp, save_formats.cpp).
	void AskSaveAsCsv();
	void SaveAsCsvForced();
	void SaveInCurrentFormat();
	void SaveQdx();
	void SaveFreeBmd();
	void SaveFreeCen();
	void SaveFreeReg();
	std::string SavedFileTitle() const;
	// Writes the text `build` makes as the whole file under a temporary name then renamed; on
	// failure shows `failure` + the path and keeps the modified flag. The options are those of
	// WriteOptions, but when their set cannot hold a letter of the sheet (the file's own set or
	// the setting's): the whole file is then written in UTF-8, and the user told once.
	bool WriteWorksheetFile(const std::string& path, const std::string& progresstext, const std::string& failure,
	                        const std::function<std::string(const vm::SheetWriteOptions&)>& build);
	// As above, with the file's bytes handed to the save row by row as `write` makes them.
	bool WriteWorksheetFile(const std::string& path, const std::string& progresstext, const std::string& failure,
	                        const std::function<bool(tk::SaveSink&, const vm::SheetWriteOptions&)>& write);
	vm::SheetWriteOptions WriteOptions();
	void AfterWorksheetWrite(const std::string& path, const std::string& datafile);
	// The file the user opened or chose last: Save replaces any other existing file only after asking.
	std::string confirmedpath;
	// A file that was not UTF-8 under the UTF-8 setting is read in a single-byte set (Windows-1252)
	// and written back in it while the setting stays as it was at the open and the set holds every
	// letter (0: the setting's own set). A save that had to go in UTF-8 makes it UTF-8.
	int filecharset = 0, filecharsetsetting = 0;
	tk::TextMark filemark = tk::TextMark::None; // the byte-order mark the first file began with
	bool FileCharsetApplies() const;
	// The set the worksheet writers write in: the file's own while it applies, else the setting.
	int WriteCharset() const;
	// Bytes of the open UTF-8 file that form no UTF-8 letter; their cells keep them unless edited.
	size_t filebadbytes = 0;
	std::string FileCharsetNote() const;
	// The notice after a file had to be saved as UTF-8 because `charset` lacked a letter of it:
	// "<file> saved as UTF-8: it now holds letters <set> cannot hold", plain and as markup.
	std::string SavedAsUtf8Text(const std::string& path, int charset) const;
	std::string SavedAsUtf8Notice(const std::string& path, int charset) const;
	// Header forms (info_headers.cpp).
	void QdxInfo();
	void CloseQdxInfo();
	void CloseVellumarkDialog();
	void ClearQdxInfo();
	void FreeBmdInfo();
	void FreeCenInfo();
	void FreeRegInfo();
	void OnFreeBmdInfoOk();
	void OnFreeCenInfoOk();
	void OnFreeRegInfoOk();
	// Settings and desktop integration (settings/app).
	// Reset options (reset_options.cpp).
	std::string ResetTitleKey() const;
	void ResetFixedValues();
	// The dependent Preferences controls (preference_enables.cpp); the three OCR labels are found
	// once, while the pages are built.
	void FindOptionLabels();
	tk::Label *ocrconfiglabel = nullptr, *ocrpsmlabel = nullptr, *ocroptionslabel = nullptr;
	// Applications menu (app_menu.cpp): the rows of `addappsdialog` are the menu.
	void EditAppsMenu();
	void SelectAppPath(int row);
	void RunApplication(const std::string& command);
	void SaveAppMenu();
	void CloseAppsDialog();
	// Help (help.cpp) and the desktop entry (desktop_entry.cpp).
	void OnlineHelp();
	void LaunchFile(const std::string& file);
	void About();
	void CreateDesktopEntry();
	// The character map and python (program_lookup.cpp).
	void FindCharmap();
	void FindPythonPath();
	bool SearchForPython(const std::string& folder);
	void SelectCharmapPath();
	void SelectPythonPath();
	// TextPad (textpad/app).
	// Documents (documents.cpp): rich-text mode, open, save, new, edit commands. ConfirmTextPadReplace
	// asks "Save current document?" and is false when the user cancels or a chosen save fails.
	bool AnyTextPadOption() const;
	static bool IsRtfFile(const std::string& path);
	bool SaveTextPadDocument();
	bool ConfirmTextPadReplace();
	void LoadTextPadDocument(std::string text, const std::string& previous);
	void PasteIntoTextPad(const std::string& text);
	// Tool bar and menus (textpad_bar.cpp); BindTextPadHandlers binds the TextPad windows' handlers,
	// once, from BindHandlers.
	void TextPadBar(tk::Bar& bar);
	void TextPadFileBar(tk::Bar& bar);
	void TextPadMenu(tk::Bar& bar);
	void PickListMenu(tk::Bar& bar);
	void BuildPickListBar(tk::Bar& bar);
	void RefreshTextPad();
	void BindTextPadHandlers();
	// Links (links.cpp): `linkcount` counts the links of the last markup rendering.
	std::string LinksToHtml(const std::string& text) const;
	std::string LinksToRichText(const std::string& text);
	static std::string StripHtml(const std::string& text);
	int linkcount = 0;
	// Picklists (picklists.cpp); `pickeditmode` is 2 while an edit replaces the current item.
	void LoadTextPadPickList();
	void ClosePickListWindow();
	void PasteToDocument();
	void CopyToPickList();
	void EditPickItem();
	void SavePickEdit();
	void CancelPickEdit();
	void TogglePickExpand();
	void ShowPickExpandItem();
	void SyncPickExpand();
	void ClosePickExpand();
	void CreateTextPadPickList();
	std::string TextPadPickListPath() const;
	int pickeditmode = 0;
	tk::ToolBar textpickbar; // the picklist window's own bar, above its list
	// Notes and media (notes.cpp); the folders live for the run only.
	void LinkToNote();
	void StartNewNote();
	void LinkToMedia();
	void OnSaveNote();
	bool SaveNoteFile(const std::string& text);
	bool WriteNote(const std::string& path, const std::string& text);
	std::string notefolder, mediafolder;
	// Smart Paste (smart_paste.cpp).
	void FinishSmartPaste(vm::SmartPasteRows rows);
	void EndSmartPasteEarly(bool resetgrid);
	// Exports (exports/app).
	// The worksheet and its column options as the export writers read them (export_table.cpp).
	vm::ExportTable GetExportTable() const;
	// The Export submenu's commands.
	void ExportRecordsAsText();
	void ExportHtml();
	void ExportPdf();
	void ExportXml();
	void ExportGedcom();
	void ExportViaUnoconv(const std::string& format);
	// Every unoconv run of the exports and the imports; its office listener ends with the window.
	vm::UnoconvRunner unoconv;
	// GEDCOM: offers to append a "Person_Id" column; true when one was added and numbered.
	bool AddGedcomPersonIdColumn();
	static std::string GedcomSplitText(const std::string& text, int level);
	static std::string XmlEscape(const std::string& value);
	static std::string XmlTagName(std::string& text);
};

// The program's main function: builds the main window, applies the interface language and the
// first window rectangle, and runs the window until CloseMain ends its loop.
void AppMain();
