// Records folded by a lost or stray quote against quoted notes over several lines, read as the
// open reads a CSV file: folded files are refused naming where the quote opened and where its
// record ends, sound ones open with every row, read whole or in parts; and over many generated
// files with slipped quotes, a file is refused where its damage begins or every record no slip
// touched comes back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/damaged_csv.h"
#include "tests/support/damaged_csv_read.h"
#include "worksheetio/csv_damage.h"

namespace {

using testing_support::CsvReading;
using testing_support::ReadLikeTheOpen;

TEST(FoldedRecords, AreRefusedNamingBothLines)
{
	for(const testing_support::FoldedFile& f : testing_support::FoldedFiles())
		for(size_t partsize : {size_t(0), size_t(7), size_t(60)}) {
			const CsvReading r = ReadLikeTheOpen(f.text, partsize);
			EXPECT_TRUE(r.refused) << f.name << " parts of " << partsize;
			EXPECT_EQ(r.opened, f.opened) << f.name << " parts of " << partsize;
			EXPECT_EQ(r.closes, f.closes) << f.name << " parts of " << partsize;
		}
}

TEST(FoldedRecords, NotesOverSeveralLinesOpenWhole)
{
	for(const testing_support::SoundFile& f : testing_support::SoundFiles())
		for(size_t partsize : {size_t(0), size_t(7), size_t(60)}) {
			const CsvReading r = ReadLikeTheOpen(f.text, partsize);
			EXPECT_FALSE(r.refused) << f.name << " refused at " << r.opened << "-" << r.closes;
			EXPECT_EQ(r.rows, f.rows) << f.name << " parts of " << partsize;
		}
}

// What a line gives read alone, and whether it could lie inside a quoted field (and end it).
TEST(FoldedRecords, ShapeOfALine)
{
	struct Case {
		std::string line;
		size_t fields;
		bool quoted, strayinside;
	};
	const Case cases[] = {
		{"", 1, false, false},
		{"a,b,c", 3, false, false},
		{"\"a\",\"b,c\",\"\"", 3, true, true},
		{"\"a\",b", 2, false, true},
		{"lines\"", 1, false, false},
		{"note end\",\"x\",\"y\"", 3, false, false}, // a note's last line, quoted fields after it
		{"end\",\"note two", 2, false, false},       // between two notes of one record
		{"end\" ,x", 2, false, false},               // a blank after the closing quote
		{"he said \"\"no\"\"", 1, false, false},
		{"\"\"quoted\"\" text", 1, true, false},
		{"\",x", 1, true, false},
		{"\"r8\",\"Yo\"rk\"", 2, true, true},
		{"\"open,a,b", 1, true, true},
		{"x\"y,z", 2, false, true},
		{"r6,St Mar\"y 6", 2, false, true},
		{"r6,\"Smith 6", 2, false, true},           // the next note's opening
		{"r6,x\",y", 3, false, false},              // as a note's last line would be
	};
	for(const Case& c : cases) {
		const vm::LineShape s = vm::ShapeOfLine(c.line, ',');
		EXPECT_EQ(s.fields, c.fields) << c.line;
		EXPECT_EQ(s.quoted, c.quoted) << c.line;
		EXPECT_EQ(s.strayinside, c.strayinside) << c.line;
	}
}

// Many files, each with one to three quotes dropped or put in on any line, the title line
// included; read whole and in parts, the same verdict.
TEST(FoldedRecords, SlippedQuotesAreRefusedOrLeaveEveryOtherRecordAsItWas)
{
	int refused = 0, opened = 0;
	for(uint32_t seed = 0; seed < 1500; seed++) {
		const testing_support::DamagedCsv file = testing_support::MakeDamagedCsv(seed, 1 + static_cast<int>(seed % 3));
		const CsvReading r = ReadLikeTheOpen(file.text);
		if(r.refused) {
			refused++;
			const std::string wrong = testing_support::CheckRefusalNamed(file, r.opened, r.closes);
			EXPECT_EQ(wrong, "") << file.text;
		}
		else {
			opened++;
			const std::string wrong = testing_support::CheckRecordsKept(file, r.titles, r.rows);
			EXPECT_EQ(wrong, "") << file.text;
		}
		const CsvReading parts = ReadLikeTheOpen(file.text, 16);
		EXPECT_EQ(parts.refused, r.refused) << file.seed;
		EXPECT_EQ(parts.opened, r.opened) << file.seed;
		EXPECT_EQ(parts.closes, r.closes) << file.seed;
	}
	// Both ways out are taken.
	EXPECT_GT(refused, 500);
	EXPECT_GT(opened, 20);
}

// The same files without their slips open whole.
TEST(FoldedRecords, GeneratedSoundFilesOpenWhole)
{
	for(uint32_t seed = 0; seed < 500; seed++) {
		const testing_support::DamagedCsv file = testing_support::MakeDamagedCsv(seed, 0);
		const CsvReading r = ReadLikeTheOpen(file.text);
		ASSERT_FALSE(r.refused) << file.seed << " at " << r.opened << "\n" << file.text;
		ASSERT_EQ(r.rows.size(), file.records.size()) << file.seed;
		EXPECT_EQ(testing_support::CheckRecordsKept(file, r.titles, r.rows), "") << file.text;
	}
}

} // namespace
