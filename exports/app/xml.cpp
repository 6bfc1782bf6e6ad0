// The XML export command.
#include "exports/app/export_steps.h"
#include "exports/xml_export.h"
#include "shell/vellumark.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/date_time.h"
#include "toolkit/core/paths.h"
#include "toolkit/gui/app.h"

using tk::t_;

void vellumark::ExportXml()
{
	vm::SaveChoice choice{t_("XML files"), "*.xml", "xml", t_("Export to Xml"), {}, {}, false};
	if(!worksheetpath.empty())
		choice.preset = tk::ForceExt(worksheetpath, ".xml");
	std::optional<std::string> chosen = vm::ChooseSaveFile(choice);
	if(!chosen)
		return;
	const std::string path = tk::ForceExt(*chosen, ".xml");
	if(!vm::AskOverwrite(path, "A file with that name already exists!"))
		return;
	progress.Reset();
	progress.SetText(t_("exporting to xml"));
	progress.Create();
	const tk::DateTime now = tk::GetSysTime();
	// Element names hold only letters the declared set holds: a reference is no part of a name.
	const int charset = settings.charset;
	const std::string root = vm::XmlRootOrDefault(tk::GetFileTitle(path), charset);
	std::string text = vm::XmlHeadText({tk::GetCharsetName(charset), tk::FormatWeekdayDate(now),
	                                    tk::FormatClock(now), root});
	const vm::ExportTable table = GetExportTable();
	const std::vector<std::string> names = vm::XmlColumnNames(table, charset);
	for(int r = 0; r < table.GetRowCount(); r++) {
		progress.Set(r, table.GetRowCount());
		text += vm::XmlRowText(table, r, names) + "\n   </record>\n";
	}
	text += "</" + root + ">\n";
	// The whole file in the declared set, the translated date of the comment too.
	if(!vm::WriteExportFile(path, vm::DeclaredMarkup(text, charset))) {
		progress.Close();
		return;
	}
	progress.Set(progress.GetTotal(), progress.GetTotal());
	tk::Sleep(2000);
	progress.Close();
}
