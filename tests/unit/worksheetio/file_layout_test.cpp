#include <gtest/gtest.h>

#include "worksheetio/file_layout.h"
#include "worksheetio/header_readers.h"

TEST(FileLayout, SeparatorOfCsvTitleLine)
{
	struct Case {
		const char* text;
		const char* ext;
		bool extended;
		char sep;
	} cases[] = {
		{"a;b;c\n", ".csv", true, ';'},
		{"a\tb,c\n", ".csv", true, ','},
		{"a\tb\n", ".csv", true, '\t'},
		{"a\tb\n", ".csv", false, ','}, // cleaning drops the tab first
		{"a;b\n", ".bmd", true, ','},
		{"a;b,c\n", ".csv", true, ','},
	};
	for(const Case& c : cases)
		EXPECT_EQ(vm::ReadFileLayout(c.text, c.ext, c.extended).separator, c.sep) << c.text;
}

TEST(FileLayout, PlainFileStartsDataAfterTheFirstLine)
{
	vm::FileLayout f = vm::ReadFileLayout("\xEF\xBB\xBF\"A\",\"B\"\r\n\r\n1,2\r\n", ".csv", true);
	EXPECT_EQ(f.title, "\"A\",\"B\"");
	EXPECT_EQ(f.lines.size(), 2u);
	EXPECT_EQ(f.data, 1u);
	EXPECT_FALSE(f.searchresult);
}

TEST(FileLayout, SearchResultTextTakesTheLineAfterResults)
{
	std::string text = "Crown copyright\nx\nx\nx\n  \"RESULTS 1-20\"\nType,Surname\nBirths a\nMarr b\nOther\n";
	vm::FileLayout f = vm::ReadFileLayout(text, ".csv", true);
	EXPECT_TRUE(f.searchresult);
	EXPECT_EQ(f.title, "Type,Surname");
	EXPECT_EQ(f.data, 5u);
	// Too short for the rules: nothing beyond the lines is read.
	vm::FileLayout s = vm::ReadFileLayout("crown\nb\nc\n", ".csv", true);
	EXPECT_EQ(s.title, "");
	EXPECT_EQ(s.data, 10u);
}

TEST(FileLayout, OffsetFiles)
{
	vm::FileLayout f = vm::ReadFileLayout(",,,,,,,\nOffset 12 34,,,\nx,,\ny,,\nTitles,A,B\nd1\n", ".csv", true);
	EXPECT_TRUE(f.offset);
	EXPECT_EQ(f.offsetline, "Offset 12 34,,,");
	EXPECT_EQ(f.title, "Titles,A,B");
	EXPECT_EQ(f.data, 5u);
	vm::FileLayout g = vm::ReadFileLayout(",,,,,,,,\nA,B\n1,2\n", ".csv", true);
	EXPECT_FALSE(g.offset);
	EXPECT_EQ(g.title, "A,B");
	EXPECT_EQ(g.data, 2u);
	vm::FileLayout h = vm::ReadFileLayout(",,,,,,,\n", ".csv", true);
	EXPECT_EQ(h.title, "");
	EXPECT_TRUE(vm::ReadFileLayout("", ".csv", true).lines.empty());
}

static vm::HeaderResult Read(const std::string& text, const std::string& ext, vm::FileLayout& f)
{
	f = vm::ReadFileLayout(text, ext, true);
	return vm::ReadHeader(f, ext);
}

TEST(HeaderReaders, QdxBlock)
{
	vm::FileLayout f;
	std::string text = "<INFO>,\nJohn Smith Kent,\n,\nthird,\n";
	for(int i = 0; i < 7; i++)
		text += ",\n";
	text += "</INFO>,\n\"Surname\",\"Notes\"\n\"a\",\"b\"\n";
	vm::HeaderResult r = Read(text, ".qdx", f);
	ASSERT_FALSE(r.Failed()) << r.failure;
	EXPECT_EQ(r.filetype, "QDX");
	EXPECT_TRUE(r.exportqdx);
	ASSERT_EQ(r.qdxvalues.size(), 10u);
	EXPECT_EQ(r.qdxvalues[0], "John Smith Kent");
	EXPECT_EQ(r.qdxvalues[1], "");
	EXPECT_EQ(r.qdxvalues[2], "third");
	EXPECT_EQ(f.title, "\"Surname\",\"Notes\"");
	EXPECT_EQ(f.Line(f.data), "\"a\",\"b\"");
}

