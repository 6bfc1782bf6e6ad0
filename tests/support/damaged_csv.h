#pragma once
// Worksheet files with the slips users make to their quotes: a quote dropped or a stray one on any
// line, the title line included, in sheets whose rows may be narrower than their titles (as
// exporters write that drop empty trailing fields), with quoted notes over several lines, every
// field quoted or only those that need it, LF, CR LF, both mixed, or lone CR line ends. Each file
// comes with the records it was written from and which of them a slip touched, so that a reading
// can be held to one property: the file is refused where its damage begins, or every record no
// slip touched comes back as it was.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

struct DamagedCsv {
	struct Record {
		std::vector<std::string> cells; // as the sound file reads, line breaks as the cell marker
		int line = 0; // the file line it begins on, from 1
		int lines = 1; // file lines it takes
		bool touched = false; // a slip fell on one of its lines
	};
	std::string text;
	Record title;
	std::vector<Record> records;
	std::vector<int> sliplines; // the file lines that hold a slip, in order
	std::string seed; // what the file was made from, for messages

	// The first line of the first record a slip touched (the title's line included): no damage can
	// be named before it.
	int FirstTouchedLine() const
	{
		if(title.touched)
			return title.line;
		for(const Record& r : records)
			if(r.touched)
				return r.line;
		return 0;
	}
	int LineCount() const
	{
		const Record& last = records.empty() ? title : records.back();
		return last.line + last.lines - 1;
	}
};

