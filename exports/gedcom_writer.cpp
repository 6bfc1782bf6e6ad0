#include "exports/gedcom_writer.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "exports/gedcom_date.h"
#include "exports/gedcom_ids.h"
#include "exports/gedcom_text.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/utf8.h"

namespace vm {

namespace {

const std::string kCrLf = "\r\n";

bool EndsWith(std::string_view s, std::string_view tail)
{
	return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The numbered records of linked text files, and their counters. A file gets one record however
// many values link it, and however its path is spelled.
struct LinkedTexts {
	int charset = 0; // the CHARSET setting the files are read by
	int sources = 0;
	int notes = 0;
	std::string source_records;
	std::string note_records;

	// Writes `value` as the source or note of a line at `level` into `record`: a ".txt" value
	// becomes a pointer to the record made from the file, any other value is written inline.
	void Add(std::string& record, const std::string& value, int level, bool note)
	{
		if(value.empty())
			return;
		const std::string lvl = std::to_string(level);
		const std::string tag = note ? " NOTE " : " SOUR ";
		if(!IsLinkedFile(value)) {
			record += kCrLf + lvl + tag + GedcomSplitText(value, level);
			return;
		}
		const std::string path = LinkedPath(value);
		if(!tk::FileExists(path)) {
			++(note ? notes : sources); // the number stays used
			return;
		}
		auto [known, added] = (note ? note_ids : source_ids).try_emplace(FileKey(path));
		if(added) {
			known->second = GedcomPointer(note ? 'N' : 'S', std::to_string(++(note ? notes : sources)));
			std::string& records = note ? note_records : source_records;
			if(!records.empty())
				records += kCrLf;
			const std::string text = tk::LoadUserText(path, charset);
			if(note)
				records += "0 " + known->second + tag + GedcomSplitText(text, 0);
			else
				records += SourceRecord(known->second, text, path);
		}
		record += kCrLf + lvl + tag + known->second;
	}

	// Both values name one existing linked file, or are the same text.
	static bool SameLink(const std::string& a, const std::string& b)
	{
		if(TrimCell(a) == TrimCell(b))
			return true;
		if(!IsLinkedFile(a) || !IsLinkedFile(b))
			return false;
		const std::string pa = LinkedPath(a), pb = LinkedPath(b);
		return tk::FileExists(pa) && tk::FileExists(pb) && FileKey(pa) == FileKey(pb);
	}

private:
	std::unordered_map<std::string, std::string> source_ids, note_ids; // a file's key to its pointer

	// A value naming a text file, blanks typed after its name or not.
	static bool IsLinkedFile(const std::string& value) { return EndsWith(TrimCellRight(value), ".txt"); }
	static std::string LinkedPath(const std::string& value) { return tk::UnixPath(TrimCellRight(value)); }

	// The file itself, whichever spelling of its path names it ("./a.txt", "a.txt", a link).
	static std::string FileKey(const std::string& path)
	{
		std::error_code error;
		std::filesystem::path canonical = std::filesystem::canonical(path, error);
		return error ? path : canonical.string();
	}

private:
	// A source record holds no text on its own line: readers take the title from TITL and the
	// source's words from TEXT.
	static std::string SourceRecord(const std::string& id, const std::string& text, const std::string& path)
	{
		std::string title;
		for(std::string_view line : tk::SplitViews(text, '\n')) {
			title = TrimCell(line);
			if(!title.empty())
				break;
		}
		if(title.empty())
			title = tk::GetFileTitle(path);
		std::string out = "0 " + id + " SOUR" + kCrLf + "1 TITL " + GedcomSplitText(title, 1);
		if(!TrimCell(text).empty())
			out += kCrLf + "1 TEXT " + GedcomSplitText(text, 1);
		return out;
	}
};

struct Row {
	const ExportTable& table;
	int row;
	std::string Get(int col) const { return col < 0 ? std::string() : table.Cell(row, col); }
	std::string Right(int col) const { return TrimCellRight(Get(col)); }
};

std::string SexOf(const Row& r, int col)
{
	return tk::Utf8Mid(tk::ToUpper(r.Right(col)), 0, 1);
}

std::string CoupleKey(const std::string& husband, const std::string& wife)
{
	return husband + "-" + wife;
}

struct Parents {
	std::string father, mother;
	bool Both() const { return !father.empty() && !mother.empty(); }
	// The couple's key, or the one parent's id when the other is not given.
	std::string Key() const
	{
		if(Both())
			return CoupleKey(father, mother);
		return father.empty() ? mother : father;
	}
};

Parents ParentsOf(const Row& r, const GedcomColumns& c)
{
	return {GedcomCleanId(r.Get(c.father)), GedcomCleanId(r.Get(c.mother))};
}

// An event block: the tag line when any value is there, then its sub-lines.
struct Event {
	const char* tag;
	std::vector<std::pair<const char*, int>> lines; // sub-tag, column
	int source;
};

// A sub-line of an event; dates are written in the GEDCOM form.
std::string SubLine(const char* tag, const std::string& value, bool day_first)
{
	return kCrLf + "2 " + tag + " " + (std::string_view(tag) == "DATE" ? GedcomDate(value, day_first) : value);
}

void AddEvent(std::string& record, const Row& r, const Event& e, LinkedTexts& texts, bool day_first)
{
	bool any = !r.Get(e.source).empty();
	for(const auto& line : e.lines)
		any = any || !r.Get(line.second).empty();
	if(!any)
		return;
	record += kCrLf + "1 " + e.tag + " ";
	for(const auto& line : e.lines)
		if(!r.Get(line.second).empty())
			record += SubLine(line.first, r.Get(line.second), day_first);
	texts.Add(record, r.Get(e.source), 2, false);
}

void AddMedia(std::string& record, const std::string& media)
{
	if(media.empty())
		return;
	record += kCrLf + "1 OBJE";
	record += kCrLf + "2 FORM " + GedcomMediaForm(media);
	record += kCrLf + "2 TITL " + tk::GetFileTitle(media);
	record += kCrLf + "2 FILE " + media;
}

// The INDI records by person id, in the order of the file. A record that gets a family link
// moves to the end and the other records of its id are dropped, as the shared table's removal
// and addition would do, without moving the whole table for each of thousands of links.
class PersonRecords {
public:
	void Add(const std::string& id, std::string record)
	{
		ids[id].push_back(entries.size());
		entries.push_back({id, std::move(record)});
	}

	// Appends a FAMS or FAMC line pointing to the family of `family_text` to the first record of
	// `id`.
	void Link(const std::string& id, const std::string& tag, const std::string& family_text)
	{
		size_t a = family_text.find('@');
		size_t b = a == std::string::npos ? a : family_text.find('@', a + 1);
		auto it = ids.find(id);
		if(b == std::string::npos || it == ids.end())
			return;
		std::string updated = entries[it->second.front()].text + kCrLf + "1 " + tag + " " + family_text.substr(a, b - a + 1);
		for(size_t i : it->second)
			entries[i].dropped = true;
		it->second.assign(1, entries.size());
		entries.push_back({id, std::move(updated)});
	}

	void WriteTo(GedcomMap& map) const
	{
		map.Clear();
		for(const Entry& e : entries)
			if(!e.dropped)
				map.Add(e.id, e.text);
	}

private:
	struct Entry {
		std::string id, text;
		bool dropped = false;
	};
	std::vector<Entry> entries;
	std::unordered_map<std::string, std::vector<size_t>> ids; // the entries of an id still kept
};

class Writer {
public:
	Writer(const ExportTable& table, const GedcomColumns& c, GedcomMaps maps, bool day_first,
	       const GedcomProgress& progress, int charset, GedcomNotices& notices)
		: table(table), c(c), maps(maps), day_first(day_first), progress(progress), ids(CheckGedcomIds(table, c)),
		  notices(notices)
	{
		texts.charset = charset;
		PlaceMarriagesWithoutSpouse();
	}

	void ChildLines()
	{
		if(c.father < 0 || c.mother < 0)
			return;
		for(int i = 0; i < table.GetRowCount(); i++) {
			Step("exporting to ged", i);
			Row r{table, i};
			const std::string& child = IdOf(i);
			Parents parents = ParentsOf(r, c);
			std::string key = parents.Key();
			if(child.empty() || key.empty())
				continue;
			std::string line = "1 CHIL " + GedcomPointer('I', child);
			auto [at, added] = child_lines.try_emplace(key, ChildLinesOf{key, std::string(), 0});
			if(added && parents.Both())
				child_couples.push_back(parents);
			ChildLinesOf& lines = at->second;
			lines.text += lines.text.empty() ? line : kCrLf + line;
			lines.last = ++appended;
		}
		// The table holds each key once, the one last added to at the end.
		std::vector<const ChildLinesOf*> order;
		for(const auto& [key, lines] : child_lines)
			order.push_back(&lines);
		std::sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->last < b->last; });
		for(const ChildLinesOf* lines : order)
			maps.fammembers.Add(lines->key, lines->text);
	}