TEST(HeaderReaders, QdxRefusals)
{
	vm::FileLayout f;
	EXPECT_EQ(Read("A,B\n1,2\n", ".qdx", f).failure, "is not a QDX file");
	std::string open = "<INFO>\n";
	for(int i = 0; i < 14; i++)
		open += "v" + std::to_string(i) + "\n";
	EXPECT_EQ(Read(open, ".qdx", f).failure, "has a bad header");
	vm::HeaderResult csv = Read(open, ".csv", f);
	EXPECT_FALSE(csv.Failed());
	EXPECT_EQ(csv.filetype, "QDX");
	EXPECT_EQ(f.title, "v12");
	EXPECT_TRUE(Read("+INFO,a,b,c,d,e\n+FORMAT,A\n", ".csv", f).Failed());
	std::string cen = "\"P\",\"D\",\"N\",\"C\",\"FRC\"" + std::string(20, ',') + "\nA\n";
	EXPECT_NE(Read(cen, ".csv", f).failure.find("appears to be a FreeCEN file"), std::string::npos);
	// A plain CSV file keeps its title line and data position.
	vm::HeaderResult plain = Read("A,B\n1,2\n", ".csv", f);
	EXPECT_FALSE(plain.Failed());
	EXPECT_EQ(plain.filetype, "UNKNOWN");
	EXPECT_EQ(f.title, "A,B");
	// The end tag as the last line reads nothing beyond the lines.
	EXPECT_FALSE(Read("<INFO>\nv\n</INFO>\n", ".qdx", f).Failed());
}

// The first field's key is read from its head when the field is long: the same answers as for a
// short field, whatever follows the key's letters.
TEST(HeaderReaders, QdxKeyOfAShortOrHugeFirstField)
{
	const std::string blanks(5000, ' '), tabs(5000, '\t'), letters(5000, 'a');
	struct Case {
		std::string title;
		std::string filetype, failure;
	} cases[] = {
		{"<INFO>,", "QDX", ""},
		{" < info >\t", "QDX", ""},
		{"<INFO>" + blanks + tabs + ",x", "QDX", ""},
		{blanks + "\"<in\"\"fo>\"" + blanks, "UNKNOWN", ""},
		{blanks + "<in" + blanks + "fo>" + blanks, "QDX", ""},
		{"<INFO>" + letters, "UNKNOWN", ""},
		{letters + "<INFO>", "UNKNOWN", ""},
		{"\"<INFO>\"\"" + letters + "\"", "UNKNOWN", ""},
		{"+Info" + letters, "UNKNOWN", "is either a FreeBMD or FreeREG file&Rename it with the correct suffix and try again."},
		{blanks + "+INFO" + letters, "UNKNOWN", "is either a FreeBMD or FreeREG file&Rename it with the correct suffix and try again."},
		{letters, "UNKNOWN", ""},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.title.substr(0, 20));
		vm::FileLayout f;
		f.lines = {c.title, "v", " </info" + blanks + "> ", "A,B"};
		f.title = c.title;
		f.data = 1;
		vm::HeaderResult r = vm::ReadQdxHeader(f, false);
		EXPECT_EQ(r.failure, c.failure);
		EXPECT_EQ(r.filetype, c.filetype);
		if(r.filetype == "QDX") {
			EXPECT_EQ(r.qdxvalues, (std::vector<std::string>{"v"}));
			EXPECT_EQ(f.title, "A,B");
		}
	}
	// A huge value of the block is kept whole, its trailing white space trimmed.
	vm::FileLayout f;
	f.lines = {"<INFO>", letters + blanks + "x" + tabs + ",y", "</INFO>", "A"};
	f.title = f.lines[0];
	f.data = 1;
	EXPECT_EQ(vm::ReadQdxHeader(f, true).qdxvalues, (std::vector<std::string>{letters + blanks + "x"}));
}

