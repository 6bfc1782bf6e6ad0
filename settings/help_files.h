#pragma once
// Help: the files of include/help and how each is opened, the online help address, the About
// text and the import of help files.
#include <string>
#include <vector>

namespace vm {

// Regular files (links followed) whose names do not begin with ".", in ascending byte order.
std::vector<std::string> ListHelpFiles(const std::string& folder);

// The online help page for an interface language code: French for codes beginning "fr" in any
// case, English for every other.
std::string OnlineHelpUrl(const std::string& language_code);

// The argument vector that opens `path`: the PDF viewer's command line (split into words) with
// the path as one more argument for a ".pdf" file when a viewer is set, else xdg-open.
std::vector<std::string> HelpFileCommand(const std::string& path, const std::string& pdfviewer);

struct AboutInfo {
	std::string editionsuffix, versionstring, releasesuffix, buildid;
	std::string language, charset; // names
	std::string distributor, project;
};
// The About box's text in message markup; the special-edition parts only with an edition suffix.
std::string AboutText(const AboutInfo& info);

struct HelpImport {
	bool purge = false;    // empty the folder first
	bool overwrite = true; // replace files of the same name
};
// Makes the help folder (emptied first with `purge`); mode 0755 for a new one.
void PrepareHelpFolder(const std::string& folder, const HelpImport& policy);
// Copies each file into the folder by its name (mode 0644, the source's modification time);
// a file of that name is replaced only with `overwrite`. Failures leave no partial copy.
void ImportHelpFiles(const std::string& folder, const std::vector<std::string>& files, const HelpImport& policy);

} // namespace vm