	void Persons()
	{
		for(int i = 0; i < table.GetRowCount(); i++) {
			Step("exporting to ged", i);
			Person(Row{table, i});
		}
	}

	// The couples no wife's row opened: those named on the husband's row only, and those named
	// only as a child's father and mother. Each gets one family, numbered after the others.
	void Couples()
	{
		for(int i = 0; i < table.GetRowCount(); i++) {
			Step("Processing Families", i);
			Row r{table, i};
			const std::string& id = IdOf(i);
			if(id.empty() || SexOf(r, c.sex) == "F")
				continue;
			for(int k = 0; k < kGedcomSpouses; k++) {
				size_t ks = static_cast<size_t>(k);
				std::string sp = c.spouse[ks] < 0 ? std::string() : GedcomCleanId(r.Get(c.spouse[ks]));
				if(sp.empty() || HasCouple(id, sp))
					continue;
				// A wife without a row of her own is left out of the family, so that no pointer
				// names nobody; the family is kept only for the marriage typed with her id.
				if(!ids.HasPerson(sp)) {
					if(MarriageOf(r, ks).Any())
						OpenFamily(CoupleKey(id, sp), id, std::string(), &r, ks);
					continue;
				}
				const std::string& family = OpenFamily(CoupleKey(id, sp), id, sp, &r, ks);
				records.Link(sp, "FAMS", family);
			}
		}
		for(const Parents& p : child_couples) {
			const std::string key = p.Key();
			if(maps.indifams.Contains(key))
				continue;
			const std::string& children = *maps.fammembers.FindPtr(key);
			if(std::string* reversed = maps.indifams.FindPtr(CoupleKey(p.mother, p.father))) {
				*reversed += kCrLf + children;
				continue;
			}
			bool father = ids.HasPerson(p.father), mother = ids.HasPerson(p.mother);
			if(!father && !mother)
				continue;
			const std::string family =
				OpenFamily(key, father ? p.father : std::string(), mother ? p.mother : std::string(), nullptr, 0);
			for(const std::string* parent : {&p.father, &p.mother})
				records.Link(*parent, "FAMS", family);
		}
	}

