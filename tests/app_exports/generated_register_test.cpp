// A generated parish register of thousands of persons, written by Python's csv module, opened and
// exported to GEDCOM through the menus, and read back by Gramps: every person, birth, family,
// child and marriage arrives, wherever the transcriber typed the marriage: on the row that names
// the spouse, on the partner's row that does not, on both, on the rows of a child's parents who
// name no spouse, or on a row that names no spouse at all.
#include <iterator>
#include <random>

#include "tests/app_exports/gramps_reading.h"
#include "toolkit/core/bytes.h"

namespace {

// A JSON string holding `s`.
std::string JsonText(const std::string& s)
{
	std::string out = "\"";
	for(char ch : s) {
		const unsigned char b = static_cast<unsigned char>(ch);
		if(ch == '"' || ch == '\\')
			out += std::string("\\") + ch;
		else if(b < 0x20) {
			static const char hex[] = "0123456789abcdef";
			out += std::string("\\u00") + hex[b >> 4] + hex[b & 15];
		}
		else
			out += ch;
	}
	return out + "\"";
}

// Writes `rows` as the CSV file `path` with Python's csv module, as other programs write them.
bool WriteCsvWithPython(const std::vector<std::vector<std::string>>& rows, const std::string& json, const std::string& path)
{
	std::string text = "[";
	for(size_t r = 0; r < rows.size(); r++) {
		text += r ? ",\n[" : "[";
		for(size_t c = 0; c < rows[r].size(); c++)
			text += (c ? "," : "") + JsonText(rows[r][c]);
		text += "]";
	}
	if(!tk::SaveFile(json, text + "]\n"))
		return false;
	const char* script = "import csv, json, sys\n"
	                     "rows = json.load(open(sys.argv[1], encoding='utf-8'))\n"
	                     "with open(sys.argv[2], 'w', newline='', encoding='utf-8') as f:\n"
	                     "    csv.writer(f).writerows(rows)\n";
	return RunCaptured({"python3", "-c", script, json, path}).exit_code == 0;
}

// The register and the Gramps tree it is to give (as GrampsTree prints it).
struct Register {
	std::vector<std::vector<std::string>> rows;
	std::vector<std::string> tree;
	int marriages = 0;
};

enum Column { kId, kSurname, kGiven, kSex, kFather, kMother, kSpouse, kMarried, kMarriagePlace, kBirth, kColumns };

Register GenerateRegister(int persons, unsigned seed)
{
	static const char* const men[] = {"Jan", "Piotr", "J\xC3\xB3zef", "\xC5\x81ukasz", "Dimitrios", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD",
	                                  "Fran\xC3\xA7ois", "J\xC3\xBCrgen"};
	static const char* const women[] = {"Anna", "Zofia", "\xC5\x81ucja", "Ma\xC5\x82gorzata", "\xCE\x96\xCF\x89\xCE\xAE",
	                                    "\xD0\x9E\xD0\xBB\xD1\x8C\xD0\xB3\xD0\xB0", "Zo\xC3\xAB", "H\xC3\xA9l\xC3\xA8ne"};
	static const char* const surnames[] = {"Nowak", "Kowalski", "W\xC3\xB3jcik", "\xC5\xBB\xC3\xB3\xC5\x82w",
	                                       "Papadopoulos", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2", "M\xC3\xBCller"};
	static const char* const places[] = {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "Krak\xC3\xB3w", "Gda\xC5\x84sk",
	                                     "\xCE\x98\xCE\xB5\xCF\x83\xCF\x83\xCE\xB1\xCE\xBB\xCE\xBF\xCE\xBD\xCE\xAF\xCE\xBA\xCE\xB7",
	                                     "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "Saint-\xC3\x89tienne",
	                                     "K\xC3\xB6ln, St. Maria"};
	std::mt19937 random(seed);
	auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
	Register reg;
	reg.rows.push_back({"ID", "Surname", "Given", "Sex", "Father", "Mother", "Spouse", "Married", "Marriage Place", "Birth"});
	int next = 0;
	// A person of the register: a given name unique in the register, so that the tree names each.
	auto person = [&](bool woman, const std::string& surname, int born) {
		const std::string given =
			std::string(woman ? women[pick(8)] : men[pick(8)]) + " " + std::to_string(++next);
		std::vector<std::string> row(kColumns);
		row[kId] = "I" + std::to_string(next);
		row[kSurname] = surname;
		row[kGiven] = given;
		row[kSex] = woman ? "F" : "M";
		row[kBirth] = std::to_string(born);
		reg.tree.push_back("person " + given);
		reg.tree.push_back(given + " Birth dateval val=\"" + std::to_string(born) + "\"");
		reg.rows.push_back(row);
		return reg.rows.size() - 1;
	};
	// A marriage as typed, and as Gramps gives it.
	auto marriage = [&](std::string& typed, std::string& read) {
		const int year = 1800 + pick(90), day = 1 + pick(28), month = 1 + pick(12);
		char date[16];
		std::snprintf(date, sizeof date, "%02d-%02d", month, day);
		switch(pick(3)) {
		case 0:
			typed = (day < 10 ? "0" : "") + std::to_string(day) + "/" + (month < 10 ? "0" : "") + std::to_string(month) +
			        "/" + std::to_string(year);
			read = "dateval val=\"" + std::to_string(year) + "-" + date + "\"";
			break;
		case 1:
			typed = std::to_string(year);
			read = "dateval val=\"" + typed + "\"";
			break;
		default:
			typed = "abt " + std::to_string(year);
			read = "dateval val=\"" + std::to_string(year) + "\" type=\"about\"";
		}
	};
	while(next < persons) {
		const std::string surname = surnames[pick(7)];
		const int kind = pick(9);
		std::string date, date_read;
		marriage(date, date_read);
		const std::string place = places[pick(7)];
		const std::string event = " Marriage " + date_read + " @" + place;
		reg.marriages++;
		if(kind == 8) { // a row that names no spouse, and no row names it
			const bool woman = pick(2);
			const size_t p = person(woman, surname, 1790 + pick(80));
			reg.rows[p][kMarried] = date;
			reg.rows[p][kMarriagePlace] = place;
			const std::string couple = woman ? "?+" + reg.rows[p][kGiven] : reg.rows[p][kGiven] + "+?";
			reg.tree.push_back("family " + couple + ":");
			reg.tree.push_back(couple + event);
			continue;
		}
		const size_t h = person(false, surname, 1790 + pick(80));
		const size_t w = person(true, surname, 1790 + pick(80));
		const std::string husband = reg.rows[h][kId], wife = reg.rows[w][kId];
		// Where the spouse ids and the marriage are typed.
		const bool husband_names = kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 6;
		const bool wife_names = kind == 0 || kind == 1 || kind == 4 || kind == 5 || kind == 6;
		const bool on_husband = kind == 1 || kind == 2 || kind == 4 || kind == 6 || kind == 7;
		const bool on_wife = kind == 0 || kind == 3 || kind == 5 || kind == 6;
		if(husband_names)
			reg.rows[h][kSpouse] = pick(4) ? wife : "[" + wife + "]";
		if(wife_names)
			reg.rows[w][kSpouse] = husband;
		for(auto [on, row] : {std::pair{on_husband, h}, std::pair{on_wife, w}})
			if(on) {
				reg.rows[row][kMarried] = date;
				reg.rows[row][kMarriagePlace] = place;
			}
		const std::string couple = reg.rows[h][kGiven] + "+" + reg.rows[w][kGiven];
		// A couple named only as their children's parents has at least one child.
		const int children = kind == 7 ? 1 + pick(3) : pick(4);
		std::string family = "family " + couple + ":";
		for(int c = 0; c < children; c++) {
			const size_t child = person(pick(2), surname, 1820 + pick(80));
			reg.rows[child][kFather] = husband;
			reg.rows[child][kMother] = wife;
			family += (c ? ", " : " ") + reg.rows[child][kGiven];
		}
		reg.tree.push_back(family);
		reg.tree.push_back(couple + event);
	}
	std::sort(reg.tree.begin(), reg.tree.end());
	return reg;
}

using GeneratedRegister = GrampsReading;

TEST_F(GeneratedRegister, EveryMarriageReachesGrampsWhereverItWasTyped)
{
	for(auto [persons, seed] : {std::pair{60, 7u}, std::pair{5000, 60u}}) {
		SCOPED_TRACE(std::to_string(persons) + " persons");
		const Register reg = GenerateRegister(persons, seed);
		ASSERT_TRUE(WriteCsvWithPython(reg.rows, Path("register.json"), Path("register.csv")));
		vellumark& w = Start();
		w.settings.ukdate = 1;
		w.Open();
		Choose("Open", Path("register.csv"));
		MainMenu({"File", "Open Document File"});
		ASSERT_EQ(w.worksheetgrid.GetRowCount(), static_cast<int>(reg.rows.size()) - 1);
		tk::DeleteFile(Path("register.ged"));
		ExportGedcomThroughTheMenu(w, Path("register.ged"));
		EXPECT_TRUE(screen.AllAnswersUsed()) << screen.GetPrompts().back().text;
		GrampsRead read = ReadWithGramps("register.ged");
		ASSERT_EQ(read.run.exit_code, 0) << read.messages;
		EXPECT_EQ(tk::TrimBoth(Between(read.messages, "GEDCOM import report:", "Exporting:")), "No errors detected")
			<< read.messages;
		const std::vector<std::string> tree = GrampsTree(read.xml.output).Lines();
		std::vector<std::string> missed, instead;
		std::set_difference(reg.tree.begin(), reg.tree.end(), tree.begin(), tree.end(), std::back_inserter(missed));
		std::set_difference(tree.begin(), tree.end(), reg.tree.begin(), reg.tree.end(), std::back_inserter(instead));
		auto listed = [](const std::vector<std::string>& lines) {
			std::string out;
			for(size_t i = 0; i < lines.size() && i < 40; i++)
				out += "\n  " + lines[i];
			return out + (lines.size() > 40 ? "\n  ..." : "");
		};
		EXPECT_TRUE(missed.empty() && instead.empty())
			<< reg.marriages << " marriages; not read:" << listed(missed) << "\nread instead:" << listed(instead);
		EXPECT_EQ(Count(read.xml.output, "<type>Marriage</type>"), static_cast<size_t>(reg.marriages));
		app.reset();
		screen.Reset();
	}
}

} // namespace
