#pragma once
// The pieces of a GEDCOM line the import's rules read: tags, values and record ids, taken as views
// of the line wherever they can be. Inline, as every rule calls them on nearly every line.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "toolkit/core/bytes.h"

namespace vm::gedcom {

// Whether `s` starts with the literal `lit`: a compare of known length, made in place.
template <size_t N>
inline bool Starts(std::string_view s, const char (&lit)[N])
{
	return s.size() >= N - 1 && std::memcmp(s.data(), lit, N - 1) == 0;
}

// The trims with their common case, nothing to trim, decided in place.
inline std::string_view Trimmed(std::string_view s)
{
	return !s.empty() && !tk::IsTrimByte(s.front()) && !tk::IsTrimByte(s.back()) ? s : tk::TrimView(s);
}

inline std::string_view LeftTrimmed(std::string_view s)
{
	return !s.empty() && !tk::IsTrimByte(s.front()) ? s : tk::TrimLeftView(s);
}

// Whether `what` stands in `s` at or after `from`. A tag starts with its level digit, which few
// bytes of a line match, so the search for that byte decides nearly every line at once.
inline bool Holds(std::string_view s, std::string_view what, size_t from)
{
	return s.find(what, from) != std::string_view::npos;
}


inline const std::string kCrLf = "\r\n";
inline const std::string kSeparator = std::string(39, '_') + kCrLf;

inline std::string Without(std::string s, std::initializer_list<std::string_view> tags)
{
	for(std::string_view t : tags)
		if(s.find(t) != std::string::npos)
			s = tk::ReplaceAll(s, t, "");
	return s;
}

// The line without its tags, trimmed: a view of the line, or of `scratch` when a tag stood in its
// middle too.
inline std::string_view ValueView(std::string_view line, std::initializer_list<std::string_view> tags, std::string& scratch)
{
	// Nearly every line holds its tag once, at its start: the value is then the trimmed rest, with
	// no copy of the line on the way.
	size_t cut = std::string_view::npos;
	for(std::string_view t : tags) {
		if(Holds(line, t, 1)) {
			scratch = Without(std::string(line), tags);
			return tk::TrimView(scratch);
		}
		if(cut == std::string_view::npos && line.starts_with(t))
			cut = t.size();
	}
	std::string_view rest = line.substr(cut == std::string_view::npos ? 0 : cut);
	// The blank behind the tag is dropped at once, so that the trim has nothing to do as a rule.
	if(cut != std::string_view::npos && rest.starts_with(' '))
		rest.remove_prefix(1);
	return Trimmed(rest);
}

// ValueView of a line that starts with `tag`, its one tag: the trimmed rest unless the tag
// stands in it again.
inline std::string_view TagValue(std::string_view line, std::string_view tag, std::string& scratch)
{
	if(Holds(line, tag, 1))
		return ValueView(line, {tag}, scratch);
	std::string_view rest = line.substr(tag.size());
	if(rest.starts_with(' '))
		rest.remove_prefix(1);
	return Trimmed(rest);
}

inline std::string Value(std::string_view line, std::initializer_list<std::string_view> tags)
{
	std::string scratch;
	return std::string(ValueView(line, tags, scratch));
}

// The id of a person's header line, the "@ INDI" at `indi` its first: the line without "0 @" and
// "@ INDI", trimmed. Nearly every header is "0 @id@ INDI" with nothing behind, the id then the
// text between; any other is taken apart by the whole rule.
inline std::string_view PersonId(std::string_view line, size_t indi, std::string& scratch)
{
	const std::string_view rest = line.substr(indi + 6);
	if(Starts(line, "0 @") && indi >= 3 && line.find("0 @", 1) == std::string_view::npos &&
	   rest.find("@ INDI") == std::string_view::npos && tk::TrimView(rest).empty())
		return tk::TrimView(line.substr(3, indi - 3));
	return ValueView(line, {"0 @", "@ INDI"}, scratch);
}

// A CONC value as it stands: the text after the tag and its one delimiting blank, every other
// blank kept (a split may fall on either side of a space).
inline std::string ConcValue(std::string_view line, std::string_view tag)
{
	std::string_view v(line);
	v.remove_prefix(std::min(v.size(), tag.size()));
	if(!v.empty() && v.front() == ' ')
		v.remove_prefix(1);
	return std::string(v);
}

// A repeated fact with an empty value (a second, bare OCCU line) leaves the filled one alone.
inline void Fill(std::string& cell, std::string_view value)
{
	if(!value.empty() || cell.empty())
		cell.assign(value);
}

inline std::string NoAt(std::string t)
{
	std::erase(t, '@');
	return tk::TrimBoth(t);
}

// The id a line cites: the line without its tags (their "@" included) and without every further
// "@", trimmed; a view of the line, or of `scratch` when it had to be rebuilt. Nearly every line
// holds its tag once, at its start, and the id then stands in the rest between at most two "@".
inline std::string_view IdView(std::string_view line, std::initializer_list<std::string_view> tags, std::string& scratch)
{
	size_t cut = 0;
	for(std::string_view t : tags) {
		if(Holds(line, t, 1))
			return scratch = NoAt(Without(std::string(line), tags));
		if(cut == 0 && line.starts_with(t))
			cut = t.size();
	}
	std::string_view id = line.substr(cut);
	if(cut && id.starts_with(' '))
		id.remove_prefix(1); // the blank behind the tag, so that the trim has nothing to do as a rule
	id = Trimmed(id);
	if(id.starts_with('@'))
		id.remove_prefix(1);
	if(id.ends_with('@'))
		id.remove_suffix(1);
	// The blanks around the "@" went with the trim; blanks inside them need the whole rule.
	if(id.find('@') == std::string_view::npos && (id.empty() || (!tk::IsTrimByte(id.front()) && !tk::IsTrimByte(id.back()))))
		return id;
	scratch.clear();
	for(char c : line.substr(cut))
		if(c != '@')
			scratch.push_back(c);
	return tk::TrimView(scratch);
}

inline std::string IdAfter(std::string_view line, std::initializer_list<std::string_view> tags)
{
	std::string scratch;
	return std::string(IdView(line, tags, scratch));
}

// A level-0 record's header "0 @X@ TAG ...": the xref without its "@" and the tag; false when the
// line is not one. The xref runs to the "@" before the tag, so that an id with a blank in it
// ("@N 1@"), as other programs write them, keeps its record.
bool ParseHeader(std::string_view line, std::string& xref, std::string& tag);

// The text of a note or source record as its linked file holds it.
std::string NoteText(const std::string& record, const char* head, bool source);

} // namespace vm::gedcom