	void Families()
	{
		for(int i = 0; i < table.GetRowCount(); i++) {
			Step("Processing Families", i);
			Row r{table, i};
			const std::string& id = IdOf(i);
			if(id.empty())
				continue;
			std::string sex = SexOf(r, c.sex);
			for(int k = 0; k < kGedcomSpouses; k++) {
				int col = c.spouse[static_cast<size_t>(k)];
				if(col < 0)
					continue;
				std::string sp = GedcomCleanId(r.Get(col));
				if(sp.empty() || sex == "F")
					continue;
				const std::string* family = maps.indifams.FindPtr(CoupleKey(id, sp));
				if(family && family->find(GedcomPointer('I', id)) != std::string::npos)
					records.Link(id, "FAMS", std::string(*family));
			}
			HusbandOfWivesOnly(r, id);
			if(c.father >= 0 && c.mother >= 0) {
				Parents p = ParentsOf(r, c);
				std::string key = p.Key();
				const std::string* family = key.empty() ? nullptr : maps.indifams.FindPtr(key);
				if(!family && p.Both())
					family = maps.indifams.FindPtr(CoupleKey(p.mother, p.father));
				if(family && family->find(GedcomPointer('I', id)) != std::string::npos)
					records.Link(id, "FAMC", std::string(*family));
			}
		}
		for(int i = 0; i < table.GetRowCount(); i++)
			Step("Processing Media Links", i);
		records.WriteTo(maps.famkeys);
	}

