#include "toolkit/core/unzip.h"

#include "toolkit/core/charset.h"
#include "toolkit/core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace tk {

namespace {

constexpr uint16_t kFlagEncrypted = 0x1;
constexpr uint16_t kFlagUtf8 = 0x800;
constexpr int kCp437 = 46;
constexpr uint32_t kEndSig = 0x06054b50;
constexpr uint32_t kEnd64Sig = 0x06064b50;
constexpr uint32_t kLocator64Sig = 0x07064b50;
constexpr uint32_t kCentralSig = 0x02014b50;
constexpr uint32_t kLocalSig = 0x04034b50;

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const unsigned char* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }
uint64_t U64(const unsigned char* p) { return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

// The input read from an archive at a time while an entry is inflated.
constexpr size_t kPackedSlice = size_t(64) << 10;

} // namespace

FileUnZip::~FileUnZip()
{
	Close();
}

void FileUnZip::Close()
{
	if(fd_ >= 0)
		::close(fd_);
	fd_ = -1;
	file_size_ = 0;
	entries_.clear();
	current_ = 0;
	eof_ = true;
	count_ = 0;
	path_.clear();
	length_ = 0;
	encrypted_ = false;
}

bool FileUnZip::ReadAt(uint64_t offset, void* data, size_t size) const
{
	if(offset > file_size_ || size > file_size_ - offset)
		return false;
	char* p = static_cast<char*>(data);
	while(size > 0) {
		ssize_t n = ::pread(fd_, p, size, static_cast<off_t>(offset));
		if(n < 0 && errno == EINTR)
			continue;
		if(n <= 0)
			return false;
		p += n;
		offset += static_cast<uint64_t>(n);
		size -= static_cast<size_t>(n);
	}
	return true;
}

bool FileUnZip::Create(const std::string& path)
{
	Close();
	error_ = false;
	damage_ = ZipDamage::none;
	fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
	struct stat st{};
	if(fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || !ReadDirectory()) {
		Close();
		error_ = true;
		return false;
	}
	count_ = static_cast<int>(entries_.size());
	Select(0);
	return true;
}

bool FileUnZip::ReadDirectory()
{
	struct stat st{};
	::fstat(fd_, &st);
	file_size_ = static_cast<uint64_t>(st.st_size);
	if(file_size_ < 22)
		return false;
	// The end record sits in the last 22 bytes plus at most a 65535-byte comment.
	size_t tail_size = static_cast<size_t>(std::min<uint64_t>(file_size_, 22 + 65535));
	std::string tail(tail_size, '\0');
	uint64_t tail_at = file_size_ - tail_size;
	if(!ReadAt(tail_at, tail.data(), tail_size))
		return false;
	const auto* t = reinterpret_cast<const unsigned char*>(tail.data());
	size_t end = std::string::npos;
	for(size_t i = tail_size - 22 + 1; i-- > 0;)
		if(U32(t + i) == kEndSig) {
			end = i;
			break;
		}
	if(end == std::string::npos)
		return false;
	uint64_t total = U16(t + end + 10);
	uint64_t dir_size = U32(t + end + 12);
	uint64_t dir_at = U32(t + end + 16);
	uint64_t end_at = tail_at + end;
	unsigned char loc[20];
	if(end_at >= 20 && ReadAt(end_at - 20, loc, 20) && U32(loc) == kLocator64Sig) {
		unsigned char e64[56];
		if(!ReadAt(U64(loc + 8), e64, 56) || U32(e64) != kEnd64Sig)
			return false;
		total = U64(e64 + 32);
		dir_size = U64(e64 + 40);
		dir_at = U64(e64 + 48);
	}
	if(dir_at > file_size_ || dir_size > file_size_ - dir_at)
		return false;
	// Each central record is at least 46 bytes, which bounds a damaged count.
	if(total > dir_size / 46)
		return false;
	std::string dir(static_cast<size_t>(dir_size), '\0');
	if(!ReadAt(dir_at, dir.data(), dir.size()))
		return false;
	const auto* d = reinterpret_cast<const unsigned char*>(dir.data());
	size_t pos = 0;
	entries_.reserve(static_cast<size_t>(total));
	for(uint64_t i = 0; i < total; i++) {
		if(dir.size() - pos < 46 || U32(d + pos) != kCentralSig)
			return false;
		const unsigned char* h = d + pos;
		Entry e;
		e.flags = U16(h + 8);
		e.method = U16(h + 10);
		e.crc = U32(h + 16);
		e.packed = U32(h + 20);
		e.length = U32(h + 24);
		size_t name_len = U16(h + 28), extra_len = U16(h + 30), comment_len = U16(h + 32);
		e.offset = U32(h + 42);
		if(dir.size() - pos - 46 < name_len + extra_len + comment_len)
			return false;
		std::string raw(reinterpret_cast<const char*>(h + 46), name_len);
		e.path = e.flags & kFlagUtf8 ? raw : CharsetToUtf8(raw, kCp437);
		// ZIP64: the fields that overflowed, in this order, in extra block 0x0001.
		const unsigned char* x = h + 46 + name_len;
		for(size_t k = 0; k + 4 <= extra_len;) {
			uint16_t id = U16(x + k), size = U16(x + k + 2);
			if(k + 4 + size > extra_len)
				break;
			if(id == 1) {
				const unsigned char* v = x + k + 4;
				size_t left = size;
				for(uint64_t* field : {&e.length, &e.packed, &e.offset}) {
					if(*field != 0xFFFFFFFF)
						continue;
					if(left < 8)
						return false;
					*field = U64(v);
					v += 8;
					left -= 8;
				}
			}
			k += 4 + size;
		}
		entries_.push_back(std::move(e));
		pos += 46 + name_len + extra_len + comment_len;
	}
	return true;
}

