/*
 * Collects the main window's export menu as a list of items, without showing it, and compares it
 * with what a given worksheet and given settings should bring. The same window is used throughout:
 * one setting is changed, the menu is built afresh and the texts are compared in order.
 */
#include "exports_fixture.h"
#include "toolkit/gui/bar.h"

namespace {

using ExportMenu = ExportsTest;

// A separator comes out as "-", so one comparison covers the entries, their order and the place
// where the groups divide.
std::vector<std::string> Items(vellumark& w)
{
	std::vector<std::string> texts;
	const tk::BarCollector bar = tk::BuildBar([&w](tk::Bar& b) { w.ExportMenu(b); });
	for(const tk::BarItem& item : bar.GetItems())
		texts.push_back(item.kind == tk::BarItem::SEPARATOR ? "-" : item.text);
	return texts;
}

TEST_F(ExportMenu, ItemsFollowTheWorksheetAndTheSwitches)
{
	vellumark& w = Start();
	w.worksheetloaded = false;
	EXPECT_TRUE(Items(w).empty());
	Load(w, {{"Name", 100}}, {{"Smith"}});
	vm::Settings& s = w.settings;
	s.exportqdx = s.exportbmd = s.exportcen = s.exportreg = s.exportxml = s.exportged = s.exportextra = 0;
	s.enable_htm = true;
	EXPECT_EQ(Items(w), (std::vector<std::string>{"Html Pages", "Pdf file"}));
	s.exportqdx = 1;
	w.fulltextcol = 2;
	// Html Pages and Pdf file are gone although enable_htm is still on: with a column in
	// fulltextcol, the entry for separate files takes their place.
	EXPECT_EQ(Items(w), (std::vector<std::string>{"Export records as separate files", "Vellumark QDX"}));
	w.fulltextcol = -1;
	s.exportbmd = s.exportcen = s.exportreg = s.exportxml = s.exportged = s.exportextra = 1;
	s.exportcen = 2; // only exactly 1 counts
	s.enable_htm = false;
	std::vector<std::string> items = Items(w);
	// The spreadsheet formats that the installed LibreOffice can write.
	ASSERT_EQ(items.size(), 6u + 1u + 7u);
	// The two slices overlap at index 7, the first entry after the separator. FreeBMD is followed
	// directly by FreeREG because exportcen is 2.
	EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 8),
	          (std::vector<std::string>{"Vellumark QDX", "FreeBMD(flat)", "FreeREG", "Pdf file", "Xml(raw)", "Gedcom", "-",
	                                    "Data Interchange Format [.dif]"}));
	EXPECT_EQ(std::vector<std::string>(items.begin() + 7, items.end()),
	          (std::vector<std::string>{"Data Interchange Format [.dif]", "dBase database [.dbf]",
	                                    "Open Document Spreadsheet [.ods]", "Microsoft Excel 2003 XML [.xml]",
	                                    "Microsoft Excel 97/2000/XP [.xls]", "Microsoft Excel XLSX [.xlsx]", "SYLK [.slk]"}));
	const tk::BarCollector bar = tk::BuildBar([&w](tk::Bar& b) { w.ExportMenu(b); });
	EXPECT_EQ(bar.GetItems()[3].help, "Export worksheet to PDF file");
}

} // namespace
