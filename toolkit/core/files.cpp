#include "toolkit/core/files.h"
#include "toolkit/core/save_limits.h"

#include "toolkit/core/text_case.h"
#include "toolkit/core/utf8.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

// Whether a file of `st` may be read whole: a regular file that fits into the memory left.
static ReadFailure CheckReadable(const struct stat& st)
{
	if(!S_ISREG(st.st_mode))
		return ReadFailure::NotRegular;
	// The memory is only asked about for a file that might not fit.
	const size_t size = static_cast<size_t>(st.st_size);
	if(size >= (size_t(64) << 20) && size >= MemoryLeft())
		return ReadFailure::TooLarge;
	return ReadFailure::None;
}

// The most one read() asks for: between pieces a read may be stopped, and a piece of this size
// costs no more per byte than one read of the whole file.
static constexpr size_t kReadPiece = size_t(16) << 20;

bool ReadFileInto(const std::string& path, const std::function<char*(size_t)>& resize, ReadFailure* why,
                  const ReadStep& stopped)
{
	ReadFailure failure = ReadFailure::Unreadable;
	// Not blocking, so that opening a FIFO returns at once to be refused.
	int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
	struct stat st{};
	if(fd >= 0 && ::fstat(fd, &st) == 0)
		failure = CheckReadable(st);
	if(failure != ReadFailure::None) {
		if(fd >= 0)
			::close(fd);
		if(why)
			*why = failure;
		resize(0);
		return false;
	}
	// The size is only a first guess: the file may grow while it is read, and some (in /proc) have none.
	size_t room = st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 65536;
	const size_t size = static_cast<size_t>(st.st_size);
	char* p = resize(room);
	size_t length = 0;
	failure = ReadFailure::None;
	for(;;) {
		if(length == room) {
			room *= 2;
			p = resize(room);
		}
		ssize_t n = ::read(fd, p + length, std::min(room - length, kReadPiece));
		if(n < 0) {
			if(errno == EINTR)
				continue;
			failure = ReadFailure::Unreadable;
			break;
		}
		if(n == 0)
			break;
		length += static_cast<size_t>(n);
		// Not asked once the size the file had is read: the next read most likely ends it.
		if(stopped && length != size && stopped(length)) {
			failure = ReadFailure::Stopped;
			break;
		}
	}
	::close(fd);
	const bool good = failure == ReadFailure::None;
	resize(good ? length : 0);
	if(why)
		*why = failure;
	return good;
}

std::string LoadFile(const std::string& path, bool* ok, ReadFailure* why)
{
	std::string data;
	bool good = ReadFileInto(
		path,
		[&data](size_t n) {
			data.resize(n);
			return data.data();
		},
		why);
	if(ok) *ok = good;
	return data;
}

PageBuffer LoadBigFile(const std::string& path, bool* ok, ReadFailure* why, const ReadStep& stopped)
{
	PageBuffer data;
	size_t room = 0;
	bool good = ReadFileInto(
		path,
		[&](size_t n) {
			// The reader grows its room only once it is full, so the whole old room is content.
			if(n > room) {
				PageBuffer bigger(n);
				if(room)
					std::memcpy(bigger.data(), data.data(), room);
				data = std::move(bigger);
				room = n;
			}
			data.SetSize(n);
			return data.data();
		},
		why, stopped);
	// A read that gave up keeps none of its pages.
	if(!good)
		data.Free();
	if(ok) *ok = good;
	return data;
}

// The reason of this thread's last save (LastSaveFailure).
static thread_local SaveFailure last_failure = SaveFailure::None;

// What an errno of a failed save means to the user.
static SaveFailure FailureOf(int error)
{
	switch(error) {
	case ENOSPC:
	case EDQUOT:
		return SaveFailure::DiskFull;
	case EACCES:
	case EPERM:
	case EROFS:
		return SaveFailure::FolderReadOnly;
	default:
		return SaveFailure::Failed;
	}
}

