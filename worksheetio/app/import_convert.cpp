// Turning an import file into the intermediate CSV file that the opener reads: GEDCOM through the
// GEDCOM import, FreeBMD search text by copying, everything else through unoconv.
#include "shell/vellumark.h"

#include "exports/unoconv_export.h"

#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "worksheetio/gedcom_import.h"
#include "worksheetio/import_files.h"

namespace {

// The message of a conversion that gave no file, with the converter's reason when it gave one.
bool ImportFailed(const std::string& reason)
{
	tk::PromptOK(tk::MarkupEscape(tk::t_("Import was not possible") + "!\n" +
	                              tk::t_("Check dependencies (LibreOffice, Python and unoconv") + ".\n" +
	                              (reason.empty() ? "" : reason + "\n")));
	return false;
}

} // namespace

bool vellumark::ConvertImportFile(const std::string& path)
{
	vm::KeepConvertedSheet(vm::ConvertedSheet());
	importtemp = vm::ImportTempPath(path);
	if(importtemp.empty())
		return ImportFailed(tk::t_("No temporary file can be made"));
	const std::string& temp = importtemp;
	const std::string ext = tk::ToLower(tk::GetFileExt(path));
	auto convert = [&] {
		// The GEDCOM import keeps its sheet for the opener and writes no file.
		if(ext == ".ged")
			return ImportGedcom(path, temp);
		if(ext == ".txt") {
			std::string text = tk::LoadFile(path);
			if(!text.empty() && !vm::IsSearchResultText(vm::FirstLine(text)))
				return false;
			tk::CopyFile(path, temp);
		}
		else {
			// The runner has waited for the file already.
			vm::UnoconvOutcome outcome = unoconv.Convert(vm::UnoconvImportOptions(path, temp), temp);
			return outcome.written || ImportFailed(outcome.reason);
		}
		for(int i = 0; i < 200; i++) {
			tk::Sleep(10);
			if(tk::FileExists(temp))
				return true;
		}
		return ImportFailed(std::string());
	};
	if(convert())
		return true;
	tk::RemoveIntermediateFile(temp);
	importtemp.clear();
	return false;
}
