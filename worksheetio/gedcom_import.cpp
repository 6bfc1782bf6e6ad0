// Reads a GEDCOM text: cuts its records apart, converts its character set, and drives the reading
// of its individuals into the worksheet's rows.
#include "worksheetio/gedcom_import.h"

#include <algorithm>
#include <cstring>

#include "toolkit/core/background_save.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/utf8.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/gedcom_importer.h"
#include "worksheetio/gedcom_line_cutter.h"

namespace vm {

using namespace std::string_view_literals;

// The place in this list is the column number: PersonId is 0, as in row[0]. Eight groups of five
// marriage columns begin at 25, so group n starts at 25 + 5 * (n - 1): the third at 35, the eighth
// at 60. A title put in or moved shifts the columns after it.
const char* const kGedcomTitles[73] = {
	"PersonId", "Surname", "FirstNames", "Title", "Sex", "Birth_Date", "Birth_Place", "Birth_Source", "Bapt_Date",
	"Bapt_Place", "Bapt_Source", "Death_Date", "Death_Place", "Death_Source", "Burial_Date", "Death_Cause",
	"Burial_Place", "Burial_Source", "Notes", "Source", "Occupation", "Photo", "Photo_Title", "Father_Id", "Mother_Id",
	"Spouse_Id", "Marriage_Date", "Marriage_Place", "Marriage_Source", "Marriage_Status",
	"Spouse_Id2", "Marriage_Date2", "Marriage_Place2", "Marriage_Source2", "Marriage_Status2",
	"Spouse_Id3", "Marriage_Date3", "Marriage_Place3", "Marriage_Source3", "Marriage_Status3",
	"Spouse_Id4", "Marriage_Date4", "Marriage_Place4", "Marriage_Source4", "Marriage_Status4",
	"Spouse_Id5", "Marriage_Date5", "Marriage_Place5", "Marriage_Source5", "Marriage_Status5",
	"Spouse_Id6", "Marriage_Date6", "Marriage_Place6", "Marriage_Source6", "Marriage_Status6",
	"Spouse_Id7", "Marriage_Date7", "Marriage_Place7", "Marriage_Source7", "Marriage_Status7",
	"Spouse_Id8", "Marriage_Date8", "Marriage_Place8", "Marriage_Source8", "Marriage_Status8",
	"Cens_Date", "Cens_Place", "Cens_Address", "Cens_Age", "Cens_Relationship", "UUID", "RIN", "Last_Change"};

// Works on bytes, so the length stays the same: a letter of two bytes in UTF-8 becomes two dots.
// Tabs and line ends become dots too, while 0x7F is kept.
std::string GedcomCleanText(std::string_view text)
{
	std::string out(text);
	for(char& c : out)
		if(static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7F)
			c = '.';
	return out;
}

// ANSEL writes an accent before its letter, Unicode after it. Marks (E0 to FE) are held back until
// the next other byte is out, so E2 65 becomes 65 E2; several marks on one letter keep their
// order.
std::string ReorderAnselMarks(std::string_view line)
{
	std::string out;
	std::string marks;
	for(char c : line) {
		unsigned char b = static_cast<unsigned char>(c);
		if(b >= 0xE0 && b <= 0xFE) {
			marks += c;
			continue;
		}
		out += c;
		out += marks;
		marks.clear();
	}
	// Marks at the end of the line have no letter to follow and are kept as they are.
	return out + marks;
}

namespace {

// Whether the bytes start with a UTF-16 byte-order mark: 1 little endian, 2 big endian, else 0.
int Utf16Order(std::string_view bytes)
{
	if(bytes.size() < 2)
		return 0;
	const unsigned char b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
	return b0 == 0xFF && b1 == 0xFE ? 1 : b0 == 0xFE && b1 == 0xFF ? 2 : 0;
}

} // namespace

bool IsUtf16Text(std::string_view bytes)
{
	return Utf16Order(bytes) != 0;
}

// Bytes without a UTF-16 mark come back unchanged. With one, the mark is skipped, surrogate pairs
// are joined and an odd last byte is dropped.
std::string GedcomText(std::string bytes)
{
	const int order = Utf16Order(bytes);
	if(!order)
		return bytes;
	const bool le = order == 1;
	std::string out;
	// Exact for plain ASCII only; other text may make the string grow.
	out.reserve(bytes.size() / 2);
	auto unit = [&](size_t i) -> char32_t {
		unsigned a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
		return le ? (b << 8 | a) : (a << 8 | b);
	};
	for(size_t i = 2; i + 1 < bytes.size(); i += 2) {
		char32_t c = unit(i);
		if(c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
			char32_t low = unit(i + 2);
			if(low >= 0xDC00 && low <= 0xDFFF) {
				// The pair D83D DE00 gives 10000 + F400 + 200 = 1F600 (all hexadecimal).
				c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
				i += 2;
			}
		}
		if(c >= 0xD800 && c <= 0xDFFF)
			c = 0xFFFD; // a lone surrogate
		tk::AppendUtf8(out, c);
	}
	return out;
}

namespace gedcom {

// "0 @I1@ INDI" gives xref "I1" and tag "INDI". An empty id ("@@") or a missing tag is refused,
// and then xref and tag keep their old values.
bool ParseHeader(std::string_view line, std::string& xref, std::string& tag)
{
	const std::string_view t = tk::TrimView(line);
	if(!Starts(t, "0 "))
		return false;
	const std::string_view rest = tk::TrimLeftView(t.substr(2));
	const size_t close = rest.find("@ ", 1);
	if(!rest.starts_with('@') || close == std::string_view::npos || close < 2)
		return false;
	std::string_view after = tk::TrimLeftView(rest.substr(close + 1));
	// The tag ends at the first blank, so a note whose text starts on the header line still gives
	// "NOTE".
	after = after.substr(0, after.find(' '));
	if(after.empty())
		return false;
	xref.assign(rest.substr(1, close - 1));
	tag.assign(after);
	return true;
}

// Turns a record whose lines SplitLines joined with "|" into readable text. What stands before
// `head` is dropped, and a record without it gives an empty text. For example "@ NOTE Old hous|1
// CONC e|1 CONT Barn|" becomes "Old house", a line break and "Barn".
std::string NoteText(const std::string& record, const char* head, bool source)
{
	size_t at = record.find(head);
	std::string t = at == std::string::npos ? std::string() : record.substr(at);
	// CONC lines are joined first, so that the blanks at the split are not taken for the blanks
	// around a line.
	for(std::string_view conc : {"|1 CONC ", "|1 CONC", "|2 CONC ", "|2 CONC"})
		if(source || conc[1] == '1')
			t = tk::ReplaceAll(t, conc, "\x01");
	// Only the bars go here; the level and tag of the other lines stay, as the steps below find
	// their places by them.
	t = Without(t, {"\r", "\n", " |", "| ", "|", "\x01"});
	t = tk::TrimBoth(t);
	const std::string br = kCrLf;
	std::vector<std::pair<std::string_view, std::string>> steps;
	if(!source)
		steps = {{"1 CONC ", ""}, {"1 CONC", ""}, {"1 CONT ", br}, {"1 CONT", br}, {"@ NOTE", ""}, {"1 TITL", ""},
		         {"1 NOTE", br + "|Notes: "}, {"1 CHAN", br + "|Last Changed: "}, {"2 DATE", ""}, {"3 TIME", " - "},
		         {"1 REPO", br + "|Repository: "}};
	else
		steps = {{"1 CONC ", ""}, {"1 CONC", ""}, {"1 CONT ", br}, {"1 CONT", br}, {"2 CONC ", ""}, {"2 CONC", ""},
		         {"2 CONT ", br}, {"2 CONT", br}, {"1 TITL", ""}, {"1 ABBR", ""}, {"1 NOTE", br + "Notes: "},
		         {"1 CHAN", br + "Last Changed: "}, {"2 DATE", ""}, {"3 TIME", "-"}, {"1 REPO", br + "Repository: "},
		         {"1 AUTH", br + "Author: "}, {"1 PUBL", br + "Published: "}, {"1 ADDR", br + "Address: "},
		         {"2 ADR1", ", "}, {"2 ADR2", ", "}, {"@ SOUR", ""}};
	// The steps run in order, each on the result of the one before. The form with a blank after
	// the tag must come first, or "1 CONT Barn" would leave that blank at the start of the new
	// line.
	for(const auto& [what, with] : steps)
		t = tk::ReplaceAll(t, what, with);
	return tk::TrimBoth(t);
}

// Looks for upper-case parts of the name, so the caller upper-cases it first. A name that matches
// none, such as "UTF-8", leaves the lines as they are.
void Importer::SetCharset(std::string name)
{
	r.charsetname = std::move(name);
	const std::string& charset = r.charsetname;
	if(charset.find("ANSEL") != std::string::npos)
		conversion = FROMANSEL;
	else if(charset.find("IBMPC") != std::string::npos || charset.find("IBM PC") != std::string::npos)
		conversion = FROMCP437;
	else if(charset.find("ANSI") != std::string::npos || charset.find("ASCII") != std::string::npos)
		conversion = FROMANSI;
	else
		conversion = ASIS;
}

// When the ANSEL or cp437 set is not available (its number is not above 0), the line stays
// unconverted.
void Importer::Convert(std::string& line) const
{
	switch(conversion) {
	case ASIS: break;
	case FROMANSEL:
		if(o.anselcharset > 0)
			line = tk::CharsetToUtf8(ReorderAnselMarks(line), o.anselcharset);
		break;
	case FROMCP437: {
		static const int cp437 = tk::CharsetByName("cp437");
		if(cp437 > 0)
			line = tk::CharsetToUtf8(line, cp437);
		break;
	}
	case FROMANSI: {
		// ANSI files of genealogy programs are Western: windows-1252 unless CHARSET names a set.
		int cs = o.charset > 0 && o.charset != tk::CHARSET_UTF8 ? o.charset : tk::CHARSET_WIN1252;
		line = tk::CharsetToUtf8(line, cs);
		break;
	}
	}
}

// Sorts the lines into individuals, families, notes and sources, in parts when the text can be
// cut, else in one pass. Notes and sources become readable text only afterwards, when their
// records are complete.
void Importer::Split(std::string_view text)
{
	bool plain = false, converted = false, named = false;
	const std::vector<size_t> cuts = SplitCuts(text);
	if(cuts.empty() || !SplitInParts(text, cuts, plain, converted))
		plain = SplitLines(text, 0, text.size(), converted, named);
	const std::string folder = GedcomFilesFolder(path);
	// One flag for all rows, handed to the sheet by WriteRow. A single byte outside 32 to 126 in
	// the folder's name is enough to clear it.
	printable = plain && !converted && std::all_of(folder.begin(), folder.end(), [](char c) { return c >= 32 && c < 127; });
	if(o.progress)
		o.progress("Importing Notes...", 25, 100);
	for(int i = 0; i < r.notes.GetCount(); i++)
		r.notes[i] = NoteText(r.notes[i], "@ NOTE", false);
	if(o.progress)
		o.progress(std::string(), 50, 100);
	for(int i = 0; i < r.sources.GetCount(); i++)
		r.sources[i] = NoteText(r.sources[i], "@ SOUR", true);
}

// Reads bytes [from, to) as a state machine: a level 0 line decides where the lines after it go,
// until the next level 0 line. Lines of individuals are passed on one by one, while a family,
// source or note is joined into one string with "|" after each line. The byte-order mark and the
// progress concern only the part that starts at 0.
bool Importer::SplitLines(std::string_view whole, size_t from, size_t to, bool& converted, bool& named)
{
	const std::string_view text = whole.substr(from, to - from);
	State state = NONE;
	std::string key, famrec, noterec, sourrec, famkey, notekey, sourkey;
	// Files a finished record under its key; a record with no text or no key is dropped.
	auto flush = [&](std::string& rec, std::string& k, tk::VectorMap<std::string, std::string>& map) {
		if(!rec.empty() && !k.empty())
			map.Add(k, rec);
		rec.clear();
	};
	// The progress tells of the whole text; the first part alone tells it, as if it were all.
	const size_t total = whole.size(), size = text.size();
	const bool telling = from == 0 && o.progress;
	indi.reserve(size / 16); // about a line of the usual length each
	bool first = from == 0;
	int lines = 0;
	std::string owned, xref, tag; // reused from line to line
	const bool plain = ForTextLines(text, [&](const TextLine& l) {
		const std::string_view raw = text.substr(l.start, l.end - l.start);
		const bool odd = l.odd, charset = l.charset, indiheader = l.indi;
		const size_t pos = std::min(l.end + 1, size);
		// Told every 256 lines, in units of 1024 bytes so that big texts fit an int. A part is
		// scaled up to the whole: 5 MB into a first part of 10 MB, in a text of 40 MB, is told as
		// 20 MB.
		if((++lines & 255) == 0 && telling)
			o.progress(std::string(), static_cast<int>((size == total ? pos : pos * total / size) / 1024), static_cast<int>(total / 1024));
		// Most lines need none of the changes below and are read where they stand.
		bool own = odd || first;
		if(own) {
			owned.assign(raw);
			if(owned.find('\t') != std::string::npos)
				owned = tk::ReplaceAll(owned, "\t", "  ");
			if(first) {
				owned = RemoveBom(owned);
				first = false;
			}
		}
		// `line` may point into `owned`, so it must be set again after every change to `owned`.
		std::string_view line = own ? std::string_view(owned) : raw;
		named = named || charset;
		// Takes effect from this line on; the lines before it were read with the earlier setting.
		if(charset)
			SetCharset(tk::ToUpper(tk::TrimBoth(tk::ReplaceAll(line, "1 CHAR", ""))));
		// Every set the import converts from reads ASCII as it stands: most lines stay where they are.
		if(conversion != ASIS) {
			if(!tk::IsAscii(line)) {
				if(!own)
					owned.assign(raw);
				own = true;
				Convert(owned);
				line = owned;
			}
			// Set as soon as a conversion is in force, even for an ASCII line that it leaves
			// alone.
			converted = true;
		}
		std::string_view t = Trimmed(line);
		if(t.empty())
			return;
		// A bar in the text itself would pass for a line end in the joined records. Erasing it
		// moves the bytes, so both views are taken anew.
		if(own && owned.find('|') != std::string::npos) {
			std::erase(owned, '|');
			line = owned;
			t = tk::TrimView(line);
		}
		// Every level-0 record is classified by its own tag, wherever it stands in the file.
		if(Starts(t, "0") && ParseHeader(line, xref, tag)) {
			if(tag == "INDI") {
				records++;
				state = INDIVIDUAL;
				AddIndi(line, own, indiheader);
			}
			else if(tag == "FAM") {
				// The finished family must be filed before famkey takes the new id, or it would
				// land under the wrong key. Sources and notes follow the same order.
				flush(famrec, famkey, r.families);
				state = FAMILY, famkey = xref;
				famrec.assign(t).push_back('|');
			}
			else if(tag == "SOUR") {
				flush(sourrec, sourkey, r.sources);
				state = SOURCE, sourkey = xref;
				sourrec.assign(line).push_back('|');
			}
			else if(tag == "NOTE") {
				flush(noterec, notekey, r.notes);
				state = NOTE, notekey = xref;
				// Kept with its outer blanks, unlike a family's lines, because NoteText needs them
				// where CONC joins two pieces.
				noterec.assign(line).push_back('|');
			}
			else
				state = OTHER;
			return;
		}
		if(Starts(t, "0")) {
			// Level 0 lines without an id, such as "0 TRLR", end the current record; in both
			// states the lines that follow are skipped.
			state = Starts(t, "0 HEAD") ? NONE : OTHER;
			return;
		}
		switch(state) {
		case INDIVIDUAL: AddIndi(line, own, indiheader); break;
		case FAMILY: famrec.append(LeftTrimmed(line)).push_back('|'); break;
		case SOURCE: sourrec.append(line).push_back('|'); break;
		case NOTE: noterec.append(line).push_back('|'); break;
		default: break;
		}
	});
	// The last record of each kind has no later header to file it.
	flush(famrec, famkey, r.families);
	flush(noterec, notekey, r.notes);
	flush(sourrec, sourkey, r.sources);
	return plain;
}

void Importer::WriteRow()
{
	// Every cell but the id is trimmed.
	size_t n = 0;
	// The fields are views of the row's own cells, so AddRow must run before the row is cleared.
	// Only the first n are passed on; those after them may be left from an earlier row.
	row.ForMarked([&](size_t i, const std::string& cell) {
		fields[n++] = {static_cast<uint16_t>(i), i == 0 || cell.empty() || (cell.front() != ' ' && cell.back() != ' ') ? std::string_view(cell) : tk::TrimBlanksView(cell)};
	});
	r.sheet.AddRow(std::span<const ConvertedSheet::Field>(fields.data(), n), printable);
}

// Takes one line of an individual. A person's row is written only when the next header arrives, so
// the caller must write the last one.
void Importer::Handle(std::string_view line, bool header)
{
	UpdatePath(line, indipath, indilevel, false);
	// `started` is set by the first header with an id, so no empty row comes before the first
	// person.
	if(header && started) {
		WriteRow();
		row.Clear();

		SavePending();
		inside = false;
		spouses = 0;
	}
	// A level 1 line begins a new fact, so what the lines before it gathered is saved first.
	if(Starts(line, "1")) {
		SavePending();
		ctx = EMPTY;
	}
	if(header) {
		SavePending();
		r.individuals++;
		std::string scratch;
		const std::string_view id = PersonId(line, line.find("@ INDI"), scratch);
		named = parented = false;
		if(!id.empty()) {
			personid.assign(id);
			row[0] = personid;
			ctx = EMPTY;
			note = source = Pending();
			started = inside = true;
		}
		return;
	}
	if(Handled(line))
		return;
	// Links to families can be followed only when the text held family records; otherwise they go
	// to the log like any line not handled.
	if((Starts(line, "1 FAMC") || Starts(line, "1 FAMS")) && shared.families.GetCount() > 0)
		Family(line);
	else
		LogIndividual(line);
}

void StartSheet(ConvertedSheet& sheet, size_t rows, size_t lines)
{
	std::string_view titles[73];
	std::copy(std::begin(kGedcomTitles), std::end(kGedcomTitles), titles);
	sheet.AddRow(titles);
	// One row more than there are persons, for the titles.
	sheet.Reserve(rows + 1, lines);
}

// Reads `lines` as if they were all the individual lines there are, up to the last row written.
// The progress tells of them as of `total` lines, when that is not 0.
void Importer::Read(std::span<const IndiLine> lines, size_t total)
{
	const size_t count = lines.size();
	for(size_t i = 0; i < count; i++) {
		if((i & 255) == 0 && total && o.progress)
			o.progress(i == 0 ? "Processing Individuals..." : std::string(), static_cast<int>(i * total / count), static_cast<int>(total));
		Handle(lines[i].text, lines[i].header);
	}
	// No header follows the last person, so that row is written here.
	WriteRow();
	SavePending();
}

// Tries to read the individuals in parts and, when there are no cuts or InParts gives false, reads
// all the lines in one pass.
void Importer::Individuals()
{
	const int parts = Parts();
	const std::vector<size_t> cuts = parts > 1 ? Cuts(parts) : std::vector<size_t>();
	if(!cuts.empty() && InParts(cuts))
		return;
	StartSheet(r.sheet, records, indi.size());
	// After parts that could not be merged, the progress has told of these lines already.
	Read(indi, cuts.empty() ? indi.size() : 0);
	if(o.progress)
		o.progress(std::string(), 100, 100);
	// Family messages are kept apart during the reading and follow those about individuals.
	r.log += famlog;
}

} // namespace gedcom

GedcomResult ImportGedcomText(std::string_view text, const std::string& path, const GedcomOptions& options)
{
	GedcomResult result;
	gedcom::Importer importer(path, options, result);
	// The individual lines are read where they stand in the text: a converted one must live as long.
	std::string utf8;
	if(Utf16Order(text))
		text = utf8 = GedcomText(std::string(text));
	// Split must come first: it gathers the individual lines that Individuals reads and the
	// families they refer to.
	importer.Split(text);
	importer.Individuals();
	importer.SaveFiles();
	return result;
}

} // namespace vm
