#pragma once
// The value of one grid cell: nothing (null), an integer, an error with its message, a text or a
// colour. It is 16 bytes: texts up to 15 bytes live inside it, longer ones in one heap block that
// its copies share, so a grid of millions of cells costs little more than the cells themselves.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/draw/color.h"

namespace tk {

class CellValue {
public:
	enum Kind : uint8_t { VOID, INT, TEXT, ERROR, COLOR };

	CellValue() : data{}, tag(kVoid) {}
	CellValue(int64_t i);
	CellValue(int i) : CellValue(static_cast<int64_t>(i)) {}
	CellValue(std::string_view text)
	{
		// Short texts, most cells of a sheet, are built here without a call.
		if(text.size() <= kShortMax)
			SetShort(text.data(), text.size());
		else
			SetText(text, false);
	}
	CellValue(const std::string& text) : CellValue(std::string_view(text)) {}
	CellValue(const char* text) : CellValue(std::string_view(text)) {}
	CellValue(Color c);
	static CellValue Error(std::string_view message);

	CellValue(const CellValue& v);
	CellValue(CellValue&& v) noexcept
	{
		std::memcpy(data, v.data, sizeof data);
		tag = v.tag;
		v.tag = kVoid;
	}
	CellValue& operator=(const CellValue& v);
	CellValue& operator=(CellValue&& v) noexcept
	{
		if(this != &v) {
			Free();
			std::memcpy(data, v.data, sizeof data);
			tag = v.tag;
			v.tag = kVoid;
		}
		return *this;
	}
	~CellValue() { Free(); }

	Kind GetKind() const;
	bool IsNull() const { return tag == kVoid; }
	bool IsInt() const { return tag == kInt; }
	bool IsText() const { return tag <= kShortMax || tag == kLong; }
	bool IsError() const { return tag == kError; }
	bool IsColor() const { return tag == kColor; }
	// A text of no bytes: every one lives inside, so this needs no call.
	bool IsEmptyText() const { return tag == 0; }
	// Makes this an empty text, as CellValue(std::string_view()) is: no bytes, all zeros.
	void MakeEmptyText()
	{
		if(tag == kLong || tag == kError)
			FreeHeap();
		std::memset(data, 0, sizeof data);
		tag = 0;
	}
	// Makes every cell of `cells` an empty text at once.
	static void MakeEmptyTexts(std::span<CellValue> cells);
	// Ends the life of every cell of `cells`, whose memory is then given back: only texts on the
	// heap are visited, and nothing is written.
	static void DestroyAll(std::span<CellValue> cells);

	// The text of a text or the message of an error; empty for the other kinds.
	std::string_view GetText() const { return tag <= kShortMax ? std::string_view(data, tag) : HeapText(); }
	// Integer: itself; text: its decimal number when it is one (blanks around allowed); else `def`.
	int64_t ToInt(int64_t def = 0) const;
	// Display text: integers in decimal, null empty, colours as "#rrggbb", errors their message.
	std::string ToString() const;
	Color GetColor() const;

	bool operator==(const CellValue& v) const;

private:
	// tag: kShort + length for an inline text; the other tags below.
	static constexpr uint8_t kShortMax = 15;
	static constexpr uint8_t kVoid = 0x80, kInt = 0x81, kLong = 0x82, kError = 0x83, kColor = 0x84;
	alignas(8) char data[15];
	uint8_t tag;

	struct Block; // a heap text with the count of its holders
	struct Heap {
		Block* block;
		uint32_t len;
	};
	Heap GetHeap() const
	{
		Heap h;
		std::memcpy(&h, data, sizeof h);
		return h;
	}
	// A heap block's bytes follow its count of holders.
	static constexpr size_t kTextOffset = 4;
	std::string_view HeapText() const
	{
		if(tag != kLong && tag != kError)
			return {};
		const Heap h = GetHeap();
		return std::string_view(reinterpret_cast<const char*>(h.block) + kTextOffset, h.len);
	}
	void SetText(std::string_view text, bool error);
	// n up to kShortMax bytes in two words, or two half words, that may overlap: no call for the
	// few bytes of most cells. The bytes past n are zeros, so that moves copy defined bytes.
	void SetShort(const char* p, size_t n)
	{
		tag = static_cast<uint8_t>(n);
		if constexpr(std::endian::native != std::endian::little) {
			std::memset(data, 0, sizeof data);
			std::memcpy(data, p, n);
			return;
		}
		uint64_t lo = 0, hi = 0;
		if(n >= 8) {
			std::memcpy(&lo, p, 8);
			std::memcpy(&hi, p + n - 8, 8);
			hi = n > 8 ? hi >> 8 * (16 - n) : 0; // the bytes from 8 on: hi's first 16 - n are lo's last
		}
		else if(n >= 4) {
			uint32_t a, b;
			std::memcpy(&a, p, 4);
			std::memcpy(&b, p + n - 4, 4);
			lo = a | uint64_t(b) << 8 * (n - 4);
		}
		else
			for(size_t i = 0; i < n; i++)
				lo |= uint64_t(static_cast<unsigned char>(p[i])) << 8 * i;
		std::memcpy(data, &lo, 8);
		std::memcpy(data + 8, &hi, 7);
	}
	void Free()
	{
		if(tag == kLong || tag == kError)
			FreeHeap();
		tag = kVoid;
	}
	void FreeHeap();
	void CopyFrom(const CellValue& v);
};

static_assert(sizeof(CellValue) == 16);

// Reads text as a decimal integer: blanks (any byte up to 32) around, one optional sign. False
// for anything else, an empty text or a number beyond 64 bits.
bool ScanInt(std::string_view text, int64_t& out);

} // namespace tk
