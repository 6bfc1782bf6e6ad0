/*
 * Stores a grid cell as 15 bytes of payload and a tag that tells how to read them. Tags 0 to 15
 * are the length of an inline text, while longer texts and error messages sit in a heap block with
 * an atomic count of holders. Copying adds a holder and freeing drops one. Comparison and display
 * go through GetKind, which hides where a text is stored.
 */
#include "toolkit/grid/cell_value.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tk {

CellValue::CellValue(int64_t i)
{
	std::memcpy(data, &i, sizeof i);
	tag = kInt;
}

CellValue::CellValue(Color c)
{
	uint32_t raw = c.GetRaw();
	std::memcpy(data, &raw, sizeof raw);
	tag = kColor;
}

CellValue CellValue::Error(std::string_view message)
{
	CellValue v;
	v.SetText(message, true);
	return v;
}

CellValue::CellValue(const CellValue& v)
{
	CopyFrom(v);
}

CellValue& CellValue::operator=(const CellValue& v)
{
	if(this != &v) {
		Free();
		CopyFrom(v);
	}
	return *this;
}

CellValue::Kind CellValue::GetKind() const
{
	switch(tag) {
	case kVoid: return VOID;
	case kInt: return INT;
	case kError: return ERROR;
	case kColor: return COLOR;
	default: return TEXT;
	}
}

// A heap text is a block shared by the copies of its cell: a count of them, then the bytes. It is
// never changed once made, so a copy costs a count, not a block.
struct CellValue::Block {
	std::atomic<uint32_t> refs;
	char text[1];
};

// Overwrites data without releasing a block, so the cell must not hold one.
void CellValue::SetText(std::string_view text, bool error)
{
	// Even a short error goes to the heap: an inline tag holds just the length, with no room to
	// mark an error.
	if(!error && text.size() <= kShortMax) {
		SetShort(text.data(), text.size());
		return;
	}
	static_assert(offsetof(Block, text) == kTextOffset);
	// Longer than 4 GB cannot be a cell; keep what fits rather than wrap the length.
	Heap h;
	h.len = static_cast<uint32_t>(text.size() > UINT32_MAX - offsetof(Block, text) ? UINT32_MAX - offsetof(Block, text) : text.size());
	// A 2-byte error message needs only 6 bytes, less than the structure itself, so the
	// structure's size is the minimum.
	void* raw = std::malloc(std::max(sizeof(Block), offsetof(Block, text) + h.len));
	if(!raw)
		throw std::bad_alloc();
	h.block = static_cast<Block*>(raw);
	new(&h.block->refs) std::atomic<uint32_t>(1);
	std::memcpy(h.block->text, text.data(), h.len);
	std::memcpy(data, &h, sizeof h);
	tag = error ? kError : kLong;
}

void CellValue::MakeEmptyTexts(std::span<CellValue> cells)
{
	for(CellValue& c : cells)
		c.MakeEmptyText();
}

// The tags stay as they were, so running the cells' destructors afterwards would release the same
// blocks again.
void CellValue::DestroyAll(std::span<CellValue> cells)
{
	for(CellValue& c : cells)
		if(c.tag == kLong || c.tag == kError)
			c.FreeHeap();
}

void CellValue::FreeHeap()
{
	Block* b = GetHeap().block;
	// The only holder frees at once: nobody else can take a copy meanwhile.
	if(b->refs.load(std::memory_order_acquire) == 1 || b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
		std::free(b);
}

void CellValue::CopyFrom(const CellValue& v)
{
	// v holds the block meanwhile, so the count cannot reach zero here and the increment needs no
	// ordering.
	if(v.tag == kLong || v.tag == kError)
		v.GetHeap().block->refs.fetch_add(1, std::memory_order_relaxed);
	std::memcpy(data, v.data, sizeof data);
	tag = v.tag;
}

int64_t CellValue::ToInt(int64_t def) const
{
	if(tag == kInt) {
		int64_t i;
		std::memcpy(&i, data, sizeof i);
		return i;
	}
	int64_t i;
	if(IsText() && ScanInt(GetText(), i))
		return i;
	return def;
}

Color CellValue::GetColor() const
{
	if(tag != kColor)
		return NullColor;
	uint32_t raw;
	std::memcpy(&raw, data, sizeof raw);
	return Color::FromRaw(raw);
}

std::string CellValue::ToString() const
{
	switch(GetKind()) {
	case VOID: return std::string();
	case INT: return std::to_string(ToInt());
	case COLOR: {
		Color c = GetColor();
		if(c.IsNull())
			return std::string();
		char buffer[8];
		std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.GetR(), c.GetG(), c.GetB());
		return buffer;
	}
	default: return std::string(GetText());
	}
}

bool CellValue::operator==(const CellValue& v) const
{
	// The integer 5 and the text "5" differ in kind, so they are unequal although ToInt gives 5
	// for both.
	Kind k = GetKind();
	if(k != v.GetKind())
		return false;
	switch(k) {
	case VOID: return true;
	case INT: return ToInt() == v.ToInt();
	case COLOR: return GetColor() == v.GetColor();
	default: return GetText() == v.GetText();
	}
}

bool ScanInt(std::string_view text, int64_t& out)
{
	size_t i = 0, n = text.size();
	auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
	while(i < n && blank(text[i]))
		i++;
	while(n > i && blank(text[n - 1]))
		n--;
	bool negative = false;
	if(i < n && (text[i] == '+' || text[i] == '-'))
		negative = text[i++] == '-';
	if(i == n)
		return false;
	uint64_t value = 0;
	// The negative range reaches one further: 9223372036854775808 is accepted only after a minus
	// sign.
	const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
	for(; i < n; i++) {
		char c = text[i];
		if(c < '0' || c > '9')
			return false;
		uint64_t digit = static_cast<uint64_t>(c - '0');
		// Tests before multiplying, so value cannot wrap. At 922337203685477580 without a minus, a
		// next digit of 7 passes, while 8 lowers the bound to 922337203685477579 and fails.
		if(value > (limit - digit) / 10)
			return false;
		value = value * 10 + digit;
	}
	// Negating in unsigned arithmetic yields the lowest 64-bit value without signed overflow.
	out = negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
	return true;
}

} // namespace tk
