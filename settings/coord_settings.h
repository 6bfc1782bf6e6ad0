#pragma once
// The coordinator switches: their free values at every start, and in the special edition the
// hand-written include/coord.ini that locks, clears or forces the options they govern.
#include "settings/settings.h"
#include "toolkit/core/ini.h"

#include <string>

namespace vm {

std::string CoordSettingsPath();

// Whether each Preferences control that the coordinator can lock is usable.
struct PreferenceLocks {
	bool useconditions = true;
	bool charset = true;
	bool worktype = true;
	bool clipcopypastebuttons = true;
	bool showfsoffsets = true;
	bool quote = true;
	bool comma = true;
	bool titlescan = true;
	bool exportbmd = true;
	bool exportcen = true;
	bool exportreg = true;
	bool exportqdx = true;
	bool exporthtml = true;
	bool exportxml = true;
	bool exportged = true;
	bool exportextra = true;
	// The label "Path to python", its field and its "search" button.
	bool pythonpath = true;
	bool sorting = true;
	bool templateprotect = true;
	bool operator==(const PreferenceLocks&) const = default;
};

// Every feature available, nothing forced, no control locked; run at every start, after the
// user settings. The switches it sets never keep a value from vellumark.ini or user.ini.
void ResetCoordinatorSwitches(Settings& settings, PreferenceLocks& locks);

// Sets every coordinator key from `ini` or its own default for a missing key (most features
// off), then applies the switches to the options and their controls.
void ReadCoordSettings(Settings& settings, PreferenceLocks& locks, const tk::IniMap& ini);
// Special edition only. A missing file reads nothing; the switches keep the reset's values and
// are applied all the same. Always true.
bool LoadCoordSettings(Settings& settings, PreferenceLocks& locks, const std::string& path);

// Locks, clears and forces the options by the switches (the second step of the reading).
void ApplyCoordinatorSwitches(Settings& settings, PreferenceLocks& locks);

} // namespace vm
