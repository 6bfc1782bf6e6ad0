// "Reset columns options to defaults": both settings files read again, the worksheet's look set
// to fixed defaults, and the column options of the open worksheet taken from its master
// template or rebuilt from its titles. No settings file is written here.
#include "shell/vellumark.h"

#include "templates/text_clean.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/prompt.h"

std::string vellumark::ResetTitleKey() const
{
	// Hidden columns count too: the key is made of every data column's title.
	const bool extended = settings.extendedchars == 1;
	std::string key;
	for(int c = 0; c < worksheetgrid.GetColumnCount(); c++)
		key += vm::TitleKeyForm(worksheetgrid.GetHeader(c), extended);
	return key;
}

void vellumark::ResetFixedValues()
{
	// The constructor's start colours; the stored window state is not read again.
	gridcolour.SetData(tk::Color(128, 128, 128));
	fontcolour.SetData(tk::SColorText());
	cellbgcolour.SetData(tk::White());
	settings.showrownumbers = 0;
	settings.gridfontbold = 0;
	settings.gridfontsize = StdFontHeight();
}

void vellumark::ResetOptions()
{
	titlekey = ResetTitleKey();
	// A missing vellumark.ini gives the built-in defaults; it is not written here.
	LoadMainSettings();
	LoadUserSettings();

	const std::string version = " Vellumark" + editionsuffix + " " + versionstring;
	int m = templateindex.Find(titlekey);
	if(m >= 0) {
		const std::string path = templateindex[m];
		usertemplate = false;
		// A template deleted since the index was built leaves the column options as they were.
		if(tk::FileExists(path)) {
			LoadTemplate(path);
			Title(tk::GetFileName(worksheetpath) + " - " + settings.titleprefix + templateauthor + version + "  (" +
			      tk::t_("using template") + " '" + templateid + "' )");
			statustemplate = " [template:" + templateid + "] ";
			UpdateStatusLabel();
			mastertemplate = true;
		}
		int u = usertemplateindex.Find(titlekey);
		if(u >= 0 && tk::FileExists(usertemplateindex[u])) {
			SaveTempTemplate();
			IndexTempTemplates();
		}
	}
	else {
		// Default column options no longer describe the file's template: the next save asks for a name.
		worksheetpath.clear();
		InitColumnSettings();
		statustemplate.clear();
		UpdateStatusLabel();
		Title(tk::GetFileName(worksheetpath) + " - " + settings.titleprefix + version);
	}

	// The rows typed since the last save are still unsaved: the modified flag stays as it was.
	SetDocumentLoadedState();
	ResetFixedValues();
	PreferencesFromSettings();
	RefreshRowNumbers();
	ApplyGridStyle();
	ApplyOptions();
	UpdateColumns();
	tk::PromptOK(tk::t_("OPTION RESET &All options were reset to defaults"));
}
