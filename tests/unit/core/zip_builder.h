/*
 * Add only collects entries; Build does the work in one pass over them. For each entry it appends
 * the local header, name and data to the output and a matching directory record to a second
 * string, which follows after the last entry, before the end records. Build changes no member, so
 * one builder can give both end forms in turn. Numbers go through U16, U32 and U64, which write
 * the low byte first whatever the host's byte order.
 */
#pragma once
// Builds ZIP archives byte by byte for the tests, with control over every field that the
// reader must cope with: method, data descriptors, ZIP64 records, name flags and CRCs.
#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

namespace testing_support {

// The defaults describe a plain stored entry, and the switches can be combined. Tests name the
// fields in designated initializers, which must follow the order of declaration here.
struct ZipEntry {
	std::string name;          // stored bytes of the name
	std::string data;
	bool deflate = false;
	bool descriptor = false;   // sizes and CRC after the data (flag bit 3)
	bool utf8 = false;         // flag bit 11
	bool zip64 = false;        // sizes in a ZIP64 extra field
	bool bad_crc = false;
	bool encrypted = false;    // flag bit 0 only (the data is not really encrypted)
	int64_t claimed = -1;      // the uncompressed size written, when it is to lie
	int method = -1;           // the method written, when it is to be another than the data's
};

class ZipBuilder {
public:
	void Add(const ZipEntry& e) { entries_.push_back(e); }
	// With `zip64_end`, the archive ends with the ZIP64 end records.
	std::string Build(bool zip64_end = false) const
	{
		std::string out, central;
		for(const ZipEntry& e : entries_) {
			uint32_t crc = static_cast<uint32_t>(::crc32(0, reinterpret_cast<const Bytef*>(e.data.data()),
			                                             static_cast<uInt>(e.data.size())));
			// The CRC is taken over the unpacked data; flipping some of its bits is sure to make
			// it differ.
			if(e.bad_crc)
				crc ^= 0x5A5A5A5A;
			std::string body = e.deflate ? Deflate(e.data) : e.data;
			uint64_t size = e.claimed >= 0 ? static_cast<uint64_t>(e.claimed) : e.data.size();
			uint16_t flags = static_cast<uint16_t>((e.descriptor ? 0x8 : 0) | (e.utf8 ? 0x800 : 0) |
			                                       (e.encrypted ? 0x1 : 0));
			uint16_t method = static_cast<uint16_t>(e.method >= 0 ? e.method : e.deflate ? 8 : 0);
			// Taken before the header is appended, since the directory record must point to the
			// header's first byte.
			uint64_t offset = out.size();
			std::string extra;
			// The extra field has the unpacked size first and the packed size second, the reverse
			// of the header's own size fields. Those hold 0xFFFFFFFF to send the reader here; the
			// directory's copy adds the offset, making 24 bytes instead of 16.
			if(e.zip64) {
				U16(extra, 1);
				U16(extra, 16);
				U64(extra, size);
				U64(extra, body.size());
			}
			U32(out, 0x04034b50);
			U16(out, e.zip64 ? 45 : 20);
			U16(out, flags);
			U16(out, method);
			U16(out, 0);
			U16(out, 0x21);
			// With a descriptor the CRC is known to a reader only from the directory or from
			// behind the data.
			U32(out, e.descriptor ? 0 : crc);
			U32(out, e.zip64 ? 0xFFFFFFFF : e.descriptor ? 0 : static_cast<uint32_t>(body.size()));
			U32(out, e.zip64 ? 0xFFFFFFFF : e.descriptor ? 0 : static_cast<uint32_t>(size));
			U16(out, static_cast<uint16_t>(e.name.size()));
			U16(out, static_cast<uint16_t>(extra.size()));
			out += e.name;
			out += extra;
			out += body;
			if(e.descriptor) {
				U32(out, 0x08074b50);
				U32(out, crc);
				// The descriptor's sizes are 8 bytes wide for a ZIP64 entry and 4 otherwise, so it
				// takes 24 or 16 bytes in all.
				if(e.zip64) {
					U64(out, body.size());
					U64(out, size);
				}
				else {
					U32(out, static_cast<uint32_t>(body.size()));
					U32(out, static_cast<uint32_t>(size));
				}
			}
			std::string cextra;
			if(e.zip64) {
				U16(cextra, 1);
				U16(cextra, 24);
				U64(cextra, size);
				U64(cextra, body.size());
				U64(cextra, offset);
			}
			U32(central, 0x02014b50);
			U16(central, 0x0314);
			U16(central, e.zip64 ? 45 : 20);
			U16(central, flags);
			U16(central, method);
			U16(central, 0);
			U16(central, 0x21);
			U32(central, crc);
			U32(central, e.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(body.size()));
			U32(central, e.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(size));
			U16(central, static_cast<uint16_t>(e.name.size()));
			U16(central, static_cast<uint16_t>(cextra.size()));
			U16(central, 0);
			U16(central, 0);
			U16(central, 0);
			// A name ending in a slash gets the folder attribute; the empty check comes first
			// because back() must not be called on an empty string.
			U32(central, !e.name.empty() && e.name.back() == '/' ? 0x10 : 0);
			U32(central, e.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(offset));
			central += e.name;
			central += cextra;
		}
		uint64_t central_offset = out.size();
		out += central;
		if(zip64_end) {
			uint64_t end64 = out.size();
			U32(out, 0x06064b50);
			// Counts the bytes of this record after this field: 2 + 2 + 4 + 4 + 4 * 8 = 44.
			U64(out, 44);
			U16(out, 45);
			U16(out, 45);
			U32(out, 0);
			U32(out, 0);
			U64(out, entries_.size());
			U64(out, entries_.size());
			U64(out, central.size());
			U64(out, central_offset);
			U32(out, 0x07064b50);
			U32(out, 0);
			// The locator gives the position of the ZIP64 end record, which is why end64 was noted
			// before that record was written.
			U64(out, end64);
			U32(out, 1);
		}
		U32(out, 0x06054b50);
		U16(out, 0);
		U16(out, 0);
		U16(out, zip64_end ? 0xFFFF : static_cast<uint16_t>(entries_.size()));
		U16(out, zip64_end ? 0xFFFF : static_cast<uint16_t>(entries_.size()));
		U32(out, zip64_end ? 0xFFFFFFFF : static_cast<uint32_t>(central.size()));
		U32(out, zip64_end ? 0xFFFFFFFF : static_cast<uint32_t>(central_offset));
		U16(out, 0);
		return out;
	}

