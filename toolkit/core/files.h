#pragma once
// Whole-file reading and safe writing, the program's own folder, and the file-system operations
// the program uses: tests, sizes, times, folders, deletion, copying and listing by pattern.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/core/memory_pages.h"

namespace tk {

// Why a whole-file read gave nothing. Only a regular file is read (a device or a FIFO may block or
// never end), and only one that fits into the memory left (MemoryLeft), so that no read of a
// file can take what the program needs to go on.
enum class ReadFailure {
	None,
	Unreadable, // missing, not permitted, or a read error
	NotRegular,
	TooLarge,
	Stopped, // the caller's stop was asked between the pieces of the read and said yes
};

// Reads a whole file as bytes. A file that cannot be read reads as empty text; `ok` tells which,
// `why` the reason.
std::string LoadFile(const std::string& path, bool* ok = nullptr, ReadFailure* why = nullptr);
// Reads a whole file into storage of the caller's: resize(n) makes it n bytes long, keeping what
// it holds, and returns where they start; it is called with the file's size first and with the
// length read last. False (the storage emptied, `why` told the reason) when the file cannot be read.
// The file is read in pieces of some megabytes; `stopped`, when given, is asked after each piece
// but the one that completes the file's size, with the bytes read so far (for a progress bar),
// and a yes ends the read as ReadFailure::Stopped.
using ReadStep = std::function<bool(size_t read)>;
bool ReadFileInto(const std::string& path, const std::function<char*(size_t)>& resize, ReadFailure* why = nullptr,
                  const ReadStep& stopped = {});

// The same into memory of its own pages, for files of many megabytes that are read once from end
// to end (see PageBuffer); a read that fails or is stopped keeps no memory.
PageBuffer LoadBigFile(const std::string& path, bool* ok = nullptr, ReadFailure* why = nullptr,
                       const ReadStep& stopped = {});

// Why a safe save failed. The old file is untouched in every case.
enum class SaveFailure {
	None,
	NotRegular,     // what the path names (through its links) exists and is not a regular file:
	                // a FIFO, a socket, a device or a folder is never replaced
	DiskFull,       // no room left on the disk (or in the user's quota)
	FolderReadOnly, // the folder cannot be written (no permission, a read-only file system)
	NoMemory,       // the file's text could not be made in the memory left
	Failed,         // anything else: a loop of links, a write error, a writer that gave up
};

// Writes `data` as the whole new content of `path`: first to a hidden temporary file beside it
// (".name.vellumark-" and six random letters or digits), every write checked and the data synced to
// disk, then renamed over the target and the folder synced. A symbolic link is followed to its final
// target at each save, so the link stays and its file is replaced; a replaced file keeps its mode.
// A target that exists and is not a regular file is refused (SaveFailure::NotRegular) before
// anything is written. Temporaries that killed saves left in the target's folder (of that form,
// held by no running save: those of this path at once, those of any other file once they are
// kStaleTemporaryAge old) are removed first; no other file is ever touched. On failure the old file
// is untouched, the temporary file is removed and false is returned; LastSaveFailure tells why.
bool SaveFile(const std::string& path, std::string_view data);

// Why the last save of this thread failed (SaveFile, SaveFileStreaming, SaveNewFile, SaveFiles: its
// first failed file, and every writer built on them); None after one that succeeded. Read right
// after the failed call, by the caller that tells the user.
SaveFailure LastSaveFailure();

// How old a temporary of another file of the folder must be before a save takes it for one a
// killed save left: a save that runs keeps writing to its temporary, and holds it locked.
inline constexpr int64_t kStaleTemporaryAge = 10 * 60;

// A file that a command could not save, and why; for the message that names it.
struct UnsavedFile {
	std::string path;
	SaveFailure why = SaveFailure::Failed;
};

// Where a streaming save's writer puts the file's bytes: text gathers in one reused buffer and
// goes to the file a chunk at a time, so a large file never has to be held whole.
class SaveSink {
public:
	static constexpr size_t kChunk = size_t(1) << 20;
	// Made by SaveFileStreaming; a `durable` file is handed to the disk as it grows, so that the
	// sync at its end waits for little more than its last part.
	explicit SaveSink(int fd, bool durable = false);

