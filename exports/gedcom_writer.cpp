#include "exports/gedcom_writer.h"

#include "exports/gedcom_text.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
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

// The numbered records of linked text files, and their counters.
struct LinkedTexts {
	int charset = 0; // the CHARSET setting the files are read by
	int sources = 0;
	int notes = 0;
	std::string source_records;
	std::string note_records;

	// Writes `value` as the source or note of a line at `level` into `record`: a ".txt" value
	// becomes a pointer to a record made from the file, any other value is written inline.
	void Add(std::string& record, const std::string& value, int level, bool note)
	{
		if(value.empty())
			return;
		const std::string lvl = std::to_string(level);
		const std::string tag = note ? " NOTE " : " SOUR ";
		if(!EndsWith(value, ".txt")) {
			record += kCrLf + lvl + tag + GedcomSplitText(value, level);
			return;
		}
		int n = note ? ++notes : ++sources;
		std::string path = tk::UnixPath(TrimCellRight(value));
		if(!tk::FileExists(path))
			return; // the number stays used
		const std::string id = GedcomPointer(note ? 'N' : 'S', std::to_string(n));
		std::string& records = note ? note_records : source_records;
		if(!records.empty())
			records += kCrLf;
		records += "0 " + id + tag + GedcomSplitText(tk::LoadUserText(path, charset), 0);
		record += kCrLf + lvl + tag + id;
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

std::string ParentKey(const Row& r, const GedcomColumns& c)
{
	std::string father = GedcomCleanId(r.Get(c.father));
	std::string mother = GedcomCleanId(r.Get(c.mother));
	if(!father.empty() && !mother.empty())
		return father + "-" + mother;
	return father.empty() ? mother : father;
}

// An event block: the tag line when any value is there, then its sub-lines.
struct Event {
	const char* tag;
	std::vector<std::pair<const char*, int>> lines; // sub-tag, column
	int source;
};

void AddEvent(std::string& record, const Row& r, const Event& e, LinkedTexts& texts)
{
	bool any = !r.Get(e.source).empty();
	for(const auto& line : e.lines)
		any = any || !r.Get(line.second).empty();
	if(!any)
		return;
	record += kCrLf + "1 " + e.tag + " ";
	for(const auto& line : e.lines)
		if(!r.Get(line.second).empty())
			record += kCrLf + "2 " + line.first + " " + r.Get(line.second);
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

// Appends a FAMS or FAMC line to the first record of `id`, which moves to the end of the table.
void LinkFamily(GedcomMap& famkeys, const std::string& id, const std::string& tag, const std::string& family_text)
{
	size_t a = family_text.find('@');
	size_t b = a == std::string::npos ? a : family_text.find('@', a + 1);
	if(b == std::string::npos)
		return;
	const std::string* record = famkeys.FindPtr(id);
	if(!record)
		return;
	std::string updated = *record + kCrLf + "1 " + tag + " " + family_text.substr(a, b - a + 1);
	famkeys.RemoveKey(id);
	famkeys.Add(id, updated);
}

class Writer {
public:
	Writer(const ExportTable& table, const GedcomColumns& c, GedcomMaps maps, const GedcomProgress& progress,
	       int charset)
		: table(table), c(c), maps(maps), progress(progress)
	{
		texts.charset = charset;
	}

	void ChildLines()
	{
		if(c.father < 0 || c.mother < 0)
			return;
		for(int i = 0; i < table.GetRowCount(); i++) {
			Step("exporting to ged", i);
			Row r{table, i};
			std::string child = GedcomCleanId(r.Get(c.id));
			std::string key = ParentKey(r, c);
			if(child.empty() || key.empty())
				continue;
			std::string line = "1 CHIL " + GedcomPointer('I', child);
			if(const std::string* lines = maps.fammembers.FindPtr(key)) {
				std::string joined = *lines + kCrLf + line;
				maps.fammembers.RemoveKey(key);
				maps.fammembers.Add(key, joined);
			}
			else
				maps.fammembers.Add(key, line);
		}
	}

	void Persons()
	{
		for(int i = 0; i < table.GetRowCount(); i++) {
			Step("exporting to ged", i);
			Person(Row{table, i});
		}
	}

	void Families()
	{
		for(int i = 0; i < table.GetRowCount(); i++) {
			Step("Processing Families", i);
			Row r{table, i};
			std::string id = GedcomCleanId(r.Get(c.id));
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
				const std::string* family = maps.indifams.FindPtr(id + "-" + sp);
				if(family && family->find(id) != std::string::npos)
					LinkFamily(maps.famkeys, id, "FAMS", std::string(*family));
			}
			if(c.father >= 0 && c.mother >= 0) {
				std::string key = ParentKey(r, c);
				const std::string* family = key.empty() ? nullptr : maps.indifams.FindPtr(key);
				if(family && family->find(GedcomPointer('I', id)) != std::string::npos)
					LinkFamily(maps.famkeys, id, "FAMC", std::string(*family));
			}
		}
		for(int i = 0; i < table.GetRowCount(); i++)
			Step("Processing Media Links", i);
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
	const ExportTable& table;
	const GedcomColumns& c;
	GedcomMaps maps;
	const GedcomProgress& progress;
	LinkedTexts texts;
	int families = 0;

	void Step(const char* text, int row)
	{
		if(progress)
			progress(text, row, table.GetRowCount());
	}

	void Person(const Row& r)
	{
		std::string surname = r.Right(c.surname);
		std::string given = r.Right(c.given);
		if(surname.empty())
			surname = "?";
		if(given.empty())
			given = "?";
		if(r.Get(c.id).empty())
			return;
		std::string id = GedcomCleanId(r.Get(c.id));
		if(id.empty())
			return;
		std::string sex = SexOf(r, c.sex);
		std::string record = "0 " + GedcomPointer('I', id) + " INDI";
		record += kCrLf + "1 NAME " + given + "/" + surname + "/";
		record += kCrLf + "2 GIVN " + given;
		record += kCrLf + "2 SURN " + surname;
		record += kCrLf + "1 SEX " + sex;
		AddEvent(record, r, {"BIRT", {{"DATE", c.birthdate}, {"PLAC", c.birthplace}}, c.birthsource}, texts);
		AddEvent(record, r, {"BAPT", {{"DATE", c.baptdate}, {"PLAC", c.baptplace}}, c.baptsource}, texts);
		AddEvent(record, r, {"DEAT", {{"DATE", c.deathdate}, {"PLAC", c.deathplace}, {"CAUS", c.deathcause}}, c.deathsource},
		         texts);
		AddEvent(record, r, {"BURI", {{"DATE", c.buridate}, {"PLAC", c.buriplace}}, c.burisource}, texts);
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
		SingleParent(record, id, sex);
		maps.famkeys.Add(id, record);
	}

	void Census(std::string& record, const Row& r)
	{
		const std::pair<const char*, int> lines[] = {{"DATE", c.censdate}, {"PLAC", c.censplace}, {"ADDR", c.censaddr},
		                                             {"AGE", c.censage}, {"RELA", c.censrela}};
		bool any = false;
		for(const auto& line : lines)
			any = any || !r.Get(line.second).empty();
		if(!any)
			return;
		record += kCrLf + "1 CENS ";
		for(const auto& line : lines)
			if(!r.Get(line.second).empty())
				record += kCrLf + "2 " + line.first + " " + r.Get(line.second);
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
			std::string fam = GedcomPointer('F', std::to_string(++families));
			std::string family = "0 " + fam + " FAM" + kCrLf + "1 HUSB " + GedcomPointer('I', sp) + kCrLf + "1 WIFE " +
			                     GedcomPointer('I', id);
			record += kCrLf + "1 FAMS " + fam;
			std::string date = r.Get(c.marrdate[ks]), place = r.Get(c.marrplace[ks]), source = r.Get(c.marrsource[ks]);
			if(!date.empty() || !place.empty() || !source.empty()) {
				family += kCrLf + "1 MARR";
				if(!date.empty())
					family += kCrLf + "2 DATE " + date;
				if(!place.empty())
					family += kCrLf + "2 PLAC " + place;
				texts.Add(family, source, 2, false);
			}
			std::string key = sp + "-" + id;
			if(const std::string* children = maps.fammembers.FindPtr(key))
				family += kCrLf + *children;
			maps.indifams.Add(key, family);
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
                        GedcomMaps maps, const GedcomProgress& progress)
{
	maps.Clear();
	Writer writer(table, columns, maps, progress, header.charset);
	writer.ChildLines();
	writer.Persons();
	writer.Families();
	return writer.Text(GedcomHeaderText(header));
}

} // namespace vm
