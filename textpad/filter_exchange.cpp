#include "textpad/filter_exchange.h"

#include "toolkit/core/files.h"
#include "toolkit/core/process.h"

#include <algorithm>

namespace vm {

std::vector<std::string> ListFilterPrograms(const std::string& folder)
{
	std::vector<std::string> names;
	for(const std::string& name : tk::FindFiles(folder, "*"))
		if(!name.empty() && name[0] != '.' && name.find("filter") == std::string::npos)
			names.push_back(name);
	std::sort(names.begin(), names.end());
	return names;
}

std::string FilterLabel(const std::string& name)
{
	size_t dot = name.rfind('.');
	return dot == std::string::npos ? name : name.substr(0, dot);
}

FilterRun RunFilter(const std::string& program, const std::string& folder, const std::string& text,
                    void (*sleep)(int ms))
{
	FilterRun run;
	std::string exchange = tk::AppendFileName(folder, kFilterExchangeName);
	// The program would convert an old exchange file, or nothing, as if it were this text.
	if(!tk::SaveFile(exchange, text)) {
		run.unwritten = exchange;
		return run;
	}
	tk::RunOptions options;
	options.folder = folder;
	options.timeout_ms = 120000; // a program that hangs must not hold the window for ever
	tk::RunProcess({program}, options);
	for(int i = 0; i < 100 && !run.found; i++) {
		sleep(10);
		run.found = tk::FileExists(exchange);
	}
	if(!run.found)
		return run;
	run.result = tk::LoadFile(exchange);
	tk::DeleteFile(exchange);
	return run;
}

} // namespace vm
