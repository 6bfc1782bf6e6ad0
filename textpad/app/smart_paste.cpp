// Smart Paste: the clip-paste window reads the clipboard as a table, as one record, or through a
// filter program, and shows the rows that "Paste" hands to the worksheet.
#include "shell/vellumark.h"
#include "textpad/filter_exchange.h"
#include "textpad/smart_paste.h"
#include "toolkit/core/base64.h"
#include "toolkit/core/files.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"

static std::string FiltersFolder()
{
	return tk::GetProgramFile("include/filters");
}

void vellumark::LoadFilterList()
{
	std::string folder = FiltersFolder();
	for(const std::string& name : vm::ListFilterPrograms(folder))
		clippastedialog.filtertype.Add(tk::Encode64(tk::AppendFileName(folder, name)), vm::FilterLabel(name));
}

static void GuiSleep(int ms)
{
	tk::Sleep(ms);
}

void vellumark::SmartPaste()
{
	vm::ClipPasteDialog& d = clippastedialog;
	worksheetlocked = true;
	ToggleWorksheetLock(); // the unlocking half, with its tool-bar rebuild
	if(d.IsOpen())
		d.Close();
	tk::TopWindow* owner = tk::TopWindow::GetActiveWindow();
	d.Open(owner ? owner : this);
	// Every run ends with rows of its own or none: the last run's are not held while this one
	// makes its own.
	std::string().swap(d.csvtext);
	std::string mode = d.filtertype.GetKeyString();
	bool header = d.smartpaste.Get() != 0;
	std::string off = tk::t_("Smart Paste is OFF");
	std::string text = tk::ReadClipboardText();
	vm::SmartPasteRows rows;
	if(mode == "RECORD")
		rows = vm::ConvertRecord(text, header, off);
	else if(mode == "TABLE")
		rows = vm::ConvertTable(text, header, off, &d.pastegrid);
	else {
		std::string program = tk::Decode64(mode);
		if(program.empty() || !tk::FileExists(program)) {
			EndSmartPasteEarly(false);
			return;
		}
		d.ResetPreview();
		tk::Pointer old = tk::OverridePointer(tk::Pointer::Wait);
		vm::FilterRun run = vm::RunFilter(program, FiltersFolder(), text, GuiSleep);
		tk::OverridePointer(old);
		if(!run.unwritten.empty())
			tk::Exclamation(tk::t_("Unable to open") + " " + tk::MarkupEscape(run.unwritten));
		if(!run.found || vm::IsBlankText(run.result)) {
			EndSmartPasteEarly(true);
			return;
		}
		rows = vm::ConvertTable(run.result, header, off, &d.pastegrid);
	}
	if(!rows.usable) {
		EndSmartPasteEarly(rows.resetgrid);
		return;
	}
	// The clipboard's text is read: a big table is not held twice while its preview is made.
	std::string().swap(text);
	if(rows.ignored > 0)
		tk::PromptOK(tk::t_("Some wrong size records were ignored!"));
	FinishSmartPaste(std::move(rows));
}

// A run that ends without rows leaves nothing that "Paste" could insert: the rows of an
// earlier clipboard must not be pasted in place of this one.
void vellumark::EndSmartPasteEarly(bool resetgrid)
{
	vm::ClipPasteDialog& d = clippastedialog;
	d.csvtext.clear();
	d.titletext.clear();
	d.paste.Disable();
	if(resetgrid)
		d.ResetPreview();
}

void vellumark::FinishSmartPaste(vm::SmartPasteRows rows)
{
	vm::ClipPasteDialog& d = clippastedialog;
	d.paste.Enable(worksheetloaded);
	d.csvtext = std::move(rows.csv);
	d.titletext = vm::NewDocumentTitles(rows.titles, settings.extendedchars != 0);
	d.ShowLabel(rows.label);
	// A table's rows are in the preview already, made as its lines were converted.
	if(!rows.previewed || d.csvtext.size() <= 9)
		d.ShowPreview(rows.label, d.csvtext);
}
