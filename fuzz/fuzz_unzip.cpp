// The ZIP reader on any bytes: walking and reading every entry, its head first, whole or a piece
// at a time, never crashes.
#include "toolkit/core/unzip.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	// One unlinked temporary file, reached through /proc, so nothing is left behind however
	// the run ends.
	static const int fd = [] {
		char name[] = "/tmp/vm-fuzz-unzip-XXXXXX";
		int f = ::mkstemp(name);
		if(f >= 0)
			::unlink(name);
		return f;
	}();
	if(fd < 0 || ::ftruncate(fd, 0) != 0 || (size > 0 && ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)))
		return 0;
	tk::FileUnZip unzip("/proc/self/fd/" + std::to_string(fd));
	int walked = 0;
	while(!unzip.IsEof() && !unzip.IsError()) {
		tk::ZipEntryFileName(unzip.GetPath());
		// The head read first is where the whole entry begins.
		const std::string head = unzip.ReadHead(8);
		bool ok = false;
		std::string entry;
		// Every other entry a piece at a time: no piece larger than a piece, none past the size the
		// entry gives, and a whole one is the entry.
		if(walked % 2 == 0)
			entry = unzip.ReadFile(&ok);
		else {
			const uint64_t length = unzip.GetLength();
			ok = unzip.ReadFileTo([&](std::string_view piece) {
				if(piece.empty() || piece.size() > tk::FileUnZip::kPiece || entry.size() + piece.size() > length)
					std::abort();
				entry.append(piece);
				return true;
			});
			if(ok && entry.size() != length)
				std::abort();
		}
		if(ok && entry.compare(0, head.size(), head) != 0)
			std::abort();
		// An entry that gives nothing is named as damaged, and the walk goes on past it.
		if(!ok && unzip.GetDamage() == tk::ZipDamage::none)
			std::abort();
		if(++walked > unzip.GetCount())
			std::abort();
	}
	return 0;
}