// A file made from `seed` with `slips` slips (0 for a sound file). Notes hold lines of words and
// no separators: a note line never reads as a record.
inline DamagedCsv MakeDamagedCsv(uint32_t seed, int slips)
{
	std::mt19937 random(seed);
	const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
	static const char* const titles[] = {"Number", "Surname", "Forename", "Age",  "Place",   "Occupation",
	                                     "Relation", "Born",  "Parish",   "Date", "County",  "Notes"};
	static const char* const words[] = {"Smith", "Ann",   "York", "Leeds", "Ag Lab", "Head", "Wife",
	                                    "Mary",  "Kent", "1851", "Hull",  "widow",  "St Mary", "Green"};
	static const char* const notewords[] = {"born", "at", "the", "mill", "house", "baptised", "1850",
	                                        "buried", "near", "church", "see", "register"};
	const std::string kBreak = "\xC2\xACn\xC2\xAC";
	DamagedCsv file;
	file.seed = "seed " + std::to_string(seed) + " slips " + std::to_string(slips);
	const int columns = 2 + pick(9);
	// 0: every row as wide as the titles; 1: every row narrower by the same count; 2: each row's
	// empty trailing fields dropped.
	const int widths = pick(3);
	const int narrow = widths == 1 ? 2 + pick(columns - 1) : columns;
	// 0: every field quoted; 1: only the fields that need it; 2: each field either way.
	const int quoting = pick(3);
	// 0: LF; 1: CR LF; 2: each line either; 3: lone CR.
	const int ends = pick(4);
	const auto lineend = [&] {
		switch(ends) {
		case 0: return std::string("\n");
		case 1: return std::string("\r\n");
		case 2: return std::string(pick(2) ? "\n" : "\r\n");
		default: return std::string("\r");
		}
	};
	// One field as written: its file lines (more than one for a note) and its cell.
	struct Field {
		std::vector<std::string> lines;
		std::string cell;
	};
	const auto write = [&](const std::string& value, const std::vector<std::string>& notelines) {
		Field f;
		const bool needs = !notelines.empty() || value.find_first_of(",\"") != std::string::npos;
		const bool quote = needs || quoting == 0 || (quoting == 2 && pick(2));
		std::string doubled;
		for(char c : value)
			doubled += c == '"' ? std::string("\"\"") : std::string(1, c);
		f.cell = value;
		if(notelines.empty()) {
			f.lines = {quote ? "\"" + doubled + "\"" : value};
			return f;
		}
		f.lines = {"\"" + doubled};
		for(size_t i = 0; i < notelines.size(); i++) {
			f.cell += kBreak + notelines[i];
			f.lines.push_back(notelines[i] + (i + 1 == notelines.size() ? "\"" : ""));
		}
		return f;
	};
	// A record's file lines from its fields, joined by the separator across the notes' lines.
	std::vector<std::vector<std::string>> lines; // per record, the title first
	const auto add = [&](const std::vector<Field>& fields) {
		std::vector<std::string> out{""};
		for(size_t i = 0; i < fields.size(); i++) {
			if(i > 0)
				out.back() += ",";
			out.back() += fields[i].lines[0];
			for(size_t k = 1; k < fields[i].lines.size(); k++)
				out.push_back(fields[i].lines[k]);
		}
		lines.push_back(out);
		DamagedCsv::Record r;
		for(const Field& f : fields)
			r.cells.push_back(f.cell);
		r.lines = static_cast<int>(out.size());
		return r;
	};
	{
		std::vector<Field> fields;
		for(int c = 0; c < columns; c++)
			fields.push_back(write(c == 0 ? "Number" : titles[1 + (static_cast<uint32_t>(c - 1) + seed) % 11], {}));
		file.title = add(fields);
	}
	const int rows = 6 + pick(30);
	for(int r = 0; r < rows; r++) {
		int width = narrow;
		std::vector<std::string> values;
		for(int c = 0; c < width; c++) {
			std::string v = c == 0 ? "r" + std::to_string(r + 1) : std::string(words[pick(14)]) + " " + std::to_string(r + 1);
			// Now and then a comma or a quote inside, which only a quoted field holds.
			if(c > 0 && pick(12) == 0)
				v += ", " + std::string(words[pick(14)]);
			if(c > 0 && pick(15) == 0)
				v = "called \"" + v + "\"";
			if(widths == 2 && c >= 2 && pick(3) == 0)
				v.clear();
			values.push_back(v);
		}
		if(widths == 2)
			while(values.size() > 2 && values.back().empty())
				values.pop_back();
		const int notecolumn = pick(6) == 0 ? 1 + pick(static_cast<int>(values.size()) - 1) : -1;
		std::vector<Field> fields;
		for(int c = 0; c < static_cast<int>(values.size()); c++) {
			std::vector<std::string> notelines;
			if(c == notecolumn)
				for(int k = 1 + pick(3); k > 0; k--) {
					std::string l;
					for(int w = 1 + pick(4); w > 0; w--)
						l += (l.empty() ? "" : " ") + std::string(notewords[pick(12)]);
					notelines.push_back(l);
				}
			fields.push_back(write(values[static_cast<size_t>(c)], notelines));
		}
		file.records.push_back(add(fields));
	}
	// The slips, each on a line of the file: a quote taken out where the line has one (else a
	// stray one put in), or a stray quote put in anywhere. The title line is hit more often.
	std::vector<std::string*> all;
	std::vector<int> owner; // -1 for the title, else the record
	for(size_t r = 0; r < lines.size(); r++)
		for(std::string& l : lines[r]) {
			all.push_back(&l);
			owner.push_back(static_cast<int>(r) - 1);
		}
	std::vector<int> hit;
	for(int s = 0; s < slips; s++)
		hit.push_back(pick(6) == 0 ? 0 : pick(static_cast<int>(all.size())));
	std::sort(hit.begin(), hit.end());
	for(int at : hit) {
		std::string& l = *all[static_cast<size_t>(at)];
		std::vector<size_t> quotes;
		for(size_t i = 0; i < l.size(); i++)
			if(l[i] == '"')
				quotes.push_back(i);
		if(!quotes.empty() && pick(2) == 0)
			l.erase(quotes[static_cast<size_t>(pick(static_cast<int>(quotes.size())))], 1);
		else
			l.insert(static_cast<size_t>(pick(static_cast<int>(l.size()) + 1)), "\"");
		file.sliplines.push_back(at + 1);
		(owner[static_cast<size_t>(at)] < 0 ? file.title : file.records[static_cast<size_t>(owner[static_cast<size_t>(at)])]).touched = true;
	}
	int line = 1;
	const bool lastend = pick(4) != 0;
	for(size_t r = 0; r < lines.size(); r++) {
		DamagedCsv::Record& rec = r == 0 ? file.title : file.records[r - 1];
		rec.line = line;
		line += rec.lines;
		for(size_t k = 0; k < lines[r].size(); k++) {
			file.text += lines[r][k];
			if(r + 1 < lines.size() || k + 1 < lines[r].size() || lastend)
				file.text += lineend();
		}
	}
	return file;
}

