/*
 * Keeps one process-wide catalogue of translations behind a mutex and answers t_ from it, trying
 * the full language code, then its first two letters, then falling back to the English text.
 * Compiled-in tables are only queued when added; they are taken in, all together and in order,
 * once a lookup or a change needs them. The same catalogue is filled from and written to text
 * files, whose header holds a fingerprint of the entries so that a user's edits can be told from
 * the program's own output.
 */
#include "toolkit/core/translate.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/language.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace tk {

namespace {

// The mutex guards all other members. The helpers that take a Catalogue do not lock, so their
// callers must hold it; std::mutex is not recursive, so code holding it must not call the public
// functions that lock.
struct Catalogue {
	std::mutex mutex;
	std::string language = "EN-US";
	// Table key, such as "FR" or "FR-BE", to English id to translation.
	std::unordered_map<std::string, std::unordered_map<std::string, std::string>> tables;
	VectorMap<std::string, bool> known_ids;
	bool capture = false;
	VectorMap<std::string, bool> requested;
	// Tables handed over but not taken in yet, in the order given, each under its table key.
	std::vector<std::pair<std::string, std::span<const TranslationText>>> pending;
};

// A local static is built at the first call, thread-safely, so even initialisers of other static
// objects can add tables.
Catalogue& Cat()
{
	static Catalogue catalogue;
	return catalogue;
}

// Inverse of Unquote. Line feeds must be escaped because the parser works line by line, and quotes
// because a bare one makes an entry malformed.
std::string Escape(std::string_view s)
{
	std::string out;
	for(char c : s) {
		switch(c) {
		case '\\': out += "\\\\"; break;
		case '"': out += "\\\""; break;
		case '\n': out += "\\n"; break;
		case '\r': out += "\\r"; break;
		case '\t': out += "\\t"; break;
		case '\a': out += "\\a"; break;
		default: out += c;
		}
	}
	return out;
}

// The text between the quotes of `"..."` with its escapes resolved; nullopt when malformed.
std::optional<std::string> Unquote(std::string_view s)
{
	size_t first = s.find_first_not_of(" \t");
	s = first == std::string_view::npos ? std::string_view() : s.substr(first);
	while(!s.empty() && (s.back() == ' ' || s.back() == '\t'))
		s.remove_suffix(1);
	// The size test rejects a lone quote, which would otherwise count as both the opening and the
	// closing one.
	if(s.size() < 2 || s.front() != '"' || s.back() != '"')
		return std::nullopt;
	s = s.substr(1, s.size() - 2);
	std::string out;
	for(size_t i = 0; i < s.size(); i++) {
		char c = s[i];
		if(c == '"')
			return std::nullopt;
		if(c != '\\') {
			out += c;
			continue;
		}
		// A backslash with nothing after it means the closing quote was itself escaped, as in
		// "abc\", so the text has no real end.
		if(++i >= s.size())
			return std::nullopt;
		switch(s[i]) {
		case '\\': out += '\\'; break;
		case '"': out += '"'; break;
		case 'n': out += '\n'; break;
		case 'r': out += '\r'; break;
		case 't': out += '\t'; break;
		case 'a': out += '\a'; break;
		default: return std::nullopt;
		}
	}
	return out;
}

void Register(Catalogue& c, const std::string& id)
{
	c.known_ids.GetAdd(id, true);
}

// Takes in every pending table, in the order given, as if each had been added when it was given.
void TakePending(Catalogue& c)
{
	for(const auto& [key, table] : c.pending) {
		auto& entries = c.tables[key];
		for(const TranslationText& t : table) {
			std::string id(t.english);
			Register(c, id);
			entries[id] = t.translation;
		}
	}
	c.pending.clear();
}

// The pending tables are needed once one of them serves `code`, itself or its two-letter language.
void TakePendingFor(Catalogue& c, const std::string& code)
{
	// One match takes in the whole queue, not just the matching tables: taking some early would
	// change which of two entries for the same id wins and the order of known ids. Afterwards the
	// queue is empty and this loop costs nothing.
	const std::string language = code.substr(0, 2);
	for(const auto& p : c.pending)
		if(p.first == code || p.first == language) {
			TakePending(c);
			return;
		}
}

// The translation of `id` in the table of `code`, then in the table of its two-letter language.
const std::string* Lookup(const Catalogue& c, const std::string& code, const std::string& id)
{
	// An empty translation counts as missing, so an empty "FR-BE" entry still falls through to
	// "FR". The returned pointer refers into the catalogue and is good only while the lock is held
	// and the tables stay unchanged.
	for(const std::string& key : {code, code.substr(0, 2)}) {
		auto table = c.tables.find(key);
		if(table == c.tables.end())
			continue;
		auto hit = table->second.find(id);
		if(hit != table->second.end() && !hit->second.empty())
			return &hit->second;
	}
	return nullptr;
}

// Two-letter codes are upper-cased here so that "fr" lands in the table "FR", where Lookup
// searches for "FR-BE" too. A longer code that cannot be normalised is used as given.
std::string TableKey(const std::string& code)
{
	if(code.size() == 2)
		return ToUpperAscii(code);
	std::string norm = NormalizeLanguageCode(code);
	return norm.empty() ? code : norm;
}

} // namespace

