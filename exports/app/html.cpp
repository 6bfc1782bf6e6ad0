// The HTML export command: the pages, the style sheet and the sorting files in a folder named
// after the chosen file.
#include "exports/app/export_steps.h"
#include "exports/html_pages.h"
#include "exports/html_sorting.h"
#include "shell/vellumark.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/date_time.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/user_text.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/prompt.h"

using tk::t_;

namespace {

// A page template or style sheet the user may edit, read in its own set.
std::optional<std::string> LoadIfExists(const std::string& path, int charset)
{
	if(!tk::FileExists(path))
		return std::nullopt;
	return tk::LoadUserText(path, charset);
}

// The sorting plug-in's files beside the pages; missing ones are skipped. Returns the path of the
// first that could not be written, empty when every one was.
std::string CopySortingFiles(const std::string& folder)
{
	const std::string from = tk::GetProgramFile("include/web/tablesorter");
	// The style sheet stands for the whole plug-in: without it nothing is copied, and the empty
	// result counts as success for the caller.
	if(!tk::FileExists(from + "/tablesorter.css"))
		return {};
	const std::string to = folder + "/tablesorter";
	if(!tk::RealizeDirectory(to))
		return to;
	for(const std::string& name : vm::SortingFiles())
		if(tk::FileExists(from + "/" + name) && !tk::CopyFile(from + "/" + name, to + "/" + name))
			return to + "/" + name;
	return {};
}

} // namespace

// Gathers the options and page texts once, then writes page after page into the folder. With the
// title "list" the folder is "list_html" beside the chosen file; the chosen path itself is not
// written. Each way out after the progress bar opens must close it first.
void vellumark::ExportHtml()
{
	UpdateColumnControl();
	const vm::Settings& s = settings;
	vm::SaveChoice choice{t_("Html files"), "*.html", "html", t_("Export to Html"), {}, {}, false};
	if(!worksheetpath.empty())
		choice.preset = tk::ForceExt(worksheetpath, ".html");
	std::optional<std::string> chosen = vm::ChooseSaveFile(choice);
	if(!chosen)
		return;
	const std::string title = tk::GetFileTitle(*chosen);
	const std::string folder = tk::AppendFileName(tk::GetFileFolder(*chosen), title + "_html");
	progress.Reset();
	progress.SetText(t_("preparing records"));
	progress.Create();
	tk::RealizeDirectory(folder);

	const vm::ExportTable table = GetExportTable();
	vm::HtmlExport page{table, {}, title, vm::HtmlShownColumns(table), {}, {}, {}, {}};
	// A reference into page, so the options set below reach the page writer without being copied
	// back.
	vm::HtmlOptions& o = page.options;
	o.cssfile = s.htmlcssfile == 1;
	o.nowrap = s.tdnowrap == 1;
	o.fixwidth = s.tdfixwidth == 1;
	o.rownumbers = s.showrownumbers == 1;
	o.sorter = s.usetablesorter == 1;
	o.gridfontsize = s.gridfontsize;
	o.links = {s.autohyperlink == 1, s.fixhyperlink == 1};
	o.lang = tk::ToUpper(tk::GetCurrentLanguage().substr(0, 2));
	o.charset = tk::GetCharsetName(s.charset);
	if(o.sorter) {
		vm::SortDetection sorting = vm::DetectSortTypes(table);
		for(int c = 0; c < table.GetColumnCount(); c++)
			progress.Set(c, table.GetColumnCount());
		// Needs page.shown, filled when page was built, and the row-number option set above.
		page.sort_headers = vm::SortHeaders(sorting, page.shown, o.rownumbers, s.ukdate == 1);
	}
	// The raised value also goes back to the settings and to the preferences field, so that both
	// agree with the rows per page used here.
	if(settings.htmlrows < vm::kHtmlMinRows) { // an empty field holds the lowest integer
		settings.htmlrows = vm::kHtmlMinRows;
		prefpages.htmlrows.SetData(vm::kHtmlMinRows);
	}
	o.rows_per_page = settings.htmlrows;
	const tk::DateTime now = tk::GetSysTime();
	std::string user = tk::GetEnv("USER");
	if(user.empty())
		user = "root";
	if(s.htmlheader == 1)
		if(auto text = LoadIfExists(tk::GetProgramFile("include/web/header.html"), s.charset))
			page.header = vm::FillWebTemplate(*text, now.year, user, title);
	if(s.htmlfooter == 1)
		if(auto text = LoadIfExists(tk::GetProgramFile("include/web/footer.html"), s.charset))
			page.footer = vm::FillWebTemplate(*text, now.year, user, std::nullopt);
	const std::string css_path = tk::GetProgramFile("include/web/tablestyle.css");

	const int pages = page.PageCount();
	for(int n = 1; n <= pages; n++) {
		const std::string path = folder + "/" + page.PageFileName(n);
		progress.SetText(t_("saving") + " '" + page.PageFileName(n) + "'");
		progress.Set(n - 1, pages);
		// Asked for the first page only; a yes covers the later pages as well. A no leaves before
		// any file is written, though the folder has already been made.
		if(n == 1 && !vm::AskOverwrite(path, "Html file(s) with that name already exists!")) {
			progress.Close();
			return;
		}
		page.css = LoadIfExists(css_path, s.charset); // read anew for every page
		// A missing sheet brings a message but does not stop the page from being written.
		if(!o.cssfile && !page.css)
			tk::PromptOK(t_("Cannot find tablestyle.css!"));
		// An empty string means nothing failed, and also stands for sorting being off, so one test
		// serves both.
		if(const std::string unwritten = o.sorter ? CopySortingFiles(folder) : std::string(); !unwritten.empty()) {
			progress.Close();
			vm::ReportUnwrittenExport(unwritten);
			return;
		}
		if(!vm::WriteExportFile(path, vm::DeclaredMarkup(page.Page(n), s.charset))) {
			progress.Close();
			return;
		}
	}
	// The assignment in the condition loads the sheet before CssFile is called; when there is
	// none, no separate style sheet is written and the export still finishes.
	if(o.cssfile)
		if((page.css = LoadIfExists(css_path, s.charset)) && !vm::WriteExportFile(folder + "/tablestyle.css", page.CssFile())) {
			progress.Close();
			return;
		}
	progress.Set(100, 100);
	tk::Sleep(500);
	progress.Close();
	// Reached only when every page was written; the early returns leave the grid's modified mark
	// as it was.
	worksheetgrid.ClearModified();
}