void FileUnZip::Select(size_t i)
{
	current_ = i;
	eof_ = i >= entries_.size();
	if(eof_) {
		path_.clear();
		length_ = 0;
		encrypted_ = false;
		return;
	}
	const Entry& e = entries_[i];
	path_ = e.path;
	length_ = e.length;
	encrypted_ = (e.flags & kFlagEncrypted) != 0;
}

void FileUnZip::SkipFile()
{
	if(fd_ >= 0 && !eof_ && !error_)
		Select(current_ + 1);
}

ZipDamage FileUnZip::ReadEntry(const Entry& e, const PieceTaker& take, bool& ended) const
{
	ended = false;
	if(encrypted_)
		return ZipDamage::encrypted;
	if(e.method != 0 && e.method != 8)
		return ZipDamage::method;
	if(e.length > UNZIP_MAX_ENTRY)
		return ZipDamage::too_large;
	uint64_t at = 0;
	if(!BodyAt(e, at))
		return ZipDamage::broken;
	const bool stored = e.method == 0 || (e.packed == 0 && e.length == 0);
	if(stored && e.packed != e.length)
		return ZipDamage::broken;
	uLong crc = crc32_z(0, nullptr, 0);
	uint64_t made = 0;
	// One byte more than the entry says it holds, so that more data than that shows.
	std::string piece(static_cast<size_t>(std::min<uint64_t>(kPiece, e.length + 1)), '\0');
	auto hand = [&](size_t n) {
		crc = crc32_z(crc, reinterpret_cast<const Bytef*>(piece.data()), n);
		made += n;
		ended = !take(std::string_view(piece.data(), n));
		return !ended;
	};
	if(stored) {
		for(uint64_t left = e.packed; left > 0;) {
			const size_t n = static_cast<size_t>(std::min<uint64_t>(left, piece.size()));
			if(!ReadAt(at, piece.data(), n))
				return ZipDamage::broken;
			at += n;
			left -= n;
			if(!hand(n))
				return ZipDamage::none;
		}
	}
	else {
		z_stream z{};
		if(inflateInit2(&z, -MAX_WBITS) != Z_OK)
			return ZipDamage::broken;
		std::string slice(static_cast<size_t>(std::min<uint64_t>(kPackedSlice, std::max<uint64_t>(e.packed, 1))), '\0');
		uint64_t left = e.packed;
		ZipDamage damage = ZipDamage::none;
		int rc = Z_OK;
		while(rc != Z_STREAM_END) {
			// With all its data read, the stream may still hold output; a stream that then moves no
			// more was cut short.
			if(z.avail_in == 0 && left > 0) {
				const size_t n = static_cast<size_t>(std::min<uint64_t>(left, slice.size()));
				if(!ReadAt(at, slice.data(), n)) {
					damage = ZipDamage::broken;
					break;
				}
				at += n;
				left -= n;
				z.next_in = reinterpret_cast<Bytef*>(slice.data());
				z.avail_in = static_cast<uInt>(n);
			}
			const uInt in_before = z.avail_in;
			z.next_out = reinterpret_cast<Bytef*>(piece.data());
			z.avail_out = static_cast<uInt>(piece.size());
			rc = inflate(&z, Z_NO_FLUSH);
			const size_t n = piece.size() - z.avail_out;
			// A stream in error, one that makes more than the entry's size, or one that moves no more.
			if((rc != Z_OK && rc != Z_STREAM_END) || made + n > e.length || (n == 0 && z.avail_in == in_before && rc != Z_STREAM_END)) {
				damage = ZipDamage::broken;
				break;
			}
			if(n > 0 && !hand(n))
				break;
		}
		inflateEnd(&z);
		if(ended || damage != ZipDamage::none)
			return damage;
	}
	if(made != e.length)
		return ZipDamage::broken;
	return static_cast<uint32_t>(crc) == e.crc ? ZipDamage::none : ZipDamage::crc;
}

bool FileUnZip::BodyAt(const Entry& e, uint64_t& at) const
{
	unsigned char local[30];
	if(!ReadAt(e.offset, local, 30) || U32(local) != kLocalSig)
		return false;
	// The sizes of the local header may be zero when a data descriptor follows; the central
	// directory's are the ones that count.
	at = e.offset + 30 + U16(local + 26) + U16(local + 28);
	return at <= file_size_ && e.packed <= file_size_ - at;
}