std::string t_(std::string_view text)
{
	Catalogue& c = Cat();
	std::lock_guard<std::mutex> lock(c.mutex);
	std::string id(text);
	// Recorded before the lookup, with its context, whether or not a translation exists.
	if(c.capture)
		c.requested.GetAdd(id, true);
	TakePendingFor(c, c.language);
	const std::string* hit = Lookup(c, c.language, id);
	if(hit)
		return *hit;
	// The lookup used the whole id; only the fallback drops the context. In "Parent folder\aUp"
	// the mark is at index 13, so the text from 14 on, "Up", is shown.
	size_t context = id.rfind('\a');
	return context == std::string::npos ? id : id.substr(context + 1);
}

// Switching off keeps the texts gathered so far; GetRequestedTexts does not clear them either.
void CaptureRequestedTexts(bool on)
{
	Catalogue& c = Cat();
	std::lock_guard<std::mutex> lock(c.mutex);
	c.capture = on;
}

std::vector<std::string> GetRequestedTexts()
{
	Catalogue& c = Cat();
	std::lock_guard<std::mutex> lock(c.mutex);
	std::vector<std::string> out;
	for(const auto& e : c.requested)
		out.push_back(e.key);
	return out;
}

void SetLanguage(const std::string& code)
{
	Catalogue& c = Cat();
	std::lock_guard<std::mutex> lock(c.mutex);
	std::string norm = NormalizeLanguageCode(code);
	c.language = norm.empty() ? code : norm;
}

std::string GetCurrentLanguage()
{
	Catalogue& c = Cat();
	std::lock_guard<std::mutex> lock(c.mutex);
	return c.language;
}

void AddTranslation(const std::string& code, const std::string& id, const std::string& text)
{
	Catalogue& c = Cat();
	std::lock_guard<std::mutex> lock(c.mutex);
	// Tables queued earlier go in first; taken in later, they would overwrite this newer text.
	TakePending(c);
	Register(c, id);
	c.tables[TableKey(code)][id] = text;
}

void AddTranslationTable(const std::string& code, std::span<const TranslationText> table)
{
	Catalogue& c = Cat();
	std::lock_guard<std::mutex> lock(c.mutex);
	// Only the span is stored, so the array must outlive the call, as well as the strings it
	// points to.
	c.pending.emplace_back(TableKey(code), table);
}

void AddTranslations(const std::string& code, const TranslationMap& entries)
{
	// The lock is taken anew for each entry inside AddTranslation, so another thread can see part
	// of the map added.
	for(const auto& e : entries)
		AddTranslation(code, e.key, e.value);
}

void RegisterTextId(const std::string& id)
{
	Catalogue& c = Cat();
	std::lock_guard<std::mutex> lock(c.mutex);
	// Ids of tables queued earlier get their places in the list before this one.
	TakePending(c);
	Register(c, id);
}

TranslationMap GetTranslations(const std::string& code)
{
	Catalogue& c = Cat();
	std::lock_guard<std::mutex> lock(c.mutex);
	TakePending(c);
	std::string key = TableKey(code);
	TranslationMap out;
	for(const auto& id : c.known_ids) {
		// Lookup falls back to the two-letter table, so the result for "FR-BE" also carries texts
		// that only "FR" has.
		const std::string* hit = Lookup(c, key, id.key);
		out.Add(id.key, hit ? *hit : std::string());
	}
	return out;
}