TEST(HeaderReaders, FreeBmd)
{
	vm::FileLayout f;
	vm::HeaderResult r = Read("+INFO,me@x.org,kestrels,S,B,UTF-8\n+FORMAT,Surname,Forename\n\"Smith\",\"John\"\n", ".bmd", f);
	ASSERT_FALSE(r.Failed());
	EXPECT_EQ(r.filetype, "BMD");
	EXPECT_EQ(r.bmdinfo, (std::vector<std::string>{"+INFO", "me@x.org", "kestrels", "S", "B", "UTF-8"}));
	EXPECT_EQ(f.title, "\"Surname\",\"Forename\"");
	EXPECT_EQ(f.Line(f.data), "\"Smith\",\"John\"");
	std::string five;
	for(int i = 0; i < 5; i++)
		five += "+INFO,a,b,c,d,e\n";
	EXPECT_TRUE(Read(five + "+FORMAT,A\n", ".bmd", f).Failed());
	EXPECT_TRUE(Read("+INFO,a,b\n+FORMAT,A\n", ".bmd", f).Failed());
	EXPECT_TRUE(Read("A,B\n", ".bmd", f).Failed());
	EXPECT_FALSE(Read("+FORMAT\n", ".bmd", f).Failed());
}

TEST(HeaderReaders, FreeCen)
{
	vm::FileLayout f;
	std::string head = "\"P1\",\"D\",\"N\",\"C\",\"FRC\"" + std::string(20, ',') + "\n";
	vm::HeaderResult r = Read(head + "A,B\nabc,###a,x\n\"1\",\"2\"\n", ".cen", f);
	ASSERT_FALSE(r.Failed());
	EXPECT_EQ(r.ceninfo.size(), 25u);
	EXPECT_EQ(r.ceninfo[0], "P1");
	EXPECT_EQ(r.ceninfo[4], "FRC");
	EXPECT_EQ(f.title, "A,B");
	EXPECT_EQ(f.Line(f.data), "\"1\",\"2\"");
	EXPECT_TRUE(Read(head + "A,B\n", ".cen", f).Failed());
	EXPECT_TRUE(Read("a,b\n", ".cen", f).Failed());
}

TEST(HeaderReaders, FreeReg)
{
	const std::string head = "+INFO,e,p,SEQUENCED,BAPTISMS,UTF-8,FRG\n#,CCC,name,county,file,date\n#,CREDIT,cn,ce\n#,mod,c1,c2\n";
	vm::FileLayout f;
	vm::HeaderResult r = Read(head + "+LDS\n\"A\"\n\"1\"\n", ".frg", f);
	ASSERT_FALSE(r.Failed()) << r.failure;
	EXPECT_EQ(r.reginfo, (std::vector<std::string>{"+INFO", "e", "p", "BAPTISMS", "UTF-8", "name", "county", "file",
	                                                "date", "cn", "ce", "mod", "c1", "c2", "1"}));
	EXPECT_EQ(f.title, "\"A\"");
	EXPECT_EQ(f.Line(f.data), "\"1\"");
	vm::HeaderResult without = Read(head + "\"A\"\n\"1\"\n", ".dat", f);
	ASSERT_FALSE(without.Failed());
	EXPECT_EQ(without.reginfo[14], "0");
	EXPECT_EQ(f.title, "\"A\"");
	EXPECT_TRUE(Read("+INFO,a,b,c,d\n#,CCC,a,b,c,d\n", ".frg", f).Failed());
}

// The head of a file reads as the whole file's first lines, each with the offset it starts at.
TEST(FileLayout, HeadReadsAsTheWholeFileDoes)
{
	const std::string texts[] = {
		"A,B\r\n1,2\r\n3,4\r\n",
		"\"A\",\"B\"\n\"x\ny\",\"z\"\n\n\n\"w\",\"v\"",
		"A,B\r1,2\r\"q\"\"r\",s\r",
		"\"lone quote,\nnext\n\"\n",
		"\xEF\xBB\xBF" "A;B\n" + std::string(5000, 'x') + ";y\n",
		"",
		// Lines longer than the pieces the head is read in: a quoted line end and a CR LF at a seam.
		"\xEF\xBB\xBF" + std::string(size_t(3) << 20, '\0') + "\r\nA\n",
		"\"" + std::string((size_t(1) << 20) - 1, 'q') + "\r\n\"," + std::string(size_t(1) << 20, 'r') + "\rB,C\r\n",
	};
	for(const std::string& text : texts)
		for(size_t count : {1, 2, 40}) {
			SCOPED_TRACE(text.substr(0, 20) + " / " + std::to_string(count));
			std::vector<size_t> offsets;
			const vm::FileLayout head = vm::ReadFileLayoutHead(text, ".csv", true, count, offsets);
			const vm::FileLayout whole = vm::ReadFileLayout(text, ".csv", true);
			const size_t n = std::min(count, whole.lines.size());
			ASSERT_EQ(head.lines.size(), n);
			for(size_t i = 0; i < n; i++)
				EXPECT_EQ(head.lines[i], whole.lines[i]) << i;
			EXPECT_EQ(head.title, whole.title);
			EXPECT_EQ(head.separator, whole.separator);
			ASSERT_EQ(offsets.size(), n + 1);
			for(size_t i = 1; i < n; i++)
				EXPECT_GT(offsets[i], offsets[i - 1]);
			EXPECT_LE(offsets.back(), text.size());
		}
}