std::string FileUnZip::ReadHead(size_t n) const
{
	if(fd_ < 0 || eof_ || error_ || encrypted_)
		return std::string();
	const Entry& e = entries_[current_];
	uint64_t at = 0;
	if((e.method != 0 && e.method != 8) || !BodyAt(e, at))
		return std::string();
	n = static_cast<size_t>(std::min<uint64_t>(n, e.length));
	if(e.method == 0) {
		std::string head(static_cast<size_t>(std::min<uint64_t>(n, e.packed)), '\0');
		return ReadAt(at, head.data(), head.size()) ? head : std::string();
	}
	// Inflated slice by slice until the head is out: a few kilobytes of a large entry.
	z_stream z{};
	if(inflateInit2(&z, -MAX_WBITS) != Z_OK)
		return std::string();
	std::string head(n, '\0');
	z.next_out = reinterpret_cast<Bytef*>(head.data());
	z.avail_out = static_cast<uInt>(n);
	unsigned char slice[4096];
	uint64_t left = e.packed;
	int rc = Z_OK;
	while(z.avail_out > 0 && rc == Z_OK && left > 0) {
		size_t take = static_cast<size_t>(std::min<uint64_t>(left, sizeof slice));
		if(!ReadAt(at, slice, take))
			break;
		at += take;
		left -= take;
		z.next_in = slice;
		z.avail_in = static_cast<uInt>(take);
		while(z.avail_out > 0 && z.avail_in > 0 && rc == Z_OK)
			rc = inflate(&z, Z_NO_FLUSH);
	}
	head.resize(n - z.avail_out);
	inflateEnd(&z);
	return head;
}

bool FileUnZip::ReadFileTo(const PieceTaker& take)
{
	if(fd_ < 0 || eof_ || error_)
		return false;
	// A damaged entry is passed over, so that one bad page does not hide the others.
	bool ended = false;
	damage_ = ReadEntry(entries_[current_], take, ended);
	Select(current_ + 1);
	return damage_ == ZipDamage::none && !ended;
}

std::string FileUnZip::ReadFile(bool* ok)
{
	std::string data;
	const uint64_t length = length_;
	const bool good = ReadFileTo([&](std::string_view piece) {
		// Its size is known good once data comes (it is within UNZIP_MAX_ENTRY).
		if(data.empty())
			data.reserve(static_cast<size_t>(length));
		data.append(piece);
		return true;
	});
	if(!good)
		std::string().swap(data);
	if(ok)
		*ok = good;
	return data;
}

bool FileUnZip::ExtractFile(const std::string& folder, const std::string& name)
{
	bool read = false, good = false;
	const bool saved = SaveFileInside(folder, name, [&](SaveSink& sink) {
		read = true;
		good = ReadFileTo([&sink](std::string_view piece) { return sink.Write(piece); });
		return good;
	});
	if(!read)
		SkipFile();
	return saved && good;
}

std::string ZipEntryFileName(std::string_view stored)
{
	size_t cut = stored.find_last_of("/\\");
	return std::string(cut == std::string_view::npos ? stored : stored.substr(cut + 1));
}

bool SaveFileInside(const std::string& folder, std::string_view name, std::string_view data)
{
	return SaveFileInside(folder, name, [data](SaveSink& sink) { return sink.Write(data); });
}

bool SaveFileInside(const std::string& folder, std::string_view name, const std::function<bool(SaveSink&)>& write)
{
	// Split into parts; "\" counts as a separator as archives from Windows use it.
	std::vector<std::string> parts;
	std::string part;
	for(size_t i = 0; i <= name.size(); i++) {
		char c = i < name.size() ? name[i] : '/';
		if(c == '/' || c == '\\') {
			if(part == "..")
				return false;
			if(!part.empty() && part != ".")
				parts.push_back(part);
			part.clear();
		}
		else if(c == '\0')
			return false;
		else
			part += c;
	}
	if(parts.empty())
		return false;
	// "C:" at the start is a drive, not a folder.
	if(parts.front().size() == 2 && parts.front()[1] == ':')
		return false;
	int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if(dir < 0)
		return false;
	for(size_t i = 0; i + 1 < parts.size(); i++) {
		::mkdirat(dir, parts[i].c_str(), 0755);
		int sub = ::openat(dir, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
		::close(dir);
		if(sub < 0)
			return false;
		dir = sub;
	}
	const std::string& leaf = parts.back();
	struct stat st{};
	if(::fstatat(dir, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)) {
		::close(dir);
		return false;
	}
	// The safe save reaches the file through the folder held open here, never again through its
	// path, so no link put in meanwhile can take it outside. An extracted file is the program's
	// own copy, made again from the archive when lost: the save need not wait for the disk.
	FileToSave file("/proc/self/fd/" + std::to_string(dir) + "/" + leaf, write);
	file.durable = false;
	const bool good = SaveFiles({file}).empty();
	::close(dir);
	return good;
}

} // namespace tk
