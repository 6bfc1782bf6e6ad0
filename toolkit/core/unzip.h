#pragma once
// Reading ZIP archives (stored and deflated entries, data descriptors, ZIP64), walked in
// archive order, and writing an entry safely inside a target folder.
//
// The reader works from the central directory over zlib's inflate. (The minizip packaged
// with Debian 12 reads no ZIP64 extra fields on 64-bit systems, so it cannot be used.)
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

class SaveSink;

// Why an entry could not be read.
enum class ZipDamage {
	none,
	crc,       // the data does not match its CRC
	too_large, // larger than FileUnZip::UNZIP_MAX_ENTRY
	encrypted,
	method,    // neither stored nor deflated
	broken,    // cut short, or its sizes and data disagree
};

class FileUnZip {
public:
	FileUnZip() = default;
	explicit FileUnZip(const std::string& path) { Create(path); }
	~FileUnZip();
	FileUnZip(const FileUnZip&) = delete;
	FileUnZip& operator=(const FileUnZip&) = delete;

	// Opens the archive and stands on its first entry; false (and IsError) when it is no
	// readable archive.
	bool Create(const std::string& path);
	void Close();

	bool IsEof() const { return eof_; }
	bool IsError() const { return error_; }
	// Entries in the archive, folders included.
	int GetCount() const { return count_; }

	// The current entry: its stored path as UTF-8 (names without the UTF-8 flag are read as
	// code page 437), whether it is a folder (stored path ending in "/"), its size.
	const std::string& GetPath() const { return path_; }
	bool IsFolder() const { return !path_.empty() && (path_.back() == '/' || path_.back() == '\\'); }
	uint64_t GetLength() const { return length_; }
	bool IsEncrypted() const { return encrypted_; }

	// Reads the current entry whole and moves to the next. A damaged entry (bad CRC, wrong
	// size, encrypted, unknown method, larger than UNZIP_MAX_ENTRY) gives an empty text, *ok
	// false and GetDamage() the reason; the entries after it stay readable.
	std::string ReadFile(bool* ok = nullptr);
	// The same a piece at a time, in a piece's memory however large the entry: `take` gets the
	// unpacked bytes in order, at most kPiece at a time, and returns false to end the read there.
	// True once the whole entry was taken and checked. False for a damaged entry, with GetDamage()
	// the reason; its pieces may have been taken before the damage showed (its CRC is known at its
	// end only), so a taker keeps nothing of an entry until the read is true. False with no damage
	// when `take` ended it. Either way the walk moves on to the next entry.
	using PieceTaker = std::function<bool(std::string_view piece)>;
	bool ReadFileTo(const PieceTaker& take);
	static constexpr size_t kPiece = size_t(1) << 20;
	// Why the last ReadFile or ReadFileTo gave nothing; none after a good read or one its taker
	// ended.
	ZipDamage GetDamage() const { return damage_; }
	// The first `n` bytes of the current entry (fewer when it is shorter), unpacked without
	// reading the rest and without moving on; empty when the entry cannot be read.
	std::string ReadHead(size_t n) const;
	// Moves to the next entry without reading.
	void SkipFile();

	// Reads the current entry and writes it as `name` inside `folder` (see SaveFileInside), a piece
	// at a time.
	bool ExtractFile(const std::string& folder, const std::string& name);

	static constexpr uint64_t UNZIP_MAX_ENTRY = uint64_t(1) << 30;

private:
	struct Entry {
		std::string path;
		uint16_t flags = 0;
		uint16_t method = 0;
		uint32_t crc = 0;
		uint64_t packed = 0;
		uint64_t length = 0;
		uint64_t offset = 0;
	};

	int fd_ = -1;
	uint64_t file_size_ = 0;
	std::vector<Entry> entries_;
	size_t current_ = 0;
	bool eof_ = true;
	bool error_ = false;
	int count_ = 0;
	std::string path_;
	uint64_t length_ = 0;
	bool encrypted_ = false;
	ZipDamage damage_ = ZipDamage::none;

	bool ReadAt(uint64_t offset, void* data, size_t size) const;
	bool ReadDirectory();
	void Select(size_t i);
	ZipDamage ReadEntry(const Entry& e, const PieceTaker& take, bool& taken) const;
	// Where the entry's packed data begins; false when its local header is damaged.
	bool BodyAt(const Entry& e, uint64_t& at) const;
};

// The last part of an entry's stored path, folders taken off ("/" and "\" both count).
std::string ZipEntryFileName(std::string_view stored);

// Writes `data` as `name` below `folder`, creating sub-folders (mode 0755) as needed, through
// the safe save (SaveFile). Leading slashes are dropped, so an absolute name
// lands inside the folder too; a name with a ".." part or a drive letter, or one that would
// pass through a symbolic link, is refused.
bool SaveFileInside(const std::string& folder, std::string_view name, std::string_view data);
// The same with the content produced by `write` into the sink (SaveFileStreaming): nothing of the
// file is left when `write` returns false. `write` is not called for a name that is refused.
bool SaveFileInside(const std::string& folder, std::string_view name, const std::function<bool(SaveSink&)>& write);

} // namespace tk
