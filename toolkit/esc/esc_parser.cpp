#include "toolkit/esc/esc_parser.h"

#include "toolkit/esc/esc_text.h"

namespace tk {

// Nesting of statements and expressions that one scan accepts (a parenthesis costs three levels,
// so about 300 of them pass); keeps both the parser's and the executor's recursion well inside
// the stack.
constexpr int kMaxParseDepth = 900;

static bool IsKeyword(std::string_view w)
{
	static const char* const words[] = {"void", "self", "if", "else", "while", "do", "for", "in", "break",
	                                    "continue", "return", "switch", "case", "default"};
	for(const char* k : words)
		if(w == k)
			return true;
	return false;
}

bool EscIsLvalue(const EscAst& node)
{
	// The base of an index chain is found in a loop: a[0][0]… may be very long.
	const EscAst* n = &node;
	for(bool outer = true;; outer = false) {
		switch(n->kind) {
		case EscNode::Local:
		case EscNode::Instance:
		case EscNode::Global:
			return true;
		case EscNode::Self:
			return !outer;
		case EscNode::Append:
		case EscNode::Slice:
			if(!outer)
				return false;
			[[fallthrough]];
		case EscNode::Index:
			n = n->kids[0].get();
			break;
		default:
			return false;
		}
	}
}

EscParser::Guard::Guard(EscParser& p, const EscToken& at) : parser(p)
{
	if(++parser.depth_ > kMaxParseDepth) {
		parser.depth_--;
		parser.Fail(at, "script nested too deeply");
	}
}

EscParser::EscParser(std::string_view text, std::string file)
	: file_(std::move(file)), codes_(EscDecodeUtf8(text)), tokens_(CParser::Tokenize(text))
{
}

const EscToken& EscParser::Peek(size_t k) const
{
	size_t i = std::min(pos_ + k, tokens_.size() - 1);
	return tokens_[i];
}

const EscToken& EscParser::Next()
{
	const EscToken& t = tokens_[pos_];
	if(t.kind == EscTok::Bad)
		Fail(t, t.text);
	if(pos_ + 1 < tokens_.size())
		pos_++;
	return t;
}

bool EscParser::AtEnd() const
{
	return Peek().kind == EscTok::End;
}

bool EscParser::IsPunct(std::string_view p, size_t k) const
{
	const EscToken& t = Peek(k);
	return t.kind == EscTok::Punct && t.text == p;
}

bool EscParser::IsWord(std::string_view w) const
{
	return Peek().kind == EscTok::Name && Peek().text == w;
}

bool EscParser::Accept(std::string_view p)
{
	if(!IsPunct(p))
		return false;
	Next();
	return true;
}

void EscParser::Expect(std::string_view p)
{
	if(!Accept(p))
		Fail(Peek(), "expected '" + std::string(p) + "'");
}

void EscParser::Fail(const EscToken& at, const std::string& message) const
{
	if(at.kind == EscTok::Bad)
		throw CParser::Error(file_, at.line, at.column, at.text);
	throw CParser::Error(file_, at.line, at.column, message);
}

std::string EscParser::NameToken(const char* what)
{
	const EscToken& t = Peek();
	if(t.kind != EscTok::Name || IsKeyword(t.text))
		Fail(t, std::string("expected ") + what);
	return Next().text;
}

std::unique_ptr<EscAst> EscParser::Make(EscNode kind, const EscToken& at) const
{
	auto n = std::make_unique<EscAst>();
	n->kind = kind;
	n->line = at.line;
	n->column = at.column;
	return n;
}

int EscParser::Slot(const std::string& name)
{
	Scope& s = scopes_.back();
	auto it = s.slots.find(name);
	if(it != s.slots.end())
		return it->second;
	int slot = static_cast<int>(s.slots.size());
	s.slots.emplace(name, slot);
	return slot;
}

// Definitions

EscValue EscParser::ParseDefinition(std::string& name)
{
	if(IsWord("fn"))
		Next();
	else if(Accept("#"))
		Accept(":");
	const EscToken& at = Peek();
	name = NameToken("a function definition");
	return ParseFunction(name, at, true);
}

EscValue EscParser::ParseSignature(std::string& name)
{
	const EscToken& at = Peek();
	name = NameToken("a function name");
	EscValue f = ParseFunction(name, at, false);
	if(!AtEnd())
		Fail(Peek(), "unexpected text after the parameter list");
	return f;
}

EscValue EscParser::ParseFunction(const std::string& name, const EscToken& at, bool with_body)
{
	scopes_.emplace_back();
	std::vector<EscParam> params;
	bool varargs = false;
	size_t required = 0;
	const EscToken& open = Peek();
	Expect("(");
	size_t text_from = open.end;
	while(!IsPunct(")")) {
		if(varargs)
			Fail(Peek(), "'...' must come last");
		if(Accept("...")) {
			varargs = true;
		}
		else {
			EscParam p;
			p.ref = Accept("&");
			p.name = NameToken("a parameter name");
			for(const EscParam& q : params)
				if(q.name == p.name)
					Fail(Peek(), "parameter '" + p.name + "' given twice");
			p.slot = Slot(p.name);
			if(Accept("="))
				p.fallback = ParseConditional();
			else if(required < params.size())
				Fail(Peek(), "optional parameters must come last");
			else
				required++;
			params.push_back(std::move(p));
		}
		if(!IsPunct(")"))
			Expect(",");
	}
	size_t text_to = Peek().begin;
	Next();
	int argv_slot = varargs ? Slot("argv") : -1;
	std::unique_ptr<EscAst> body;
	if(with_body) {
		if(!IsPunct("{"))
			Fail(Peek(), "expected '{'");
		body = ParseBlock();
	}
	// The parameter list as written, white space folded, names the function in messages.
	std::string text;
	bool blank = false;
	for(size_t i = text_from; i < text_to && i < codes_.size(); i++) {
		uint32_t c = codes_[i];
		if(c == ' ' || c == '\t' || c == '\r' || c == '\n') {
			blank = !text.empty();
			continue;
		}
		if(blank)
			text += ' ';
		blank = false;
		EscAppendUtf8(text, c);
	}
	auto* f = new EscLambda;
	EscValue value = EscValue::FromLambda(f);
	f->name = name;
	f->param_text = text;
	f->params = std::move(params);
	f->required = required;
	f->varargs = varargs;
	f->argv_slot = argv_slot;
	f->slot_count = static_cast<int>(scopes_.back().slots.size());
	f->file = file_;
	f->line = at.line;
	f->column = at.column;
	f->body = std::move(body);
	scopes_.pop_back();
	return value;
}

// Statements

std::unique_ptr<EscAst> EscParser::ParseBlock()
{
	auto block = Make(EscNode::Block, Peek());
	Expect("{");
	while(!IsPunct("}")) {
		if(AtEnd())
			Fail(Peek(), "expected '}'");
		block->kids.push_back(ParseStatement());
	}
	Next();
	return block;
}

std::unique_ptr<EscAst> EscParser::ParseStatement()
{
	const EscToken& at = Peek();
	Guard guard(*this, at);
	Scope& scope = scopes_.back();
	if(Accept(";"))
		return Make(EscNode::Empty, at);
	if(IsPunct("{"))
		return ParseBlock();
	if(IsPunct("#"))
		return ParseDefinitionStatement(at);
	if(at.kind == EscTok::Name) {
		const std::string& w = at.text;
		if(w == "if") {
			Next();
			auto n = Make(EscNode::If, at);
			Expect("(");
			n->kids.push_back(ParseExpression());
			Expect(")");
			n->kids.push_back(ParseStatement());
			// "else if" links are read in a loop, so a long chain is no deeper than one if.
			EscAst* tail = n.get();
			while(IsWord("else")) {
				Next();
				if(!IsWord("if")) {
					tail->kids.push_back(ParseStatement());
					break;
				}
				auto link = Make(EscNode::If, Next());
				Expect("(");
				link->kids.push_back(ParseExpression());
				Expect(")");
				link->kids.push_back(ParseStatement());
				EscAst* next = link.get();
				tail->kids.push_back(std::move(link));
				tail = next;
			}
			return n;
		}
		if(w == "while") {
			Next();
			auto n = Make(EscNode::While, at);
			Expect("(");
			n->kids.push_back(ParseExpression());
			Expect(")");
			scope.loops++;
			scope.breakables++;
			n->kids.push_back(ParseStatement());
			scopes_.back().loops--;
			scopes_.back().breakables--;
			return n;
		}
		if(w == "do") {
			Next();
			auto n = Make(EscNode::DoWhile, at);
			scope.loops++;
			scope.breakables++;
			n->kids.push_back(ParseStatement());
			scopes_.back().loops--;
			scopes_.back().breakables--;
			if(!IsWord("while"))
				Fail(Peek(), "expected 'while'");
			Next();
			Expect("(");
			n->kids.push_back(ParseExpression());
			Expect(")");
			Accept(";");
			return n;
		}
		if(w == "for") {
			Next();
			return ParseFor(at);
		}
		if(w == "break" || w == "continue") {
			bool brk = w == "break";
			Next();
			if(brk ? scope.breakables == 0 : scope.loops == 0)
				Fail(at, brk ? "break outside a loop or switch" : "continue outside a loop");
			Expect(";");
			return Make(brk ? EscNode::Break : EscNode::Continue, at);
		}
		if(w == "return") {
			Next();
			auto n = Make(EscNode::Return, at);
			if(!IsPunct(";"))
				n->kids.push_back(ParseExpression());
			Expect(";");
			return n;
		}
		if(w == "switch") {
			Next();
			return ParseSwitch(at);
		}
		if(w == "case" || w == "default")
			Fail(at, "'" + w + "' outside a switch");
		if(w == "else")
			Fail(at, "'else' without 'if'");
	}
	auto n = Make(EscNode::ExprStmt, at);
	n->kids.push_back(ParseExpression());
	Expect(";");
	return n;
}

std::unique_ptr<EscAst> EscParser::ParseFor(const EscToken& at)
{
	Expect("(");
	std::unique_ptr<EscAst> init;
	if(!IsPunct(";") && !IsPunct(",")) {
		const EscToken& first = Peek();
		init = ParseExpression();
		if(IsWord("in")) {
			RequireLvalue(*init, first);
			Next();
			auto n = Make(EscNode::ForIn, at);
			n->kids.push_back(std::move(init));
			n->kids.push_back(ParseExpression());
			Expect(")");
			scopes_.back().loops++;
			scopes_.back().breakables++;
			n->kids.push_back(ParseStatement());
			scopes_.back().loops--;
			scopes_.back().breakables--;
			return n;
		}
	}
	auto n = Make(EscNode::For, at);
	if(!Accept(";"))
		Expect(",");
	n->kids.push_back(std::move(init));
	n->kids.push_back(IsPunct(";") || IsPunct(",") ? nullptr : ParseExpression());
	if(!Accept(";"))
		Expect(",");
	n->kids.push_back(IsPunct(")") ? nullptr : ParseExpression());
	Expect(")");
	scopes_.back().loops++;
	scopes_.back().breakables++;
	n->kids.push_back(ParseStatement());
	scopes_.back().loops--;
	scopes_.back().breakables--;
	return n;
}

std::unique_ptr<EscAst> EscParser::ParseSwitch(const EscToken& at)
{
	auto n = Make(EscNode::Switch, at);
	Expect("(");
	n->kids.push_back(ParseExpression());
	Expect(")");
	scopes_.back().breakables++;
	// The labels stand directly in the switch's block; kids[1..] are its statements and labels.
	if(Accept("{")) {
		while(!IsPunct("}")) {
			const EscToken& t = Peek();
			if(t.kind == EscTok::End)
				Fail(t, "expected '}'");
			if(t.kind == EscTok::Name && t.text == "case") {
				Next();
				auto label = Make(EscNode::Case, t);
				label->kids.push_back(ParseConditional());
				Expect(":");
				n->kids.push_back(std::move(label));
			}
			else if(t.kind == EscTok::Name && t.text == "default") {
				Next();
				Expect(":");
				n->kids.push_back(Make(EscNode::Default, t));
			}
			else
				n->kids.push_back(ParseStatement());
		}
		Next();
	}
	else
		n->kids.push_back(ParseStatement());
	scopes_.back().breakables--;
	return n;
}

std::unique_ptr<EscAst> EscParser::ParseDefinitionStatement(const EscToken& at)
{
	Next(); // '#'
	std::unique_ptr<EscAst> target;
	const EscToken& where = Peek();
	if(Accept(".")) {
		target = Make(EscNode::Instance, where);
		target->name = NameToken("a function name");
		target->value = EscValue(target->name);
	}
	else if(Accept(":")) {
		target = Make(EscNode::Global, where);
		target->name = NameToken("a function name");
	}
	else {
		target = Make(EscNode::Local, where);
		target->name = NameToken("a function name");
		target->slot = Slot(target->name);
	}
	auto lambda = Make(EscNode::LambdaLit, where);
	lambda->value = ParseFunction(target->name, where, true);
	auto assign = Make(EscNode::Assign, at);
	assign->op = '=';
	assign->kids.push_back(std::move(target));
	assign->kids.push_back(std::move(lambda));
	auto n = Make(EscNode::ExprStmt, at);
	n->kids.push_back(std::move(assign));
	return n;
}

// Expressions

void EscParser::RequireLvalue(const EscAst& node, const EscToken& at) const
{
	if(!EscIsLvalue(node))
		Fail(at, "cannot assign to this expression");
}

std::unique_ptr<EscAst> EscParser::ParseExpression()
{
	const EscToken& at = Peek();
	Guard guard(*this, at);
	auto left = ParseConditional();
	static const char* const ops[] = {"=", "+=", "-=", "*=", "/=", "%="};
	for(const char* op : ops)
		if(IsPunct(op)) {
			const EscToken& where = Next();
			RequireLvalue(*left, at);
			auto n = Make(EscNode::Assign, where);
			n->op = op[0];
			n->kids.push_back(std::move(left));
			n->kids.push_back(ParseExpression());
			return n;
		}
	if(left->kind == EscNode::Append)
		Fail(at, "'[]' only takes an assignment");
	return left;
}

std::unique_ptr<EscAst> EscParser::ParseConditional()
{
	auto c = ParseBinary(0);
	if(!IsPunct("?"))
		return c;
	// `a ? x : b ? y : …` links are read in a loop, like else-if chains: a generated lookup of
	// many links is no deeper than one conditional.
	std::unique_ptr<EscAst> head;
	EscAst* tail = nullptr;
	while(IsPunct("?")) {
		auto link = Make(EscNode::Cond, Next());
		link->kids.push_back(std::move(c));
		link->kids.push_back(ParseExpression());
		Expect(":");
		EscAst* next = link.get();
		if(tail)
			tail->kids.push_back(std::move(link));
		else
			head = std::move(link);
		tail = next;
		c = ParseBinary(0);
	}
	tail->kids.push_back(std::move(c));
	return head;
}

struct BinaryOp {
	const char* text;
	int level;
	char op;
};
static const BinaryOp kBinary[] = {
	{"||", 0, '|'}, {"&&", 1, '&'}, {"|", 2, '|'}, {"^", 3, '^'}, {"&", 4, '&'}, {"==", 5, 'E'}, {"!=", 5, 'N'},
	{"<", 6, '<'}, {">", 6, '>'}, {"<=", 6, 'L'}, {">=", 6, 'G'}, {"<<", 7, 'l'}, {">>", 7, 'r'},
	{"+", 8, '+'}, {"-", 8, '-'}, {"*", 9, '*'}, {"/", 9, '/'}, {"%", 9, '%'},
};

std::unique_ptr<EscAst> EscParser::ParseBinary(int level)
{
	auto left = ParseUnary();
	for(;;) {
		const BinaryOp* found = nullptr;
		if(Peek().kind == EscTok::Punct)
			for(const BinaryOp& b : kBinary)
				if(Peek().text == b.text) {
					found = &b;
					break;
				}
		if(!found || found->level < level)
			return left;
		const EscToken& at = Next();
		auto n = Make(found->level == 0 ? EscNode::Or : found->level == 1 ? EscNode::And : EscNode::Binary, at);
		n->op = found->op;
		n->kids.push_back(std::move(left));
		n->kids.push_back(ParseBinary(found->level + 1));
		left = std::move(n);
	}
}

std::unique_ptr<EscAst> EscParser::ParseUnary()
{
	const EscToken& at = Peek();
	Guard guard(*this, at);
	if(IsPunct("++") || IsPunct("--")) {
		auto n = Make(at.text == "++" ? EscNode::PreInc : EscNode::PreDec, Next());
		const EscToken& operand = Peek();
		n->kids.push_back(ParseUnary());
		RequireLvalue(*n->kids[0], operand);
		return n;
	}
	if(IsPunct("-") || IsPunct("~") || IsPunct("!")) {
		auto n = Make(EscNode::Unary, Next());
		n->op = at.text[0];
		n->kids.push_back(ParseUnary());
		return n;
	}
	return ParsePostfix();
}

std::unique_ptr<EscAst> EscParser::ParsePostfix()
{
	const EscToken& start = Peek();
	Guard guard(*this, start);
	auto e = ParsePrimary();
	for(;;) {
		const EscToken& at = Peek();
		if(IsPunct("[")) {
			Next();
			e = ParseSubscript(std::move(e), at);
		}
		else if(IsPunct(".") && Peek(1).kind == EscTok::Name) {
			Next();
			auto n = Make(EscNode::Index, at);
			n->field = true;
			n->value = EscValue(Next().text);
			n->kids.push_back(std::move(e));
			e = std::move(n);
		}
		else if(IsPunct("(")) {
			Next();
			auto n = Make(EscNode::Call, start); // errors of a call point at its start
			n->kids.push_back(std::move(e));
			while(!IsPunct(")")) {
				n->kids.push_back(ParseExpression());
				if(!IsPunct(")"))
					Expect(",");
			}
			Next();
			if(IsPunct("!")) {
				Next();
				n->bind = ParsePostfix();
			}
			e = std::move(n);
		}
		else if(IsPunct("++") || IsPunct("--")) {
			RequireLvalue(*e, start);
			auto n = Make(at.text == "++" ? EscNode::PostInc : EscNode::PostDec, Next());
			n->kids.push_back(std::move(e));
			e = std::move(n);
		}
		else
			return e;
	}
}

std::unique_ptr<EscAst> EscParser::ParseSubscript(std::unique_ptr<EscAst> base, const EscToken& at)
{
	if(IsPunct("]")) {
		Next();
		if(!IsPunct("="))
			Fail(at, "'[]' only takes an assignment");
		auto n = Make(EscNode::Append, at);
		n->kids.push_back(std::move(base));
		return n;
	}
	std::unique_ptr<EscAst> first;
	if(!IsPunct(":") && !IsPunct(",")) {
		first = ParseExpression();
		if(Accept("]")) {
			auto n = Make(EscNode::Index, at);
			n->kids.push_back(std::move(base));
			n->kids.push_back(std::move(first));
			return n;
		}
	}
	auto n = Make(EscNode::Slice, at);
	if(Accept(":"))
		n->colon = true;
	else
		Expect(",");
	n->kids.push_back(std::move(base));
	n->kids.push_back(std::move(first));
	n->kids.push_back(IsPunct("]") ? nullptr : ParseExpression());
	Expect("]");
	return n;
}

std::unique_ptr<EscAst> EscParser::ParsePrimary()
{
	const EscToken& at = Peek();
	switch(at.kind) {
	case EscTok::Number: {
		auto n = Make(EscNode::Const, Next());
		n->value = at.number;
		return n;
	}
	case EscTok::Text: {
		if(at.codes.size() > kEscMaxItems)
			Fail(at, "text too long");
		auto n = Make(EscNode::Const, Next());
		n->value = EscValue::FromCodes(at.codes);
		return n;
	}
	case EscTok::Name: {
		if(at.text == "void") {
			Next();
			return Make(EscNode::Const, at);
		}
		if(at.text == "self") {
			Next();
			return Make(EscNode::Self, at);
		}
		if(IsKeyword(at.text))
			Fail(at, "unexpected '" + at.text + "'");
		auto n = Make(EscNode::Local, Next());
		n->name = at.text;
		n->slot = Slot(at.text);
		return n;
	}
	case EscTok::Punct: break;
	default:
		Fail(at, "expected an expression");
	}
	if(IsPunct("(")) {
		Next();
		auto e = ParseExpression();
		Expect(")");
		return e;
	}
	if(IsPunct("[")) {
		auto n = Make(EscNode::ArrayLit, Next());
		while(!IsPunct("]")) {
			n->kids.push_back(ParseExpression());
			if(!IsPunct("]"))
				Expect(",");
		}
		Next();
		return n;
	}
	if(IsPunct("{")) {
		auto n = Make(EscNode::MapLit, Next());
		while(!IsPunct("}")) {
			n->kids.push_back(ParseConditional());
			Expect(":");
			n->kids.push_back(ParseExpression());
			if(!IsPunct("}"))
				Expect(",");
		}
		Next();
		return n;
	}
	if(IsPunct("@")) {
		auto n = Make(EscNode::LambdaLit, Next());
		n->value = ParseFunction("lambda", at, true);
		return n;
	}
	if((IsPunct(".") || IsPunct(":")) && Peek(1).kind == EscTok::Name && !IsKeyword(Peek(1).text)) {
		auto n = Make(at.text == "." ? EscNode::Instance : EscNode::Global, Next());
		n->name = Next().text;
		n->value = EscValue(n->name);
		return n;
	}
	Fail(at, at.text == "." || at.text == ":" ? "expected a name" : "unexpected '" + at.text + "'");
}

} // namespace tk
