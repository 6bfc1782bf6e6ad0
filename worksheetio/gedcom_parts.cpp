// The text and then the individuals read in parts on several threads at once, and the parts merged
// in order.
#include <algorithm>
#include <cstring>

#include "toolkit/core/bytes.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/text_case.h"
#include "toolkit/draw/parallel_rows.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/gedcom_importer.h"

namespace vm::gedcom {

namespace {

// A part of the individuals pays for the thread it wakes from about this many lines on: below,
// waking the threads, their slower start on lines another core read and the merge cost more than
// the part (measured with 2,048 lines a part: a quarter slower than one thread).
constexpr size_t kPartLines = 16384;
// The same for the parts of the text, which are cut apart from about this many bytes on.
constexpr size_t kPartBytes = 1 << 20;

} // namespace

// A level-0 line starts anew all that the reading of the lines before it holds but the character
// set (the state of the record being read; the buffers are written out when the next record of
// their kind starts or the text ends, in order either way): a part may start at each.
std::vector<size_t> Importer::SplitCuts(std::string_view text) const
{
	const size_t n = text.size();
	const size_t parts = o.threads > 0 ? static_cast<size_t>(std::min(o.threads, 8))
	                                   : std::min(static_cast<size_t>(std::min(tk::UsableCores(), 4)), n / kPartBytes);
	std::vector<size_t> cuts;
	size_t from = 1;
	for(size_t k = 1; k < parts; k++) {
		const size_t at = text.find("\n0 ", std::max(from, n * k / parts) - 1);
		if(at == std::string_view::npos)
			break;
		cuts.push_back(at + 1);
		from = at + 2;
	}
	return cuts;
}

std::optional<std::string> Importer::CharsetBefore(std::string_view text, size_t to) const
{
	// As the reading takes each line that holds "1 CHAR": its tabs widened, the first line's
	// byte-order mark dropped; the last of them names the set.
	std::optional<std::string> name;
	size_t last = std::string_view::npos;
	constexpr std::string_view tag = "1 CHAR";
	// memmem skips along the text, where find stops at every level digit.
	auto next = [&](size_t from) -> size_t {
		const void* at = from < to ? memmem(text.data() + from, to - from, tag.data(), tag.size()) : nullptr;
		return at ? static_cast<size_t>(static_cast<const char*>(at) - text.data()) : std::string_view::npos;
	};
	for(size_t at = next(0); at != std::string_view::npos; at = next(at + 1)) {
		const size_t before = at ? text.find_last_of("\r\n", at - 1) : std::string_view::npos;
		const size_t start = before == std::string_view::npos ? 0 : before + 1;
		if(start == last)
			continue;
		last = start;
		const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
		std::string line(text.substr(start, end - start));
		if(line.find('\t') != std::string::npos)
			line = tk::ReplaceAll(line, "\t", "  ");
		if(start == 0)
			line = RemoveBom(line);
		name = tk::ToUpper(tk::TrimBoth(tk::ReplaceAll(line, "1 CHAR", "")));
	}
	return name;
}

bool Importer::SplitInParts(std::string_view text, const std::vector<size_t>& cuts, bool& plain, bool& converted)
{
	const size_t n = cuts.size() + 1;
	std::vector<GedcomResult> results(n - 1);
	std::deque<Importer> readers;
	const std::optional<std::string> charset = CharsetBefore(text, cuts.front());
	for(size_t k = 1; k < n; k++) {
		readers.emplace_back(*this, results[k - 1], nullptr);
		if(charset)
			readers.back().SetCharset(*charset);
	}
	// Not a vector<bool>: each part sets its own at once.
	std::vector<char> plains(n), converts(n), named(n);
	tk::RunParts(static_cast<int>(n), [&](int part) {
		const size_t k = static_cast<size_t>(part);
		bool conv = false, name = false;
		// The first part runs on this thread, into this reader.
		plains[k] = (k ? readers[k - 1] : *this).SplitLines(text, k ? cuts[k - 1] : 0, k < cuts.size() ? cuts[k] : text.size(), conv, name);
		converts[k] = conv;
		named[k] = name;
	});
	if(std::any_of(named.begin() + 1, named.end(), [](char c) { return c != 0; })) {
		// What the first part read goes: the whole text is read again.
		indi.clear();
		changed.clear();
		records = 0;
		conversion = ASIS;
		r.charsetname.clear();
		r.families.Clear();
		r.notes.Clear();
		r.sources.Clear();
		return false;
	}
	size_t lines = indi.size();
	for(const Importer& reader : readers)
		lines += reader.indi.size();
	indi.reserve(lines);
	for(size_t k = 1; k < n; k++) {
		Importer& reader = readers[k - 1];
		indi.insert(indi.end(), reader.indi.begin(), reader.indi.end());
		partschanged.push_back(std::move(reader.changed));
		records += reader.records;
		for(const auto& e : results[k - 1].families)
			r.families.Add(e.key, e.value);
		for(const auto& e : results[k - 1].notes)
			r.notes.Add(e.key, e.value);
		for(const auto& e : results[k - 1].sources)
			r.sources.Add(e.key, e.value);
	}
	converted = std::any_of(converts.begin(), converts.end(), [](char c) { return c != 0; });
	plain = std::all_of(plains.begin(), plains.end(), [](char c) { return c != 0; });
	return true;
}

int Importer::Parts() const
{
	// The kept threads stay: a count asked for makes no more than a few of them.
	if(o.threads > 0)
		return std::min(o.threads, 8);
	return static_cast<int>(std::min(static_cast<size_t>(std::min(tk::UsableCores(), 4)), indi.size() / kPartLines));
}

// Where each part after the first starts: at a person's header of level 0 after another person,
// where nothing the lines before set is read any more (the open structures start anew there, the
// row and the pending texts are written; a family's level starts at its own level-0 line). The
// parts have about as many lines each; fewer parts than asked when the lines cannot be cut so.
std::vector<size_t> Importer::Cuts(int parts) const
{
	std::vector<size_t> cuts;
	const size_t n = indi.size(), want = static_cast<size_t>(parts);
	bool person = false;
	std::string scratch;
	for(size_t i = 0; i < n && cuts.size() + 1 < want; i++) {
		const std::string_view line = indi[i].text;
		// A header whose id is empty starts no person: the one before goes on.
		if(!indi[i].header || PersonId(line, line.find("@ INDI"), scratch).empty())
			continue;
		if(person && Starts(line, "0 ") && i >= n * (cuts.size() + 1) / want)
			cuts.push_back(i);
		person = true;
	}
	return cuts;
}

// The individuals read in parts at once, each on a reader of its own, the first into `r`; then the
// later parts merged into it in order. False, with `r` as it was, when their files would not have
// the names they gave them: they are then read again as one.
bool Importer::InParts(const std::vector<size_t>& cuts)
{
	// A stale lookup index is rebuilt at the first lookup: here, before the parts look up at once.
	shared.families.Find(std::string());
	shared.notes.Find(std::string());
	shared.sources.Find(std::string());
	const size_t n = cuts.size() + 1, total = indi.size();
	std::vector<GedcomResult> results(n - 1);
	std::vector<Steps> later(n - 1);
	std::deque<Importer> readers;
	readers.emplace_back(*this, r, nullptr);
	for(size_t k = 1; k < n; k++)
		readers.emplace_back(*this, results[k - 1], &later[k - 1]);
	StartSheet(r.sheet, records, total); // the later parts are appended to it
	tk::RunParts(static_cast<int>(n), [&](int part) {
		const size_t k = static_cast<size_t>(part);
		const size_t from = k ? cuts[k - 1] : 0, to = k + 1 < n ? cuts[k] : total;
		Importer& reader = readers[k];
		if(k)
			StartSheet(reader.r.sheet, records * (to - from) / total, to - from);
		// The first part runs on this thread: its progress stands for all of them.
		reader.Read(std::span(indi).subspan(from, to - from), k ? 0 : total);
		// What a later part looked up goes on its own thread, not on the merging one.
		if(k)
			reader.DropLookups();
	});
	Importer& first = readers.front();
	for(const Steps& s : later)
		if(!first.TakeLinks(s)) {
			r.sheet = ConvertedSheet();
			r.log.clear();
			r.individuals = 0;
			return false;
		}
	for(size_t k = 1; k < n; k++) {
		first.TakeLog(later[k - 1]);
		r.sheet.Append(std::move(results[k - 1].sheet));
		r.individuals += results[k - 1].individuals;
	}
	if(o.progress)
		o.progress(std::string(), 100, 100);
	r.log += first.famlog;
	linked = std::move(first.linked);
	return true;
}

bool Importer::TakeLinks(const Steps& later)
{
	for(const LinkStep& step : later.links)
		if(!step.sub)
			WriteLinked(step.file, step.text, true);
		else if(LinkedFile(step.sub, step.key, step.stem, step.cited) != step.file)
			return false;
	return true;
}

void Importer::TakeLog(Steps& later)
{
	for(LogStep& step : later.log)
		Log(step.family, std::move(step.top), std::move(step.text));
}

} // namespace vm::gedcom
