// The XML, per-record text, print/PDF table and spreadsheet-conversion pieces.
#include <gtest/gtest.h>

#include "exports/record_text.h"
#include "exports/unoconv_export.h"
#include "exports/worksheet_qtf.h"
#include "exports/xml_export.h"
#include "toolkit/core/charset.h"
#include "tests/support/temp_folder.h"
#include "toolkit/core/files.h"

namespace {

// The unnamed namespace keeps this helper local, so the same name in another test source does not
// clash at link time.
vm::ExportTable Table(std::vector<vm::ExportColumn> columns, std::vector<std::vector<std::string>> rows)
{
	vm::ExportTable t;
	t.columns = std::move(columns);
	t.rows = std::move(rows);
	return t;
}

TEST(Xml, NamesAndEscapes)
{
	// A run of blanks, or a slash, hyphen or colon between words, becomes one underscore, and none
	// is left at the end. Leading digits are dropped because an XML name cannot start with one, so
	// "123" leaves nothing and callers need a fallback.
	const std::pair<const char*, const char*> names[] = {
		{"Birth Date/Place", "Birth_Date_Place"}, {"Given  Names", "Given_Names"}, {"Age (years)", "Age_years"},
		{"Ref:No", "Ref_No"}, {"1st Name", "st_Name"}, {"123", ""}, {"Name \t", "Name"}};
	for(const auto& [title, name] : names)
		EXPECT_EQ(vm::XmlColumnName(title), name) << title;
	// Accented and other letters stay whole characters; symbols and punctuation vanish.
	const std::pair<const char*, const char*> utf8_names[] = {
		{"Pr\xC3\xA9nom", "Pr\xC3\xA9nom"},                    // Prénom
		{"\xC3\x89poux", "\xC3\x89poux"},                       // Époux
		{"Stra\xC3\x9F" "e", "Stra\xC3\x9F" "e"},               // Straße
		{"\xD0\x98\xD0\xBC\xD1\x8F", "\xD0\x98\xD0\xBC\xD1\x8F"}, // Имя
		{"a\xC2\xA9" "b\xE2\x82\xAC" "c", "abc"},               // © and € dropped
		{"\xC2\xAA" "1", ""},                                   // ª is no name letter: 1 cannot start
		{"e\xCC\x81t\xC3\xA9", "e\xCC\x81t\xC3\xA9"},            // a combining accent after its letter
		{"\xCC\x81" "a", "a"},                                  // but never first
		{"\xC9t\xE9", "t"},                                    // bytes that are not UTF-8 vanish
		{"Pr\xC3" "nom", "Prnom"},                             // a broken sequence likewise
	};
	// Some literals above are split in two because a hex escape takes in every hex digit after it:
	// "\x9Fe" would be read as one escape.
	for(const auto& [title, name] : utf8_names)
		EXPECT_EQ(vm::XmlTagName(title), name) << title;
	// Control bytes but TAB, LF and CR are not XML characters.
	EXPECT_EQ(vm::XmlEscape(std::string("a\x0B" "b\x01\x00" "c\td\re\nf\x7F", 13)), "abc\td\re\nf\x7F");
	// The bytes EF BF BF encode U+FFFF, which XML does not allow, so they are dropped although
	// they are well-formed UTF-8.
	EXPECT_EQ(vm::XmlEscape("Zo\xC3\xAB \xEF\xBF\xBF!"), "Zo\xC3\xAB &#33;");
	// Broken bytes in a text become the replacement character, so the reader sees that something
	// was there. In a name they are dropped.
	EXPECT_EQ(vm::XmlEscape("caf\xE9 Pr\xC3" "nom"), "caf\xEF\xBF\xBD Pr\xEF\xBF\xBDnom"); // as the screen shows them
	EXPECT_EQ(vm::XmlRootName("my census-1851"), "my_census_1851");
	// The digits leave no usable name, so the fixed root name steps in and the file still has a
	// root element.
	EXPECT_EQ(vm::XmlRootOrDefault("1851"), "worksheet");
	EXPECT_EQ(vm::XmlEscape("Smith & Sons, Ltd."), "Smith &amp; Sons&#44; Ltd.");
	EXPECT_EQ(vm::XmlEscape("a/b"), "a&#47;b");
	EXPECT_EQ(vm::XmlEscape("<\"'!\\>"), "&#60;&#34;&#39;&#33;&#92;&#62;");
	vm::ExportTable t = Table({{"Name"}, {"1"}}, {{"Smith ", ""}});
	// A title that yields no name is replaced by "column" and its position counted from 1, here 2.
	EXPECT_EQ(vm::XmlColumnNames(t), (std::vector<std::string>{"Name", "column2"}));
	// The trailing blank of "Smith " is trimmed and an empty cell is written as one blank. The
	// text ends after the last cell, with neither a line break nor the closing record tag.
	EXPECT_EQ(vm::XmlRowText(t, 0, vm::XmlColumnNames(t)), "   <record>\r\n      <Name>Smith</Name>\r\n      <column2> </column2>");
	// A name holds only letters the file's set holds: a reference is no part of a name.
	vm::ExportTable foreign = Table({{"Pr\xC3\xA9nom \xD0\x98\xD0\xBC\xD1\x8F"}, {"\xD0\x98\xD0\xBC\xD1\x8F"}}, {});
	// The blank between the two words has already become an underscore, which stays when the
	// Cyrillic letters go. The second title loses every letter and falls back to its position.
	EXPECT_EQ(vm::XmlColumnNames(foreign, tk::CHARSET_WIN1252), (std::vector<std::string>{"Pr\xC3\xA9nom_", "column2"}));
	EXPECT_EQ(vm::XmlColumnNames(foreign), (std::vector<std::string>{"Pr\xC3\xA9nom_\xD0\x98\xD0\xBC\xD1\x8F", "\xD0\x98\xD0\xBC\xD1\x8F"}));
	EXPECT_EQ(vm::XmlRootOrDefault("\xCE\xA0\xCE\xB1", tk::CHARSET_WIN1252), "worksheet");
	// The four values are the encoding, the date, the time and the root name, in that order.
	EXPECT_EQ(vm::XmlHeadText({"UTF-8", "Thursday Dec 05 2024", "09:05:03", "c"}),
	          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- Created by Vellumark Thursday Dec 05 2024 09:05:03  -->\r\n<c>\n");
}

TEST(RecordText, AlignedTitlesAndDecodedMarkers)
{
	// The name ends at the first dot, not the last, so "1851" goes along with the extension.
	EXPECT_EQ(vm::RecordFolderName("/x/census.1851.csv"), "census");
	EXPECT_EQ(vm::RecordFolderName("/x/plain"), "plain");
	vm::ExportTable t = Table({{" Name"}, {"Occupation"}}, {{"Smith", "a\xC2\xACn\xC2\xAC" "b\\nc\xC2\xACt\xC2\xAC" "d\r\ne"}});
	// Titles are trimmed, then padded on the left to the longest: "Occupation" has 10 letters, so
	// "Name" gets 6 blanks. In the cell both the \n marker and the n between two ¬ signs become CR
	// LF, and the t between them a tab. Each field itself ends in a bare LF.
	EXPECT_EQ(vm::RecordText(t, 0, {":- ", true}), "      Name:- Smith\nOccupation:- a\r\nb\r\nc\td\r\ne\n");
	EXPECT_EQ(vm::RecordText(t, 0, {"", false}), "NameSmith\nOccupationa\r\nb\r\nc\td\r\ne\n");
	vm::ExportTable wide = Table({{"N"}, {std::string(200, 'T')}}, {{"v", "w"}});
	// Padding is capped: beside a title of 200 letters, "N" gets just 95 blanks, which makes 96
	// characters before the separator.
	EXPECT_EQ(vm::RecordText(wide, 0, {":", true}).substr(0, 98), std::string(95, ' ') + "N:v");
}

TEST(WorksheetQtf, PrintAndPdfTables)
{
	vm::ExportTable t = Table({{"Name", 100}, {"Hidden", 50, false}, {"Age [y]", 60}}, {{"Smith", "x", "40&\n5"}});
	vm::WorksheetQtf print{t, vm::QtfTarget::PRINT};
	// Indexes refer to the table's own columns, so the hidden one leaves a gap.
	EXPECT_EQ(print.Columns(), (std::vector<int>{0, 2}));
	std::string doc = print.Head() + print.Row(print.Cells(0)) + print.Tail();
	// Print widths are the column widths times 160: 100 and 60 become 16000 and 9600. Square
	// brackets and "&" get a backtick because they are markup in this format; a line break in a
	// cell becomes a bare "&", so "40&\n5" turns into "40`&&5".
	EXPECT_EQ(doc, "[ $$0,0#00000000000000000000000000000000:Default][{_}\r\n[ {{16000:9600h1;  [s0;= [*2 Name]]:: [s0;= [*2 Age "
	               "`[y`]]]:: [s0; ]\r\n [s0; [2 Smith]] :: [s0; [2 40`&&5]]:: [s0; ]\r\n }}&] ");
	// The sum of the two shown columns, 16000 + 9600; the hidden one adds nothing.
	EXPECT_EQ(print.TotalWidth(), 25600);
	vm::WorksheetQtf pdf{t, vm::QtfTarget::PDF, 14};
	// For PDF the widths stay unscaled, and the size 14 is written as +112, eight times as much.
	EXPECT_EQ(pdf.Head(), "[ {{100:60h1;  [s0;= [*+112 Name]]:: [s0;= [*+112 Age `[y`]]]:: [s0; ]\r\n");
	EXPECT_EQ(pdf.Row({"a", "b"}), " [s0; [+112 a]] :: [s0; [+112 b]]:: [s0; ]\r\n");
	// The page turns from upright to sideways just past 3900, with the same two sides swapped.
	EXPECT_EQ(vm::PrintPageSize(3900), tk::Size(3967, 6074));
	EXPECT_EQ(vm::PrintPageSize(3901), tk::Size(6074, 3967));
	// The PDF page also turns sideways as the argument grows, and at 1000 the sheet itself is
	// larger.
	EXPECT_EQ(vm::PdfPageSize(300), tk::Size(4133, 6543));
	EXPECT_EQ(vm::PdfPageSize(600), tk::Size(6543, 4133));
	EXPECT_EQ(vm::PdfPageSize(1000), tk::Size(8436, 5329));
}

TEST(Unoconv, FormatsAndArguments)
{
	ASSERT_EQ(vm::SpreadsheetFormats().size(), 14u);
	// Several codes share an extension, so a format has to be looked up by its code. The result is
	// used without a null check, which holds only for codes in the list.
	for(const char* code : {"xls", "xls95", "xls5"})
		EXPECT_STREQ(vm::FindSpreadsheetFormat(code)->extension, "xls");
	for(const char* code : {"sdc", "sdc4", "sdc3"})
		EXPECT_STREQ(vm::FindSpreadsheetFormat(code)->extension, "sdc");
	EXPECT_EQ(vm::FindSpreadsheetFormat("doc"), nullptr);
	// Arguments are a list with one entry each, so quotes, blanks and "$" in the paths go in
	// unescaped. The column count of 3 gives the pairs 1/2, 2/2 and 3/2 at the end of the filter
	// option. The output path follows -o and the source comes last.
	EXPECT_EQ(vm::UnoconvExportOptions("xls95", "/o/a 'b\".xls", "/w/$x.csv", 3),
	          (std::vector<std::string>{"-i", "FilterOptions=44,34,76,1,1/2/2/2/3/2", "-d", "spreadsheet", "-f", "xls95", "-o",
	                                    "/o/a 'b\".xls", "/w/$x.csv"}));
	// Naming a character set adds a second filter option after -e, this time for the file being
	// written.
	EXPECT_EQ(vm::UnoconvExportOptions("dbf", "/o/a.dbf", "/w/a.csv", 1, tk::CharsetByName("cp850")),
	          (std::vector<std::string>{"-i", "FilterOptions=44,34,76,1,1/2", "-d", "spreadsheet", "-f", "dbf", "-e",
	                                    "FilterOptions=4", "-o", "/o/a.dbf", "/w/a.csv"}));
	// A sheet without columns still names the first.
	EXPECT_EQ(vm::UnoconvCsvOptions(0), "FilterOptions=44,34,76,1,1/2");
	// On import the roles turn round: the spreadsheet is the source and the CSV the target, and
	// only the first column is named.
	EXPECT_EQ(vm::UnoconvImportOptions("/i/$x.ods", "/i/$x~tmp.csv"),
	          (std::vector<std::string>{"-i", "FilterOptions=44,34,76,1,1/2", "-d", "spreadsheet", "-f", "csv", "-o", "/i/$x~tmp.csv",
	                                    "/i/$x.ods"}));
}

TEST(Unoconv, OnlyFormatsWithAnExportFilterAreOffered)
{
	testing_support::TempFolder temp;
	// The shape of LibreOffice's configuration files: a filter node with its flags.
	auto node = [](const std::string& name, const std::string& flags) {
		return "<node oor:name=\"" + name + "\" oor:op=\"replace\">\n  <prop oor:name=\"Flags\">\n    <value>" + flags +
		       "</value>\n  </prop>\n  <prop oor:name=\"UIName\"><value>x</value></prop>\n</node>\n";
	};
	// "calc8" comes up again in a node without flags, which must not undo its first entry. "MS
	// Excel 95" can only be imported, so it must be missing from the result.
	ASSERT_TRUE(tk::SaveFile(temp.File("calc.xcd"), "<oor:data>" + node("calc8", "IMPORT EXPORT TEMPLATE OWN") +
	                                                   node("MS Excel 95", "IMPORT ALIEN PREFERRED") +
	                                                   node("SYLK", "IMPORT EXPORT ALIEN") +
	                                                   "<node oor:name=\"calc8\"><prop oor:name=\"MediaType\"/></node>"));
	ASSERT_TRUE(tk::SaveFile(temp.File("other.xcd"), node("MS Excel 97", "EXPORT")));
	// This one has the export flag but not the .xcd extension, so "DIF" must not turn up.
	ASSERT_TRUE(tk::SaveFile(temp.File("notes.txt"), node("DIF", "EXPORT")));
	std::set<std::string> filters = vm::OfficeExportFilters(temp.Path());
	EXPECT_EQ(filters, (std::set<std::string>{"calc8", "MS Excel 97", "SYLK"}));
	std::vector<std::string> codes;
	for(const vm::SpreadsheetFormat* f : vm::WritableSpreadsheetFormats(filters))
		codes.push_back(f->code);
	// The codes are not in the sorted order of the filter names, where "MS Excel 97" precedes
	// "SYLK" only by chance of spelling; calc8 gives ods, MS Excel 97 gives xls and SYLK gives
	// slk.
	EXPECT_EQ(codes, (std::vector<std::string>{"ods", "xls", "slk"}));
	// Nothing known: every format.
	EXPECT_EQ(vm::WritableSpreadsheetFormats({}).size(), 14u);
	// A folder that does not exist gives an empty set, not an error, and an empty set in turn
	// offers every format.
	EXPECT_TRUE(vm::OfficeExportFilters(temp.File("missing")).empty());
}

TEST(Unoconv, FailureReasonIsTheConvertersMessage)
{
	// In the first case the reason is the exception line, cut before " at ./sfx2", and neither the
	// warning above it nor the later AttributeError is taken. In the second the earlier message
	// wins over the ERROR line. Output with nothing but a warning gives no reason.
	const std::pair<std::string, std::string> cases[] = {
		{"/usr/bin/unoconv:778: DeprecationWarning: distutils\n  if product.ooName:\nTraceback (most recent call last):\n"
		 "  File \"/usr/bin/unoconv\", line 1037\n    document.storeToURL()\n"
		 "uno.com.sun.star.io.IOException: impl_store failed: 0x81a at ./sfx2/source/doc/sfxbasemodel.cxx:3207\n\n"
		 "During handling of the above exception, another exception occurred:\n\nAttributeError: ErrCode\n",
		 "uno.com.sun.star.io.IOException: impl_store failed: 0x81a"},
		{"unoconv: Cannot find a suitable pyuno library and python binary combination in /usr/lib/libreoffice\n"
		 "ERROR: No module named 'uno'\n",
		 "unoconv: Cannot find a suitable pyuno library and python binary combination in /usr/lib/libreoffice"},
		{"", ""},
		{"Warning: Option 44 cannot be parsed, ignoring.\n", ""},
	};
	for(const auto& [output, reason] : cases)
		EXPECT_EQ(vm::UnoconvFailureReason(output), reason) << output;
}

// The DIF and dBase files go in the set their reader takes when not told while it holds every
// letter (the dBase titles in capitals too), else in UTF-8 naming the set that lacked one.
TEST(Unoconv, DifAndDbaseTextSets)
{
	const int cp850 = tk::CharsetByName("cp850"), win1252 = tk::CHARSET_WIN1252;
	struct Case {
		const char* code;
		const char* csv;
		// A lacking value of 0 means that no set fell short; the ods case has 0 for both because
		// no set is chosen for that format.
		int charset, lacking;
	};
	// The curly quotes show the difference between the two formats: windows-1252 has them, so the
	// dif text stays in that set, while cp850 has not, so the same words in dbf go to UTF-8.
	const Case cases[] = {
		{"dif", "\"Name\"\n\"M\xC3\xBCller \xE2\x80\x9CPolly\xE2\x80\x9D\"\n", win1252, 0},
		{"dif", "Name\n\xC5\x81ukasiewicz\n", tk::CHARSET_UTF8, win1252},
		{"dbf", "Name\nZo\xC3\xAB, Saint-\xC3\x89tienne \xC2\xBD\n", cp850, 0},
		{"dbf", "Name\nM\xC3\xBCller \xE2\x80\x9CPolly\xE2\x80\x9D\n", tk::CHARSET_UTF8, cp850},
		{"dbf", "Name\n\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\n", tk::CHARSET_UTF8, cp850},
		// "\xC3\xBF" is in the set, its capital, a field name's letter, is not.
		{"dbf", "\xC3\xBF\n\xC3\xBF\n", tk::CHARSET_UTF8, cp850},
		{"ods", "Name\n\xC5\x81ukasiewicz\n", 0, 0},
	};
	for(const Case& c : cases) {
		const vm::SpreadsheetTextSet set = vm::ChooseSpreadsheetTextSet(*vm::FindSpreadsheetFormat(c.code), c.csv);
		EXPECT_EQ(set.charset, c.charset) << c.code << " " << c.csv;
		EXPECT_EQ(set.lacking, c.lacking) << c.code << " " << c.csv;
	}
	EXPECT_EQ(vm::DbfLanguageDriver(cp850), 0x02);
	EXPECT_EQ(vm::DbfLanguageDriver(tk::CHARSET_UTF8), 0x00);
	// A dBase III table of one field and no records; anything else is left alone.
	std::string dbf(65, '\0');
	// Byte 0 marks the table type. Bytes 8 and 9 hold the header length, low byte first: 32 bytes
	// of header, 32 for the one field and 1 for the end mark make 65. Byte 10 is the record
	// length, and the end mark 0x0D is the last byte, at 64.
	dbf[0] = 0x03;
	dbf[8] = 65;
	dbf[10] = 1;
	dbf[64] = 0x0D;
	std::optional<std::string> marked = vm::WithDbfLanguageDriver(dbf, 0x02);
	// This has to stop the test on failure, since the lines below read the optional's value.
	ASSERT_TRUE(marked);
	EXPECT_EQ(marked->size(), dbf.size());
	EXPECT_EQ((*marked)[29], 0x02);
	// Leaving out byte 29 on both sides shows that no other byte was touched.
	EXPECT_EQ(marked->substr(0, 29) + marked->substr(30), dbf.substr(0, 29) + dbf.substr(30));
	// The three refused inputs are a text that is no dBase table, a file one byte short of the
	// 32-byte header, and a table whose header length of 200 runs past its 65 bytes.
	for(std::string bad : {std::string("TABLE\n0,1\n"), dbf.substr(0, 31), std::string(dbf).replace(8, 1, 1, char(200))})
		EXPECT_FALSE(vm::WithDbfLanguageDriver(bad, 0x02)) << bad.size();
}

} // namespace
