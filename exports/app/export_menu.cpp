// The File menu's Export submenu: which exports the worksheet and the settings offer.
#include "exports/unoconv_export.h"
#include "shell/vellumark.h"
#include "toolkit/draw/program_images.h"
#include "toolkit/gui/bar.h"

using tk::t_;

namespace {

// Picks an icon by the name a format carries; an unknown name gives an empty image, and the menu
// entry is still added with its label.
tk::Image SpreadsheetImage(const std::string& name)
{
	if(name == "export_any")
		return Images::export_any();
	if(name == "export_xml")
		return Images::export_xml();
	if(name == "export_xls")
		return Images::export_xls();
	return tk::Image();
}

} // namespace

void vellumark::ExportMenu(tk::Bar& bar)
{
	if(!worksheetloaded)
		return;
	const vm::Settings& s = settings;
	// A value of -1 opens the full list below, a value above 0 adds the export to separate files,
	// and 0 does neither: fulltextcol 0 with exportqdx 1 yields the QDX entry alone.
	const bool plain = fulltextcol == -1; // no full-text column
	if(fulltextcol > 0)
		bar.Add(t_("Export records as separate files"), [this] { ExportRecordsAsText(); });
	if(s.exportqdx == 1)
		bar.Add(t_("Vellumark QDX"), [this] { SaveQdx(); });
	if(!plain)
		return;
	if(s.exportbmd == 1)
		bar.Add(t_("FreeBMD(flat)"), [this] { SaveFreeBmd(); });
	if(s.exportcen == 1)
		bar.Add(t_("FreeCEN"), [this] { SaveFreeCen(); });
	if(s.exportreg == 1)
		bar.Add(t_("FreeREG"), [this] { SaveFreeReg(); });
	if(s.enable_htm)
		bar.Add(t_("Html Pages"), Images::html(), [this] { ExportHtml(); });
	bar.Add(t_("Pdf file"), Images::pdf(), [this] { ExportPdf(); }).Help(t_("Export worksheet to PDF file"));
	if(s.exportxml == 1)
		bar.Add(t_("Xml(raw)"), Images::export_xml(), [this] { ExportXml(); });
	if(s.exportged == 1)
		bar.Add(t_("Gedcom"), [this] { ExportGedcom(); });
	// The static list is built the first time a loaded plain worksheet comes here with exportextra
	// 1, and later menus reuse it.
	if(s.exportextra == 1) {
		bar.Separator();
		// Only what the installed office suite can write; it does not change while the program runs.
		static const std::vector<const vm::SpreadsheetFormat*> formats =
			vm::WritableSpreadsheetFormats(vm::OfficeExportFilters(vm::OfficeRegistryFolder()));
		for(const vm::SpreadsheetFormat* f : formats) {
			// The action runs after this loop has ended, so it carries its own copy of the code.
			std::string code = f->code;
			bar.Add(f->menu_label, SpreadsheetImage(f->image), [this, code] { ExportViaUnoconv(code); });
		}
	}
}
