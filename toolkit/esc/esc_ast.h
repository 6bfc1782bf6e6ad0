#pragma once
// The tree a scanned script becomes. Function bodies are parsed whole at scan time; the executor
// walks these nodes. Local variables are resolved to slots of the function's frame while parsing.
#include "toolkit/esc/esc_value.h"

#include <functional>
#include <memory>
#include <string>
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

struct EscAst {
	EscAst() = default;
	EscAst(const EscAst&) = delete;
	EscAst& operator=(const EscAst&) = delete;
	// Frees the subtree without recursion: a chain such as 1+1+… nests one node per link.
	~EscAst();

	EscNode kind;
	char op = 0; // operator of Unary, Binary and Assign: '+', '-', '*', '/', '%', '<', 'L' (<=),
	             // '>', 'G' (>=), 'E' (==), 'N' (!=), 'l' (<<), 'r' (>>), '&', '^', '|', '~', '!', '='
	bool colon = false; // slices: the s:e form rather than p,n
	bool field = false; // an Index written as .name
	int line = 0, column = 0;
	int slot = -1; // Local
	std::string name; // Local, Instance, Global
	EscValue value; // Const, Index by field name, LambdaLit
	std::vector<std::unique_ptr<EscAst>> kids; // operands; a missing optional part is null
	std::unique_ptr<EscAst> bind; // Call: the instance after '!'
};

struct EscParam {
	std::string name;
	bool ref = false;
	int slot = -1;
	std::unique_ptr<EscAst> fallback; // default value expression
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
	std::unique_ptr<EscAst> body;
	EscHandler handler;
};

} // namespace tk