	std::string Text(const std::string& header) const
	{
		std::string out = TrimCellRight(header) + kCrLf;
		for(const GedcomMap* map : {&maps.famkeys, &maps.indifams})
			for(const auto& entry : *map) {
				std::string record = TrimCellRight(entry.value);
				if(!record.empty())
					out += record + kCrLf;
			}
		if(!texts.note_records.empty())
			out += TrimCellRight(texts.note_records) + kCrLf;
		if(!texts.source_records.empty())
			out += TrimCellRight(texts.source_records) + kCrLf;
		return out + "0 TRLR" + kCrLf;
	}

private:
	struct WifeFamily {
		std::string key, wife;
	};

	const ExportTable& table;
	const GedcomColumns& c;
	GedcomMaps maps;
	bool day_first;
	const GedcomProgress& progress;
	struct ChildLinesOf {
		std::string key, text;
		size_t last; // when the last line was added
	};

	GedcomIdCheck ids;
	GedcomNotices& notices;
	LinkedTexts texts;
	int families = 0;
	PersonRecords records;
	std::unordered_map<std::string, ChildLinesOf> child_lines; // parent key to its CHIL lines
	size_t appended = 0;
	// Both parents of a child, once per couple, in the order the children name them.
	std::vector<Parents> child_couples;
	// Husband id to the families wives opened naming him, and the families he was linked to so.
	std::unordered_map<std::string, std::vector<WifeFamily>> wife_families;
	std::unordered_set<std::string> husband_linked;
	// A marriage typed without a spouse id: the family of the one partner who names the person or
	// has a child with them takes it, else the person has a family alone for each.
	struct Joined {
		size_t k;            // the spouse number of the marriage cells
		std::string partner;
	};
	std::unordered_map<std::string, Joined> joined;
	std::unordered_map<std::string, std::vector<size_t>> alone;

	// The clean id the person of row `i` is written with; empty for a row without person.
	const std::string& IdOf(int i) const { return ids.row_ids[static_cast<size_t>(i)]; }

	void Step(const char* text, int row)
	{
		if(progress)
			progress(text, row, table.GetRowCount());
	}

	bool HasCouple(const std::string& a, const std::string& b) const
	{
		return maps.indifams.Contains(CoupleKey(a, b)) || maps.indifams.Contains(CoupleKey(b, a));
	}

	// Where each marriage typed on a row without its spouse id goes: to the family of the one
	// partner whose row names this person as spouse without being named back, or who has a child
	// with the person; else to a family of the person alone (and the user is told when several
	// partners are named).
	void PlaceMarriagesWithoutSpouse()
	{
		std::unordered_map<std::string, std::vector<std::string>> named_by;
		auto name = [&](const std::string& person, const std::string& partner) {
			if(person.empty() || partner.empty() || person == partner || !ids.HasPerson(person) || !ids.HasPerson(partner))
				return;
			std::vector<std::string>& partners = named_by[person];
			if(std::find(partners.begin(), partners.end(), partner) == partners.end())
				partners.push_back(partner);
		};
		for(int i = 0; i < table.GetRowCount(); i++) {
			Row r{table, i};
			const std::string& id = IdOf(i);
			if(!id.empty())
				for(int col : c.spouse)
					if(col >= 0)
						name(GedcomCleanId(r.Get(col)), id);
			if(c.father >= 0 && c.mother >= 0) {
				const Parents p = ParentsOf(r, c);
				name(p.father, p.mother);
				name(p.mother, p.father);
			}
		}
		for(int i = 0; i < table.GetRowCount(); i++) {
			const std::string& id = IdOf(i);
			if(id.empty())
				continue;
			Row r{table, i};
			std::vector<size_t> without;
			for(size_t k = 0; k < c.spouse.size(); k++)
				if((c.spouse[k] < 0 || GedcomCleanId(r.Get(c.spouse[k])).empty()) && MarriageOf(r, k).Any())
					without.push_back(k);
			if(without.empty())
				continue;
			std::vector<std::string> partners;
			if(auto namers = named_by.find(id); namers != named_by.end())
				for(const std::string& partner : namers->second)
					if(!NamesSpouse(r, partner))
						partners.push_back(partner);
			if(without.size() == 1 && partners.size() == 1) {
				joined[id] = {without.front(), partners.front()};
				continue;
			}
			alone[id] = without;
			if(partners.empty())
				continue;
			GedcomNotices::Unplaced unplaced{i, ids.Shown(id), {}};
			for(const std::string& partner : partners)
				unplaced.partners.push_back(ids.Shown(partner));
			notices.unplaced_marriages.push_back(std::move(unplaced));
		}
	}