// Whether `rows` (each row's cells, as many as the sheet has columns) hold every record of `file`
// that no slip touched, in order and as it was (`shown` turns a written value into the cell the
// sheet shows; cells past a record's own stay empty), and, when the title was not touched, the
// titles as they were. Empty when they do, else what went wrong.
inline std::string CheckRecordsKept(const DamagedCsv& file, const std::vector<std::string>& titles,
                                    const std::vector<std::vector<std::string>>& rows,
                                    const std::function<std::string(const std::string&)>& shown = {})
{
	const auto cell = [&](const std::string& v) { return shown ? shown(v) : v; };
	if(!file.title.touched) {
		if(titles.size() < file.title.cells.size())
			return file.seed + ": " + std::to_string(titles.size()) + " titles, written " +
			       std::to_string(file.title.cells.size());
		for(size_t c = 0; c < file.title.cells.size(); c++)
			if(titles[c] != file.title.cells[c])
				return file.seed + ": title " + std::to_string(c) + " reads \"" + titles[c] + "\"";
	}
	size_t at = 0;
	for(const DamagedCsv::Record& r : file.records) {
		if(r.touched)
			continue;
		const auto same = [&](const std::vector<std::string>& row) {
			for(size_t c = 0; c < std::max(row.size(), r.cells.size()); c++) {
				const std::string want = c < r.cells.size() ? cell(r.cells[c]) : std::string();
				if((c < row.size() ? row[c] : std::string()) != want)
					return false;
			}
			return true;
		};
		while(at < rows.size() && !same(rows[at]))
			at++;
		if(at == rows.size())
			return file.seed + ": the record of line " + std::to_string(r.line) + " (" + r.cells[0] +
			       ") does not come back as it was";
		at++;
	}
	return std::string();
}

// Whether a refusal that names the quote opened in line `opened` (and closed in line `closes`, 0
// for a quote never closed) points at the damage: not before the first record a slip touched, and
// within the file.
inline std::string CheckRefusalNamed(const DamagedCsv& file, int opened, int closes)
{
	const int first = file.FirstTouchedLine();
	if(first == 0)
		return file.seed + ": a sound file is refused at line " + std::to_string(opened);
	if(opened < first)
		return file.seed + ": line " + std::to_string(opened) + " is named, the first slip touches line " +
		       std::to_string(first);
	if(closes != 0 && (closes <= opened || closes > file.LineCount()))
		return file.seed + ": the quote of line " + std::to_string(opened) + " closes in line " + std::to_string(closes);
	return std::string();
}

// Files whose quotes fold records, and the lines the refusal names: where the quote opened and
// the line its record ends on.
struct FoldedFile {
	std::string name;
	std::string text;
	int opened = 0, closes = 0;
};

// Sound files whose quoted fields hold notes over several lines (no line of a note reads as a
// record), and the rows they open with (line breaks as the cell marker).
struct SoundFile {
	std::string name;
	std::string text;
	std::vector<std::vector<std::string>> rows;
};

// Lines "r<from>,Name <n>,Place <n>" .. to, three fields each.
inline std::string NarrowRows(int from, int to, const std::string& end = "\n")
{
	std::string s;
	for(int i = from; i <= to; i++)
		s += "r" + std::to_string(i) + ",Name " + std::to_string(i) + ",Place " + std::to_string(i) + end;
	return s;
}

// Rows "r<from>".."r<to>" of five quoted fields.
inline std::string QuotedRows(int from, int to, const std::string& end = "\n")
{
	std::string s;
	for(int i = from; i <= to; i++) {
		const std::string n = std::to_string(i);
		s += "\"r" + n + "\",\"Smith\",\"John " + n + "\",\"" + std::to_string(20 + i) + "\",\"York\"" + end;
	}
	return s;
}