// The line rules read a line's key in pieces: a line of megabytes is tested as a short one is,
// across the seams between the pieces (quotes, a letter of two bytes, a word cut in two).
TEST(FileLayout, RulesOnLinesOfMegabytes)
{
	const size_t mb = size_t(1) << 20;
	// Leading blanks and quotes before the key's start, longer than a piece.
	const std::string lead = std::string(mb + 5, ' ') + std::string(mb, '"');
	vm::FileLayout s = vm::ReadFileLayout(lead + "CrOwN x\nResults\nA,B\n1,2\n", ".csv", true);
	EXPECT_TRUE(s.searchresult);
	EXPECT_EQ(s.title, "A,B");
	// "offset" cut by a seam and by quotes; line 4 ends with ",," behind quotes; line 5 does not.
	const std::string offset = std::string(mb - 3, 'x') + "OF\"\"FsEt" + std::string(mb, 'y');
	const std::string ends = std::string(2 * mb, 'z') + ",\"\",\"\"";
	vm::FileLayout o = vm::ReadFileLayout(",,,,,,,\n" + offset + "\nx\n" + ends + "\nT,U\n1,2\n", ".csv", true);
	EXPECT_TRUE(o.offset);
	EXPECT_EQ(o.title, "T,U");
	EXPECT_EQ(o.data, 5u);
	vm::FileLayout n = vm::ReadFileLayout(",,,,,,,\n" + std::string(3 * mb, 'f') + "\nA\n", ".csv", true);
	EXPECT_FALSE(n.offset);
	// The key of a line longer than a piece, with "É" across the seam, is its whole lower-cased text.
	const std::string wide = "  " + std::string(mb - 3, 'A') + "\xC3\x89\"" + std::string(10, 'B');
	EXPECT_EQ(vm::LineKey(wide), std::string(mb - 3, 'a') + "\xC3\xA9" + std::string(10, 'b'));
}

// The first lines of a text of one huge line ask for a stop as they go, by the bytes read; a stop
// ends the reading at once.
TEST(FileLayout, HeadOfOneHugeLineAsksForStop)
{
	const std::string text(size_t(16) << 20, '\0');
	std::vector<size_t> offsets;
	int asked = 0;
	const vm::FileLayout read = vm::ReadFileLayoutHead(text, ".csv", true, 40, offsets, [&] { return ++asked, false; });
	EXPECT_FALSE(read.stopped);
	EXPECT_GE(asked, 16);
	ASSERT_EQ(read.lines.size(), 1u);
	EXPECT_EQ(read.lines[0].size(), text.size());
	EXPECT_EQ(read.title, "");
	for(int at : {1, 20, asked}) {
		SCOPED_TRACE(at);
		int n = 0;
		const vm::FileLayout stopped = vm::ReadFileLayoutHead(text, ".csv", true, 40, offsets, [&] { return ++n >= at; });
		EXPECT_TRUE(stopped.stopped);
		EXPECT_EQ(n, at);
	}
	// A short file never asks.
	const vm::FileLayout small = vm::ReadFileLayoutHead("A,B\n1,2\n", ".csv", true, 40, offsets, [] {
		ADD_FAILURE();
		return true;
	});
	EXPECT_FALSE(small.stopped);
	EXPECT_EQ(small.title, "A,B");
}
