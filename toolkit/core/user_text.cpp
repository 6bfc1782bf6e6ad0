#include "toolkit/core/user_text.h"

#include "toolkit/core/files.h"
#include "toolkit/core/utf8.h"

#include <algorithm>
#include <functional>

namespace tk {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kShownByte = "\xEF\xBF\xBD";

using Eol = TextForm::Eol;

constexpr std::string_view kEolText[] = {"\n", "\r\n", "\r"};

std::string_view EolText(Eol eol)
{
	return kEolText[static_cast<size_t>(eol)];
}

// Calls `each(body, eol)` with every line of `text` ended by LF, CR LF or a lone CR: its body
// without the end, and the end's kind; then `last(rest)` with what follows the last line end.
template <class Each, class Last>
void ForEachLine(std::string_view text, Each&& each, Last&& last)
{
	size_t start = 0;
	for(size_t at; (at = text.find_first_of("\r\n", start)) != std::string_view::npos;) {
		Eol eol = text[at] == '\n' ? Eol::Lf : at + 1 < text.size() && text[at + 1] == '\n' ? Eol::CrLf : Eol::Cr;
		each(text.substr(start, at - start), eol);
		start = at + EolText(eol).size();
	}
	last(text.substr(start));
}

std::vector<TextForm::KeptLine> KeptLines(std::string_view text)
{
	std::vector<TextForm::KeptLine> kept;
	size_t number = 0;
	auto keep = [&](std::string_view line) {
		if(!CheckUtf8(line))
			kept.push_back({number, ReplaceInvalidUtf8(line), std::string(line)});
		number++;
	};
	ForEachLine(text, [&](std::string_view line, Eol) { keep(line); }, keep);
	return kept;
}

// The text with each line that shows as a kept line does given that line's bytes: a kept line
// that stands where it stood first, then the others in turn to the lines left that show alike.
// A line that holds its bytes still keeps them.
std::string Restored(std::string_view text, const std::vector<TextForm::KeptLine>& kept)
{
	if(text.find(kShownByte) == std::string_view::npos)
		return std::string(text);
	std::vector<std::pair<std::string_view, std::string_view>> lines; // body, its end
	ForEachLine(
		text, [&](std::string_view body, Eol eol) { lines.emplace_back(body, EolText(eol)); },
		[&](std::string_view rest) { lines.emplace_back(rest, std::string_view()); });
	std::vector<const TextForm::KeptLine*> bytes(lines.size(), nullptr);
	std::vector<bool> used(kept.size(), false);
	// A kept line at its place, shown or with its own bytes still, is taken there.
	for(size_t k = 0; k < kept.size(); k++) {
		const TextForm::KeptLine& line = kept[k];
		if(line.line >= lines.size())
			continue;
		used[k] = lines[line.line].first == line.shown || lines[line.line].first == line.bytes;
		if(lines[line.line].first == line.shown)
			bytes[line.line] = &line;
	}
	for(size_t i = 0; i < lines.size(); i++) {
		if(bytes[i] || lines[i].first.find(kShownByte) == std::string_view::npos)
			continue;
		for(size_t k = 0; k < kept.size() && !bytes[i]; k++)
			if(!used[k] && kept[k].shown == lines[i].first) {
				bytes[i] = &kept[k];
				used[k] = true;
			}
	}
	std::string out;
	out.reserve(text.size());
	for(size_t i = 0; i < lines.size(); i++) {
		out += bytes[i] ? std::string_view(bytes[i]->bytes) : lines[i].first;
		out += lines[i].second;
	}
	return out;
}

// Every line end of `text` made `eol`, or, for CR LF, every LF alone given its CR.
std::string WithEveryEol(std::string_view text, Eol eol)
{
	std::string out;
	out.reserve(text.size() + text.size() / 16);
	ForEachLine(
		text,
		[&](std::string_view body, Eol had) {
			out += body;
			out += EolText(eol == Eol::CrLf && had == Eol::Cr ? Eol::Cr : eol);
		},
		[&](std::string_view rest) { out += rest; });
	return out;
}

// The kinds of line end `text` holds, one bit each.
unsigned EolKinds(std::string_view text)
{
	unsigned kinds = 0;
	ForEachLine(text, [&](std::string_view, Eol eol) { kinds |= 1u << static_cast<unsigned>(eol); }, [](std::string_view) {});
	return kinds;
}

// The text with LF in place of every lone CR.
std::string LoneCrAsLf(std::string text)
{
	for(size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1))
		if(at + 1 == text.size() || text[at + 1] != '\n')
			text[at] = '\n';
	return text;
}

// A line as a control shows it, stray bytes as U+FFFD, so that it matches the line handed back.
size_t LineHash(std::string_view body)
{
	return CheckUtf8(body) ? std::hash<std::string_view>{}(body) : std::hash<std::string>{}(ReplaceInvalidUtf8(body));
}

// Each line that has an end, in order.
std::vector<TextForm::LineEnd> LineEnds(std::string_view text)
{
	std::vector<TextForm::LineEnd> ends;
	ForEachLine(text, [&](std::string_view line, Eol eol) { ends.push_back({LineHash(line), eol}); }, [](std::string_view) {});
	return ends;
}