	bool NamesSpouse(const Row& r, const std::string& spouse) const
	{
		for(int col : c.spouse)
			if(col >= 0 && GedcomCleanId(r.Get(col)) == spouse)
				return true;
		return false;
	}

	// A husband whose row does not name the wife who named him still gets her family.
	void HusbandOfWivesOnly(const Row& r, const std::string& id)
	{
		auto named = wife_families.find(id);
		if(named == wife_families.end())
			return;
		for(const WifeFamily& f : named->second) {
			if(NamesSpouse(r, f.wife) || !husband_linked.insert(f.key).second)
				continue;
			if(const std::string* family = maps.indifams.FindPtr(f.key))
				records.Link(id, "FAMS", std::string(*family));
		}
	}

	// A new family under `key` with the partners given (an empty one is left out), their marriage
	// (see Marriage) and the children of the key.
	const std::string& OpenFamily(const std::string& key, const std::string& husband, const std::string& wife,
	                              const Row* r, size_t k)
	{
		std::string family = "0 " + GedcomPointer('F', std::to_string(++families)) + " FAM";
		if(!husband.empty())
			family += kCrLf + "1 HUSB " + GedcomPointer('I', husband);
		if(!wife.empty())
			family += kCrLf + "1 WIFE " + GedcomPointer('I', wife);
		Marriage(family, husband, wife, r, k);
		if(const std::string* children = maps.fammembers.FindPtr(key))
			family += kCrLf + *children;
		return maps.indifams.Add(key, family);
	}

	struct MarriageCells {
		std::string date, place, source;
		bool Any() const { return !date.empty() || !place.empty() || !source.empty(); }
	};

	// The marriage typed with spouse number `k` of `r`; a cell of blanks holds nothing.
	MarriageCells MarriageOf(const Row& r, size_t k) const
	{
		auto cell = [&r](int col) { return TrimCell(r.Get(col)).empty() ? std::string() : r.Get(col); };
		return {cell(c.marrdate[k]), cell(c.marrplace[k]), cell(c.marrsource[k])};
	}

	// The marriage typed on the row of `of` with the spouse cell naming `partner`, or without a
	// spouse id when this couple's family takes it: nothing when neither is there, or when a
	// husband's row that names her is a woman's, which opens a family of its own.
	MarriageCells PartnerMarriage(const std::string& of, const std::string& partner, bool husband) const
	{
		const int row = ids.RowOf(of);
		if(row < 0 || partner.empty())
			return {};
		Row r{table, row};
		if(!husband || SexOf(r, c.sex) != "F")
			for(size_t k = 0; k < c.spouse.size(); k++)
				if(c.spouse[k] >= 0 && GedcomCleanId(r.Get(c.spouse[k])) == partner)
					return MarriageOf(r, k);
		auto without = joined.find(of);
		if(without != joined.end() && without->second.partner == partner)
			return MarriageOf(r, without->second.k);
		return {};
	}

	// The marriage of the couple from both partners' rows (spouse number `k` of `r` for the row
	// that opens the family, when there is one): a value on one row only is written; where both
	// rows give different ones, the wife's is written and the husband's goes into a note of the
	// family. Both rows' sources are cited.
	void Marriage(std::string& family, const std::string& husband, const std::string& wife, const Row* r, size_t k)
	{
		const bool by_wife = r && !wife.empty() && IdOf(r->row) == wife;
		const MarriageCells hers = by_wife ? MarriageOf(*r, k) : PartnerMarriage(wife, husband, false);
		const MarriageCells his = r && !by_wife ? MarriageOf(*r, k) : PartnerMarriage(husband, wife, true);
		if(!hers.Any() && !his.Any())
			return;
		std::string differs;
		auto pick = [&differs](const std::string& w, const std::string& h, const std::string& label,
		                       const std::function<std::string(const std::string&)>& form) {
			if(w.empty())
				return h;
			if(!h.empty() && form(TrimCell(w)) != form(TrimCell(h)))
				differs += "\n" + label + form(TrimCell(h));
			return w;
		};
		const std::string date = pick(hers.date, his.date, tk::t_("Date: "),
		                              [this](const std::string& d) { return GedcomDate(d, day_first); });
		const std::string place = pick(hers.place, his.place, tk::t_("Place: "), [](const std::string& p) { return p; });
		family += kCrLf + "1 MARR";
		if(!date.empty())
			family += SubLine("DATE", date, day_first);
		if(!place.empty())
			family += SubLine("PLAC", place, day_first);
		texts.Add(family, hers.source.empty() ? his.source : hers.source, 2, false);
		if(!hers.source.empty() && !his.source.empty() && !LinkedTexts::SameLink(hers.source, his.source))
			texts.Add(family, his.source, 2, false);
		if(differs.empty())
			return;
		family += kCrLf + "1 NOTE " + GedcomSplitText(tk::t_("The husband's row gives another marriage:") + differs, 1);
		notices.differing_marriages.push_back({ids.Shown(husband), ids.Shown(wife), differs.substr(1)});
	}