TranslationMap ParseTranslationText(std::string_view text)
{
	TranslationMap entries;
	std::optional<std::string> id;
	for(std::string line : SplitBytes(text, '\n', true)) {
		if(!line.empty() && line.back() == '\r')
			line.pop_back();
		std::string_view l = line;
		if(l.starts_with("msgid ")) {
			// A malformed msgid leaves id empty, so the msgstr after it is skipped too.
			id = Unquote(l.substr(6));
			continue;
		}
		if(l.starts_with("msgstr ") && id) {
			std::optional<std::string> str = Unquote(l.substr(7));
			if(str && !str->empty())
				entries.Put(*id, *str);
		}
		// Any line but a msgid ends the pair, so a msgstr counts only directly below its msgid,
		// and a second msgstr is ignored.
		id.reset();
	}
	return entries;
}

namespace {

constexpr std::string_view kWrittenMark = "# Written by the program from its own texts; entries ";

} // namespace

std::string TranslationFingerprint(const TranslationMap& entries)
{
	// Sorting makes the result independent of entry order. The views point into entries, which
	// outlives them.
	std::vector<std::pair<std::string_view, std::string_view>> sorted;
	for(const auto& e : entries)
		if(!e.value.empty())
			sorted.emplace_back(e.key, e.value);
	std::sort(sorted.begin(), sorted.end());
	// FNV-1a, 64 bits: stable across builds and machines, which is all a fingerprint needs here.
	uint64_t h = 14695981039346656037ull;
	auto add = [&h](std::string_view s) {
		for(unsigned char c : s)
			h = (h ^ c) * 1099511628211ull;
		// Without the end byte, "ab" with "c" and "a" with "bc" would hash alike.
		h = (h ^ 0xffu) * 1099511628211ull; // a byte no UTF-8 text holds ends each part
	};
	for(const auto& [id, text] : sorted) {
		add(id);
		add(text);
	}
	char hex[17];
	// Padded with zeros to 16 digits, the exact length WrittenFingerprint demands.
	std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
	return hex;
}

std::string WrittenFingerprint(std::string_view text)
{
	// Only the comment lines at the top are read, not the entries after them.
	for(size_t start = 0;;) {
		size_t end = text.find('\n', start);
		std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
		if(line.ends_with('\r'))
			line.remove_suffix(1);
		if(!line.starts_with("#"))
			break;
		if(line.starts_with(kWrittenMark)) {
			std::string mark = TrimBlanks(line.substr(kWrittenMark.size()));
			return mark.size() == 16 ? mark : std::string();
		}
		if(end == std::string_view::npos)
			break;
		start = end + 1;
	}
	return std::string();
}

// Parsing drops empty translations and the fingerprint leaves them out, so a fresh file matches
// its mark. Changed comments or reordered entries still count as unedited; a changed, added or
// removed translation does not.
bool IsUneditedWrittenFile(std::string_view text)
{
	std::string mark = WrittenFingerprint(text);
	return !mark.empty() && mark == TranslationFingerprint(ParseTranslationText(text));
}

std::string FormatTranslationText(const std::string& code, const TranslationMap& entries)
{
	std::string out = "# Vellumark translation file, language " + code + "\n"
	                  "# msgid: the English text; msgstr: its translation (empty: untranslated).\n"
	                  "# Escapes inside the quotes: \\\\ \\\" \\n \\r \\t\n";
	// Tells a file left as the program wrote it from one the user changed: the program replaces
	// the first with its present texts and keeps the second.
	out += std::string(kWrittenMark) + TranslationFingerprint(entries) + "\n";
	for(const auto& e : entries)
		out += "\nmsgid \"" + Escape(e.key) + "\"\nmsgstr \"" + Escape(e.value) + "\"\n";
	return out;
}

std::string TranslationFilePath(const std::string& folder, std::string_view value)
{
	// The code is checked before it becomes part of a path; a value shorter than five characters,
	// such as "FR", gives an empty result.
	std::string code(value.substr(0, 5));
	if(code.size() != 5 || !IsFileNameLanguageCode(code))
		return std::string();
	return AppendFileName(folder, code + ".UTF-8.tr");
}

bool LoadTranslationFile(const std::string& path, const std::string& code)
{
	bool ok = false;
	std::string text = LoadFile(path, &ok);
	if(!ok)
		return false;
	// Malformed entries are skipped without affecting the result, which reports only whether the
	// file could be read.
	AddTranslations(code, ParseTranslationText(text));
	return true;
}

bool WriteTranslationFile(const std::string& path, const std::string& code)
{
	if(!SaveNewFile(path, FormatTranslationText(code, GetTranslations(code))))
		return false;
	ChangeMode(path, 0644);
	return true;
}

} // namespace tk
