#include "toolkit/core/background_save.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "toolkit/core/files.h"

namespace tk {

namespace {

// The thread that runs the background saves in turn. Started at the first save, it waits for the
// process to end: starting a thread costs the caller a tenth of a millisecond and more, and
// nothing is joined on the way out (nor in a forked child).
class Saver {
public:
	// False, with nothing kept, when no thread can be had.
	bool Post(std::function<void()> job)
	{
		const std::lock_guard<std::mutex> hold(lock);
		if(!started) {
			try {
				std::thread(&Saver::Run, this).detach();
			}
			catch(const std::system_error&) {
				return false;
			}
			started = true;
		}
		jobs.push_back(std::move(job));
		wake.notify_one();
		return true;
	}

private:
	std::mutex lock;
	std::condition_variable wake;
	std::deque<std::function<void()>> jobs;
	bool started = false;
	void Run()
	{
		std::unique_lock<std::mutex> hold(lock);
		for(;;) {
			wake.wait(hold, [this] { return !jobs.empty(); });
			std::function<void()> job = std::move(jobs.front());
			jobs.pop_front();
			hold.unlock();
			job();
			hold.lock();
		}
	}
};

} // namespace

BackgroundSave::BackgroundSave(std::vector<std::pair<std::string, std::string>> list, std::function<void()> first)
	: files(std::move(list))
{
	if(files.empty()) {
		done = true;
		return;
	}
	static Saver& saver = *new Saver;
	if(!saver.Post([this, first] { Save(first); }))
		Save(first);
}

void BackgroundSave::Save(const std::function<void()>& first)
{
	if(first)
		first();
	std::vector<FileToSave> batch;
	batch.reserve(files.size());
	for(const auto& [path, text] : files)
		batch.emplace_back(path, std::string_view(text));
	failed = SaveFiles(batch);
	done.store(true, std::memory_order_release);
	done.notify_all();
}

std::vector<std::string> BackgroundSave::Wait()
{
	done.wait(false, std::memory_order_acquire);
	std::vector<std::string> paths;
	for(size_t i : failed)
		paths.push_back(files[i].first);
	failed.clear();
	files.clear();
	return paths;
}

} // namespace tk
