#include "toolkit/esc/esc_ast.h"

#include "toolkit/esc/esc_text.h"

#include <algorithm>
#include <cstring>

namespace tk {

// A 5 MB generated script holds about a million nodes.
static_assert(sizeof(void*) != 8 || sizeof(EscAst) <= 48, "a node grew");

void EscAst::SetKids(EscKids kids)
{
	kids_ = kids.data();
	count_ = static_cast<uint32_t>(kids.size());
}

void EscAst::SetText(const char* utf8, size_t size)
{
	ref_ = utf8;
	count_ = static_cast<uint32_t>(size);
}

const EscValue& EscAst::Value() const
{
	if(kind == EscNode::Const && ref_ && value_.IsVoid()) {
		// Built without charging the running script: the text was paid for when it was scanned.
		std::string_view utf8(static_cast<const char*>(ref_), count_);
		std::vector<EscValue> items;
		items.reserve(utf8.size());
		for(size_t i = 0; i < utf8.size();)
			items.emplace_back(static_cast<double>(EscDecodeNext(utf8, i)));
		value_ = EscValue::MakeArray(std::move(items));
	}
	return value_;
}

// Blocks grow from small to a ceiling, so a script of many small functions stays small and a
// huge one needs few blocks.
constexpr size_t kFirstNodes = 16, kMostNodes = 4096;
constexpr size_t kFirstBytes = 256, kMostBytes = size_t(1) << 16;

EscAst* EscArena::Node(EscNode kind, int line, int column)
{
	if(nodes_used_ == node_block_size_) {
		node_block_size_ = node_block_size_ ? std::min(node_block_size_ * 2, kMostNodes) : kFirstNodes;
		node_blocks_.push_back(std::make_unique<EscAst[]>(node_block_size_));
		nodes_used_ = 0;
	}
	EscAst* n = &node_blocks_.back()[nodes_used_++];
	n->kind = kind;
	n->line = line;
	n->column = column;
	return n;
}

void* EscArena::Bytes(size_t size, size_t align)
{
	if(size > kMostBytes / 4) {
		// A long operand list or text gets a block of its own; the current one stays in use.
		byte_blocks_.emplace_back(new char[size]);
		return byte_blocks_.back().get();
	}
	size_t pad = free_ ? (align - reinterpret_cast<uintptr_t>(free_) % align) % align : 0;
	if(!free_ || pad + size > free_size_) {
		byte_block_size_ = byte_block_size_ ? std::min(byte_block_size_ * 2, kMostBytes) : kFirstBytes;
		// The next size in the series may still be smaller than this request (a text of 300 bytes
		// while the blocks are at 256); grow until it fits, which stops at the ceiling because
		// larger requests took the branch above.
		while(byte_block_size_ < size)
			byte_block_size_ *= 2;
		byte_blocks_.emplace_back(new char[byte_block_size_]);
		free_ = byte_blocks_.back().get();
		free_size_ = byte_block_size_;
		pad = 0;
	}
	char* p = free_ + pad;
	free_ = p + size;
	free_size_ -= pad + size;
	return p;
}

EscAst** EscArena::NewKids(size_t count)
{
	return count ? static_cast<EscAst**>(Bytes(count * sizeof(EscAst*), alignof(EscAst*))) : nullptr;
}

const char* EscArena::Text(std::string_view utf8)
{
	auto* to = static_cast<char*>(Bytes(utf8.size() + 1, 1));
	std::memcpy(to, utf8.data(), utf8.size());
	to[utf8.size()] = 0;
	return to;
}

const std::string* EscArena::Name(std::string_view name)
{
	return &*names_.emplace(name).first;
}

} // namespace tk
