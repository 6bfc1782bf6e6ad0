#pragma once
// The tree a scanned script becomes. Function bodies are parsed whole at scan time; the executor
// walks these nodes. Local variables are resolved to slots of the function's frame while parsing.
// A function's nodes live in its arena: big generated scripts (a hundred thousand else-if links
// or map entries) must load in a few times their own size.
#include "toolkit/esc/esc_value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tk {

class EscEscape;

enum class EscNode : uint8_t {
	// expressions
	Const, ArrayLit, MapLit, LambdaLit, Local, Instance, Global, Self,
	Index, Append, Slice, Call, Unary, PreInc, PreDec, PostInc, PostDec, Binary, And, Or, Cond, Assign,
	// statements
	Empty, ExprStmt, Block, If, While, DoWhile, For, ForIn, Break, Continue, Return, Switch, Case, Default,
};

struct EscAst;

// A node's operands, in its arena; a missing optional operand is null.
class EscKids {
public:
	EscKids() = default;
	EscKids(EscAst* const* data, uint32_t size) : data_(data), size_(size) {}
	EscAst* const* data() const { return data_; }
	size_t size() const { return size_; }
	bool empty() const { return size_ == 0; }
	const EscAst* operator[](size_t i) const { return data_[i]; }
	EscAst* const* begin() const { return data_; }
	EscAst* const* end() const { return data_ + size_; }

private:
	EscAst* const* data_ = nullptr;
	uint32_t size_ = 0;
};

// 48 bytes: one counter holds what each kind needs (a Local's slot, a Const text's size, the
// operand count of the others) and one pointer the name, the bound instance or the text.
struct EscAst {
	EscAst() = default;
	EscAst(const EscAst&) = delete;
	EscAst& operator=(const EscAst&) = delete;

	EscNode kind = EscNode::Empty;
	char op = 0; // operator of Unary, Binary and Assign: '+', '-', '*', '/', '%', '<', 'L' (<=),
	             // '>', 'G' (>=), 'E' (==), 'N' (!=), 'l' (<<), 'r' (>>), '&', '^', '|', '~', '!', '='
	bool colon = false; // slices: the s:e form rather than p,n
	bool field = false; // an Index written as .name
	int line = 0, column = 0;

	EscKids Kids() const { return IsLeaf() ? EscKids() : EscKids(kids_, count_); }
	int Slot() const { return kind == EscNode::Local ? static_cast<int>(count_) : -1; }
	const std::string& Name() const { return *static_cast<const std::string*>(ref_); } // Local, Instance, Global
	const EscAst* Bind() const { return kind == EscNode::Call ? static_cast<const EscAst*>(ref_) : nullptr; }
	// Const, Index by field name, Instance, LambdaLit. A Const text keeps its UTF-8 in the arena and
	// becomes a value the first time it is evaluated.
	const EscValue& Value() const;

	void SetKids(EscKids kids);
	void SetSlot(int slot) { count_ = static_cast<uint32_t>(slot); }
	void SetName(const std::string* name) { ref_ = name; }
	void SetBind(const EscAst* instance) { ref_ = instance; }
	void SetText(const char* utf8, size_t size);
	void SetValue(EscValue v) { value_ = std::move(v); }

private:
	bool IsLeaf() const { return kind == EscNode::Local || kind == EscNode::Const; }

	uint32_t count_ = 0;
	EscAst* const* kids_ = nullptr;
	const void* ref_ = nullptr;
	mutable EscValue value_;
};

// Owns the nodes, operand lists, texts and names of one function.
class EscArena {
public:
	EscArena() = default;
	EscArena(const EscArena&) = delete;
	EscArena& operator=(const EscArena&) = delete;

	EscAst* Node(EscNode kind, int line, int column);
	EscAst** NewKids(size_t count); // room for an operand list
	const char* Text(std::string_view utf8);
	const std::string* Name(std::string_view name);

private:
	void* Bytes(size_t size, size_t align);

	std::vector<std::unique_ptr<EscAst[]>> node_blocks_;
	size_t node_block_size_ = 0, nodes_used_ = 0;
	std::vector<std::unique_ptr<char[]>> byte_blocks_;
	char* free_ = nullptr;
	size_t free_size_ = 0, byte_block_size_ = 0;
	std::unordered_set<std::string> names_;
};

struct EscParam {
	std::string name;
	bool ref = false;
	int slot = -1;
	const EscAst* fallback = nullptr; // default value expression
};

using EscHandler = std::function<void(EscEscape&)>;

// A function value: script code or a native handler, with its parameter list.
struct EscLambda : EscHeap {
	std::string name;
	std::string param_text; // the parameter list as written, for messages and printing
	std::vector<EscParam> params;
	size_t required = 0;
	bool varargs = false;
	int argv_slot = -1;
	int slot_count = 0;
	std::string file;
	int line = 0, column = 0;
	std::unique_ptr<EscArena> arena; // body and fallbacks
	const EscAst* body = nullptr;
	EscHandler handler;
};

} // namespace tk