	void Person(const Row& r)
	{
		std::string surname = r.Right(c.surname);
		std::string given = r.Right(c.given);
		if(surname.empty())
			surname = "?";
		if(given.empty())
			given = "?";
		const std::string& id = IdOf(r.row);
		if(id.empty())
			return;
		std::string sex = SexOf(r, c.sex);
		std::string record = "0 " + GedcomPointer('I', id) + " INDI";
		record += kCrLf + "1 NAME " + given + "/" + surname + "/";
		record += kCrLf + "2 GIVN " + given;
		record += kCrLf + "2 SURN " + surname;
		record += kCrLf + "1 SEX " + sex;
		AddEvent(record, r, {"BIRT", {{"DATE", c.birthdate}, {"PLAC", c.birthplace}}, c.birthsource}, texts, day_first);
		// BAPM is the baptism of GEDCOM 5.5.1; readers file an undefined BAPT as a custom event.
		AddEvent(record, r, {"BAPM", {{"DATE", c.baptdate}, {"PLAC", c.baptplace}}, c.baptsource}, texts, day_first);
		AddEvent(record, r, {"DEAT", {{"DATE", c.deathdate}, {"PLAC", c.deathplace}, {"CAUS", c.deathcause}}, c.deathsource},
		         texts, day_first);
		AddEvent(record, r, {"BURI", {{"DATE", c.buridate}, {"PLAC", c.buriplace}}, c.burisource}, texts, day_first);
		if(!r.Get(c.occupation).empty())
			record += kCrLf + "1 OCCU " + r.Get(c.occupation);
		if(!r.Get(c.residence).empty())
			record += kCrLf + "1 RESI " + r.Get(c.residence);
		texts.Add(record, r.Get(c.source), 1, false);
		AddMedia(record, r.Get(c.media));
		texts.Add(record, r.Get(c.note), 1, true);
		Census(record, r);
		if(sex == "F")
			WifeFamilies(record, r, id);
		MarriagesAlone(record, r, id, sex);
		SingleParent(record, id, sex);
		records.Add(id, record);
	}

	void Census(std::string& record, const Row& r)
	{
		const std::pair<const char*, int> lines[] = {
			{"DATE", c.censdate}, {"PLAC", c.censplace}, {"ADDR", c.censaddr}, {"AGE", c.censage}};
		const std::string relationship = r.Get(c.censrela);
		bool any = !relationship.empty();
		for(const auto& line : lines)
			any = any || !r.Get(line.second).empty();
		if(!any)
			return;
		record += kCrLf + "1 CENS ";
		for(const auto& line : lines)
			if(!r.Get(line.second).empty())
				record += SubLine(line.first, r.Get(line.second), day_first);
		// An event has no relationship line of its own (RELA belongs to an association): a note
		// of the event keeps it where readers show it.
		if(!relationship.empty())
			record += kCrLf + "2 NOTE " + GedcomSplitText(tk::t_("Relationship to head: ") + relationship, 2);
	}