	// The gathering text; append to it, then call Spill at a convenient point (a line end).
	std::string& Text();
	void Append(std::string_view data);
	// Writes out the gathered text and then `data`, which never enters the buffer; false once any
	// write failed.
	bool Write(std::string_view data);
	// Writes out the gathered text once it passes the chunk size; false once any write failed.
	bool Spill() { return buffer_.size() < kChunk ? good_ : Flush(); }
	// Writes out all gathered text; false once any write failed.
	bool Flush();
	bool Good() const { return good_; }
	// The errno of the write that failed; 0 while all went well.
	int Error() const { return error_; }

private:
	bool WriteOut(std::string_view data);
	int fd_;
	bool durable_;
	bool good_ = true;
	int error_ = 0;
	std::string buffer_;
	uint64_t written_ = 0, handed_ = 0; // bytes written, and handed to the disk
};

// As SaveFile, with the content produced by `write` into the sink; the save fails, leaving the old
// file untouched, when `write` returns false or any write to the file fails.
bool SaveFileStreaming(const std::string& path, const std::function<bool(SaveSink&)>& write);

// One file of a batch save: its path and what it holds, given whole (the text must outlive the save)
// or produced by a writer as for SaveFileStreaming. A file that is not `durable` is still whole
// whenever it bears its name (temporary and rename), but the save does not wait for the disk: for
// a file of the program's own that is read back and deleted at once, never for the user's data.
struct FileToSave {
	std::string path;
	std::function<bool(SaveSink&)> write;
	bool durable = true;
	FileToSave(std::string path, std::function<bool(SaveSink&)> write) : path(std::move(path)), write(std::move(write)) {}
	FileToSave(std::string path, std::string_view data, bool durable = true);
};

// Saves several files, each as SaveFile saves it and each succeeding or failing on its own, at about
// the cost of one: all temporaries are written before the first sync waits, and each folder is synced
// once after the renames into it. The paths should differ. Returns the indexes in `files` of those
// that could not be saved, in order; their old files are untouched and their temporaries gone.
// `why`, when given, gets the reason of each of them, in the same order.
std::vector<size_t> SaveFiles(const std::vector<FileToSave>& files, std::vector<SaveFailure>* why = nullptr);

// As SaveFile, but never replaces an existing file: false when `path` exists (checked atomically
// with the final rename) or on any failure; a path that names something other than a regular file
// gives SaveFailure::NotRegular.
bool SaveNewFile(const std::string& path, std::string_view data);

// A path for a program's intermediate file named `name` (a conversion's CSV) that no user's file can
// hold: `name` inside a new private folder (mode 0700) in the temporary folder, hidden and named as a
// safe save's temporary is (".name.vellumark-a1B2c3"). Empty when no such folder can be made.
std::string MakeIntermediatePath(const std::string& name);
// Removes an intermediate file and its folder; any other path is left alone.
void RemoveIntermediateFile(const std::string& path);

// The running executable's full path and its folder (never the working directory).
std::string GetExeFilePath();
std::string GetExeFolder();

// Joins a folder and a name with exactly one slash between them.
std::string AppendFileName(const std::string& folder, const std::string& name);

// Tests follow symbolic links: a link to a regular file is a file.
bool FileExists(const std::string& path);       // a regular file
bool DirectoryExists(const std::string& path);  // a folder
bool PathExists(const std::string& path);       // anything, a dangling link included
bool TargetExists(const std::string& path);     // anything a link leads to (a FIFO, a folder), no dangling link

// Size in bytes, or -1 when there is no regular file.
int64_t GetFileLength(const std::string& path);

// Modification time in seconds since 1970 (UTC), or -1 when the path does not exist.
int64_t GetFileTime(const std::string& path);
bool SetFileTime(const std::string& path, int64_t seconds);

// Creates one folder with mode 0755 (less the umask); true when the folder exists afterwards.
bool RealizeDirectory(const std::string& path);
// Creates every missing folder along `path`, each with mode 0755; true when it exists afterwards.
bool RealizePath(const std::string& path);

// Removes a file (or a symbolic link itself); never removes a folder.
bool DeleteFile(const std::string& path);
// Removes a folder with everything in it. Symbolic links are removed as links, never followed;
// a link given as `path` is removed itself. True when nothing is left at `path`.
bool DeleteFolderDeep(const std::string& path);

// Copies a regular file through SaveFile, giving the copy the source's modification time.
bool CopyFile(const std::string& from, const std::string& to);

bool ChangeMode(const std::string& path, unsigned mode);

// '*' matches any run of bytes, '?' one character; `ignore_case` compares Unicode letters
// without regard to case.
bool PatternMatch(std::string_view pattern, std::string_view name, bool ignore_case = false);

// Names of the regular files (links to regular files included) in `folder` whose names match
// `pattern`, sorted by name (byte order). A missing folder gives an empty list.
std::vector<std::string> FindFiles(const std::string& folder, std::string_view pattern, bool ignore_case = false);

// Names of the sub-folders of `folder` (links to folders excluded; "." and ".." never), sorted.
std::vector<std::string> FindFolders(const std::string& folder);

} // namespace tk
