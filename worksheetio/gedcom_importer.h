#pragma once
// The reader of one GEDCOM import (or of a part of its text or its individuals): its state and its
// steps. Where each job lives: gedcom_import.cpp reads the records and drives the import,
// gedcom_rules.cpp holds the rules of the individuals' and families' lines, gedcom_log.cpp the log
// of the lines no rule takes, gedcom_parts.cpp the reading of the text and of the individuals in
// parts on several threads, and gedcom_linked_files.cpp the note and source files the cells link to.
#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "worksheetio/gedcom_import.h"
#include "worksheetio/gedcom_line_values.h"

namespace vm::gedcom {

class Importer {
public:
	Importer(const std::string& path, const GedcomOptions& o, GedcomResult& r) : path(path), o(o), r(r), shared(r) {}
	// A part of the individuals after the first, read on a thread of its own, cannot know the files
	// the parts before it named nor the log lines they left: it names its files as if it were
	// alone and keeps what depends on the parts before, in order, for the merge to take again.
	struct LinkStep {
		const char* sub;            // of a file named; null for a text in place
		std::string key, stem;
		const std::string* cited;   // the record text of a cited file, written at its naming
		std::string file, text;     // the file as the part named it; the text of one in place
	};
	struct LogStep {
		bool family;
		std::optional<std::string> top; // the record line that separates the log's blocks
		std::string text;
	};
	struct Steps {
		std::vector<LinkStep> links;
		std::vector<LogStep> log;
	};
	// A reader of a part of the individuals of `whole` into `out`, `steps` kept unless it is the first.
	Importer(const Importer& whole, GedcomResult& out, Steps* steps)
		: path(whole.path), o(whole.o), r(out), shared(whole.shared), printable(whole.printable), steps(steps) {}
	void Split(std::string_view text);
	void Individuals();

private:
	enum State { NONE, INDIVIDUAL, FAMILY, SOURCE, NOTE, OTHER };
	enum Context { EMPTY, NAME, OTHERNAME, OCCU, CHAN, CNOTE, BIRT, BAPT, DEAT, BURI, CENS, EVEN, OBJE };
	struct Pending {
		std::string text, path;
		bool on = false;
	};
	const std::string& path;
	const GedcomOptions& o;
	GedcomResult& r;
	// The families, notes and sources Split read, which every part of the individuals reads at
	// once: those of `r`, or for a later part (whose `r` is its own), those of the import's.
	const GedcomResult& shared;
	// The individual lines, left-trimmed: views of the text read, which outlives the import, or of
	// `changed` for the lines that reading changed (a deque, so that its strings never move).
	// Each with whether it holds "@ INDI", which starts a person wherever it stands.
	struct IndiLine {
		std::string_view text;
		bool header;
	};
	std::vector<IndiLine> indi;
	std::deque<std::string> changed;
	// The changed lines of the parts of the text read on other threads, which `indi` views: moving
	// a deque leaves its strings where they are.
	std::list<std::deque<std::string>> partschanged;
	size_t records = 0; // individual records
	// `header` tells of the text's line; a changed one is kept and looked at again.
	void AddIndi(std::string_view line, bool own, bool header)
	{
		line = LeftTrimmed(line);
		indi.push_back(own ? Changed(line) : IndiLine{line, header});
	}
	IndiLine Changed(std::string_view line)
	{
		const std::string_view kept = changed.emplace_back(line);
		return {kept, kept.find("@ INDI") != std::string_view::npos};
	}
	// The cells of the person being read. The ones touched since the row was cleared are marked,
	// so that writing and clearing a row goes by the cells a person has, not by all 73.
	class Row {
	public:
		std::string& operator[](size_t i)
		{
			marks[i / 64] |= uint64_t(1) << (i % 64);
			return cells[i];
		}
		template <class F>
		void ForMarked(F f)
		{
			for(size_t w = 0; w < marks.size(); w++)
				for(uint64_t m = marks[w]; m; m &= m - 1) {
					const size_t i = w * 64 + static_cast<size_t>(std::countr_zero(m));
					f(i, cells[i]);
				}
		}
		void Clear() // the buffers serve the next person
		{
			ForMarked([](size_t, std::string& cell) { cell.clear(); });
			marks = {};
		}
	private:
		std::array<std::string, 73> cells;
		std::array<uint64_t, 2> marks{};
	};
	Row row;
	std::array<ConvertedSheet::Field, 73> fields; // of the row written, reused
	// Every byte of the text read and of the linked files' folder is printable ASCII or a line end:
	// so is every field then.
	bool printable = false;
	std::string personid;
	bool started = false, inside = false;
	bool named = false;   // the person's first NAME was read: later ones are other names
	bool parented = false; // the parents came from the first FAMC
	Context ctx = EMPTY;
	Pending note, source;
	int spouses = 0;
	// The linked files of this import, built here and written once each when the import ends.
	std::map<std::string, std::string> linked; // file path to its text
	std::map<std::string, std::string> names;  // record key to the file named for it
	std::set<std::string> named_files;         // every file named in this import
	// The lines of the open structures, level by level: views of the lines being read.
	std::vector<std::string_view> indipath, fampath;
	int indilevel = 0, famlevel = 0;
	std::string lastindi, lastfam, famlog;

