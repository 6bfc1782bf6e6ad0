// A GEDCOM file opened in the main window gives the very sheet that reading its conversion's text
// as a CSV file gives, whatever its fields hold and however extended characters are set.
#include "tests/app/app_fixture.h"

#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/files.h"
#include "worksheetio/import_files.h"

namespace {

class GedcomOpen : public AppTest {
protected:
	// The sheet that opening `path` gives.
	std::vector<std::vector<std::string>> OpenedSheet(vellumark& w, const std::string& path)
	{
		w.worksheetgrid.ClearModified();
		w.pendingworksheet = path;
		w.OpenWorksheet();
		return SheetCells(w);
	}
};

TEST_F(GedcomOpen, GivesTheSheetOfItsConvertedFile)
{
	const std::string head = "0 HEAD\n1 CHAR UTF-8\n";
	// Enough people for their rows to be set on several threads.
	std::string many;
	for(int i = 1; i <= 400; i++)
		many += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Mary" + std::to_string(i) + " /Ashworth/\n1 BIRT\n2 PLAC Leeds, \"York\"\n" +
		        (i % 3 ? "1 OCCU weaver\n" : "");
	const struct {
		const char* what;
		std::string individuals;
	} cases[] = {
		{"quotes and commas", "0 @I1@ INDI\n1 NAME \"Jack\" O'Neil /Smith, Jr/\n1 OCCU \"carter\"\n1 BIRT\n2 PLAC a \"\"b\"\" c,\n"
		                      "0 @I2@ INDI\n1 NAME Ann /\"/\n1 TITL \",\"\n"},
		{"letters beyond ASCII", "0 @I1@ INDI\n1 NAME Ren\xC3\xA9 /M\xC3\xBCller/\n1 DEAT\n2 PLAC K\xC3\xB8" "benhavn\n"},
		{"control bytes", "0 @I1@ INDI\n1 NAME Jo\x02hn /A\x1F" "b/\n1 OCCU x\x7Fy\n"},
		{"bytes that are not UTF-8", "0 @I1@ INDI\n1 NAME Ren\xE9 /M\xFCller/\n"},
		{"no individuals", ""},
		{"many people", many},
	};
	vellumark& w = Start();
	w.settings.gedlog = 0;
	const std::string ged = Path("tree.ged"), temp = Path("tree~tmp.csv"), plain = Path("plain.csv");
	// Files of the user's by the temporary name, or beside it, are never touched: none is written.
	ASSERT_TRUE(tk::SaveFile(Path("tree~tmp.csv.bak"), "mine"));
	ASSERT_TRUE(tk::SaveFile(temp, "mine too"));
	for(const auto& c : cases)
		for(int extended : {0, 1}) {
			SCOPED_TRACE(std::string(c.what) + (extended ? ", extended" : ""));
			w.settings.extendedchars = extended;
			ASSERT_TRUE(tk::SaveFile(ged, head + c.individuals + "0 TRLR\n"));
			// The conversion's text, kept for the opener and never written, saved as a file of its own.
			ASSERT_TRUE(w.ConvertImportFile(ged));
			std::optional<vm::ConvertedSheet> converted = vm::TakeConvertedSheet(w.importtemp);
			tk::RemoveIntermediateFile(w.importtemp);
			ASSERT_TRUE(converted);
			ASSERT_TRUE(tk::SaveFile(plain, converted->Text()));
			const auto read = OpenedSheet(w, plain);
			const auto imported = OpenedSheet(w, ged);
			ASSERT_EQ(imported.size(), read.size());
			EXPECT_EQ(imported, read);
			EXPECT_EQ(imported[0].size(), 73u);
			// The import hides exactly the columns where no row shows text, but the first.
			for(int col = 0; col < w.worksheetgrid.GetColumnCount(); col++) {
				bool text = col == 0;
				for(int row = 0; row < w.worksheetgrid.GetRowCount(); row++)
					text = text || !w.worksheetgrid.Get(row, col).ToString().empty();
				EXPECT_EQ(w.columncontrol.Get(col, 1).ToInt(), text ? 1 : 0) << col;
			}
			EXPECT_EQ(tk::LoadFile(temp), "mine too");
		}
	EXPECT_EQ(tk::LoadFile(Path("tree~tmp.csv.bak")), "mine");
	EXPECT_TRUE(screen.AllAnswersUsed());
}

} // namespace
