// The rules that turn an individual's lines, and the families it names, into its row's cells.
#include <bit>
#include <cstring>

#include "worksheetio/gedcom_importer.h"

namespace vm::gedcom {

Importer::FamilyRecord* Importer::FamilyLines(std::string_view id)
{
	if(auto it = familylines.find(id); it != familylines.end())
		return &it->second;
	const std::string key(id);
	const std::string* rec = id.empty() ? nullptr : shared.families.FindPtr(key);
	if(!rec)
		return nullptr;
	FamilyRecord& family = familylines[key];
	std::string_view record = *rec;
	if(record.find('\r') != std::string_view::npos) {
		family.text = *rec;
		std::erase(family.text, '\r');
		record = family.text;
	}
	family.lines = tk::SplitViews(record, '|');
	return &family;
}

void Importer::Family(std::string_view line)
{
	bool child = Starts(line, "1 FAMC");
	std::string scratch;
	FamilyRecord* found = FamilyLines(IdView(line, {child ? "1 FAMC" : "1 FAMS"}, scratch));
	if(!child)
		spouses++;
	if(!found)
		return;
	const std::vector<std::string_view>& lines = found->lines;
	if(child) {
		// Both parents come from the first family, never one from each.
		if(parented)
			return;
		parented = true;
		if(!found->parentsread) {
			for(std::string_view p : lines) {
				if(Starts(p, "1 HUSB"))
					found->husband = IdAfter(p, {"1 HUSB"});
				else if(Starts(p, "1 WIFE"))
					found->wife = IdAfter(p, {"1 WIFE"});
			}
			found->parentsread = true;
		}
		if(found->husband)
			row[23] = *found->husband;
		if(found->wife)
			row[24] = *found->wife;
		return;
	}
	const int n = spouses;
	const bool inrange = n >= 1 && n <= 8;
	std::string sink; // the cells past the eighth spouse
	auto cell = [&](int i) -> std::string& {
		if(!inrange) {
			sink.clear();
			return sink;
		}
		return row[static_cast<size_t>(25 + 5 * (n - 1) + i)];
	};
	bool marr = false, pendingsource = false;
	fampath.clear();
	for(std::string_view p : lines) {
		int k = UpdatePath(p, fampath, famlevel, true);
		if(Starts(p, "1")) {
			marr = false;
			pendingsource = false;
		}
		if(Starts(p, "1 HUSB") || Starts(p, "1 WIFE")) {
			const std::string_view sid = IdView(p, {"1 HUSB", "1 WIFE"}, scratch);
			if(sid != row[0])
				cell(0) = sid;
		}
		else if(Starts(p, "1 DIV Y"))
			cell(4) = "Divorced";
		else if(Starts(p, "1 STAT") || Starts(p, "1 _STAT"))
			Fill(cell(4), ValueView(p, {"1 _STAT", "1 STAT"}, scratch));
		else if(Starts(p, "1 MARR"))
			marr = true;
		else if(marr && Starts(p, "2 DATE"))
			Fill(cell(1), TagValue(p, "2 DATE", scratch));
		else if(marr && (Starts(p, "2 STAT") || Starts(p, "2 _STAT")))
			Fill(cell(4), ValueView(p, {"2 _STAT", "2 STAT"}, scratch));
		else if(marr && Starts(p, "2 PLAC"))
			Fill(cell(2), TagValue(p, "2 PLAC", scratch));
		else if(Starts(p, "1 SOUR @")) {
			std::string sid = IdAfter(p, {"1 SOUR @"});
			if(const std::string* text = shared.sources.FindPtr(sid)) {
				cell(3) = Cited("source", "fam_" + sid, *text);
			}
		}
		else if(Starts(p, "1 SOUR")) {
			Fill(cell(3), TagValue(p, "1 SOUR", scratch));
			pendingsource = true;
		}
		else if(pendingsource && Starts(p, "2 CONT"))
			cell(3) += " / " + Value(p, {"2 CONT"});
		else if(pendingsource && Starts(p, "2 CONC"))
			cell(3) += ConcValue(p, "2 CONC");
		else if(Starts(p, "1 CHIL") || p.find("@ FAM") != std::string::npos)
			;
		else
			LogFamily(p, k);
	}
}

namespace {

// The tags the rules name. A rule's tag is a prefix of the line after its level digit and blank, so
// "1 BIRTH" is a birth and "1 CHRA" a christening; no four-letter tag begins with a three-letter one,
// so a line has at most one of them.
enum Tag {
	T_NONE, T_NAME, T_SURN, T_GIVN, T_TITL, T_NPFX, T_SEX, T_OCCU, T_UID, T_RIN, T_CHAN, T_DATE, T_TIME, T_SOUR,
	T_CONT, T_CONC, T_NOTE, T_BIRT, T_BAPT, T_DEAT, T_BURI, T_CENS, T_EVEN, T_OBJE, T_CAUS, T_PLAC, T_ADDR,
	T_AGE, T_RELA, T_FILE, T_FORM
};

constexpr uint32_t Key(std::string_view s)
{
	uint32_t k = 0;
	for(char c : s)
		k = k << 8 | static_cast<unsigned char>(c);
	return k;
}

// The four bytes of a line from its third on as Key gives them, loaded at once.
uint32_t KeyAt2(std::string_view line)
{
	uint32_t k;
	std::memcpy(&k, line.data() + 2, 4);
	return std::endian::native == std::endian::little ? __builtin_bswap32(k) : k;
}

// The tag of a line "<level digit> <tag>...", found once, so that each line is compared with the
// rules of its level and context only.
Tag TagOf(std::string_view line)
{
	if(line.size() >= 6) {
		switch(KeyAt2(line)) {
		case Key("NAME"): return T_NAME;
		case Key("SURN"): return T_SURN;
		case Key("GIVN"): return T_GIVN;
		case Key("TITL"): return T_TITL;
		case Key("NPFX"): return T_NPFX;
		case Key("OCCU"): return T_OCCU;
		case Key("_UID"): return T_UID;
		case Key("CHAN"): return T_CHAN;
		case Key("DATE"): return T_DATE;
		case Key("TIME"): return T_TIME;
		case Key("SOUR"): return T_SOUR;
		case Key("CONT"): return T_CONT;
		case Key("CONC"): return T_CONC;
		case Key("NOTE"): return T_NOTE;
		case Key("BIRT"): return T_BIRT;
		case Key("BAPT"): case Key("BAPM"): case Key("BAPL"): return T_BAPT;
		case Key("DEAT"): return T_DEAT;
		case Key("BURI"): return T_BURI;
		case Key("CENS"): return T_CENS;
		case Key("EVEN"): return T_EVEN;
		case Key("OBJE"): return T_OBJE;
		case Key("CAUS"): return T_CAUS;
		case Key("PLAC"): return T_PLAC;
		case Key("ADDR"): return T_ADDR;
		case Key("RELA"): return T_RELA;
		case Key("FILE"): return T_FILE;
		case Key("FORM"): return T_FORM;
		default: break;
		}
	}
	if(line.size() >= 5) {
		switch(line.size() >= 6 ? KeyAt2(line) >> 8 : Key(line.substr(2, 3))) {
		case Key("SEX"): return T_SEX;
		case Key("RIN"): return T_RIN;
		case Key("CHR"): return T_BAPT;
		case Key("AGE"): return T_AGE;
		default: break;
		}
	}
	return T_NONE;
}

// The text of a line's tag with its level: "2 DATE" of "2 DATE 1850".
std::string_view TagText(std::string_view line, Tag tag)
{
	// TagOf found the tag in the line's first bytes.
	return std::string_view(line.data(), tag == T_SEX || tag == T_RIN || tag == T_AGE ? 5 : 6);
}

} // namespace

bool Importer::Handled(std::string_view line)
{
	// Every rule's line has a level digit, a blank and a tag of at least three letters.
	if(line.size() < 5 || line[1] != ' ')
		return false;
	const Tag tag = TagOf(line);
	if(tag == T_NONE)
		return false;
	const char level = line[0];
	const std::string_view tagtext = TagText(line, tag);
	std::string scratch;
	auto value = [&] { return TagValue(line, tagtext, scratch); };
	auto cited = [&](std::string_view tag, size_t cellindex, const char* prefix) {
		// A citation line gives the same file wherever it stands: each is worked out once.
		Citations& known = citations[cellindex];
		auto it = known.find(line);
		if(it == known.end()) {
			std::string id = IdAfter(line, {tag});
			const std::string* text = shared.sources.FindPtr(id);
			it = known.emplace(line, text ? &Cited("source", prefix + id, *text) : nullptr).first;
		}
		if(it->second)
			row[cellindex] = *it->second;
	};
	auto inplace = [&](std::string_view tag, size_t cellindex, const char* prefix) {
		std::string file = LinkedFile("source", prefix + personid, prefix + Part('S'));
		row[cellindex] = file;
		source = Pending{tk::TrimLeft(ConcValue(line, tag)), file, true};
	};
	auto source_at = [&](std::string_view citedtag, size_t cellindex, const char* citedprefix, const char* inplaceprefix) {
		if(line.starts_with(citedtag))
			cited(citedtag, cellindex, citedprefix);
		else
			inplace(tagtext, cellindex, inplaceprefix);
	};
	// A continuation of the pending source or note.
	auto cont = [&](Pending& p) {
		if(!p.on)
			return false;
		if(tag == T_CONT)
			p.text.append(kCrLf).append(value());
		else
			p.text += ConcValue(line, tagtext);
		return true;
	};
	const bool event = ctx == BIRT || ctx == BAPT || ctx == DEAT || ctx == BURI;
	switch(level) {
	case '1':
		// Every level-1 line has emptied the context before it comes here.
		if(inside) {
			switch(tag) {
			case T_NAME: {
				if(named) {
					// A nickname or married name: logged with its lines, the first name stays.
					ctx = OTHERNAME;
					return false;
				}
				named = true;
				// The surname is the text between the slashes, the given names the rest.
				std::string rest(value());
				size_t a = rest.find('/');
				if(a == std::string::npos)
					row[2] = tk::TrimBoth(rest);
				else {
					size_t b = rest.find('/', a + 1);
					if(b == std::string::npos)
						b = rest.size();
					row[1] = tk::TrimBoth(rest.substr(a + 1, b - a - 1));
					std::string given = rest.substr(0, a) + " " + (b < rest.size() ? rest.substr(b + 1) : std::string());
					row[2] = tk::TrimBoth(given);
					while(row[2].find("  ") != std::string::npos)
						row[2] = tk::ReplaceAll(row[2], "  ", " ");
				}
				ctx = NAME;
				return true;
			}
			case T_TITL: case T_NPFX: Fill(row[3], ValueView(line, {"1 TITL", "1 NPFX"}, scratch)); return true;
			case T_SEX: Fill(row[4], value()); return true;
			case T_OCCU: Fill(row[20], value()); ctx = OCCU; return true;
			case T_UID: Fill(row[70], value()); return true;
			case T_RIN: Fill(row[71], value()); return true;
			case T_SOUR: source_at("1 SOUR @", 19, "sour_", "esour_"); return true;
			case T_NOTE:
				if(Starts(line, "1 NOTE @")) {
					std::string id = IdAfter(line, {"1 NOTE @"});
					if(const std::string* text = shared.notes.FindPtr(id)) {
						row[18] = Cited("notes", "note_" + id, *text);
					}
					return true;
				}
				else {
					std::string file = LinkedFile("notes", "enote_" + personid, "enote_" + Part('N'));
					row[18] = file;
					// Trailing blanks stay until the text is complete: a CONC line may follow.
					note = Pending{tk::TrimLeft(ConcValue(line, "1 NOTE")), file, true};
					ctx = CNOTE;
					return true;
				}
			default: break;
			}
		}
		switch(tag) {
		case T_BIRT: ctx = BIRT; return true;
		case T_BAPT: ctx = BAPT; return true;
		case T_DEAT: ctx = DEAT; return true;
		case T_BURI: ctx = BURI; return true;
		case T_CENS: ctx = CENS; return true;
		case T_CHAN: ctx = CHAN; return true;
		case T_EVEN: ctx = EVEN; return true;
		case T_OBJE: ctx = OBJE; return true;
		default: return false;
		}
	case '2':
		if(!inside)
			return false;
		if(ctx == NAME) {
			switch(tag) {
			case T_SURN: Fill(row[1], value()); return true;
			case T_GIVN: Fill(row[2], value()); return true;
			case T_TITL: case T_NPFX: Fill(row[3], ValueView(line, {"2 TITL", "2 NPFX"}, scratch)); return true;
			case T_SOUR: source_at("2 SOUR @", 19, "sour_", "esour_"); return true;
			default: return false;
			}
		}
		if(ctx == CHAN && tag == T_DATE) {
			Fill(row[72], value());
			return true;
		}
		if(ctx == EMPTY && (tag == T_CONT || tag == T_CONC))
			return cont(source);
		if(ctx == CNOTE && (tag == T_CONT || tag == T_CONC))
			return cont(note);
		if(event) {
			// Date, place and source cells of each event.
			static const size_t cells[4][3] = {{5, 6, 7}, {8, 9, 10}, {11, 12, 13}, {14, 16, 17}};
			static const char* const cited_prefix[4] = {"bi_", "ba_", "de_", "bu_"};
			static const char* const inplace_prefix[4] = {"ebi_", "eba_", "ede_", "ebu_"};
			int e = ctx == BIRT ? 0 : ctx == BAPT ? 1 : ctx == DEAT ? 2 : 3;
			switch(tag) {
			case T_DATE: Fill(row[cells[e][0]], value()); return true;
			case T_CAUS:
				if(ctx != DEAT)
					return false;
				Fill(row[15], tk::TrimBoth(line.find("2 CAUSE") != std::string::npos ? Without(std::string(line), {"2 CAUSE"}) : Without(std::string(line), {"2 CAUS"})));
				return true;
			case T_PLAC: Fill(row[cells[e][1]], value()); return true;
			case T_SOUR: source_at("2 SOUR @", cells[e][2], cited_prefix[e], inplace_prefix[e]); return true;
			default: return false;
			}
		}
		if(ctx == CENS) {
			const Tag tags[] = {T_DATE, T_PLAC, T_ADDR, T_AGE, T_RELA};
			for(size_t i = 0; i < 5; i++)
				if(tag == tags[i]) {
					Fill(row[65 + i], value());
					return true;
				}
			return false;
		}
		if(ctx == OBJE) {
			switch(tag) {
			case T_FILE: Fill(row[21], value()); return true;
			case T_TITL: Fill(row[22], value()); return true;
			case T_FORM: return true;
			default: return false;
			}
		}
		return false;
	case '3':
		if(!inside)
			return false;
		if(ctx == CHAN && tag == T_TIME) {
			row[72].append("-").append(value());
			return true;
		}
		if((ctx == NAME || event) && (tag == T_CONT || tag == T_CONC))
			return cont(source);
		return false;
	default: return false;
	}
}

} // namespace vm::gedcom