	static std::string Deflate(const std::string& data)
	{
		// Negative window bits give raw deflate data without the zlib header and checksum, as ZIP
		// stores it.
		z_stream z{};
		deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
		// deflateBound makes room for the worst case, so the single call with Z_FINISH can
		// complete; the unused rest is cut off afterwards.
		std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 16, '\0');
		z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
		z.avail_in = static_cast<uInt>(data.size());
		z.next_out = reinterpret_cast<Bytef*>(out.data());
		z.avail_out = static_cast<uInt>(out.size());
		deflate(&z, Z_FINISH);
		out.resize(z.total_out);
		deflateEnd(&z);
		return out;
	}

private:
	std::vector<ZipEntry> entries_;

	static void U16(std::string& s, uint32_t v)
	{
		s += static_cast<char>(v & 0xFF);
		s += static_cast<char>((v >> 8) & 0xFF);
	}
	// The low half goes first, so 0x04034b50 becomes the bytes 50 4B 03 04.
	static void U32(std::string& s, uint32_t v)
	{
		U16(s, v & 0xFFFF);
		U16(s, v >> 16);
	}
	static void U64(std::string& s, uint64_t v)
	{
		U32(s, static_cast<uint32_t>(v));
		U32(s, static_cast<uint32_t>(v >> 32));
	}
};

} // namespace testing_support
