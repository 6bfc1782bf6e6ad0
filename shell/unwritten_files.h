#pragma once
// Files a command could not write (a full disk, a read-only folder, a FIFO in the file's place),
// named to the user with what happened.
#include <string>
#include <vector>

#include "toolkit/core/files.h"

namespace vm {

// One line for each file in the message markup: what happened to it (tk::SaveFailureMessage), or
// "Could not write" and the path.
std::string UnwrittenFilesText(const std::vector<tk::UnsavedFile>& files);

// An exclamation box with that text; nothing when every file was written.
void ReportUnwrittenFiles(const std::vector<tk::UnsavedFile>& files);

// When a settings file is written, which says what its failure means: at the start the program
// goes on with its defaults; later (leaving the Preferences, at Quit) the settings of this session
// are not kept.
enum class SettingsWrite { AtStart, OfThisSession };

// The same for settings files. One that is not a regular file is named once a run: it would
// otherwise be named again at each of its writes. `otherwise` replaces "Could not write" and the
// path for a failure with no reason of its own.
void ReportUnsavedSettings(const std::vector<tk::UnsavedFile>& files, SettingsWrite when,
                           const std::string& otherwise = {});

// Saves through the safe save; a file that could not be written is added to `unwritten`.
bool SaveFileNoting(const std::string& path, const std::string& data, std::vector<tk::UnsavedFile>& unwritten);

} // namespace vm
