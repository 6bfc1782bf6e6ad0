#pragma once
// Gramps reading an exported GEDCOM file into a new tree of its own, and that tree as lines a
// test compares with what the sheet held.
#include <algorithm>
#include <map>

#include "tests/app_exports/exports_fixture.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/process.h"

inline tk::RunResult RunCaptured(const std::vector<std::string>& argv)
{
	tk::RunOptions o;
	o.capture_output = true;
	o.capture_error = true;
	return tk::RunProcess(argv, o);
}

// The text between the first `open` after `from` and the next `close`.
inline std::string Between(const std::string& s, const std::string& open, const std::string& close, size_t from = 0)
{
	size_t a = s.find(open, from);
	if(a == std::string::npos)
		return "(no " + open + ")";
	a += open.size();
	return s.substr(a, s.find(close, a) - a);
}

struct GrampsRead {
	tk::RunResult run;    // Gramps importing the file into a new family tree and exporting it
	std::string messages; // what Gramps said
	tk::RunResult xml;    // the tree in Gramps' own XML
};

inline size_t Count(const std::string& s, const std::string& what)
{
	size_t n = 0;
	for(size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
		n++;
	return n;
}

class GrampsReading : public ExportsTest {
protected:
	// Gramps reads the file `name` of the test folder into a new tree, with a home of its own.
	GrampsRead ReadWithGramps(const std::string& name)
	{
		std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
		setenv("HOME", Path("home").c_str(), 1);
		tk::RealizeDirectory(Path("home"));
		GrampsRead read;
		read.run = RunCaptured({"gramps", "-y", "-C", "family", "-i", Path(name), "-e", Path("family.gramps")});
		setenv("HOME", saved_home.c_str(), 1);
		read.messages = read.run.output + read.run.error;
		read.xml = RunCaptured({"gzip", "-dc", Path("family.gramps")});
		// The next reading starts on a new tree.
		tk::DeleteFolderDeep(Path("home"));
		tk::DeleteFile(Path("family.gramps"));
		return read;
	}

	// File > Export > Gedcom as a user picks it, the menus opened with Alt+F and clicked, the file
	// named in the selector.
	void ExportGedcomThroughTheMenu(vellumark& w, const std::string& path)
	{
		w.settings.exportged = 1;
		if(!w.IsOpen())
			w.Open();
		Choose("Export to gedcom", path);
		MainMenu({"File", "Export", "Gedcom"});
	}

	// The tree in Gramps' own XML, once Gramps has read the file without errors.
	std::string ReadCleanlyWithGramps(const std::string& name)
	{
		GrampsRead read = ReadWithGramps(name);
		EXPECT_EQ(read.run.exit_code, 0) << read.messages;
		EXPECT_NE(read.messages.find("No errors detected"), std::string::npos) << read.messages;
		EXPECT_EQ(read.xml.exit_code, 0);
		return read.xml.output;
	}
};

// The Gramps tree as lines a test can compare: each person by first name, each family as
// father+mother (a missing one as "?") with its children, each event of a person or family with
// its date, place, cited sources and notes, each family note, and each source with its text.
class GrampsTree {
public:
	explicit GrampsTree(const std::string& xml)
	{
		for(const char* kind : {"person", "family", "event", "citation", "source", "placeobj", "note"})
			blocks[kind] = Blocks(xml, kind);
	}

	std::vector<std::string> Lines() const
	{
		std::vector<std::string> lines;
		for(const auto& [handle, person] : Of("person")) {
			lines.push_back("person " + First(handle));
			Events(person, First(handle), lines);
		}
		for(const auto& [handle, family] : Of("family")) {
			const std::string couple = Partner(family, "father") + "+" + Partner(family, "mother");
			std::string children;
			for(const std::string& child : Links(family, "childref"))
				children += (children.empty() ? " " : ", ") + First(child);
			lines.push_back("family " + couple + ":" + children);
			Events(family, couple, lines);
			for(const std::string& note : Links(family, "noteref"))
				lines.push_back(couple + " note: " + Text("note", note, "text"));
		}
		for(const auto& [handle, source] : Of("source")) {
			std::string line = "source " + Text("source", handle, "stitle");
			for(const std::string& note : Links(source, "noteref"))
				line += " text: " + Text("note", note, "text");
			lines.push_back(line);
		}
		std::sort(lines.begin(), lines.end());
		return lines;
	}

private:
	std::map<std::string, std::map<std::string, std::string>> blocks; // kind, handle, XML

	static std::string Unescape(std::string s)
	{
		for(auto [entity, ch] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
			s = tk::ReplaceAll(s, entity, ch);
		return s;
	}
	static std::map<std::string, std::string> Blocks(const std::string& xml, const std::string& kind)
	{
		std::map<std::string, std::string> out;
		const std::string open = "<" + kind + " handle=\"";
		for(size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
			size_t end = xml.find("</" + kind + ">", at);
			size_t self = xml.find("/>", at);
			size_t tag_end = xml.find('>', at);
			if(self != std::string::npos && self < tag_end)
				end = self;
			out[Between(xml, open, "\"", at)] = xml.substr(at, end - at);
		}
		return out;
	}
	static std::vector<std::string> Links(const std::string& block, const std::string& tag)
	{
		std::vector<std::string> out;
		const std::string open = "<" + tag + " hlink=\"";
		for(size_t at = block.find(open); at != std::string::npos; at = block.find(open, at + 1))
			out.push_back(Between(block, open, "\"", at));
		return out;
	}
	const std::map<std::string, std::string>& Of(const std::string& kind) const { return blocks.at(kind); }
	std::string Text(const std::string& kind, const std::string& handle, const std::string& tag) const
	{
		auto it = Of(kind).find(handle);
		if(it == Of(kind).end())
			return "(no " + kind + ")";
		return Unescape(Between(it->second, "<" + tag + ">", "</" + tag + ">"));
	}
	std::string First(const std::string& person) const { return Text("person", person, "first"); }
	std::string Partner(const std::string& family, const std::string& role) const
	{
		std::vector<std::string> partner = Links(family, role);
		return partner.empty() ? "?" : First(partner[0]);
	}
	void Events(const std::string& owner_block, const std::string& owner, std::vector<std::string>& lines) const
	{
		for(const std::string& handle : Links(owner_block, "eventref")) {
			const std::string& event = Of("event").at(handle);
			std::string line = owner + " " + Text("event", handle, "type");
			for(const char* kind : {"<dateval ", "<daterange ", "<datespan ", "<datestr "}) {
				size_t at = event.find(kind);
				if(at != std::string::npos)
					line += " " + event.substr(at + 1, event.find("/>", at) - at - 1);
			}
			for(const std::string& place : Links(event, "place"))
				line += " @" + Text("placeobj", place, "ptitle");
			for(const std::string& citation : Links(event, "citationref"))
				for(const std::string& source : Links(Of("citation").at(citation), "sourceref"))
					line += " source: " + Text("source", source, "stitle");
			for(const std::string& note : Links(event, "noteref"))
				line += " note: " + Text("note", note, "text");
			lines.push_back(line);
		}
	}
};
