// The worksheet and TextPad recent-file lists and their "Recent Documents" submenus.
#include "shell/vellumark.h"

#include "shell/recent_list.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"

namespace {

// Builds the submenu from the surviving entries; "Clear List" whenever there were entries.
void RecentMenu(tk::Bar& bar, std::vector<std::string>& list, const std::function<void(const std::string&)>& open,
                const std::function<void()>& clear)
{
	// A list with no entries adds nothing to the menu, not even "Clear List".
	if(list.empty())
		return;
	// This rewrites the caller's list too, so building the menu drops entries whose file is gone.
	// If none survive, "Clear List" still appears, and the next build adds nothing.
	std::vector<std::string> kept = vm::KeepExistingRecent(list);
	int n = 0;
	// Each action captures its own copies of `open` and `path`, because it runs after `kept` has
	// gone. Numbering starts at 1 and follows the list order.
	for(const std::string& path : kept)
		bar.Add(std::to_string(++n) + ". " + tk::GetFileName(path), [open, path] { open(path); }).Tip(path);
	bar.Separator();
	bar.Add(tk::t_("Clear List"), clear);
}

} // namespace

void vellumark::AddRecentWorksheet()
{
	AddRecentWorksheet(worksheetpath);
}

void vellumark::AddRecentWorksheet(const std::string& path)
{
	vm::AddRecentPath(recentworksheets, path, settings.recentmax);
}

void vellumark::AddRecentTextPadDocument()
{
	vm::AddRecentPath(recenttextpadfiles, textpadfile, settings.recentmax);
}

void vellumark::RecentWorksheetsMenu(tk::Bar& bar)
{
	// Building the submenu already discards the pending worksheet, whether or not an entry is then
	// chosen.
	pendingworksheet.clear();
	RecentMenu(bar, recentworksheets, [this](const std::string& p) { OpenRecentWorksheet(p); },
	           [this] { ClearRecentWorksheets(); });
}

void vellumark::RecentTextPadMenu(tk::Bar& bar)
{
	pendingtextfile.clear();
	RecentMenu(bar, recenttextpadfiles, [this](const std::string& p) { OpenRecentTextPadFile(p); },
	           [this] { ClearRecentTextPad(); });
}
