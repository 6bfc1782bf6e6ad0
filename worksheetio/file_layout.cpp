#include "worksheetio/file_layout.h"

#include <algorithm>
#include <array>

#include "templates/text_clean.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"
#include "worksheetio/csv_text.h"

namespace vm {

namespace {

// The first lines of a damaged file may be one line of gigabytes: it is read in pieces of this
// size, and the user's Stop is asked after each.
constexpr size_t kPiece = size_t(1) << 20;

// Counts the bytes worked through and asks for a stop once per piece's worth; a yes stays.
class StopPoll {
public:
	explicit StopPoll(const StopAsked& ask) : ask(ask) {}
	bool Worked(size_t bytes)
	{
		if(stopped || !ask)
			return stopped;
		work += bytes;
		if(work >= kPiece) {
			work = 0;
			stopped = ask();
		}
		return stopped;
	}
	bool Stopped() const { return stopped; }

private:
	const StopAsked& ask;
	size_t work = 0;
	bool stopped = false;
};

// The end of the piece of `s` that starts at `at`: never inside a UTF-8 sequence, so that each
// piece lower-cases as it would within the whole.
size_t PieceEnd(std::string_view s, size_t at)
{
	size_t end = std::min(s.size(), at + kPiece);
	for(int back = 0; back < 3 && end < s.size() && end > at + 1 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80;
	    back++)
		end--;
	return end;
}

// Hands the line's key (see LineKey) to `take` piece by piece, in order, while `take` returns
// true: a rule that needs only the key's start never lowers the whole line.
template <class Take>
void ForKeyPieces(std::string_view line, StopPoll& poll, Take take)
{
	bool trimming = true;
	std::string key;
	for(size_t at = 0; at < line.size();) {
		const size_t end = PieceEnd(line, at);
		std::string_view piece = line.substr(at, end - at);
		at = end;
		if(poll.Worked(piece.size()))
			return;
		if(trimming) {
			size_t i = 0;
			while(i < piece.size() && tk::IsTrimByte(piece[i]))
				i++;
			piece.remove_prefix(i);
			if(piece.empty())
				continue;
			trimming = false;
		}
		tk::ToLower(piece, key);
		std::erase(key, '"');
		if(!take(std::string_view(key)))
			return;
	}
}

bool KeyStartsWith(std::string_view line, std::string_view start, StopPoll& poll)
{
	std::string head;
	ForKeyPieces(line, poll, [&](std::string_view piece) {
		head.append(piece.substr(0, start.size() - head.size()));
		return head.size() < start.size();
	});
	return head == start;
}

// `word` in the key, searched over the seam between pieces too.
bool KeyContains(std::string_view line, std::string_view word, StopPoll& poll)
{
	bool found = false;
	std::string window;
	ForKeyPieces(line, poll, [&](std::string_view piece) {
		window.append(piece);
		found = window.find(word) != std::string::npos;
		if(window.size() >= word.size())
			window.erase(0, window.size() - (word.size() - 1));
		return !found;
	});
	return found;
}

bool KeyEndsWith(std::string_view line, std::string_view end, StopPoll& poll)
{
	std::string tail;
	ForKeyPieces(line, poll, [&](std::string_view piece) {
		tail.append(piece);
		if(tail.size() > end.size())
			tail.erase(0, tail.size() - end.size());
		return true;
	});
	return tail == end;
}

// The title line cleaned in pieces into a text of its exact size: a huge line of bytes that
// cleaning drops (NUL bytes) takes no memory for its title.
std::string CleanLine(std::string_view line, bool extended, StopPoll& poll)
{
	if(line.size() <= kPiece)
		return CleanText(line, extended);
	size_t kept = 0;
	for(size_t at = 0; at < line.size(); at += kPiece) {
		kept += CleanText(line.substr(at, kPiece), extended).size();
		if(poll.Worked(kPiece))
			return {};
	}
	std::string out;
	out.reserve(kept);
	for(size_t at = 0; at < line.size(); at += kPiece)
		out += CleanText(line.substr(at, kPiece), extended);
	return out;
}

void RemoveBomInPlace(std::string& line)
{
	const std::string_view head = std::string_view(line).substr(0, 3);
	line.erase(0, head.size() - RemoveBom(head).size());
}

constexpr std::array<bool, 256> kLineSigns = [] {
	std::array<bool, 256> signs{};
	signs['"'] = signs['\r'] = signs['\n'] = true;
	return signs;
}();

// Walks the line that starts at `start` as the line splitting reads it (a CR before an LF
// dropped, a line end within quotes a cell break), handing its bytes to `sink` in runs; gives
// where the next line starts; ends early once a stop was asked.
template <class Sink>
size_t WalkLine(std::string_view text, size_t start, StopPoll& poll, Sink sink)
{
	const size_t n = text.size();
	bool inside = false;
	size_t i = start;
	while(i < n) {
		const size_t limit = std::min(n, i + kPiece);
		size_t j = i;
		while(j < limit && !kLineSigns[static_cast<unsigned char>(text[j])])
			j++;
		if(j > i) {
			sink(text.substr(i, j - i));
			if(poll.Worked(j - i))
				return n;
			i = j;
			continue;
		}
		const char c = text[i++];
		if(c == '"') {
			inside = !inside;
			sink(text.substr(i - 1, 1));
		}
		else if(c == '\r' && i < n && text[i] == '\n')
			continue;
		else if(inside)
			sink(kCellBreak);
		else
			return i;
		if(poll.Worked(1))
			return n;
	}
	return n;
}

void ApplyLineRules(FileLayout& f, bool extended, StopPoll& poll)
{
	if(!f.lines.empty())
		RemoveBomInPlace(f.lines[0]);
	size_t title = 0;
	f.data = 1;
	const std::string& first = f.Line(0);
	if(KeyStartsWith(first, "crown", poll)) {
		f.searchresult = true;
		title = 9;
		f.data = 10;
		for(size_t i = 1; i <= 9 && i < f.lines.size(); i++)
			if(KeyStartsWith(f.lines[i], "results", poll)) {
				title = i + 1;
				f.data = i + 1;
				break;
			}
	}
	else if(KeyStartsWith(first, ",,,,,,,", poll)) {
		if(!KeyContains(f.Line(1), "offset", poll)) {
			title = 1;
			f.data = 2;
		}
		else {
			f.offset = true;
			f.offsetline = f.Line(1);
			title = 7;
			for(size_t i = 3; i <= 7 && i < f.lines.size(); i++)
				if(!KeyEndsWith(f.lines[i], ",,", poll)) {
					title = i;
					break;
				}
			f.data = title + 1;
		}
	}
	f.title = CleanLine(f.Line(title), extended, poll);
	f.stopped = poll.Stopped();
}

} // namespace

std::string LineKey(std::string_view line)
{
	std::string key;
	const StopAsked never;
	StopPoll poll(never);
	ForKeyPieces(line, poll, [&](std::string_view piece) {
		key.append(piece);
		return true;
	});
	return key;
}

char ChooseSeparator(std::string_view title)
{
	bool comma = title.find(',') != std::string_view::npos;
	bool tab = title.find('\t') != std::string_view::npos;
	if(title.find(';') != std::string_view::npos && !comma && !tab)
		return ';';
	if(tab && !comma)
		return '\t';
	return ',';
}

static void ChooseFileSeparator(FileLayout& f, const std::string& ext)
{
	f.separator = ext == ".csv" && !f.title.empty() ? ChooseSeparator(f.title) : ',';
}

FileLayout ReadFileLayout(std::string_view text, const std::string& ext, bool extended, const StopAsked& stopasked)
{
	FileLayout f;
	StopPoll poll(stopasked);
	f.lines = SplitNonEmptyLines(NormaliseCsvText(text));
	ApplyLineRules(f, extended, poll);
	ChooseFileSeparator(f, ext);
	return f;
}

FileLayout ReadFileLayoutHead(std::string_view text, const std::string& ext, bool extended, size_t count,
                              std::vector<size_t>& offsets, const StopAsked& stopasked)
{
	FileLayout f;
	StopPoll poll(stopasked);
	offsets.clear();
	size_t start = 0;
	while(start < text.size() && f.lines.size() < count) {
		// Measured first, then copied once into a text of its size.
		size_t size = 0;
		const size_t next = WalkLine(text, start, poll, [&](std::string_view run) { size += run.size(); });
		if(size > 0 && !poll.Stopped()) {
			std::string line;
			line.reserve(size);
			WalkLine(text, start, poll, [&](std::string_view run) { line.append(run); });
			f.lines.push_back(std::move(line));
			offsets.push_back(start);
		}
		if(poll.Stopped()) {
			f.stopped = true;
			return f;
		}
		start = next;
	}
	offsets.push_back(start);
	ApplyLineRules(f, extended, poll);
	ChooseFileSeparator(f, ext);
	return f;
}

} // namespace vm
