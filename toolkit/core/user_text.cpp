#include "toolkit/core/user_text.h"

#include "toolkit/core/files.h"
#include "toolkit/core/utf8.h"

#include <algorithm>
#include <functional>

namespace tk {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kShownByte = "\xEF\xBF\xBD";

std::string_view WithoutCr(std::string_view line)
{
	if(line.ends_with('\r'))
		line.remove_suffix(1);
	return line;
}

// Calls `each` with every line of `text`, without its LF.
template <class Each>
void ForEachLine(std::string_view text, Each&& each)
{
	for(size_t start = 0; start <= text.size();) {
		size_t end = std::min(text.find('\n', start), text.size());
		each(text.substr(start, end - start), end < text.size());
		start = end + 1;
	}
}

std::vector<std::pair<std::string, std::string>> KeptLines(std::string_view text)
{
	std::vector<std::pair<std::string, std::string>> kept;
	ForEachLine(text, [&](std::string_view line, bool) {
		line = WithoutCr(line);
		if(!CheckUtf8(line))
			kept.emplace_back(ReplaceInvalidUtf8(line), std::string(line));
	});
	return kept;
}

std::string Restored(std::string_view text, const std::vector<std::pair<std::string, std::string>>& kept)
{
	if(text.find(kShownByte) == std::string_view::npos)
		return std::string(text);
	std::string out;
	out.reserve(text.size());
	ForEachLine(text, [&](std::string_view line, bool eol) {
		std::string_view body = WithoutCr(line);
		auto it = body.find(kShownByte) == std::string_view::npos
		              ? kept.end()
		              : std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.first == body; });
		if(it == kept.end())
			out += line;
		else
			out += it->second + std::string(line.substr(body.size()));
		if(eol)
			out += '\n';
	});
	return out;
}

std::string WithCrLf(std::string_view text)
{
	std::string out;
	out.reserve(text.size() + text.size() / 16);
	for(size_t i = 0; i < text.size(); i++) {
		if(text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
			out += '\r';
		out += text[i];
	}
	return out;
}

// A line as a control shows it, stray bytes as U+FFFD, so that it matches the line handed back.
size_t LineHash(std::string_view body)
{
	return CheckUtf8(body) ? std::hash<std::string_view>{}(body) : std::hash<std::string>{}(ReplaceInvalidUtf8(body));
}

// Each line that ends with LF, without its CR, in order.
std::vector<TextForm::LineEnd> LineEnds(std::string_view text)
{
	std::vector<TextForm::LineEnd> ends;
	ForEachLine(text, [&](std::string_view line, bool eol) {
		if(eol)
			ends.push_back({LineHash(WithoutCr(line)), line.ends_with('\r')});
	});
	return ends;
}

bool MixedLineEnds(std::string_view text)
{
	bool crlf = false, lf = false;
	for(size_t at = text.find('\n'); at != std::string_view::npos && !(crlf && lf); at = text.find('\n', at + 1))
		(at > 0 && text[at - 1] == '\r' ? crlf : lf) = true;
	return crlf && lf;
}

// The text with the line ends of the file it was read from: the lines it begins and ends with
// the same as the file keep theirs; the lines between take, in turn, the ends of the file's lines
// between, and CR LF once those run out. `ends` becomes the text's own.
std::string WithLineEnds(std::string_view text, std::vector<TextForm::LineEnd>& ends)
{
	std::vector<std::string_view> lines;
	std::string_view rest = text;
	for(size_t at; (at = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(at + 1))
		lines.push_back(WithoutCr(rest.substr(0, at)));
	std::vector<TextForm::LineEnd> now;
	now.reserve(lines.size());
	for(std::string_view line : lines)
		now.push_back({LineHash(line), true});
	const size_t n = ends.size(), m = now.size();
	size_t same_start = 0, same_end = 0;
	while(same_start < std::min(n, m) && now[same_start].hash == ends[same_start].hash)
		same_start++;
	while(same_end < std::min(n, m) - same_start && now[m - 1 - same_end].hash == ends[n - 1 - same_end].hash)
		same_end++;
	for(size_t i = 0; i < m; i++) {
		if(i < same_start)
			now[i].crlf = ends[i].crlf;
		else if(i >= m - same_end)
			now[i].crlf = ends[n - (m - i)].crlf;
		else if(i < n - same_end)
			now[i].crlf = ends[i].crlf;
	}
	std::string out;
	out.reserve(text.size() + lines.size());
	for(size_t i = 0; i < m; i++) {
		out += lines[i];
		out += now[i].crlf ? "\r\n" : "\n";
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
	f.crlf = bytes.find("\r\n") != std::string::npos;
	if(f.crlf && MixedLineEnds(bytes))
		f.ends = LineEnds(bytes);
	if(f.badbytes && !f.Converted())
		f.kept = KeptLines(bytes);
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
	std::string t = !form.ends.empty() ? WithLineEnds(text, form.ends) : form.crlf ? WithCrLf(text) : std::string(text);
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