	void WifeFamilies(std::string& record, const Row& r, const std::string& id)
	{
		for(int k = 0; k < kGedcomSpouses; k++) {
			size_t ks = static_cast<size_t>(k);
			if(c.spouse[ks] < 0)
				continue;
			std::string sp = GedcomCleanId(r.Get(c.spouse[ks]));
			if(sp.empty())
				continue;
			// A husband without a row is left out, as a wife without one is from his side.
			const bool husband = ids.HasPerson(sp);
			if(!husband && !MarriageOf(r, ks).Any())
				continue;
			std::string fam = GedcomPointer('F', std::to_string(families + 1));
			record += kCrLf + "1 FAMS " + fam;
			OpenFamily(CoupleKey(sp, id), husband ? sp : std::string(), id, &r, ks);
			wife_families[sp].push_back({CoupleKey(sp, id), id});
		}
	}

	void MarriagesAlone(std::string& record, const Row& r, const std::string& id, const std::string& sex)
	{
		auto it = alone.find(id);
		if(it == alone.end())
			return;
		for(size_t k : it->second) {
			record += kCrLf + "1 FAMS " + GedcomPointer('F', std::to_string(families + 1));
			// A blank is in no clean id, so the key is no couple's and no parent's.
			const std::string key = "MARR " + id + " " + std::to_string(k);
			OpenFamily(key, sex == "F" ? std::string() : id, sex == "F" ? id : std::string(), &r, k);
		}
	}

	void SingleParent(std::string& record, const std::string& id, const std::string& sex)
	{
		const std::string* children = maps.fammembers.FindPtr(id);
		if(!children)
			return;
		std::string fam = GedcomPointer('F', std::to_string(++families));
		std::string family = "0 " + fam + " FAM" + kCrLf + (sex == "F" ? "1 WIFE " : "1 HUSB ") + GedcomPointer('I', id) +
		                     kCrLf + *children;
		maps.indifams.Add(id, family);
		record += kCrLf + "1 FAMS " + fam;
	}
};

} // namespace

void GedcomMaps::Clear()
{
	famkeys.Clear();
	fammembers.Clear();
	indifams.Clear();
}

std::string GedcomCleanId(std::string_view id)
{
	// Blanks around an id, or inside its brackets ("[I12 ]"), would end up inside the pointer.
	std::string out;
	for(char ch : TrimCell(id))
		if(ch != '[' && ch != ']')
			out += ch;
	out = TrimCell(out);
	if(!out.empty() && out[0] == 'I')
		std::erase(out, 'I');
	std::string clean;
	for(char ch : out) {
		unsigned char b = static_cast<unsigned char>(ch);
		if(ch == '@' || ch == ' ' || ch == '%' || b < 0x20 || b == 0x7F) {
			static const char hex[] = "0123456789ABCDEF";
			clean += '%';
			clean += hex[b >> 4];
			clean += hex[b & 15];
		}
		else
			clean += ch;
	}
	return clean;
}

std::string GedcomPointer(char kind, std::string_view clean)
{
	std::string pointer = "@";
	pointer += kind;
	pointer += clean;
	return pointer + "@";
}

std::string GedcomMediaForm(std::string_view path)
{
	std::string form;
	for(char ch : tk::ToLowerAscii(tk::GetFileExt(path)))
		if(ch != '.')
			form += ch;
	for(auto [part, name] : {std::pair{"jpg", "jpeg"}, {"tif", "tiff"}, {"htm", "html"}, {"txt", "text"}})
		if(form.find(part) != std::string::npos)
			return name;
	return form;
}

std::string GedcomHeaderText(const GedcomHeader& h)
{
	return "0 HEAD" + kCrLf + "1 SOUR Vellumark" + kCrLf + "2 VERS " + h.version + kCrLf + "2 CORP Tollarby" + kCrLf +
	       "1 DATE " + h.date + kCrLf + "1 FILE " + h.filename + kCrLf + "1 GEDC" + kCrLf + "2 VERS 5.5.1" + kCrLf +
	       "2 FORM LINEAGE-LINKED" + kCrLf + "1 CHAR UTF-8" + kCrLf + "1 LANG " + h.language;
}

std::string BuildGedcom(const ExportTable& table, const GedcomColumns& columns, const GedcomHeader& header,
                        GedcomMaps maps, bool day_first, const GedcomProgress& progress, GedcomNotices* notices)
{
	maps.Clear();
	GedcomNotices unused;
	Writer writer(table, columns, maps, day_first, progress, header.charset, notices ? *notices : unused);
	writer.ChildLines();
	writer.Persons();
	writer.Couples();
	writer.Families();
	return writer.Text(GedcomHeaderText(header));
}

} // namespace vm
