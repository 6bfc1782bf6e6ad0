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
