#pragma once
// Turns script text into function values. Each top-level definition is handed out as soon as it
// is parsed, so a syntax error further down leaves the earlier ones in place.
#include "toolkit/esc/esc_ast.h"
#include "toolkit/esc/esc_lexer.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tk {

class EscParser {
public:
	EscParser(std::string_view text, std::string file);

	bool AtEnd() const;
	// One top-level definition: `name(params) { body }`, also written `#name`, `#:name` or `fn name`.
	EscValue ParseDefinition(std::string& name);
	// A native function's signature, "Name(params)", as a lambda without a body.
	EscValue ParseSignature(std::string& name);

private:
	struct Scope {
		std::unordered_map<std::string, int> slots;
		int loops = 0;
		int breakables = 0;
	};
	struct Guard {
		Guard(EscParser& p, const EscToken& at);
		~Guard() { parser.depth_--; }
		EscParser& parser;
	};

	const EscToken& Peek(size_t k = 0) const;
	const EscToken& Next();
	bool IsPunct(std::string_view p, size_t k = 0) const;
	bool IsWord(std::string_view w) const;
	bool Accept(std::string_view p);
	void Expect(std::string_view p);
	[[noreturn]] void Fail(const EscToken& at, const std::string& message) const;
	std::string NameToken(const char* what);
	std::unique_ptr<EscAst> Make(EscNode kind, const EscToken& at) const;
	int Slot(const std::string& name);

	EscValue ParseFunction(const std::string& name, const EscToken& at, bool with_body);
	std::unique_ptr<EscAst> ParseStatement();
	std::unique_ptr<EscAst> ParseBlock();
	std::unique_ptr<EscAst> ParseSwitch(const EscToken& at);
	std::unique_ptr<EscAst> ParseFor(const EscToken& at);
	std::unique_ptr<EscAst> ParseDefinitionStatement(const EscToken& at);
	std::unique_ptr<EscAst> ParseExpression();
	std::unique_ptr<EscAst> ParseConditional();
	std::unique_ptr<EscAst> ParseBinary(int level);
	std::unique_ptr<EscAst> ParseUnary();
	std::unique_ptr<EscAst> ParsePostfix();
	std::unique_ptr<EscAst> ParseSubscript(std::unique_ptr<EscAst> base, const EscToken& at);
	std::unique_ptr<EscAst> ParsePrimary();
	void RequireLvalue(const EscAst& node, const EscToken& at) const;

	std::string file_;
	std::vector<uint32_t> codes_;
	std::vector<EscToken> tokens_;
	size_t pos_ = 0;
	int depth_ = 0;
	std::vector<Scope> scopes_;
};

// Whether an expression names a place that can be assigned to.
bool EscIsLvalue(const EscAst& node);

} // namespace tk
