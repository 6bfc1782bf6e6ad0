/*
 * Turns settings text into an ordered map of keys and values. LoadIniFile and LoadIniText each set
 * up one reader, which cuts the text into lines and handles each line by itself as a directive, an
 * assignment or something to ignore. An include leads back through ReadFile and ReadText with the
 * depth raised by one, and its keys go into the same map at that point, so what an included file
 * sets first wins over later lines of the file that includes it.
 */
#include "toolkit/core/ini.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace tk {

bool IniMap::Add(const std::string& key, const std::string& value)
{
	if(index_.count(key))
		return false;
	// The size before the append is the position the new entry will get, so the index must be
	// filled first. Entries are never removed or reordered, which keeps these positions valid.
	index_.emplace(key, entries_.size());
	entries_.emplace_back(key, value);
	return true;
}

const std::string* IniMap::Find(const std::string& key) const
{
	auto it = index_.find(key);
	return it == index_.end() ? nullptr : &entries_[it->second].second;
}

std::string IniMap::Get(const std::string& key, const std::string& def) const
{
	const std::string* v = Find(key);
	return v ? *v : def;
}

namespace {

bool IsBlank(char c) { return IsTrimByte(c); }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdStart(char c) { return IsAsciiLetter(c) || c == '_' || c == '$'; }
bool IsIdChar(char c) { return IsIdStart(c) || IsDigit(c); }

// Skips blanks, "//" comments (to the end of the line) and "/* */" comments from `i`.
size_t SkipBlanksAndComments(std::string_view line, size_t i)
{
	for(;;) {
		while(i < line.size() && IsBlank(line[i]))
			i++;
		if(i + 1 < line.size() && line[i] == '/' && line[i + 1] == '/')
			return line.size();
		if(i + 1 < line.size() && line[i] == '/' && line[i + 1] == '*') {
			size_t close = line.find("*/", i + 2);
			// Lines are read one at a time, so a block comment left open hides only the rest of
			// its own line and does not run on to the next.
			if(close == std::string_view::npos)
				return line.size();
			i = close + 2;
			continue;
		}
		return i;
	}
}

// $NAME and ${NAME} become the environment variable (empty when unset), $$ a single $.
std::string ReplaceEnv(std::string_view s)
{
	std::string out;
	size_t i = 0;
	while(i < s.size()) {
		char c = s[i];
		if(c != '$' || i + 1 >= s.size()) {
			out += c;
			i++;
			continue;
		}
		char n = s[i + 1];
		if(n == '$') {
			out += '$';
			i += 2;
			continue;
		}
		size_t b = i + 1, e;
		bool braced = n == '{';
		if(braced)
			b++;
		e = b;
		while(e < s.size() && (IsAsciiLetter(s[e]) || IsDigit(s[e]) || s[e] == '_'))
			e++;
		// A $ without a name after it, or with a brace that is not closed, is ordinary text. For
		// "${A" only the "$" is copied here, and the next rounds copy "{A" as it stands.
		if(e == b || (braced && (e >= s.size() || s[e] != '}'))) {
			out += c;
			i++;
			continue;
		}
		std::string name(s.substr(b, e - b));
		if(const char* v = std::getenv(name.c_str()))
			out += v;
		i = braced ? e + 1 : e;
	}
	return out;
}

std::string FolderOf(const std::string& path)
{
	size_t slash = path.rfind('/');
	if(slash == std::string::npos)
		return std::string();
	// For "/a.ini" the folder is "/"; an empty result would make Include take relative names from
	// the working directory.
	return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string Canonical(const std::string& path)
{
	char buffer[PATH_MAX];
	if(!::realpath(path.c_str(), buffer))
		return std::string();
	return buffer;
}

class IniReader {
public:
	IniMap map;

	void ReadText(std::string_view text, const std::string& folder, int depth);
	bool ReadFile(const std::string& path, int depth);

private:
	// One switch for the whole read, not one for each file: @replace-env in an included file stays
	// in force after control returns to the file that included it.
	bool replace_env_ = false;
	// Canonical paths of the files being read now, outermost first; Include looks here to break
	// cycles.
	std::vector<std::string> open_files_;

	// Returns false when the line ends the reading of this text.
	bool Line(std::string_view line, const std::string& folder, int depth);
	void Include(std::string name, const std::string& folder, int depth);
};

bool IniReader::ReadFile(const std::string& path, int depth)
{
	std::string canonical = Canonical(path);
	// Only plain files: a device or a pipe named by an include must not hang the reader.
	struct stat st{};
	if(canonical.empty() || ::stat(canonical.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > INI_MAX_FILE_SIZE)
		return false;
	bool ok = false;
	std::string text = LoadFile(path, &ok);
	if(!ok || canonical.empty())
		return false;
	// Listed only while its text is read, so a file may be included twice one after the other but
	// not from within itself. The folder comes from the canonical path, so includes in a file
	// reached by a symbolic link count from where the real file lies.
	open_files_.push_back(canonical);
	ReadText(text, FolderOf(canonical), depth);
	open_files_.pop_back();
	return true;
}

void IniReader::ReadText(std::string_view text, const std::string& folder, int depth)
{
	size_t pos = 0;
	// When no newline is left, nl becomes the text's size and pos ends one past it, which stops
	// the loop. Empty text, or text ending in a newline, yields one last empty line, which Line
	// ignores.
	while(pos <= text.size()) {
		size_t nl = text.find('\n', pos);
		if(nl == std::string_view::npos)
			nl = text.size();
		// An @end stops this text alone; a file that included it goes on with its next line.
		if(!Line(text.substr(pos, nl - pos), folder, depth))
			return;
		pos = nl + 1;
	}
}

bool IniReader::Line(std::string_view line, const std::string& folder, int depth)
{
	size_t i = SkipBlanksAndComments(line, 0);
	if(i >= line.size())
		return true;
	if(line[i] == '@') {
		size_t b = ++i;
		while(i < line.size() && (IsAsciiLetter(line[i]) || line[i] == '-'))
			i++;
		std::string_view word = line.substr(b, i - b);
		if(word == "end")
			return false;
		if(word == "replace-env")
			replace_env_ = true;
		else if(word == "ignore-env")
			replace_env_ = false;
		else if(word == "include" && i < line.size() && IsBlank(line[i]))
			Include(TrimBoth(line.substr(i)), folder, depth);
		return true;
	}
	if(!IsIdStart(line[i]))
		return true;
	size_t b = i;
	while(i < line.size() && IsIdChar(line[i]))
		i++;
	std::string key(line.substr(b, i - b));
	i = SkipBlanksAndComments(line, i);
	if(i >= line.size() || line[i] != '=')
		return true;
	i++;
	if(i < line.size() && (IsBlank(line[i]) || line[i] == '/'))
		i = SkipBlanksAndComments(line, i);
	std::string value = TrimBoth(line.substr(std::min(i, line.size())));
	map.Add(key, replace_env_ ? ReplaceEnv(value) : value);
	return true;
}

void IniReader::Include(std::string name, const std::string& folder, int depth)
{
	if(name.size() >= 2 && name.front() == '"' && name.back() == '"')
		name = name.substr(1, name.size() - 2);
	name = ReplaceAll(name, "\\", "/");
	// The outermost text has depth 0, so files are read down to depth 16 and the includes in those
	// are ignored.
	if(name.empty() || depth >= INI_MAX_INCLUDE_DEPTH)
		return;
	std::string path = name.front() == '/' || folder.empty() ? name : AppendFileName(folder, name);
	std::string canonical = Canonical(path);
	if(canonical.empty())
		return;
	// Comparing canonical paths finds the same file under another spelling or through a link.
	for(const std::string& open : open_files_)
		if(open == canonical)
			return;
	ReadFile(canonical, depth + 1);
}

} // namespace

IniMap LoadIniFile(const std::string& path, bool* ok)
{
	IniReader reader;
	bool good = reader.ReadFile(path, 0);
	if(ok) *ok = good;
	// A member is not moved implicitly on return, so without std::move the whole map would be
	// copied.
	return std::move(reader.map);
}

IniMap LoadIniText(std::string_view text, const std::string& folder)
{
	IniReader reader;
	reader.ReadText(text, folder, 0);
	return std::move(reader.map);
}

} // namespace tk
