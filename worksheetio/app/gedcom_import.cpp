// The GEDCOM import: the file turned into the fixed GEDCOM worksheet as a CSV file, and its log.
#include "shell/vellumark.h"

#include <ctime>

#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/save_guard.h"
#include "toolkit/gui/read_guard.h"
#include "toolkit/gui/timer.h"
#include "worksheetio/gedcom_import.h"
#include "worksheetio/import_files.h"

namespace {

std::string LogDateTime()
{
	std::time_t now = std::time(nullptr);
	std::tm tm{};
	localtime_r(&now, &tm);
	char buffer[64];
	std::strftime(buffer, sizeof buffer, "%A %b %d %Y - %H:%M:%S", &tm);
	return buffer;
}

} // namespace

void vellumark::StartGedcomFiles()
{
	if(gedfiles.empty())
		return;
	gedlinked = vm::SaveGedcomFiles(std::move(gedfiles));
	gedfiles.clear();
	WatchGedcomFiles();
}

void vellumark::WatchGedcomFiles()
{
	tk::KillTimeCallback(gedwatch);
	if(!gedlinked)
		return;
	if(gedlinked->Done())
		FinishGedcomFiles();
	else
		gedwatch = tk::SetTimeCallback(20, [this] {
			gedwatch = 0;
			WatchGedcomFiles();
		});
}

void vellumark::FinishGedcomFiles()
{
	StartGedcomFiles();
	tk::KillTimeCallback(gedwatch);
	if(!gedlinked)
		return;
	const std::vector<std::string> unwritten = gedlinked->Wait();
	gedlinked.reset();
	if(!unwritten.empty()) {
		progress.Close();
		tk::Exclamation(tk::t_("Unable to open") + " " + tk::MarkupEscape(unwritten.front()));
	}
}

bool vellumark::ImportGedcom(const std::string& path, const std::string& output)
{
	FinishGedcomFiles();
	// Read once; only a UTF-16 file is copied, into UTF-8.
	bool readable = false;
	tk::ReadFailure unread = tk::ReadFailure::Unreadable;
	const tk::PageBuffer bytes = tk::LoadBigFile(path, &readable, &unread);
	if(!readable) {
		progress.Close();
		tk::Exclamation(tk::UnreadMessage(path, unread, tk::t_("Unable to open") + " " + tk::MarkupEscape(path)));
		return false;
	}
	const bool utf16 = vm::IsUtf16Text(bytes.View());
	const std::string converted = utf16 ? vm::GedcomText(std::string(bytes.View())) : std::string();
	const std::string_view text = utf16 ? std::string_view(converted) : bytes.View();
	if(!text.empty() && vm::FirstLine(std::string(text.substr(0, text.find('\n')))).find("0 HEAD") == std::string::npos) {
		tk::PromptOK(tk::t_("This is NOT a GEDCOM file"));
		return false;
	}
	gedfamkeys.Clear();
	gedfammembers.Clear();
	gedindifams.Clear();
	hideemptyonload = false;
	vm::GedcomOptions options;
	options.charset = settings.charset;
	options.anselcharset = anselcharset;
	options.background = true;
	options.log = settings.gedlog == 1;
	options.progress = [this](const std::string& label, int pos, int total) {
		if(!label.empty())
			progress.SetText(tk::t_(label));
		progress.Set(pos, total);
	};
	vm::GedcomResult result = vm::ImportGedcomText(text, path, options);
	// Cleared above: the import's families are taken whole.
	gedindifams = std::move(result.families);
	hideemptyonload = true;
	gedfiles = std::move(result.linked);
	// The opener takes the rows from here: the transient file is never written, so a full disk or a
	// folder the user may not write to takes nothing from the import but its linked files.
	result.sheet.path = output;
	vm::KeepConvertedSheet(std::move(result.sheet));

	std::string log = tk::TrimBoth(result.log);
	if(settings.gedlog != 1 || log.empty())
		return true;
	const std::string br = "\r\n";
	const std::string rule(44, '_');
	std::string content = tk::t_("Gedcom Import Log") + " " + br + tk::t_("Filepath: ") + path + br +
	                      tk::t_("Date-Time: ") + LogDateTime() + br + tk::t_("Total Individuals: ") +
	                      std::to_string(result.individuals) + br + rule + br + tk::t_("Some tags were not imported") +
	                      "..." + br + rule + br + log;
	std::string logpath = tk::ForceExt(path, ".log");
	bool logged = tk::SaveFile(logpath, content);
	progress.Close();
	if(!logged) {
		tk::ExclaimUnsaved(logpath, tk::t_("Unable to open") + " " + tk::MarkupEscape(logpath));
		return true;
	}
	// The log is shown as literal text; unsaved TextPad work is offered for saving before it goes.
	if(tk::PromptYesNo(tk::t_("Open log in textpad?")) == tk::IDYES && ConfirmTextPadReplace()) {
		textpad.SetPlainText(tk::LoadFile(logpath));
		if(tabview.GetCount() == 3)
			tabview.Set(2);
	}
	return true;
}
