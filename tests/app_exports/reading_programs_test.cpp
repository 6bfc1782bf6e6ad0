// Exported files opened by the programs that read them: Gramps for GEDCOM, xmllint for XML.
#include "exports_fixture.h"
#include "toolkit/core/process.h"

namespace {

using ReadingPrograms = ExportsTest;

tk::RunResult RunCaptured(const std::vector<std::string>& argv)
{
	tk::RunOptions o;
	o.capture_output = true;
	o.capture_error = true;
	return tk::RunProcess(argv, o);
}

// The text between the first `open` after `from` and the next `close`.
std::string Between(const std::string& s, const std::string& open, const std::string& close, size_t from = 0)
{
	size_t a = s.find(open, from);
	if(a == std::string::npos)
		return "(no " + open + ")";
	a += open.size();
	return s.substr(a, s.find(close, a) - a);
}

TEST_F(ReadingPrograms, GrampsReadsAccentedNotesWhole)
{
	vellumark& w = Start();
	// Long runs without blanks, so that the cuts fall where 2-, 3- and 4-byte characters stand.
	const std::string first = "Zo\xC3\xAB Bront\xC3\xAB n\xC3\xA9" "e " + std::string(20, 'a');
	std::string accents;
	for(int i = 0; i < 30; i++)
		accents += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
	const std::string note = first + accents + "\n" + "baptis\xC3\xA9" "e " + accents + "x";
	Load(w, {{"ID", 80}, {"Surname", 100}, {"Given", 100}, {"Sex", 40}, {"Spouse", 80}, {"Notes", 300}},
	     {{"I5 ", "Bront\xC3\xAB", "Zo\xC3\xAB", "F", "I7 ", note}, {"[I7]", "Smith", "John", "M", "[I5] ", ""}});
	Choose("Export to gedcom", Path("family.ged"));
	w.ExportGedcom();
	std::string ged = tk::LoadFile(Path("family.ged"));
	ASSERT_NE(ged.find(" CONC "), std::string::npos);

	std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
	setenv("HOME", Path("home").c_str(), 1);
	tk::RealizeDirectory(Path("home"));
	tk::RunResult run = RunCaptured({"gramps", "-y", "-C", "family", "-i", Path("family.ged"), "-e", Path("family.gramps")});
	setenv("HOME", saved_home.c_str(), 1);
	ASSERT_EQ(run.exit_code, 0) << run.output << run.error;
	EXPECT_NE((run.output + run.error).find("No errors detected"), std::string::npos) << run.output << run.error;
	tk::RunResult xml = RunCaptured({"gzip", "-dc", Path("family.gramps")});
	ASSERT_EQ(xml.exit_code, 0);
	EXPECT_EQ(Between(xml.output, "<text>", "</text>"), note);
	EXPECT_EQ(Between(xml.output, "<first>", "</first>"), "Zo\xC3\xAB");
	// The spouse ids with blanks and brackets point to the records: one family with both partners.
	EXPECT_NE(xml.output.find("<father hlink="), std::string::npos) << xml.output;
	EXPECT_NE(xml.output.find("<mother hlink="), std::string::npos);
}

TEST_F(ReadingPrograms, XmllintReadsAccentedTitlesAndAnyValues)
{
	vellumark& w = Start();
	Load(w, {{"Pr\xC3\xA9nom", 100}, {"Nom & \"Titre\"", 100}, {"<Ort> \xC3\x89tat", 100}, {"Bemerkung\x0B", 100}},
	     {{"Zo\xC3\xAB", "Mary \"Polly\" Brown", "a < b & c > d", "x\x0By\x01z\tq"},
	      {"", "O'Brien, J/K!", "\\", "\xE2\x82\xAC 5"}});
	Choose("Export to Xml", Path("Recensement \xC3\xA9t\xC3\xA9"));
	w.ExportXml();
	const std::string file = Path("Recensement \xC3\xA9t\xC3\xA9.xml");
	tk::RunResult lint = RunCaptured({"xmllint", "--noout", file});
	EXPECT_EQ(lint.exit_code, 0) << lint.error;
	EXPECT_EQ(lint.error, "");
	struct Query {
		const char* xpath;
		std::string value;
	};
	const Query queries[] = {
		{"name(/*)", "Recensement_\xC3\xA9t\xC3\xA9"},
		{"string(//record[1]/Pr\xC3\xA9nom)", "Zo\xC3\xAB"},
		// Blanks become "_" before the symbols between them vanish.
		{"string(//record[1]/Nom__Titre)", "Mary \"Polly\" Brown"},
		{"string(//record[1]/Ort_\xC3\x89tat)", "a < b & c > d"},
		{"string(//record[1]/Bemerkung)", "xyz\tq"},
		{"string(//record[2]/Nom__Titre)", "O'Brien, J/K!"},
		{"string(//record[2]/Ort_\xC3\x89tat)", "\\"},
		{"string(//record[2]/Bemerkung)", "\xE2\x82\xAC 5"},
	};
	for(const Query& q : queries) {
		tk::RunResult r = RunCaptured({"xmllint", "--xpath", q.xpath, file});
		EXPECT_EQ(r.output, q.value + "\n") << q.xpath << r.error;
	}
}

} // namespace
