// Reading a template file into the column control, with its picklists, script and messages.
#include "shell/vellumark.h"

#include <optional>

#include "templates/condition_script.h"
#include "templates/template_grid.h"
#include "templates/template_index.h"
#include "templates/template_reader.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/read_guard.h"

namespace {

// Fills the column control from a template file, then brings the parts that depend on it into
// line: picklists, side tabs, the conditions script, the full-text column and the script messages.
// ReadTemplate parses the text and calls the hooks while it runs, so picklists and progress move
// during the read, while the grid rows and most member fields are set from its result afterwards.
// The worksheet must already have its columns, because their number is what the template rows are
// checked against at the end.
const tk::Color kRowPaper(240, 240, 255);

} // namespace

void vellumark::LoadTemplate(const std::string& template_path)
{
	// These resets come before the file is opened, so an unreadable file leaves an empty id and no
	// full-text column, while the rows of the column control stay as they were.
	templateid.clear();
	fulltextcol = -1;
	fulltextedit.Clear();
	templateversion = "1";
	const int data_columns = worksheetgrid.GetColumnCount();
	const std::string path = tk::UnixPath(template_path);
	const std::optional<std::string> file = tk::LoadFileOrTell(path, tk::t_("Unable to open") + " [* " + tk::MarkupEscape(path));
	if(!file)
		return;
	const std::string text = tk::ReadUserText(*file, settings.charset);
	columncontrol.ClearRows();
	// The blocks are counted here just to give the progress bar its total; ReadTemplate gets the
	// whole text again.
	const int blocks = static_cast<int>(vm::TemplateBlocks(text).size());
	progress.Reset();
	progress.SetText(tk::t_("Loading ") + templatekind + " " + tk::t_("Template"));
	progress.Set(0, blocks);
	progress.Create();

	vm::TemplateHooks hooks;
	// A template row describes the worksheet column of the same index, so the row number is passed
	// on as the column.
	hooks.fixed_list = [this](int row, const std::string& name) { LoadPickList(name, row); };
	hooks.author = [this](const vm::TemplateRead& read) {
		templateauthor = read.author;
		Title(settings.titleprefix + templateauthor + "  Vellumark" + editionsuffix + " " + versionstring + "  " +
		      tk::GetFileName(worksheetpath) + " (" + tk::t_("using template") + " '" + read.templateid + "')");
	};
	hooks.picklist_drop_locked = [this] {
		fixedlistslocked = true;
		ToggleAdvancedColumnOptions();
	};
	// The test for a negative r has to come first, since r is used as an index right after it. An
	// r at or past data_columns has no worksheet column to collect values from.
	hooks.block_done = [this, data_columns, blocks](const vm::TemplateRead& read, int block, int r) {
		if(r >= 0 && vm::CellIs(read.rows[static_cast<size_t>(r)][vm::kPickListCell], 1) && r < data_columns)
			for(int row = 0; row < worksheetgrid.GetRowCount(); row++)
				AddColumnPickListItem(r, tk::TrimBoth(worksheetgrid.GetText(row, r)));
		progress.Set(block, blocks);
	};
	vm::TemplateRead read = vm::ReadTemplate(text, vm::TemplatePass::Load, settings.extendedchars == 1, hooks);

	// Until this line the column control is empty, so a hook that needs a row has to take it from
	// read.rows.
	vm::AppendGridTemplateRows(columncontrol, read.rows, kRowPaper);
	// A file without an id leaves templateid empty from the reset above, and lasttemplateid keeps
	// its earlier value.
	if(read.templateid_read) {
		templateid = read.templateid;
		lasttemplateid = read.templateid;
	}
	templateversion = read.version;
	if(read.fulltextcol)
		fulltextcol = *read.fulltextcol;
	// A template that says nothing about rowsync leaves the present setting alone.
	if(read.rowsync)
		rowsync = *read.rowsync;
	haspicklists = haspicklists || read.haspicklists;
	hashints = hashints || read.hashints;

	auto add_tab = [this](tk::Ctrl& page, const char* title) {
		sidetabs.Add(page.SizePos(), tk::t_(title));
		page.Show();
		sidetabs.Set(1);
		sidetabs.Set(0);
	};
	// A negative index means the page is not among the tabs yet, so loading a second template does
	// not add it twice.
	if(hashints && sidetabs.Find(hintpane) < 0) {
		add_tab(hintpane, "Hints");
		hintpane.Enable();
		hintpane.Clear();
	}
	if(haspicklists && sidetabs.Find(picklistview) < 0) {
		add_tab(picklistview, "Picklist");
		picklistview.Clear();
	}

	if(!templateid.empty()) {
		// An id naming a path outside the conditions folder has no script.
		const std::string script = tk::GetProgramFile("include/conditions/" + templateid + ".vmc");
		if(vm::IsSafeFileName(templateid) && tk::FileExists(script)) {
			// LoadConditions returns at once unless scriptready is already true, and it sets it
			// back to false when the file is missing. That is why the flag is set before the call
			// and read again for the status text after it.
			scriptready = true;
			LoadConditions(script);
			statusconditions = " [" + tk::t_("conditions") + ":" + (scriptready ? "1" : "0") + "/" + tk::t_("active") +
			                   ":" + (settings.useconditions == 1 ? "1" : "0") + "] ";
		}
		else {
			scriptready = false;
			statusconditions.clear();
		}
		UpdateStatusLabel();
	}

	progress.Close();
	if(data_columns != columncontrol.GetRowCount()) {
		tk::PromptOK(tk::t_("ERROR! &There were errors in the template!"));
		// Every worksheet column is described by the row of its index: missing rows get the
		// defaults, rows without a column go.
		if(data_columns > 0) {
			// With 5 worksheet columns and 7 rows, rows 6 and 5 are removed from the end; with 3
			// rows, columns 3 and 4 get default rows titled from their headers.
			while(columncontrol.GetRowCount() > data_columns)
				columncontrol.RemoveRow(columncontrol.GetRowCount() - 1);
			for(int c = columncontrol.GetRowCount(); c < data_columns; c++)
				vm::AppendGridTemplateRows(columncontrol, {vm::DefaultTemplateRow(worksheetgrid.GetHeader(c),
				                                                                  settings.cellwidth)},
				                           kRowPaper);
		}
	}
	// An index at or past the column count points at no worksheet column, so full text is switched
	// off instead of being kept for a column that does not exist.
	if(fulltextcol >= data_columns)
		fulltextcol = -1;
	else if(fulltextcol > 0)
		fulltextactive = true;
	UpdateFullTextPane();
	LoadMessages();
}

void vellumark::LoadMessages()
{
	// When the messages file cannot be read, scriptmessages keeps what it held before.
	bool ok = false;
	std::string text = tk::LoadUserText(tk::GetProgramFile("include/messages.txt"), settings.charset, nullptr, &ok);
	if(ok)
		vm::ReadScriptMessages(text, scriptmessages);
}
