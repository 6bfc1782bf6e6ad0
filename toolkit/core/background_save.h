#pragma once
// A batch save that runs beside its caller: the files are written, synced and put in place on a
// thread kept for such saves, so that the disk is waited for while the caller goes on with other
// work, and no thread is started for each save.
#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tk {

class BackgroundSave {
public:
	// Starts saving each (path, text) as SaveFiles saves it, after `first` (the making of their
	// folders, say) on the same thread; with no thread to be had, it saves them before it returns.
	explicit BackgroundSave(std::vector<std::pair<std::string, std::string>> files, std::function<void()> first = {});
	~BackgroundSave() { Wait(); }
	BackgroundSave(const BackgroundSave&) = delete;
	BackgroundSave& operator=(const BackgroundSave&) = delete;

	// Waits for the save to end: the paths of the files that could not be saved, in order (given
	// once; empty after).
	std::vector<std::string> Wait();
	// True once every file is saved or has failed: Wait then returns at once.
	bool Done() const { return done.load(std::memory_order_acquire); }

private:
	std::vector<std::pair<std::string, std::string>> files;
	std::vector<size_t> failed;
	std::atomic<bool> done{false};
	void Save(const std::function<void()>& first);
};

} // namespace tk
