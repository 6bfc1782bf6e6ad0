#include "toolkit/core/background_save.h"

#include <system_error>

#include "toolkit/core/files.h"

namespace tk {

BackgroundSave::BackgroundSave(std::vector<std::pair<std::string, std::string>> list) : files(std::move(list))
{
	auto save = [this] {
		std::vector<FileToSave> batch;
		batch.reserve(files.size());
		for(const auto& [path, text] : files)
			batch.emplace_back(path, std::string_view(text));
		failed = SaveFiles(batch);
		done.store(true, std::memory_order_release);
	};
	if(files.empty()) {
		done = true;
		return;
	}
	try {
		thread = std::thread(save);
	}
	catch(const std::system_error&) {
		save();
	}
}

std::vector<std::string> BackgroundSave::Wait()
{
	if(thread.joinable())
		thread.join();
	std::vector<std::string> paths;
	for(size_t i : failed)
		paths.push_back(files[i].first);
	failed.clear();
	files.clear();
	return paths;
}

} // namespace tk
