#include "toolkit/core/user_text.h"

#include "toolkit/core/files.h"
#include "toolkit/core/utf8.h"

#include <algorithm>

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
	std::string t = form.crlf ? WithCrLf(text) : std::string(text);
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
