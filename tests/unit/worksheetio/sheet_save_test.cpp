// The one save of every worksheet file: in the set it is written in while that set holds every
// letter, else whole in UTF-8, reported; never a letter turned into a blank.
#include <gtest/gtest.h>

#include "tests/support/sheet_letters.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::LetterSheet;
using testing_support::SheetKind;

// Many sheets of names in many scripts, each saved by every writer in every set, its rows made on
// one thread and in parts on several: every save keeps every letter.
TEST(SheetSave, EveryWriterInEverySetKeepsEveryLetter)
{
	testing_support::TempFolder tmp;
	std::mt19937 random(52);
	int fallbacks = 0, kept = 0;
	for(int n = 0; n < 40; n++) {
		LetterSheet sheet;
		testing_support::MakeLetterSheet(sheet, random, 40, 5);
		const int partrows = n % 3 == 0 ? 3 : 0;
		for(SheetKind kind : testing_support::kSheetKinds)
			for(size_t s = 0; s < 6; s++) {
				const int set = testing_support::LetterSet(s);
				int reported = 0;
				const std::string failed =
					testing_support::CheckLettersSurvive(sheet, kind, set, partrows, tmp.File("sheet"), &reported);
				EXPECT_EQ(failed, "") << "sheet " << n << " as " << testing_support::SheetKindName(kind) << " in set " << set;
				vm::SheetWriteOptions o;
				o.charset = set;
				if(vm::WritesSingleByteSet(o))
					(reported ? fallbacks : kept)++;
			}
	}
	// Both ways out are taken: sets that held the sheet, and sets that lacked a letter of it.
	EXPECT_GT(fallbacks, 0);
	EXPECT_GT(kept, 0);
}

// The set a letter lacks is the one reported; a set that holds the letter keeps the file in it.
TEST(SheetSave, ALetterTheSetLacksSendsTheFileToUtf8AndNamesTheSet)
{
	testing_support::TempFolder tmp;
	struct Case {
		const char* name;
		int set;
		bool utf8;
	};
	const int latin2 = tk::CharsetByName("ISO-8859-2");
	const Case cases[] = {
		{"\xC5\x81ukasiewicz", tk::CHARSET_WIN1252, true},
		{"\xC5\x81ukasiewicz", latin2, false},
		{"Dvo\xC5\x99\xC3\xA1k", latin2, false},
		{"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2", latin2, true},
		{"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2", tk::CHARSET_WIN1251, false},
		{"Nguy\xE1\xBB\x85n", tk::CHARSET_WIN1252, true},
		{"M\xC3\xBCller", tk::CHARSET_WIN1252, false},
	};
	for(const Case& c : cases) {
		tk::GridModel g;
		g.AddColumn("Surname");
		g.Set(0, 0, tk::CellValue(std::string(c.name)));
		vm::SheetWriteOptions o;
		o.charset = c.set;
		int unheld = -1;
		ASSERT_TRUE(vm::SaveSheetFile(tmp.File("s.csv"), o, [&](tk::SaveSink& sink, const vm::SheetWriteOptions& w) {
			return vm::WriteCsvFile(g, w, sink);
		}, &unheld));
		EXPECT_EQ(unheld, c.utf8 ? c.set : 0) << c.name;
		const std::string expected = "\"Surname\"\n\"" + std::string(c.name) + "\"\n";
		EXPECT_EQ(tk::LoadFile(tmp.File("s.csv")), c.utf8 ? expected : tk::Utf8ToCharset(expected, c.set)) << c.name;
		EXPECT_EQ(tk::FindFiles(tmp.Path(), "*"), (std::vector<std::string>{"s.csv"}));
	}
}

// The full-text mark is the program's own: a set without "¬" writes a blank for it and keeps its set.
TEST(SheetSave, TheFullTextMarkAloneKeepsTheFilesSet)
{
	testing_support::TempFolder tmp;
	tk::GridModel g;
	g.AddColumn("Surname");
	g.AddColumn("Notes");
	g.Set(0, 0, tk::CellValue(std::string("Dvo\xC5\x99\xC3\xA1k")));
	vm::SheetWriteOptions o;
	o.charset = tk::CharsetByName("ISO-8859-2");
	o.fulltextcol = 1;
	int unheld = -1;
	ASSERT_TRUE(vm::SaveSheetFile(tmp.File("s.csv"), o, [&](tk::SaveSink& sink, const vm::SheetWriteOptions& w) {
		return vm::WriteCsvFile(g, w, sink);
	}, &unheld));
	EXPECT_EQ(unheld, 0);
	EXPECT_EQ(tk::LoadFile(tmp.File("s.csv")), "\"Surname\",\" Notes\"\n\"Dvo\xF8\xE1k\",\"\"\n");
}

} // namespace