// Only a regular file, or nothing yet, may be replaced: renaming over a FIFO, a socket or a device
// node would put a plain file where a program or the system expects its own kind.
static SaveFailure TargetFailure(const std::string& target)
{
	struct stat st{};
	if(target.empty())
		return SaveFailure::Failed;
	if(::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
		return SaveFailure::NotRegular;
	return SaveFailure::None;
}

// Leaves errno as the failed write set it.
static bool WriteAll(int fd, std::string_view data)
{
	const char* p = data.data();
	size_t left = data.size();
	while(left > 0) {
		ssize_t n = ::write(fd, p, left);
		if(n < 0) {
			if(errno == EINTR)
				continue;
			return false;
		}
		p += n;
		left -= static_cast<size_t>(n);
	}
	return true;
}

// The file a save must reach: `path` with the symbolic links in its last name followed, so a link
// keeps pointing at its file and the file gets the new content. Empty for a loop of links.
static std::string SaveTarget(const std::string& path)
{
	std::string target = path;
	for(int hops = 0; hops < 40; hops++) {
		struct stat st{};
		if(::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
			return target;
		std::string link(PATH_MAX, '\0');
		ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
		if(n <= 0 || static_cast<size_t>(n) >= link.size())
			return std::string();
		link.resize(static_cast<size_t>(n));
		size_t slash = target.rfind('/');
		if(link[0] != '/' && slash != std::string::npos)
			link = target.substr(0, slash + 1) + link;
		target = link;
	}
	return std::string();
}

static std::string FolderOf(const std::string& path)
{
	size_t slash = path.rfind('/');
	return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A save's temporary file is hidden and carries the program's marker before its random part
// (".census.csv.vellumark-a1B2c3"), a name no user gives a file, so the clean-up below can never
// take one of the user's own files. A long name is cut so the whole stays within NAME_MAX.
static constexpr std::string_view kTemporaryMarker = ".vellumark-";
static constexpr size_t kRandomPart = 6;

static std::string TemporaryStem(std::string_view leaf)
{
	const size_t room = NAME_MAX - 1 - kTemporaryMarker.size() - kRandomPart;
	if(leaf.size() > room) {
		size_t cut = room;
		// Never half a UTF-8 letter.
		while(cut > 0 && (static_cast<unsigned char>(leaf[cut]) & 0xC0) == 0x80)
			cut--;
		leaf = leaf.substr(0, cut);
	}
	return "." + std::string(leaf) + std::string(kTemporaryMarker);
}

static bool IsRandomPart(std::string_view part)
{
	if(part.size() != kRandomPart)
		return false;
	for(char c : part)
		if(!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
			return false;
	return true;
}

static bool IsTemporaryOf(std::string_view name, std::string_view stem)
{
	return name.starts_with(stem) && IsRandomPart(name.substr(stem.size()));
}

// Whether `name` is a save's temporary of any file: a dot, a name of at least one byte, the marker
// and the random part.
static bool IsAnyTemporary(std::string_view name)
{
	const size_t tail = kTemporaryMarker.size() + kRandomPart;
	return name.size() > tail + 1 && name.starts_with('.') &&
	       name.substr(name.size() - tail, kTemporaryMarker.size()) == kTemporaryMarker &&
	       IsRandomPart(name.substr(name.size() - kRandomPart));
}

// A temporary file is locked while its save runs; one nobody holds was left by a save that died.
// Those of the files being saved (`stems`: their TemporaryStem, each ending in the marker) go at
// once; those of other files of the folder once they are old enough that no save can still be
// about to lock them. The folder is read once for all the targets of a batch that lie in it.
static void RemoveAbandonedTemporaries(const std::string& folder, const std::vector<std::string>& stems)
{
	DIR* dir = ::opendir(folder.c_str());
	if(!dir)
		return;
	const int64_t now = static_cast<int64_t>(::time(nullptr));
	while(dirent* e = ::readdir(dir)) {
		const std::string_view name = e->d_name;
		// Every temporary is hidden and carries the marker: most names are passed over here.
		if(!IsAnyTemporary(name))
			continue;
		const bool own = std::any_of(stems.begin(), stems.end(), [&](const std::string& stem) { return IsTemporaryOf(name, stem); });
		std::string temp = AppendFileName(folder, e->d_name);
		int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
		if(fd < 0)
			continue;
		struct stat st{};
		if(::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
		   (own || now - static_cast<int64_t>(st.st_mtim.tv_sec) >= kStaleTemporaryAge) &&
		   ::flock(fd, LOCK_EX | LOCK_NB) == 0)
			::unlink(temp.c_str());
		::close(fd);
	}
	::closedir(dir);
}

static std::string StemOf(const std::string& path)
{
	return TemporaryStem(std::string_view(path).substr(path.rfind('/') + 1));
}

// Makes the renames and links in `folder` survive a power cut.
static void SyncFolder(const std::string& folder)
{
	int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if(fd >= 0) {
		::fsync(fd);
		::close(fd);
	}
}

SaveSink::SaveSink(int fd, bool durable) : fd_(fd), durable_(durable) {}

bool SaveSink::WriteOut(std::string_view data)
{
	if(!WriteAll(fd_, data)) {
		error_ = errno;
		return false;
	}
	written_ += data.size();
	// Written back in steps while the rest is still being made; the sync at the end then finds
	// little left to wait for.
	constexpr uint64_t kStep = uint64_t(8) << 20;
	if(durable_ && written_ - handed_ >= kStep) {
		::sync_file_range(fd_, static_cast<off_t>(handed_), static_cast<off_t>(written_ - handed_), SYNC_FILE_RANGE_WRITE);
		handed_ = written_;
	}
	return true;
}

std::string& SaveSink::Text()
{
	// Room for a chunk and the line that passes it, taken at the first use: a file written whole
	// never needs it.
	if(buffer_.capacity() < kChunk)
		buffer_.reserve(kChunk + kChunk / 4);
	return buffer_;
}

void SaveSink::Append(std::string_view data)
{
	if(buffer_.size() + data.size() < kChunk) {
		Text().append(data);
		return;
	}
	Write(data);
}

bool SaveSink::Write(std::string_view data)
{
	if(Flush())
		good_ = WriteOut(data);
	return good_;
}

bool SaveSink::Flush()
{
	if(good_ && !buffer_.empty())
		good_ = WriteOut(buffer_);
	buffer_.clear();
	return good_;
}

using Writer = std::function<bool(SaveSink&)>;

// The mkstemp pattern of a save's temporary file beside `path`.
static std::string TemporaryName(const std::string& path)
{
	const size_t slash = path.rfind('/');
	const size_t start = slash == std::string::npos ? 0 : slash + 1;
	return path.substr(0, start) + TemporaryStem(std::string_view(path).substr(start)) + std::string(kRandomPart, 'X');
}

// The temporary's name is cut to fit (TemporaryStem), so every name the file system takes can be
// saved.
size_t SaveFileNameMax(const std::string& folder)
{
	const long name_max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
	return name_max > 0 ? static_cast<size_t>(name_max) : NAME_MAX;
}

// A save's temporary file while it is open: locked, and removed and closed with this object on
// every way out (a failed write, a writer that gave up or threw, memory that ran out) unless it
// was put in place first. Descriptors of saves that run out of memory are never left behind.
class Temporary {
public:
	Temporary() = default;
	Temporary(Temporary&& other) noexcept
		: path(std::move(other.path)), fd(std::exchange(other.fd, -1)), placed(other.placed)
	{
	}
	Temporary& operator=(Temporary&& other) noexcept
	{
		if(this != &other) {
			Close();
			path = std::move(other.path);
			fd = std::exchange(other.fd, -1);
			placed = other.placed;
		}
		return *this;
	}
	Temporary(const Temporary&) = delete;
	Temporary& operator=(const Temporary&) = delete;
	~Temporary() { Close(); }
	bool IsOpen() const { return fd >= 0; }
	// Removes the file unless it took its name, and closes it.
	void Close()
	{
		if(fd < 0)
			return;
		if(!placed)
			::unlink(path.c_str());
		::close(fd);
		fd = -1;
	}
	std::string path;
	int fd = -1;
	bool placed = false; // renamed over its target: its name is the user's now
};

// Writes what `write` produces to a new temporary file beside `path` and hands it to the disk
// (not yet waiting for it). The file gets the mode (and where allowed the owner) of the file it
// replaces. It stays open, and locked, in `temp` until the caller has synced it and put it in
// place; false on failure, with the temporary removed. A writer that runs out of memory fails
// the save as SaveFailure::NoMemory; any other exception it throws passes on, the temporary gone.
static bool WriteTemporary(const std::string& path, const Writer& write, Temporary& temp, bool durable, SaveFailure& why)
{
	why = SaveFailure::Failed;
	for(int attempt = 0; attempt < 3 && !temp.IsOpen(); attempt++) {
		std::string name = TemporaryName(path);
		const int fd = ::mkstemp(name.data());
		if(fd < 0) {
			why = FailureOf(errno);
			return false;
		}
		temp.path = std::move(name);
		temp.fd = fd;
		// Held until the rename; a cleaner that got in between mkstemp and the lock removed it.
		struct stat st{};
		if(::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
			// Its name is no longer ours to remove.
			::close(temp.fd);
			temp.fd = -1;
		}
	}
	if(!temp.IsOpen())
		return false;
	struct stat old{};
	if(::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
		// Giving the file away is for root only; otherwise it stays the user's, with the old mode.
		bool owned = ::fchown(temp.fd, old.st_uid, old.st_gid) == 0;
		(void)owned;
		::fchmod(temp.fd, old.st_mode & 07777);
	}
	else {
		// New files are readable by everyone, as a plain create would leave them.
		mode_t mask = ::umask(0);
		::umask(mask);
		::fchmod(temp.fd, 0666 & ~mask);
	}
	try {
		SaveSink sink(temp.fd, durable);
		bool written = write(sink);
		if(sink.Flush() && written) {
			// Starts the write-back now, so that the syncs of a batch overlap instead of queueing.
			if(durable)
				::sync_file_range(temp.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
			why = SaveFailure::None;
			return true;
		}
		// A writer that gave up on its own is no fault of the disk.
		why = sink.Good() ? SaveFailure::Failed : FailureOf(sink.Error());
	}
	catch(const std::bad_alloc&) {
		// What the writer built is freed as this unwinds; the file on disk is as it was.
		why = SaveFailure::NoMemory;
	}
	temp.Close();
	return false;
}

// WriteTemporary and then a sync, for a single file.
static bool WriteSyncedTemporary(const std::string& path, const Writer& write, Temporary& temp, SaveFailure& why)
{
	if(!WriteTemporary(path, write, temp, true, why))
		return false;
	if(::fsync(temp.fd) != 0) {
		why = FailureOf(errno);
		temp.Close();
		return false;
	}
	return true;
}

// Text that is whole already goes to the file as it stands, never through the sink's buffer.
static Writer WholeText(std::string_view data)
{
	return [data](SaveSink& sink) { return sink.Write(data); };
}

FileToSave::FileToSave(std::string path, std::string_view data, bool durable)
	: path(std::move(path)), write(WholeText(data)), durable(durable)
{
}

// Runs `sync` on each of `items` (descriptors or folders), several at once: a disk that takes each
// sync in turn then waits about once for the lot instead of once per item. `sync` gives 0 or the
// errno of its failure; so does the result for each item.
template <typename T, typename Sync>
static std::vector<int> SyncEach(const std::vector<T>& items, Sync sync)
{
	std::vector<int> ok(items.size(), 0);
	std::atomic<size_t> next{0};
	auto work = [&] {
		for(size_t i; (i = next++) < items.size();)
			ok[i] = sync(items[i]);
	};
	std::vector<std::thread> helpers;
	const size_t count = std::min<size_t>(items.size(), 8);
	for(size_t t = 1; t < count; t++) {
		try {
			helpers.emplace_back(work);
		}
		catch(const std::system_error&) {
			break; // no more threads to be had: the others do the work
		}
	}
	work();
	for(std::thread& h : helpers)
		h.join();
	return ok;
}

std::vector<size_t> SaveFiles(const std::vector<FileToSave>& files, std::vector<SaveFailure>* why)
{
	struct Pending {
		size_t index;
		Temporary temp;
	};
	std::vector<std::string> targets;
	targets.reserve(files.size());
	// Temporaries that killed saves left behind go first, each folder read once for all its files.
	std::vector<std::pair<std::string, std::vector<std::string>>> stems;
	for(const FileToSave& f : files) {
		const std::string& target = targets.emplace_back(SaveTarget(f.path));
		if(target.empty())
			continue;
		std::string folder = FolderOf(target);
		auto it = std::find_if(stems.begin(), stems.end(), [&](const auto& s) { return s.first == folder; });
		if(it == stems.end())
			it = stems.insert(stems.end(), {std::move(folder), {}});
		it->second.push_back(StemOf(target));
	}
	for(const auto& [folder, names] : stems)
		RemoveAbandonedTemporaries(folder, names);
	// A group's temporaries stay open and locked until their renames: the groups bound the
	// descriptors a large batch holds at once.
	constexpr size_t kGroup = 64;
	std::vector<size_t> failed;
	failed.reserve(files.size());
	std::vector<SaveFailure> reasons(files.size(), SaveFailure::None);
	std::vector<std::string> folders;
	std::vector<Pending> pending;
	std::vector<int> fds;
	for(size_t start = 0; start < files.size(); start += kGroup) {
		pending.clear();
		fds.clear();
		// Every temporary is written and on its way to the disk before the first sync waits.
		for(size_t i = start; i < std::min(files.size(), start + kGroup); i++) {
			Pending p{i, Temporary()};
			reasons[i] = TargetFailure(targets[i]);
			if(reasons[i] != SaveFailure::None ||
			   !WriteTemporary(targets[i], files[i].write, p.temp, files[i].durable, reasons[i]))
				failed.push_back(i);
			else {
				if(files[i].durable)
					fds.push_back(p.temp.fd);
				pending.push_back(std::move(p));
			}
		}
		// Only a temporary that is wholly on the disk replaces its file.
		const std::vector<int> sync_errors = SyncEach(fds, [](int fd) { return ::fsync(fd) == 0 ? 0 : errno; });
		size_t next = 0;
		for(Pending& p : pending) {
			const bool durable = files[p.index].durable;
			const std::string& target = targets[p.index];
			SaveFailure& reason = reasons[p.index];
			// Looked at again just before the rename: what took the name meanwhile is not replaced either.
			if(const int error = durable ? sync_errors[next++] : 0; error != 0)
				reason = FailureOf(error);
			else if((reason = TargetFailure(target)) == SaveFailure::None && ::rename(p.temp.path.c_str(), target.c_str()) != 0)
				reason = FailureOf(errno);
			p.temp.placed = reason == SaveFailure::None;
			p.temp.Close();
			if(reason != SaveFailure::None)
				failed.push_back(p.index);
			else if(std::string folder = FolderOf(target);
			        durable && std::find(folders.begin(), folders.end(), folder) == folders.end())
				folders.push_back(std::move(folder));
		}
	}
	// Each folder once, for all the renames in it.
	SyncEach(folders, [](const std::string& folder) {
		SyncFolder(folder);
		return 0;
	});
	std::sort(failed.begin(), failed.end());
	if(why) {
		why->clear();
		for(size_t i : failed)
			why->push_back(reasons[i]);
	}
	last_failure = failed.empty() ? SaveFailure::None : reasons[failed.front()];
	return failed;
}

SaveFailure LastSaveFailure()
{
	return last_failure;
}

bool SaveFileStreaming(const std::string& path, const Writer& write)
{
	return SaveFiles({{path, write}}).empty();
}

bool SaveFile(const std::string& path, std::string_view data)
{
	return SaveFileStreaming(path, WholeText(data));
}

// What an existing `path` means to a save that may not replace it: anything but a regular file
// (through its links) is named as such.
static SaveFailure ExistingFailure(const std::string& path)
{
	struct stat st{};
	return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) ? SaveFailure::NotRegular : SaveFailure::Failed;
}

static bool SaveNewFileAs(const std::string& path, std::string_view data, SaveFailure& why)
{
	if(PathExists(path)) {
		why = ExistingFailure(path);
		return false;
	}
	Temporary temp;
	if(!WriteSyncedTemporary(path, WholeText(data), temp, why))
		return false;
	// A hard link fails when the target exists, so an existing file is never replaced.
	bool good = ::link(temp.path.c_str(), path.c_str()) == 0;
	int link_error = errno;
	temp.Close();
	if(good)
		SyncFolder(FolderOf(path));
	if(good || link_error == EEXIST) {
		why = good ? SaveFailure::None : ExistingFailure(path);
		return good;
	}
	// Where the file system has no hard links, an exclusive create gives the same guarantee,
	// and a failed write removes the half-written file again.
	int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
	if(fd < 0) {
		why = errno == EEXIST ? ExistingFailure(path) : FailureOf(errno);
		return false;
	}
	good = WriteAll(fd, data) && ::fsync(fd) == 0;
	why = good ? SaveFailure::None : FailureOf(errno);
	good = (::close(fd) == 0) && good;
	if(!good)
		::unlink(path.c_str());
	else
		SyncFolder(FolderOf(path));
	if(!good && why == SaveFailure::None)
		why = SaveFailure::Failed;
	return good;
}

bool SaveNewFile(const std::string& path, std::string_view data)
{
	return SaveNewFileAs(path, data, last_failure);
}

static std::string TemporaryFolder()
{
	const char* env = std::getenv("TMPDIR");
	std::string folder = env && *env == '/' ? env : "/tmp";
	while(folder.size() > 1 && folder.back() == '/')
		folder.pop_back();
	return folder;
}

std::string MakeIntermediatePath(const std::string& name)
{
	const std::string leaf = name.substr(name.rfind('/') + 1);
	std::string folder = AppendFileName(TemporaryFolder(), TemporaryStem(leaf) + std::string(kRandomPart, 'X'));
	if(leaf.empty() || !::mkdtemp(folder.data()))
		return std::string();
	return AppendFileName(folder, leaf);
}

void RemoveIntermediateFile(const std::string& path)
{
	const std::string folder = FolderOf(path);
	const std::string leaf = path.substr(path.rfind('/') + 1);
	// Only a folder of the form MakeIntermediatePath gives, in the temporary folder.
	if(FolderOf(folder) != TemporaryFolder() || !IsTemporaryOf(folder.substr(folder.rfind('/') + 1), TemporaryStem(leaf)))
		return;
	::unlink(path.c_str());
	::rmdir(folder.c_str());
}

std::string GetExeFilePath()
{
	char buffer[PATH_MAX];
	ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
	if(n <= 0)
		return std::string();
	return std::string(buffer, static_cast<size_t>(n));
}

std::string GetExeFolder()
{
	std::string path = GetExeFilePath();
	size_t slash = path.rfind('/');
	if(slash == std::string::npos)
		return std::string();
	return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string AppendFileName(const std::string& folder, const std::string& name)
{
	if(folder.empty())
		return name;
	if(name.empty())
		return folder;
	bool folder_slash = folder.back() == '/';
	bool name_slash = name.front() == '/';
	if(folder_slash && name_slash)
		return folder + name.substr(1);
	if(folder_slash || name_slash)
		return folder + name;
	return folder + "/" + name;
}

static bool StatPath(const std::string& path, struct stat& st)
{
	return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool FileExists(const std::string& path)
{
	struct stat st{};
	return StatPath(path, st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path)
{
	struct stat st{};
	return StatPath(path, st) && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path)
{
	struct stat st{};
	return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool TargetExists(const std::string& path)
{
	struct stat st{};
	return StatPath(path, st);
}

int64_t GetFileLength(const std::string& path)
{
	struct stat st{};
	if(!StatPath(path, st) || !S_ISREG(st.st_mode))
		return -1;
	return static_cast<int64_t>(st.st_size);
}

int64_t GetFileTime(const std::string& path)
{
	struct stat st{};
	if(!StatPath(path, st))
		return -1;
	return static_cast<int64_t>(st.st_mtim.tv_sec);
}

static bool SetModificationTime(const std::string& path, const struct timespec& mtime)
{
	struct timespec times[2];
	times[0].tv_sec = 0;
	times[0].tv_nsec = UTIME_OMIT;
	times[1] = mtime;
	return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool SetFileTime(const std::string& path, int64_t seconds)
{
	struct timespec t{};
	t.tv_sec = static_cast<time_t>(seconds);
	return SetModificationTime(path, t);
}

bool RealizeDirectory(const std::string& path)
{
	if(path.empty())
		return false;
	if(::mkdir(path.c_str(), 0755) == 0)
		return true;
	return errno == EEXIST && DirectoryExists(path);
}

bool RealizePath(const std::string& path)
{
	if(path.empty())
		return false;
	for(size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
		std::string part = path.substr(0, slash);
		if(!DirectoryExists(part) && !RealizeDirectory(part))
			return false;
	}
	return DirectoryExists(path) || RealizeDirectory(path);
}

bool DeleteFile(const std::string& path)
{
	struct stat st{};
	if(path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
		return false;
	return ::unlink(path.c_str()) == 0;
}

// Empties the folder open as `fd` (which it closes), never leaving it through a link.
static bool EmptyFolder(int fd)
{
	DIR* dir = ::fdopendir(fd);
	if(!dir) {
		::close(fd);
		return false;
	}
	bool good = true;
	std::vector<std::string> names;
	while(dirent* e = ::readdir(dir)) {
		std::string name = e->d_name;
		if(name != "." && name != "..")
			names.push_back(name);
	}
	for(const std::string& name : names) {
		struct stat st{};
		if(::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
			good = false;
			continue;
		}
		if(S_ISDIR(st.st_mode)) {
			int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
			if(sub < 0 || !EmptyFolder(sub) || ::unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0)
				good = false;
		}
		else if(::unlinkat(fd, name.c_str(), 0) != 0)
			good = false;
	}
	::closedir(dir);
	return good;
}

bool DeleteFolderDeep(const std::string& path)
{
	struct stat st{};
	if(path.empty() || ::lstat(path.c_str(), &st) != 0)
		return !path.empty() && errno == ENOENT;
	if(!S_ISDIR(st.st_mode))
		return ::unlink(path.c_str()) == 0;
	int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	if(fd < 0)
		return false;
	EmptyFolder(fd);
	return ::rmdir(path.c_str()) == 0;
}

bool CopyFile(const std::string& from, const std::string& to)
{
	last_failure = SaveFailure::Failed;
	struct stat st{};
	if(!StatPath(from, st) || !S_ISREG(st.st_mode))
		return false;
	bool ok = false;
	std::string data = LoadFile(from, &ok);
	if(!ok || !SaveFile(to, data))
		return false;
	SetModificationTime(to, st.st_mtim);
	return true;
}

bool ChangeMode(const std::string& path, unsigned mode)
{
	return !path.empty() && ::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

static bool MatchFrom(std::u32string_view p, std::u32string_view n)
{
	// Iterative wildcard match with one back-tracking point for the last '*'.
	size_t pi = 0, ni = 0, star = std::u32string_view::npos, mark = 0;
	while(ni < n.size()) {
		if(pi < p.size() && (p[pi] == U'?' || p[pi] == n[ni])) {
			pi++;
			ni++;
		}
		else if(pi < p.size() && p[pi] == U'*') {
			star = pi++;
			mark = ni;
		}
		else if(star != std::u32string_view::npos) {
			pi = star + 1;
			ni = ++mark;
		}
		else
			return false;
	}
	while(pi < p.size() && p[pi] == U'*')
		pi++;
	return pi == p.size();
}

bool PatternMatch(std::string_view pattern, std::string_view name, bool ignore_case)
{
	if(ignore_case)
		return MatchFrom(ToUtf32(ToLower(pattern)), ToUtf32(ToLower(name)));
	return MatchFrom(ToUtf32(pattern), ToUtf32(name));
}

template <class Keep>
static std::vector<std::string> ListFolder(const std::string& folder, Keep keep)
{
	std::vector<std::string> names;
	DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
	if(!dir)
		return names;
	int fd = ::dirfd(dir);
	while(dirent* e = ::readdir(dir)) {
		std::string name = e->d_name;
		if(name == "." || name == "..")
			continue;
		if(keep(fd, name))
			names.push_back(name);
	}
	::closedir(dir);
	std::sort(names.begin(), names.end());
	return names;
}

std::vector<std::string> FindFiles(const std::string& folder, std::string_view pattern, bool ignore_case)
{
	return ListFolder(folder, [&](int fd, const std::string& name) {
		struct stat st{};
		return PatternMatch(pattern, name, ignore_case) && ::fstatat(fd, name.c_str(), &st, 0) == 0 &&
		       S_ISREG(st.st_mode);
	});
}

std::vector<std::string> FindFolders(const std::string& folder)
{
	return ListFolder(folder, [](int fd, const std::string& name) {
		struct stat st{};
		return ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
	});
}

} // namespace tk
