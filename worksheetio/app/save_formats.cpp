// Saving the worksheet as QDX and in the FreeBMD, FreeCEN and FreeREG upload formats.
#include "shell/vellumark.h"

#include "toolkit/core/paths.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/prompt.h"

namespace {

// The save-as chooser of one format: the target with the format's extension, or empty.
std::string ChooseTarget(const std::string& type, const std::string& mask, const std::string& ext,
                         const std::string& proposed, const std::string& title)
{
	tk::FileSel chooser;
	chooser.Type(type, mask).DefaultExt(ext);
	if(!proposed.empty())
		chooser.Set(proposed);
	// Cancelling gives an empty string, which the save methods take as the sign to leave with
	// path, title and status untouched.
	if(!chooser.ExecuteSaveAs(title))
		return std::string();
	return chooser.Get();
}

} // namespace

// The worksheet's path moves to the new file only after a successful write, so a cancelled chooser
// or a failed write leaves it under its old name. The chooser is shown on every save, even when
// the path already ends in .qdx.
void vellumark::SaveQdx()
{
	std::string proposed = worksheetpath.empty() ? std::string() : tk::ForceExt(worksheetpath, ".qdx");
	std::string chosen = ChooseTarget(tk::t_("QDX files"), "*.qdx", "qdx", proposed, tk::t_("Save in QDX format"));
	if(chosen.empty())
		return;
	// SaveInCurrentFormat picks the writer by extension, so the target must end in .qdx whatever
	// was typed: "parish.csv" becomes "parish.qdx".
	const std::string target = tk::ForceExt(chosen, ".qdx");
	std::vector<std::string> values;
	// A value's position is its dialog field number; nothing else tells QdxFileText which field it
	// came from.
	for(int i = 0; i < vm::VellumarkDialog::kFields; i++)
		values.push_back(infodialog.GetValue(i));
	// The lambda takes the options alone, which selects the overload that appends the returned
	// text to the sink. That call has already told the user of a failure, hence the bare return.
	if(!WriteWorksheetFile(target, tk::t_("saving") + " '" + tk::GetFileName(target) + "'", tk::t_("Unable to open") + " ",
	                       [&](const vm::SheetWriteOptions& o) { return vm::QdxFileText(worksheetgrid, values, o); }))
		return;
	AfterWorksheetWrite(target, tk::t_("datafile"));
	// SavedFileTitle reads worksheetpath, so the path has to be set before the title.
	worksheetpath = target;
	Title(SavedFileTitle());
}

void vellumark::SaveFreeBmd()
{
	// A negative result means no entry is missing; 0 already counts as a missing one. The save is
	// not resumed after FreeBmdInfo: the user has to start it again.
	if(vm::MissingFreeBmdEntry(freebmdinfo) >= 0) {
		tk::PromptOK(tk::t_("FreeBMD Headers required"));
		FreeBmdInfo();
		return;
	}
	std::string proposed = worksheetpath.empty() ? std::string() : tk::ForceExt(worksheetpath, ".bmd");
	std::string chosen = ChooseTarget(tk::t_("FreeBMD files"), "*.bmd", "bmd", proposed, tk::t_("Save in FreeBMD 'Flat' format"));
	if(chosen.empty())
		return;
	const std::string target = tk::ForceExt(chosen, ".bmd");
	if(!WriteWorksheetFile(target, tk::t_("Saving") + " '" + tk::GetFileName(target) + "'", tk::t_("Unable to open") + " ",
	                       [&](const vm::SheetWriteOptions& o) { return vm::FreeBmdFileText(worksheetgrid, freebmdinfo, o); }))
		return;
	AfterWorksheetWrite(target, "datafile");
	worksheetpath = target;
	Title(SavedFileTitle());
}

void vellumark::SaveFreeCen()
{
	// Checked before the chooser, so no target is asked for while a header entry is missing.
	if(vm::MissingFreeCenEntry(freeceninfo) >= 0) {
		tk::PromptOK(tk::t_("FreeCEN Headers required"));
		FreeCenInfo();
		return;
	}
	std::string proposed = worksheetpath.empty() ? std::string() : tk::ForceExt(worksheetpath, ".cen");
	std::string chosen = ChooseTarget(tk::t_("FreeCEN files"), "*.cen", "cen", proposed, tk::t_("Save in FreeCEN format"));
	if(chosen.empty())
		return;
	const std::string target = tk::ForceExt(chosen, ".cen");
	if(!WriteWorksheetFile(target, "Saving '" + tk::GetFileName(target) + "'", tk::t_("Unable to open "),
	                       [&](const vm::SheetWriteOptions& o) { return vm::FreeCenFileText(worksheetgrid, freeceninfo, o); }))
		return;
	AfterWorksheetWrite(target, "datafile");
	worksheetpath = target;
	Title(SavedFileTitle());
}

void vellumark::SaveFreeReg()
{
	if(vm::MissingFreeRegEntry(freereginfo) >= 0) {
		tk::PromptOK(tk::t_("FreeREG Headers required"));
		FreeRegInfo();
		return;
	}
	// Both extensions are kept, in upper or lower case: "PARISH.DAT" stays as it is, while
	// "parish.csv" becomes "parish.frg".
	auto keeps = [](const std::string& path) {
		std::string ext = tk::ToLower(tk::GetFileExt(path));
		return ext == ".frg" || ext == ".dat";
	};
	std::string proposed = worksheetpath;
	if(!proposed.empty() && !keeps(proposed))
		proposed = tk::ForceExt(proposed, ".frg");
	std::string chosen = ChooseTarget(tk::t_("FreeREG files"), "*.frg *.dat", "frg", proposed, tk::t_("Save in FreeREG format"));
	if(chosen.empty())
		return;
	const std::string target = keeps(chosen) ? chosen : tk::ForceExt(chosen, ".frg");
	// The list is cleaned only once the file is written, so a failed write changes nothing.
	std::vector<std::string> info = freereginfo;
	// The builder gets info by reference, so its changes reach freereginfo only through the
	// assignment below.
	if(!WriteWorksheetFile(target, tk::t_("Saving") + " '" + tk::GetFileName(target) + "'", tk::t_("Unable to open") + " ",
	                       [&](const vm::SheetWriteOptions& o) { return vm::FreeRegFileText(worksheetgrid, info, o); }))
		return;
	freereginfo = info;
	AfterWorksheetWrite(target, "datafile");
	worksheetpath = target;
	Title(SavedFileTitle());
}
