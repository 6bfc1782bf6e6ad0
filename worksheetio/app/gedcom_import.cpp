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
#include "worksheetio/gedcom_import.h"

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

bool vellumark::ImportGedcom(const std::string& path, const std::string& output)
{
	gedfamkeys.Clear();
	gedfammembers.Clear();
	gedindifams.Clear();
	hideemptyonload = false;
	vm::GedcomOptions options;
	options.charset = settings.charset;
	options.anselcharset = anselcharset;
	options.output = output;
	options.progress = [this](const std::string& label, int pos, int total) {
		if(!label.empty())
			progress.SetText(tk::t_(label));
		progress.Set(pos, total);
	};
	std::string text;
	if(tk::ToLower(tk::GetFileExt(path)) == ".ged")
		text = tk::LoadFile(path);
	vm::GedcomResult result = vm::ImportGedcomText(text, path, options);
	for(int i = 0; i < result.families.GetCount(); i++)
		gedindifams.Add(result.families.GetKey(i), result.families[i]);
	hideemptyonload = true;
	// A full disk is named as such, not taken for a failed conversion.
	if(!result.saved) {
		progress.Close();
		tk::Exclamation(tk::t_("Unable to open") + " " + tk::MarkupEscape(output));
		return false;
	}
	if(!result.unwritten.empty()) {
		progress.Close();
		tk::Exclamation(tk::t_("Unable to open") + " " + tk::MarkupEscape(result.unwritten.front()));
	}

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
		tk::Exclamation(tk::t_("Unable to open") + " " + tk::MarkupEscape(logpath));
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
