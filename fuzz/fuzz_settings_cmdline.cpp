// Command lines kept in the settings (the PDF viewer, the applications) split into words: the
// words, each written back with every character escaped, split into the same words again; and
// the help file command always ends with the file.
#include "settings/help_files.h"
#include "toolkit/core/process.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view input(reinterpret_cast<const char*>(data), size);
	std::vector<std::string> words = tk::SplitCommandLine(input);
	std::string line;
	for(const std::string& w : words) {
		line += line.empty() ? "" : " ";
		if(w.empty())
			line += "''";
		for(char c : w) {
			line += '\\';
			line += c;
		}
	}
	if(tk::SplitCommandLine(line) != words)
		std::abort();
	std::string viewer(input.substr(0, input.find('\n')));
	for(const char* path : {"/help/guide.pdf", "/help/guide.html", "-x.pdf"}) {
		std::vector<std::string> command = vm::HelpFileCommand(path, viewer);
		if(command.empty() || command.back() != path)
			std::abort();
	}
	return 0;
}