inline std::vector<FoldedFile> FoldedFiles()
{
	const std::string ten = "Number,Surname,Forename,Age,Place,Occupation,Relation,Born,Parish,Notes\n";
	const std::string five = "\"Number\",\"Surname\",\"Forename\",\"Age\",\"Place\"\n";
	std::vector<FoldedFile> files = {
		// The title's "Forename lost its closing quote; a stray quote in data row 2 closes it.
		{"title.csv",
		 "\"Surname\",\"Forename,\"Age\",\"Place\",\"Born\"\n\"Smith\",\"John\",\"34\",\"York\",\"1850\"\n"
		 "\"Brown\",\"Ma\"ry\",\"30\",\"Leeds\",\"1855\"\n\"Green\",\"Ann\",\"5\",\"Hull\",\"1846\"\n"
		 "\"White\",\"Tom\",\"61\",\"Kent\",\"1790\"\n",
		 1, 3},
		// Ten titles over rows of three fields; a quote opened in line 12 closes in line 15.
		{"narrow.csv", ten + NarrowRows(1, 10) + "r11,\"Name 11,Place 11\n" + NarrowRows(12, 13) + "r14,Name\" 14,Place 14\n" +
		                   NarrowRows(15, 30),
		 12, 15},
		{"narrowcrlf.csv", "Number,Surname,Forename,Age,Place,Occupation\r\n" + NarrowRows(1, 10, "\r\n") + "r11,\"Name 11,Place 11\r\n" +
		                       NarrowRows(12, 13, "\r\n") + "r14,Name\" 14,Place 14\r\n" + NarrowRows(15, 20, "\r\n"),
		 12, 15},
		{"narrowcr.csv", "Number,Surname,Forename,Age,Place,Occupation\r" + NarrowRows(1, 10, "\r") + "r11,\"Name 11,Place 11\r" +
		                     NarrowRows(12, 13, "\r") + "r14,Name\" 14,Place 14\r" + NarrowRows(15, 20, "\r"),
		 12, 15},
		// Two records only: a closing quote lost, a stray one in the next row.
		{"two.csv", five + QuotedRows(1, 6) + "\"r7\",\"Smith,\"John 7\",\"27\",\"York\"\n\"r8\",\"Smith\",\"John 8\",\"28\",\"Yo\"rk\"\n" +
		                QuotedRows(9, 14),
		 8, 9},
		// In the first data row, and in the last ones with no line end after them.
		{"first.csv", ten + "r1,\"Name 1,Place 1\n" + NarrowRows(2, 3) + "r4,Name 4,Pla\"ce 4\n" + NarrowRows(5, 12), 2, 5},
		{"last.csv", ten + NarrowRows(1, 12) + "r13,\"Name 13,Place 13\n" + NarrowRows(14, 15) + "r16,Name 16,Place\" 16", 14, 17},
	};
	// The same with the quote opened inside a field: the fields after it count as fields, and over
	// a thousand rows the record runs past any sheet's width.
	files.push_back({"narrowinside.csv", ten + NarrowRows(1, 10) + "r11,Na\"me 11,Place 11\n" + NarrowRows(12, 13) +
	                                         "r14,Name\" 14,Place 14\n" + NarrowRows(15, 30),
	                 12, 15});
	files.push_back({"pastlimit.csv", ten + NarrowRows(1, 10) + "r11,Na\"me 11,Place 11\n" + NarrowRows(12, 1498) +
	                                      "r1499,Name\" 1499,Place 1499\n" + NarrowRows(1500, 1510),
	                 12, 1500});
	// Folded wider than the titles, as before.
	files.push_back({"wider.csv", five + QuotedRows(1, 5) + "\"r6\",\"Smith\",\"John 6,\"26\",\"York\"\n" + QuotedRows(7, 9) +
	                                  "\"r10\",\"Sm\"ith\",\"John 10\",\"30\",\"York\"\n" + QuotedRows(11, 15),
	                 7, 11});
	return files;
}

