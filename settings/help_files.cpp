/*
 * Finds the help files, chooses the command or web address that shows help, composes the About
 * text and brings new help files into the folder. The functions share no state. An import takes
 * two steps that use the same policy: PrepareHelpFolder acts on `purge`, ImportHelpFiles on
 * `overwrite`.
 */
#include "settings/help_files.h"

#include <algorithm>
#include <dirent.h>

#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/process.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/markup.h"

namespace vm {

using tk::t_;

// The product's web site, home of the two help pages.
static const char kHelpSite[] = "https://www.vellumark.org";

std::vector<std::string> ListHelpFiles(const std::string& folder)
{
	std::vector<std::string> names;
	DIR* d = opendir(folder.c_str());
	// A folder that cannot be opened looks the same to the caller as an empty one.
	if(!d)
		return names;
	while(dirent* e = readdir(d)) {
		std::string name = e->d_name;
		if(!name.empty() && name[0] != '.' && tk::FileExists(folder + "/" + name))
			names.push_back(name);
	}
	closedir(d);
	// readdir gives the names in no set order.
	std::sort(names.begin(), names.end());
	return names;
}

std::string OnlineHelpUrl(const std::string& language_code)
{
	// Only the first two characters count, so "FR-CA" gives "fr"; an empty code is allowed and
	// leads to the English page.
	std::string lang = tk::ToLower(language_code.substr(0, 2));
	return std::string(kHelpSite) + (lang == "fr" ? "/fr/help.php" : "/en/help.php");
}

std::vector<std::string> HelpFileCommand(const std::string& path, const std::string& pdfviewer)
{
	std::string viewer = tk::TrimBoth(pdfviewer);
	std::string name = tk::GetFileName(path);
	size_t dot = name.rfind('.');
	std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
	std::vector<std::string> argv;
	// The comparison is exact: "guide.PDF" goes to xdg-open even when a viewer is set.
	if(!viewer.empty() && ext == ".pdf")
		argv = tk::SplitCommandLine(viewer);
	if(argv.empty())
		argv = {"xdg-open"};
	// Added after the splitting, so a path with blanks stays one argument.
	argv.push_back(path);
	return argv;
}

std::string AboutText(const AboutInfo& i)
{
	bool special = !i.editionsuffix.empty();
	std::string s = "\nVellumark" + i.editionsuffix + " " + i.versionstring + i.releasesuffix + " &";
	s += t_("Copyright (c) the Vellumark authors. All rights reserved.") + " &";
	s += t_("Translations by the Vellumark translators.") + " &";
	s += t_("Contact: see the Vellumark web site.") + " &";
	// Names from settings files are shown as written, never read as markup.
	s += t_("Language") + ": " + tk::MarkupEscape(i.language) + " &";
	s += t_("Character Set") + ": " + tk::MarkupEscape(i.charset) + " &";
	s += t_("Build") + ": " + i.buildid + i.releasesuffix;
	if(special)
		s += "[@4 " + t_(" (Special Edition)") + "] ";
	s += " &";
	if(special) {
		if(!i.distributor.empty())
			s += "[@4 " + t_("Distributed by ") + tk::MarkupEscape(i.distributor) + " ] " + " &";
		if(!i.project.empty())
			s += "[@4 " + tk::MarkupEscape(i.project) + " ] " + " &&";
	}
	return s;
}

void PrepareHelpFolder(const std::string& folder, const HelpImport& policy)
{
	if(policy.purge && tk::DirectoryExists(folder))
		tk::DeleteFolderDeep(folder);
	// After a purge the folder is gone and is made anew here. A folder that was kept also keeps
	// its mode.
	if(!tk::DirectoryExists(folder) && tk::RealizeDirectory(folder))
		tk::ChangeMode(folder, 0755);
}

void ImportHelpFiles(const std::string& folder, const std::vector<std::string>& files, const HelpImport& policy)
{
	for(const std::string& f : files) {
		std::string target = folder + "/" + tk::GetFileName(f);
		// When two sources share a file name, the later one wins with `overwrite`; without it the
		// first stays.
		if(tk::PathExists(target) && !policy.overwrite)
			continue;
		// The copy goes through a temporary name: a failed write leaves the old file or none.
		if(tk::CopyFile(f, target))
			tk::ChangeMode(target, 0644);
	}
}

} // namespace vm