// The text with the line ends of the file it was read from: the lines it begins and ends with
// the same as the file keep theirs; the lines between take, in turn, the ends of the file's lines
// between, and CR LF once those run out. `ends` becomes the text's own.
std::string WithLineEnds(std::string_view text, std::vector<TextForm::LineEnd>& ends)
{
	std::vector<std::string_view> lines;
	std::string_view rest;
	ForEachLine(text, [&](std::string_view line, Eol) { lines.push_back(line); }, [&](std::string_view r) { rest = r; });
	std::vector<TextForm::LineEnd> now;
	now.reserve(lines.size());
	for(std::string_view line : lines)
		now.push_back({LineHash(line), Eol::CrLf});
	const size_t n = ends.size(), m = now.size();
	size_t same_start = 0, same_end = 0;
	while(same_start < std::min(n, m) && now[same_start].hash == ends[same_start].hash)
		same_start++;
	while(same_end < std::min(n, m) - same_start && now[m - 1 - same_end].hash == ends[n - 1 - same_end].hash)
		same_end++;
	for(size_t i = 0; i < m; i++) {
		if(i < same_start)
			now[i].eol = ends[i].eol;
		else if(i >= m - same_end)
			now[i].eol = ends[n - (m - i)].eol;
		else if(i < n - same_end)
			now[i].eol = ends[i].eol;
	}
	std::string out;
	out.reserve(text.size() + lines.size());
	for(size_t i = 0; i < m; i++) {
		out += lines[i];
		out += EolText(now[i].eol);
	}
	out += rest;
	ends = std::move(now);
	return out;
}

} // namespace

TextForm NewTextForm(int charset)
{
	TextForm form;
	charset = ResolveCharset(charset);
	if(charset != CHARSET_UTF8 && IsCharsetConvertible(charset))
		form.charset = charset;
	return form;
}

std::string ReadUserText(std::string bytes, int setting, TextForm* form)
{
	TextForm f;
	static_cast<TextEncoding&>(f) = DecodeText(bytes, setting);
	const unsigned kinds = EolKinds(bytes);
	const unsigned lone_cr = 1u << static_cast<unsigned>(Eol::Cr);
	f.crlf = kinds & (1u << static_cast<unsigned>(Eol::CrLf));
	f.cr = kinds == lone_cr;
	if(kinds & (kinds - 1))
		f.ends = LineEnds(bytes);
	if(f.badbytes && !f.Converted())
		f.kept = KeptLines(bytes);
	if(kinds & lone_cr)
		bytes = LoneCrAsLf(std::move(bytes));
	if(form)
		*form = std::move(f);
	return bytes;
}

std::string LoadUserText(const std::string& path, int setting, TextForm* form, bool* ok)
{
	return ReadUserText(LoadFile(path, ok), setting, form);
}

TextForm UserTextFormOf(const std::string& path, int setting, const TextForm& otherwise)
{
	bool ok = false;
	std::string bytes = FileExists(path) ? LoadFile(path, &ok) : std::string();
	if(!ok)
		return otherwise;
	TextForm form;
	ReadUserText(bytes, setting, &form);
	// Plain ASCII fits every set: such a file takes the set a new one would.
	if(form.mark == TextMark::None && IsAscii(bytes))
		form.charset = otherwise.charset;
	return form;
}

std::string EncodeUserText(std::string_view text, TextForm& form, int* unheld)
{
	if(unheld)
		*unheld = 0;
	std::string t = !form.ends.empty() ? WithLineEnds(text, form.ends)
	                : form.cr          ? WithEveryEol(text, Eol::Cr)
	                : form.crlf        ? WithEveryEol(text, Eol::CrLf)
	                                   : std::string(text);
	if(form.charset != CHARSET_UTF8) {
		std::string bytes;
		if(Utf8ToCharset(t, form.charset, bytes))
			return bytes;
		if(unheld)
			*unheld = form.charset;
		form.charset = CHARSET_UTF8;
		form.mark = TextMark::None;
		form.kept.clear();
	}
	if(!form.kept.empty())
		t = Restored(t, form.kept);
	if(form.mark == TextMark::Utf16LE || form.mark == TextMark::Utf16BE)
		return Utf8ToUtf16(t, form.mark);
	if(form.mark == TextMark::Utf8)
		t.insert(0, kUtf8Mark);
	return t;
}

bool SaveUserText(const std::string& path, std::string_view text, TextForm& form, int* unheld)
{
	TextForm f = form;
	int lacking = 0;
	if(!SaveFile(path, EncodeUserText(text, f, &lacking)))
		return false;
	form = std::move(f);
	if(unheld)
		*unheld = lacking;
	return true;
}

bool SaveUserTextAsFound(const std::string& path, std::string_view text, int setting, int* unheld,
                         const TextForm& otherwise)
{
	TextForm form = UserTextFormOf(path, setting, otherwise);
	return SaveUserText(path, text, form, unheld);
}

} // namespace tk