	// How the lines are converted, by the set the "1 CHAR" line named.
	enum Conversion { ASIS, FROMANSEL, FROMCP437, FROMANSI };
	Conversion conversion = ASIS;
	void SetCharset(std::string name);
	void Convert(std::string& line) const;
	// Reads the lines of text[from, to) into this reader's records, the first line of the text
	// among them when `from` is 0; whether every byte is plain. `converted` is set when a line was,
	// `named` when a line named the character set.
	bool SplitLines(std::string_view text, size_t from, size_t to, bool& converted, bool& named);
	// Where the text is cut into parts read at once: at level-0 lines, about as many bytes each;
	// none when one part is all that pays off.
	std::vector<size_t> SplitCuts(std::string_view text) const;
	// The set named by the lines before `to`, as the reading of those lines leaves it.
	std::optional<std::string> CharsetBefore(std::string_view text, size_t to) const;
	// The parts after the first read on threads of their own in the set the first part names, then
	// taken into this reader in order. False, with nothing read, when a later part names a set
	// again: the text is then read as one.
	bool SplitInParts(std::string_view text, const std::vector<size_t>& cuts, bool& plain, bool& converted);
	// The linked text file of the record `key` in `sub` of the linked-files folder, named after
	// `stem` (a prefix and a record id). Two keys whose stems clean to the same name get different
	// files: the later one takes a number behind its stem.
	// A cited record's `text` is written to the file when the file is named.
	const std::string& LinkedFile(const char* sub, const std::string& key, const std::string& stem, const std::string* cited = nullptr);
	// The linked file of a cited record's `text`, its stem also its key: named and given the text at
	// the first citation, found as it is at every later one.
	const std::string& Cited(const char* sub, const std::string& stem, const std::string& text);
	std::string lookup; // the key being looked up, reused
	// The linked file of each source citation line, by the cell it fills (none when the source is
	// missing); the files stay in `names`. Found by the line itself, no key built.
	struct ViewHash {
		using is_transparent = void;
		size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
	};
	using Citations = std::unordered_map<std::string, const std::string*, ViewHash, std::equal_to<>>;
	Citations citations[73];
	void WriteLinked(const std::string& file, const std::string& text, bool inplace);
	Steps* steps = nullptr; // of a later part
	int Parts() const;
	std::vector<size_t> Cuts(int parts) const;
	bool InParts(const std::vector<size_t>& cuts);
	// Frees what a part kept only for its own reading: the records it looked up, the files it named.
	void DropLookups()
	{
		familylines = {};
		for(Citations& c : citations)
			c = {};
		linked = {};
		names = {};
		named_files = {};
	}
	// Takes the steps of the next part on this, the first part's, state: false when one of its
	// files gets a name other than the part gave it (an id cleaning like one of a part before).
	bool TakeLinks(const Steps& later);
	void TakeLog(Steps& later);
	void Log(bool family, std::optional<std::string> top, std::string text);
	void Read(std::span<const IndiLine> lines, size_t total);
public:
	// Gives the linked files to the result, each once; saves them unless in the background.
	void SaveFiles();
private:
	// Writes a pending note or source text, nearly always none.
	void SavePending()
	{
		if(note.on || source.on)
			SavePendingTexts();
	}
	void SavePendingTexts();
	void WriteRow();
	void Handle(std::string_view line, bool header);
	bool Handled(std::string_view line);
	void Family(std::string_view line);
	// The lines of the family record `id`, split once for all its members; null when there is none.
	struct FamilyRecord {
		std::string text; // the record without its CRs when it held any: the lines are then views of it
		std::vector<std::string_view> lines; // else of the record in `families`, which stays as it is
		// The ids its HUSB and WIFE lines give (the last of each), read at the first child.
		bool parentsread = false;
		std::optional<std::string> husband, wife;
	};
	FamilyRecord* FamilyLines(std::string_view id);
	std::unordered_map<std::string, FamilyRecord, ViewHash, std::equal_to<>> familylines;
	int UpdatePath(std::string_view line, std::vector<std::string_view>& path, int& level, bool family)
	{
		// Nearly every line: a level digit of an open level or the one below the deepest, one blank
		// and a tag.
		if(line.size() >= 3 && line[0] >= '1' && line[0] <= '9' && line[1] == ' ' && line[2] != ' ' &&
		   static_cast<size_t>(line[0] - '0') <= path.size()) {
			level = line[0] - '0';
			if(static_cast<size_t>(level) < path.size())
				path[static_cast<size_t>(level)] = line;
			else
				path.push_back(line);
			return level;
		}
		return UpdatePathFully(line, path, level, family);
	}
	int UpdatePathFully(std::string_view line, std::vector<std::string_view>& path, int& level, bool family);
	static std::string PathText(const std::vector<std::string_view>& path, size_t i, bool family);
	void LogIndividual(std::string_view line);
	void LogFamily(std::string_view line, int level);
	std::string Part(char letter) const
	{
		std::string id = personid;
		std::erase(id, 'I');
		return std::string(1, letter) + id;
	}
};

// The title line, with room for about `rows` rows read from `lines` lines: a cell a line at most,
// as a rule.
void StartSheet(ConvertedSheet& sheet, size_t rows, size_t lines);

} // namespace vm::gedcom