inline std::vector<SoundFile> SoundFiles()
{
	const std::string b = "\xC2\xACn\xC2\xAC";
	const std::string note = "born at the mill\nbaptised 1850";
	const std::string cell = "born at the mill" + b + "baptised 1850";
	std::vector<SoundFile> files = {
		{"twocolumns.csv", "\"Number\",\"Notes\"\n\"1\",\"two\nlines\"\n\"2\",\"one\"\n\"3\",\"three\nmore\nlines\"\n",
		 {{"1", "two" + b + "lines"}, {"2", "one"}, {"3", "three" + b + "more" + b + "lines"}}},
		{"middle.csv", "\"Number\",\"Notes\",\"Place\"\n\"1\",\"" + note + "\",\"York\"\n\"2\",\"\",\"Hull\"\n",
		 {{"1", cell, "York"}, {"2", "", "Hull"}}},
		{"unquoted.csv", "Number,Surname,Notes\nr1,Smith,\"" + note + "\"\nr2,Brown,\nr3,Green,\"a, b\nc\"\n",
		 {{"r1", "Smith", cell}, {"r2", "Brown", ""}, {"r3", "Green", "a, b" + b + "c"}}},
		// Commas on the note's lines, fewer than the rows hold.
		{"commas.csv",
		 "Number,Surname,Forename,Age,Notes\nr1,Smith,John,34,\"born at York, England\nburied at Leeds, 1900\nsee the register\"\n"
		 "r2,Brown,Mary,30,\nr3,Green,Ann,5,\n",
		 {{"r1", "Smith", "John", "34", "born at York, England" + b + "buried at Leeds, 1900" + b + "see the register"},
		  {"r2", "Brown", "Mary", "30", ""},
		  {"r3", "Green", "Ann", "5", ""}}},
		// A note in the first column: its last line begins with the end of the note.
		{"firstcolumn.csv", "\"Notes\",\"Number\"\n\"two\nlines\",\"1\"\n\"one\",\"2\"\n\"three\",\"3\"\n",
		 {{"two" + b + "lines", "1"}, {"one", "2"}, {"three", "3"}}},
		{"blankline.csv", "Number,Notes\n1,\"a\n\nb\"\n2,c\n", {{"1", "a" + b + b + "b"}, {"2", "c"}}},
		{"doubled.csv", "Number,Notes\n1,\"he said \"\"no\"\"\nand left \"\"early\"\"\"\n2,c\n",
		 {{"1", "he said \"no\"" + b + "and left \"early\""}, {"2", "c"}}},
		{"crlf.csv", "\"Number\",\"Notes\",\"Place\"\r\n\"1\",\"born at the mill\r\nbaptised 1850\",\"York\"\r\n\"2\",\"x\",\"Hull\"\r\n",
		 {{"1", cell, "York"}, {"2", "x", "Hull"}}},
		{"cr.csv", "Number,Notes,Place\r1,\"born at the mill\rbaptised 1850\",York\r2,x,Hull\r",
		 {{"1", cell, "York"}, {"2", "x", "Hull"}}},
		// A title with a line break in it.
		{"title.csv", "\"Number\",\"Notes\n(free text)\"\n\"1\",\"x\"\n\"2\",\"y\"\n", {{"1", "x"}, {"2", "y"}}},
		// Ten titles over rows of three fields, one holding a note; the note last, with no line end.
		{"narrow.csv",
		 "Number,Surname,Forename,Age,Place,Occupation,Relation,Born,Parish,Notes\nr1,Smith,\"" + note + "\"\nr2,Brown,x\n"
		 "r3,Green,\"" + note + "\"",
		 {{"r1", "Smith", cell}, {"r2", "Brown", "x"}, {"r3", "Green", cell}}},
	};
	// A note in every row, and one of twenty lines.
	SoundFile every{"every.csv", "\"Number\",\"Name\",\"Notes\"\n", {}};
	for(int i = 1; i <= 30; i++) {
		const std::string n = std::to_string(i);
		every.text += "\"" + n + "\",\"Name " + n + "\",\"" + note + "\"\n";
		every.rows.push_back({n, "Name " + n, cell});
	}
	files.push_back(every);
	SoundFile longnote{"longnote.csv", "\"Number\",\"Name\",\"Notes\"\n\"1\",\"Ann\",\"", {{"1", "Ann", ""}}};
	for(int i = 1; i <= 20; i++) {
		longnote.text += "line " + std::to_string(i) + " of the note" + (i < 20 ? "\n" : "\"\n");
		longnote.rows[0][2] += (i > 1 ? b : "") + "line " + std::to_string(i) + " of the note";
	}
	longnote.text += "\"2\",\"Bob\",\"\"\n";
	longnote.rows.push_back({"2", "Bob", ""});
	files.push_back(longnote);
	return files;
}

} // namespace testing_support
