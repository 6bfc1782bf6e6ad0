#include "settings/desktop_entry.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"

namespace vm {

std::string DesktopCategories(std::string_view recorded)
{
	// XDG_CURRENT_DESKTOP is a ":"-separated list ("ubuntu:GNOME"); only names that are
	// registered categories may stand in the list, or the desktop rejects the whole entry.
	static const std::string_view registered[] = {"GNOME", "KDE", "XFCE"};
	std::string d = tk::TrimBoth(tk::ToUpper(recorded));
	std::string out;
	size_t start = 0;
	while(start <= d.size()) {
		size_t end = d.find(':', start);
		if(end == std::string::npos)
			end = d.size();
		std::string name = tk::TrimBoth(d.substr(start, end - start));
		for(std::string_view r : registered)
			if(name == r && out.find(name + ";") == std::string::npos)
				out += name + ";";
		start = end + 1;
	}
	return out;
}

namespace {

// The value after "=" on a line the shell sources: a double-quoted text with its backslash
// escapes undone, or the bare word; false for anything else (a command, an unclosed quote).
bool ShellValue(std::string_view v, std::string& out)
{
	out.clear();
	if(v.empty() || v[0] != '"') {
		out = tk::TrimBoth(std::string(v));
		return out.find_first_of(" \t\"'`\\") == std::string::npos;
	}
	for(size_t i = 1; i < v.size(); i++) {
		char c = v[i];
		if(c == '"')
			return true;
		if(c == '\\' && i + 1 < v.size() && std::string_view("\"\\$`").find(v[i + 1]) != std::string_view::npos)
			c = v[++i];
		else if(c == '`')
			return false;
		out += c;
	}
	return false;
}

} // namespace

std::string DesktopFolderFrom(std::string_view userdirs, const std::string& home)
{
	std::string folder;
	for(const std::string& raw : tk::SplitBytes(userdirs, '\n')) {
		std::string line = tk::TrimBoth(raw);
		const std::string key = "XDG_DESKTOP_DIR=";
		if(line.compare(0, key.size(), key) != 0)
			continue;
		std::string value;
		if(!ShellValue(std::string_view(line).substr(key.size()), value))
			continue;
		// The two forms the file may hold; sourced by the shell, a later line wins.
		if(value == "$HOME" || value.compare(0, 6, "$HOME/") == 0)
			folder = home + value.substr(5);
		else if(!value.empty() && value[0] == '/')
			folder = value;
	}
	while(folder.size() > 1 && folder.back() == '/')
		folder.pop_back();
	return folder.empty() ? home + "/Desktop" : folder;
}

std::string DesktopExecValue(const std::string& path)
{
	// Characters the format reserves in arguments; a path with none is written as it is.
	static const std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
	std::string out;
	bool quote = path.find_first_of(reserved) != std::string::npos;
	for(char c : path) {
		if(c == '%')
			out += "%%"; // field codes start with it
		else if(quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
			out += std::string("\\\\") + c; // escaped for the quoting, then again for the string value
		else if(c == '\n')
			out += "\\n";
		else
			out += c;
	}
	return quote ? "\"" + out + "\"" : out;
}

std::string DesktopEntryText(const std::string& exe, const std::string& folder, const std::string& suffix,
                             const std::string& desktops, const std::string& editor_word)
{
	std::string icon = tk::ReplaceAll(folder + "include/icons/icon.png", "\\", "/");
	std::string lines[] = {
	    "[Desktop Entry]",
	    "Version=1.0",
	    "Type=Application",
	    "Encoding=UTF-8",
	    "Comment=Vellumark" + suffix + " " + editor_word,
	    "Categories=" + desktops + "Office;",
	    "Exec=" + DesktopExecValue(exe),
	    "TryExec=" + exe,
	    "GenericName=Vellumark" + suffix,
	    "Icon=" + icon,
	    "Name=Vellumark" + suffix,
	    "Path=",
	    "StartupNotify=true",
	    "Terminal=false",
	};
	std::string out;
	for(const std::string& l : lines)
		out += l + "\n";
	return out;
}

} // namespace vm
