/*
 * Reads the coordinator's settings file into Settings and derives from its switches which
 * preference controls stay usable. ReadCoordSettings fills the switches key by key from a table,
 * then hands over to ApplyCoordinatorSwitches, which sets the locks and clears options whose
 * switch is off. LoadCoordSettings runs that last step even without a file, from the switches as
 * they stand. In PreferenceLocks, true means that the control is usable. ResetCoordinatorSwitches
 * sets starting values and is not called by the others.
 */
#include "settings/coord_settings.h"
#include "settings/setting_limits.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/translate.h"

namespace vm {

namespace {

// A null `missing` marks a default that is translated text, which a constant table cannot hold;
// ReadCoordSettings looks it up when it reads.
struct CoordKey {
	Key key;
	const char* missing;
};

// In reading order, with the value a key missing from coord.ini takes.
constexpr CoordKey kCoordKeys[] = {
	{Key::ENABLE_TEMPLATE_PROTECT, "1"},
	{Key::ENABLE_CEN, "0"},
	{Key::ENABLE_REG, "0"},
	{Key::ENABLE_BMD, "0"},
	{Key::ENABLE_HTM, "0"},
	{Key::ENABLE_QDX, "0"},
	{Key::ENABLE_GEDCOM, "0"},
	{Key::ENABLE_SORT, "0"},
	{Key::ENABLE_XML, "0"},
	{Key::ENABLE_UNO, "0"},
	{Key::ENABLE_MOVING_ROWS, "0"},
	{Key::ENABLE_FS_OFFSETS, "0"},
	{Key::ENABLE_REPLACE_QUOTE_LIST, "0"},
	{Key::ENABLE_REPLACE_COMMA_LIST, "0"},
	{Key::ENABLE_SCAN_COLUMN_TITLES, "0"},
	{Key::ENABLE_IMAGEREF, "0"},
	{Key::ENABLE_CHARLIST, "0"},
	{Key::ENABLE_ADVANCED_BUTTON, "0"},
	{Key::ENABLE_ADVANCED_COPY_OPTION, "0"},
	{Key::ENABLE_CONDITION_OPTION, "0"},
	{Key::ENABLE_NEW_DOCUMENT, "1"},
	{Key::ENABLE_NEW_FROM_TPL, "1"},
	{Key::TEMPLATE_FOLDER, ""},
	{Key::TEMPLATE_PATH, ""},
	{Key::ENABLE_HELP_IMPORT, "1"},
	{Key::ENABLE_TEMPLATE_IMPORT, "1"},
	{Key::ENABLE_CONDITION_IMPORT, "1"},
	{Key::TEMPLATE_PURGE, "0"},
	{Key::TEMPLATE_OVERWRITE, "1"},
	{Key::CONDITION_PURGE, "0"},
	{Key::CONDITION_OVERWRITE, "1"},
	{Key::HELP_PURGE, "0"},
	{Key::HELP_OVERWRITE, "1"},
	{Key::QDX_INFO_TITLE, nullptr},  // the translated "QDX Transcriber Details"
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
	{Key::ENABLE_WORKTYPE, "0"},
	{Key::DISTRIBUTOR, ""},
	{Key::PROJECT, ""},
	{Key::WORKTYPE, "BOTH"},
};

// TEMPLATE_FOLDER names a folder inside the templates folder; a name that would lead out of it
// (absolute, or through "..") is dropped, so a coord.ini cannot send imports elsewhere.
bool IsInsideName(const std::string& name)
{
	if(!name.empty() && name[0] == '/')
		return false;
	// Whole parts are compared, so "a/../b" is refused while "a..b" passes.
	for(const std::string& part : tk::SplitBytes(name, '/'))
		if(part == "..")
			return false;
	return true;
}

// An option usable only while its switch is on, and set off when it is off.
void Govern(bool on, int& option, bool& usable)
{
	// Switching on does not turn the option on; it keeps its value. An option set to 0 here does
	// not come back when the switch is on again.
	usable = on;
	if(!on)
		option = 0;
}

} // namespace

std::string CoordSettingsPath()
{
	return tk::GetProgramFile("include/coord.ini");
}

void ResetCoordinatorSwitches(Settings& s, PreferenceLocks& locks)
{
	for(bool* on : {&s.enable_worktype, &s.enable_cen, &s.enable_reg, &s.enable_bmd, &s.enable_htm, &s.enable_qdx,
	                &s.enable_sort, &s.enable_xml, &s.enable_gedcom, &s.enable_uno, &s.enable_moving_rows,
	                &s.enable_imageref, &s.enable_new_document, &s.enable_new_from_tpl, &s.enable_advanced_button,
	                &s.enable_charlist, &s.enable_advanced_copy_option, &s.enable_condition_option,
	                &s.enable_help_import, &s.enable_template_import, &s.enable_condition_import,
	                &s.enable_incdown, &s.enable_copydown, &s.enable_columninc, &s.enable_columnfill,
	                &s.enable_columnfillspecial})
		*on = true;
	s.enable_template_protect = false;
	s.template_purge = false;
	for(std::string* text : {&s.template_folder, &s.web_download_id, &s.web_server, &s.project, &s.distributor})
		text->clear();
	// The export locks are not set here; they come from ApplyCoordinatorSwitches.
	locks.showfsoffsets = true;
	locks.comma = true;
	locks.quote = true;
	locks.useconditions = true;
	locks.charset = true;
	locks.worktype = true;
	locks.clipcopypastebuttons = true;
	locks.titlescan = true;
	locks.sorting = true;
}

void ReadCoordSettings(Settings& s, PreferenceLocks& locks, const tk::IniMap& ini)
{
	for(const CoordKey& entry : kCoordKeys) {
		// A key the file lacks is given the table's value instead of being skipped, so what `s`
		// held from an earlier read does not linger.
		const std::string* value = ini.Find(KeyName(entry.key));
		if(value)
			ReadKey(s, entry.key, *value);
		else
			ReadKey(s, entry.key, entry.missing ? std::string(entry.missing) : tk::t_("QDX Transcriber Details"));
	}
	// Checked after the loop, once the folder has been read; a refused name is cleared without a
	// message.
	if(!IsInsideName(s.template_folder))
		s.template_folder.clear();
	HoldToLimits(s, s.gridfontsize);
	// Comes last because it works from the switches the loop has just read.
	ApplyCoordinatorSwitches(s, locks);
}

bool LoadCoordSettings(Settings& settings, PreferenceLocks& locks, const std::string& path)
{
	// A missing file is not an error, and the result is true either way. It differs from an empty
	// file: without a file the switches keep their values, while an empty one sets them to the
	// defaults in kCoordKeys.
	if(tk::FileExists(path))
		ReadCoordSettings(settings, locks, tk::LoadIniFile(path));
	else
		ApplyCoordinatorSwitches(settings, locks);
	return true;
}

void ApplyCoordinatorSwitches(Settings& s, PreferenceLocks& locks)
{
	locks.useconditions = s.enable_condition_option;
	locks.charset = s.enable_charlist;
	locks.worktype = s.enable_worktype;
	locks.clipcopypastebuttons = s.enable_advanced_copy_option;
	locks.showfsoffsets = s.enable_fs_offsets;
	locks.quote = s.enable_replace_quote_list;
	locks.comma = s.enable_replace_comma_list;
	locks.titlescan = s.enable_scan_column_titles;
	Govern(s.enable_bmd, s.exportbmd, locks.exportbmd);
	Govern(s.enable_cen, s.exportcen, locks.exportcen);
	Govern(s.enable_reg, s.exportreg, locks.exportreg);
	Govern(s.enable_qdx, s.exportqdx, locks.exportqdx);
	Govern(s.enable_htm, s.exporthtml, locks.exporthtml);
	Govern(s.enable_xml, s.exportxml, locks.exportxml);
	Govern(s.enable_gedcom, s.exportged, locks.exportged);
	Govern(s.enable_uno, s.exportextra, locks.exportextra);
	// The python path follows the same switch as exportextra, but it is a path, with no option to
	// set to 0.
	locks.pythonpath = s.enable_uno;
	Govern(s.enable_sort, s.sorting, locks.sorting);
	// With the switch on, the option is forced to 1 and its control is disabled. With it off, both
	// keep what they had before the call.
	if(s.enable_template_protect) {
		s.templateprotect = 1;
		locks.templateprotect = false;
	}
}

} // namespace vm
