#pragma once
// Turns script text into function values. Each top-level definition is handed out as soon as it
// is parsed, so a syntax error further down leaves the earlier ones in place. Tokens are read on
// demand with two of look-ahead, so no copy of the whole text is made.
#include "toolkit/esc/esc_ast.h"
#include "toolkit/esc/esc_lexer.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tk {

class EscParser {
public:
	EscParser(std::string_view text, std::string file);

	bool AtEnd();
	// One top-level definition: `name(params) { body }`, also written `#name`, `#:name` or `fn name`.
	EscValue ParseDefinition(std::string& name);
	// A native function's signature, "Name(params)", as a lambda without a body.
	EscValue ParseSignature(std::string& name);

private:
	struct Scope {
		std::unordered_map<std::string_view, int> slots;
		// One node per local variable: its reads carry no position the executor uses, and a
		// generated script names the same few variables in every one of its thousands of lines.
		std::vector<EscAst*> locals;
		int loops = 0;
		int breakables = 0;
	};
	struct Guard {
		Guard(EscParser& p, const EscToken& at);
		~Guard() { parser.depth_--; }
		EscParser& parser;
	};
	// The operands of the node being built, gathered on one stack shared by all nodes under
	// construction (the innermost one adds at the top) and copied into the arena when complete.
	class Kids {
	public:
		explicit Kids(EscParser& p) : parser_(p), mark_(p.pending_.size()) {}
		~Kids() { parser_.pending_.resize(mark_); }
		Kids(const Kids&) = delete;
		Kids& operator=(const Kids&) = delete;
		void Add(EscAst* kid) { parser_.pending_.push_back(kid); }
		EscAst* Seal(EscAst* node);

	private:
		EscParser& parser_;
		size_t mark_;
	};

	// A link of an else-if chain or of a chain of conditionals.
	struct ChainLink {
		EscAst* node;
		EscAst* condition;
		EscAst* then;
	};
	// The links joined, each the last operand of the one before; `last` (may be null) ends it.
	EscAst* JoinChain(const std::vector<ChainLink>& links, EscAst* last);

	const EscToken& Peek(size_t k = 0);
	EscToken Next();
	bool IsPunct(std::string_view p, size_t k = 0);
	bool IsWord(std::string_view w);
	bool Accept(std::string_view p);
	void Expect(std::string_view p);
	[[noreturn]] void Fail(const EscToken& at, const std::string& message) const;
	std::string_view NameToken(const char* what);
	EscAst* Make(EscNode kind, const EscToken& at) const;
	// A node with the given operands.
	EscAst* Make(EscNode kind, const EscToken& at, std::initializer_list<EscAst*> kids);
	EscAst* Named(EscNode kind, const EscToken& at, std::string_view name) const;
	int Slot(std::string_view name);
	EscAst* Local(const EscToken& at);

	EscValue ParseFunction(std::string_view name, const EscToken& at, bool with_body);
	EscAst* ParseStatement();
	EscAst* ParseBlock();
	EscAst* ParseIf(const EscToken& at);
	EscAst* ParseLoopBody();
	EscAst* ParseSwitch(const EscToken& at);
	EscAst* ParseFor(const EscToken& at);
	EscAst* ParseDefinitionStatement(const EscToken& at);
	EscAst* ParseExpression();
	EscAst* ParseConditional();
	EscAst* ParseBinary(int level);
	EscAst* ParseUnary();
	EscAst* ParsePostfix();
	EscAst* ParseSubscript(EscAst* base, const EscToken& at);
	EscAst* ParsePrimary();
	void RequireLvalue(const EscAst& node, const EscToken& at) const;

	std::string file_;
	EscLexer lexer_;
	EscToken ahead_[2];
	size_t ahead_count_ = 0;
	int depth_ = 0;
	std::vector<Scope> scopes_;
	EscArena* arena_ = nullptr; // of the function being parsed
	std::deque<EscAst*> pending_; // a deque: a 300,000-entry literal grows it without copying
	std::string text_; // scratch for text literals
};

// Whether an expression names a place that can be assigned to.
bool EscIsLvalue(const EscAst& node);

} // namespace tk
