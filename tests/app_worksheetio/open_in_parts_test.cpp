// A sheet named on the command line read in many parts on several threads: the rows on both sides
// of every cut hold their own cells, and the sheet saves back byte for byte.
#include "tests/app/app_fixture.h"

#include "worksheetio/csv_parts.h"
#include "worksheetio/csv_text.h"

namespace {

// Small parts for the test's file, whatever its size; the opener's own sizes again after it.
struct SmallParts {
	explicit SmallParts(size_t bytes) { vm::ForceOpenPartBytes(bytes); }
	~SmallParts() { vm::ForceOpenPartBytes(0); }
};

class OpenInParts : public AppTest {};

TEST_F(OpenInParts, RowsAtEveryCutHoldTheirCellsAndSaveBackTheSame)
{
	const std::string title = "\"Number\",\"Name\",\"Note\"\n";
	std::string body;
	std::vector<std::vector<std::string>> expected;
	for(int i = 0; i < 3000; i++) {
		const std::string n = std::to_string(i);
		// Line breaks and doubled quotes inside quotes, wherever the cuts fall.
		if(i % 7 == 3) {
			body += "\"" + n + "\",\"two\nlines " + n + "\",\"a \"\"quoted\"\" word\"\n";
			expected.push_back({n, "two" + std::string(vm::kCellBreak) + "lines " + n, "a \"quoted\" word"});
		}
		else {
			body += "\"" + n + "\",\"Name " + n + "\",\"\"\n";
			expected.push_back({n, "Name " + n, ""});
		}
	}
	const std::string path = Write("parts.csv", title + body);
	const size_t partsize = 4096;
	const std::vector<vm::CsvPart> cuts = vm::CutCsvText(body, '\n', partsize, 2);
	ASSERT_GT(cuts.size(), 10u);

	SmallParts small(partsize);
	SetArgs({path});
	vellumark& w = Start();
	ASSERT_EQ(w.worksheetpath, path);
	ASSERT_EQ(w.worksheetgrid.GetRowCount(), 3000);
	for(const vm::CsvPart& part : cuts) {
		// The first field of the part's first record is its row's number.
		const int first = std::stoi(body.substr(part.begin + 1, 8));
		for(int r : {first - 1, first}) {
			if(r < 0)
				continue;
			for(int c = 0; c < 3; c++)
				EXPECT_EQ(w.worksheetgrid.GetText(r, c), expected[static_cast<size_t>(r)][static_cast<size_t>(c)])
					<< "row " << r << " column " << c;
		}
	}
	EXPECT_EQ(w.statusrecords, " [records:3000] ");
	EXPECT_FALSE(w.worksheetgrid.IsModified());
	EXPECT_TRUE(screen.AllAnswersUsed());

	w.worksheetgrid.SetModified();
	ASSERT_TRUE(w.Key(tk::K_CTRL | tk::K_S, 1));
	EXPECT_TRUE(tk::LoadFile(path) == title + body);
}

} // namespace
