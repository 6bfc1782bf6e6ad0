/*
 * Builds the syntax tree of one function at a time by recursive descent, with a lookahead of two
 * tokens. ParseDefinition and ParseSignature both lead to ParseFunction, which opens a scope and
 * an arena, reads parameters and body, and packs them into an EscLambda; a nested lambda comes
 * back through the same method. Statements call ParseExpression, which descends through
 * conditional, binary, unary and postfix levels to ParsePrimary. Nodes come from the current
 * arena, child lists gather on one shared stack until Kids::Seal copies them, and variable names
 * turn into slot numbers of the innermost scope. The first error throws from Fail.
 */
#include "toolkit/esc/esc_parser.h"

#include "toolkit/esc/esc_text.h"

#include <algorithm>
#include <memory>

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
	// `outer` is true for the whole expression and false for what it indexes into. So `self` can't
	// be assigned but `self.x` can, and `a[1, 2] = v` passes while `a[1, 2][0] = v` fails, as a
	// slice or append has to be the last step.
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
			n = n->Kids()[0];
			break;
		default:
			return false;
		}
	}
}

EscParser::Guard::Guard(EscParser& p, const EscToken& at) : parser(p)
{
	if(++parser.depth_ > kMaxParseDepth) {
		// A constructor that throws gets no destructor call, so the count is taken back by hand.
		parser.depth_--;
		parser.Fail(at, "script nested too deeply");
	}
}

// Takes the children above mark_ off the shared stack, so lists nest as long as an inner one is
// sealed before the outer one adds again. With two outer children waiting and an inner mark of 2,
// three added nodes are copied from places 2 to 4 and the stack shrinks back to two. A node
// without children gets no list at all.
EscAst* EscParser::Kids::Seal(EscAst* node)
{
	std::deque<EscAst*>& pending = parser_.pending_;
	const size_t count = pending.size() - mark_;
	if(count) {
		EscAst** to = parser_.arena_->NewKids(count);
		std::copy(pending.begin() + static_cast<long>(mark_), pending.end(), to);
		node->SetKids(EscKids(to, static_cast<uint32_t>(count)));
	}
	pending.resize(mark_);
	return node;
}

EscParser::EscParser(std::string_view text, std::string file) : file_(std::move(file)), lexer_(text) {}

// The reference points into ahead_, which a call of Next overwrites, so callers that read on keep
// a copy of the token. k is 0 or 1, as Next shifts just one token down.
const EscToken& EscParser::Peek(size_t k)
{
	while(ahead_count_ <= k)
		ahead_[ahead_count_++] = lexer_.Next();
	return ahead_[k];
}

EscToken EscParser::Next()
{
	EscToken t = Peek();
	if(t.kind == EscTok::Bad)
		Fail(t, std::string(t.text));
	ahead_[0] = ahead_[1];
	ahead_count_--;
	return t;
}

bool EscParser::AtEnd()
{
	return Peek().kind == EscTok::End;
}

bool EscParser::IsPunct(std::string_view p, size_t k)
{
	const EscToken& t = Peek(k);
	return t.kind == EscTok::Punct && t.text == p;
}

bool EscParser::IsWord(std::string_view w)
{
	const EscToken& t = Peek();
	return t.kind == EscTok::Name && t.text == w;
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
		throw CParser::Error(file_, at.line, at.column, std::string(at.text));
	throw CParser::Error(file_, at.line, at.column, message);
}

std::string_view EscParser::NameToken(const char* what)
{
	const EscToken& t = Peek();
	if(t.kind != EscTok::Name || IsKeyword(t.text))
		Fail(t, std::string("expected ") + what);
	return Next().text;
}

EscAst* EscParser::Make(EscNode kind, const EscToken& at) const
{
	return arena_->Node(kind, at.line, at.column);
}

EscAst* EscParser::Make(EscNode kind, const EscToken& at, std::initializer_list<EscAst*> kids)
{
	EscAst* n = Make(kind, at);
	EscAst** to = arena_->NewKids(kids.size());
	std::copy(kids.begin(), kids.end(), to);
	n->SetKids(EscKids(to, static_cast<uint32_t>(kids.size())));
	return n;
}

EscAst* EscParser::Named(EscNode kind, const EscToken& at, std::string_view name) const
{
	EscAst* n = Make(kind, at);
	n->SetName(arena_->Name(name));
	return n;
}

// Numbers run from 0 without gaps in the order names first appear, which lets slot_count be the
// size of the map. Just the innermost scope is searched, so a lambda that mentions a name of the
// enclosing function gets a variable of its own.
int EscParser::Slot(std::string_view name)
{
	Scope& s = scopes_.back();
	auto it = s.slots.find(name);
	if(it != s.slots.end())
		return it->second;
	int slot = static_cast<int>(s.slots.size());
	s.slots.emplace(name, slot);
	return slot;
}

// All mentions of a variable in one function share a single node, which bears the position of the
// first one. Nothing that belongs to one mention may be stored in it.
EscAst* EscParser::Local(const EscToken& at)
{
	const int slot = Slot(at.text);
	std::vector<EscAst*>& locals = scopes_.back().locals;
	if(locals.size() <= static_cast<size_t>(slot))
		locals.resize(static_cast<size_t>(slot) + 1);
	if(!locals[slot]) {
		locals[slot] = Named(EscNode::Local, at, at.text);
		locals[slot]->SetSlot(slot);
	}
	return locals[slot];
}

// Definitions

EscValue EscParser::ParseDefinition(std::string& name)
{
	pending_.clear();
	if(IsWord("fn"))
		Next();
	else if(Accept("#"))
		Accept(":");
	EscToken at = Peek();
	std::string_view n = NameToken("a function definition");
	name = n;
	return ParseFunction(n, at, true);
}

EscValue EscParser::ParseSignature(std::string& name)
{
	EscToken at = Peek();
	std::string_view n = NameToken("a function name");
	name = n;
	EscValue f = ParseFunction(n, at, false);
	if(!AtEnd())
		Fail(Peek(), "unexpected text after the parameter list");
	return f;
}

EscValue EscParser::ParseFunction(std::string_view name, const EscToken& at, bool with_body)
{
	// The function's nodes go to its own arena; the enclosing function's is current again after.
	auto arena = std::make_unique<EscArena>();
	// A destructor does this because a syntax error leaves by exception, and arena_ must not go on
	// pointing at an arena that dies with this call.
	struct Restore {
		EscArena*& current;
		EscArena* outer;
		~Restore() { current = outer; }
	} restore{arena_, arena_};
	arena_ = arena.get();
	scopes_.emplace_back();
	std::vector<EscParam> params;
	bool varargs = false;
	size_t required = 0;
	EscToken open = Peek();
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
			std::string_view param = NameToken("a parameter name");
			p.name = param;
			for(const EscParam& q : params)
				if(q.name == p.name)
					Fail(Peek(), "parameter '" + p.name + "' given twice");
			// The slot is kept in the parameter because it may differ from its place in the list:
			// in `(a, b = c, d)` the fallback claims slot 2 for c, and d gets 3.
			p.slot = Slot(param);
			// `required` equals params.size() until the first optional parameter. For `(a, b = 1,
			// c)` it is 1 at c with two already stored, which is the error. The fallback is parsed
			// in the function's own scope and arena.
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
	const EscAst* body = nullptr;
	if(with_body) {
		if(!IsPunct("{"))
			Fail(Peek(), "expected '{'");
		body = ParseBlock();
	}
	// The parameter list as written, white space folded, names the function in messages.
	std::string text;
	bool blank = false;
	std::string_view written = lexer_.Source(text_from, std::max(text_from, text_to));
	for(size_t i = 0; i < written.size();) {
		uint32_t c = EscDecodeNext(written, i);
		if(c == ' ' || c == '\t' || c == '\r' || c == '\n') {
			// Blanks at the front are dropped because text is still empty, and those at the end
			// because a space is written just when another character follows. A comma, a line
			// break and a tab before b come out as `, b`.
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
	// Read after the body, when the last new name has its number, and before the scope is popped.
	f->slot_count = static_cast<int>(scopes_.back().slots.size());
	f->file = file_;
	f->line = at.line;
	f->column = at.column;
	// The lambda takes over the arena holding the nodes that body points to, so the tree lives as
	// long as the lambda.
	f->arena = std::move(arena);
	f->body = body;
	scopes_.pop_back();
	return value;
}

// Statements

EscAst* EscParser::ParseBlock()
{
	EscAst* block = Make(EscNode::Block, Peek());
	Expect("{");
	Kids kids(*this);
	while(!IsPunct("}")) {
		if(AtEnd())
			Fail(Peek(), "expected '}'");
		kids.Add(ParseStatement());
	}
	Next();
	return kids.Seal(block);
}

// The body of a loop: `break` and `continue` are allowed in it.
EscAst* EscParser::ParseLoopBody()
{
	scopes_.back().loops++;
	scopes_.back().breakables++;
	EscAst* body = ParseStatement();
	scopes_.back().loops--;
	scopes_.back().breakables--;
	return body;
}

EscAst* EscParser::JoinChain(const std::vector<ChainLink>& links, EscAst* last)
{
	// Each link's third operand is the next link, so they are put together from the last one back.
	for(size_t i = links.size(); i-- > 0;) {
		// For `if(a) x; else if(b) y; else z;` the second node gets b, y and z, then the first
		// gets a, x and that node. Without a final else the last link has two children.
		Kids kids(*this);
		kids.Add(links[i].condition);
		kids.Add(links[i].then);
		if(last)
			kids.Add(last);
		last = kids.Seal(links[i].node);
	}
	return last;
}

EscAst* EscParser::ParseIf(const EscToken& at)
{
	// "else if" links are read in a loop, so a long chain is no deeper than one if.
	std::vector<ChainLink> links;
	EscAst* otherwise = nullptr;
	for(EscToken where = at;;) {
		EscAst* node = Make(EscNode::If, where);
		Expect("(");
		EscAst* condition = ParseExpression();
		Expect(")");
		links.push_back({node, condition, ParseStatement()});
		if(!IsWord("else"))
			break;
		Next();
		if(!IsWord("if")) {
			otherwise = ParseStatement();
			break;
		}
		where = Next();
	}
	return JoinChain(links, otherwise);
}

EscAst* EscParser::ParseStatement()
{
	EscToken at = Peek();
	Guard guard(*this, at);
	if(Accept(";"))
		return Make(EscNode::Empty, at);
	if(IsPunct("{"))
		return ParseBlock();
	if(IsPunct("#"))
		return ParseDefinitionStatement(at);
	if(at.kind == EscTok::Name) {
		std::string_view w = at.text;
		if(w == "if") {
			Next();
			return ParseIf(at);
		}
		if(w == "while") {
			Next();
			Expect("(");
			EscAst* condition = ParseExpression();
			Expect(")");
			EscAst* body = ParseLoopBody();
			return Make(EscNode::While, at, {condition, body});
		}
		if(w == "do") {
			Next();
			EscAst* body = ParseLoopBody();
			if(!IsWord("while"))
				Fail(Peek(), "expected 'while'");
			Next();
			Expect("(");
			EscAst* condition = ParseExpression();
			Expect(")");
			Accept(";");
			return Make(EscNode::DoWhile, at, {body, condition});
		}
		if(w == "for") {
			Next();
			return ParseFor(at);
		}
		if(w == "break" || w == "continue") {
			bool brk = w == "break";
			Next();
			// The counts belong to the innermost function's scope, so a lambda written inside a
			// loop can't break out of that loop.
			const Scope& scope = scopes_.back();
			if(brk ? scope.breakables == 0 : scope.loops == 0)
				Fail(at, brk ? "break outside a loop or switch" : "continue outside a loop");
			Expect(";");
			return Make(brk ? EscNode::Break : EscNode::Continue, at);
		}
		if(w == "return") {
			Next();
			EscAst* n = Make(EscNode::Return, at);
			Kids kids(*this);
			if(!IsPunct(";"))
				kids.Add(ParseExpression());
			Expect(";");
			return kids.Seal(n);
		}
		if(w == "switch") {
			Next();
			return ParseSwitch(at);
		}
		if(w == "case" || w == "default")
			Fail(at, "'" + std::string(w) + "' outside a switch");
		if(w == "else")
			Fail(at, "'else' without 'if'");
	}
	EscAst* e = ParseExpression();
	Expect(";");
	// A call that starts its statement stands for the statement: the executor runs it as one, at
	// the same place, and generated scripts of many calls need a node less for each.
	if(e->kind == EscNode::Call && e->line == at.line && e->column == at.column)
		return e;
	return Make(EscNode::ExprStmt, at, {e});
}

EscAst* EscParser::ParseFor(const EscToken& at)
{
	Expect("(");
	EscAst* init = nullptr;
	if(!IsPunct(";") && !IsPunct(",")) {
		EscToken first = Peek();
		// `in` is no operator, so the expression stops in front of it and the word decides between
		// the two kinds of loop.
		init = ParseExpression();
		if(IsWord("in")) {
			RequireLvalue(*init, first);
			Next();
			EscAst* container = ParseExpression();
			Expect(")");
			EscAst* body = ParseLoopBody();
			return Make(EscNode::ForIn, at, {init, container, body});
		}
	}
	if(!Accept(";"))
		Expect(",");
	EscAst* condition = IsPunct(";") || IsPunct(",") ? nullptr : ParseExpression();
	if(!Accept(";"))
		Expect(",");
	EscAst* step = IsPunct(")") ? nullptr : ParseExpression();
	Expect(")");
	EscAst* body = ParseLoopBody();
	// Absent parts stay as null children to keep the places fixed: `for(;;) x;` has three nulls
	// and then the body.
	return Make(EscNode::For, at, {init, condition, step, body});
}

EscAst* EscParser::ParseSwitch(const EscToken& at)
{
	EscAst* n = Make(EscNode::Switch, at);
	Expect("(");
	Kids kids(*this);
	kids.Add(ParseExpression());
	Expect(")");
	// `loops` isn't raised: `continue` in a switch is for an enclosing loop and fails without one.
	scopes_.back().breakables++;
	// The labels stand directly in the switch's block; kids[1..] are its statements and labels.
	if(Accept("{")) {
		while(!IsPunct("}")) {
			EscToken t = Peek();
			if(t.kind == EscTok::End)
				Fail(t, "expected '}'");
			if(t.kind == EscTok::Name && t.text == "case") {
				Next();
				EscAst* value = ParseConditional();
				Expect(":");
				kids.Add(Make(EscNode::Case, t, {value}));
			}
			else if(t.kind == EscTok::Name && t.text == "default") {
				Next();
				Expect(":");
				kids.Add(Make(EscNode::Default, t));
			}
			else
				kids.Add(ParseStatement());
		}
		Next();
	}
	else
		kids.Add(ParseStatement());
	scopes_.back().breakables--;
	return kids.Seal(n);
}

EscAst* EscParser::ParseDefinitionStatement(const EscToken& at)
{
	// Apart from the function's name, `#f(x) { }` becomes the tree of `f = @(x) { };`, while `#.f`
	// and `#:f` aim at the instance and the global. The target is made first because ParseFunction
	// takes the name from it.
	Next(); // '#'
	EscAst* target;
	EscToken where = Peek();
	if(Accept(".")) {
		target = Named(EscNode::Instance, where, NameToken("a function name"));
		target->SetValue(EscValue(target->Name()));
	}
	else if(Accept(":"))
		target = Named(EscNode::Global, where, NameToken("a function name"));
	else {
		NameToken("a function name");
		target = Local(where);
	}
	EscAst* lambda = Make(EscNode::LambdaLit, where);
	lambda->SetValue(ParseFunction(target->Name(), where, true));
	EscAst* assign = Make(EscNode::Assign, at, {target, lambda});
	assign->op = '=';
	return Make(EscNode::ExprStmt, at, {assign});
}

// Expressions

void EscParser::RequireLvalue(const EscAst& node, const EscToken& at) const
{
	if(!EscIsLvalue(node))
		Fail(at, "cannot assign to this expression");
}

EscAst* EscParser::ParseExpression()
{
	EscToken at = Peek();
	Guard guard(*this, at);
	EscAst* left = ParseConditional();
	static const char* const ops[] = {"=", "+=", "-=", "*=", "/=", "%="};
	for(const char* op : ops)
		if(IsPunct(op)) {
			EscToken where = Next();
			RequireLvalue(*left, at);
			EscAst* right = ParseExpression();
			EscAst* n = Make(EscNode::Assign, where, {left, right});
			// The first character says which: '=' is a plain assignment, '+' stands for `+=`.
			n->op = op[0];
			return n;
		}
	if(left->kind == EscNode::Append)
		Fail(at, "'[]' only takes an assignment");
	return left;
}

EscAst* EscParser::ParseConditional()
{
	EscAst* c = ParseBinary(0);
	if(!IsPunct("?"))
		return c;
	// `a ? x : b ? y : …` links are read in a loop, like else-if chains: a generated lookup of
	// many links is no deeper than one conditional.
	std::vector<ChainLink> links;
	while(IsPunct("?")) {
		EscAst* node = Make(EscNode::Cond, Next());
		EscAst* then = ParseExpression();
		Expect(":");
		links.push_back({node, c, then});
		// The else part is no full expression: `a ? b : c = 1` groups as `(a ? b : c) = 1` and is
		// refused. When another `?` follows, what was just read becomes the condition of the next
		// link.
		c = ParseBinary(0);
	}
	return JoinChain(links, c);
}

struct BinaryOp {
	const char* text;
	int level;
	char op;
};
// A higher level binds tighter. `||` and `|` share an op character, as do `&&` and `&`; the node
// kind tells them apart, so op alone isn't enough.
static const BinaryOp kBinary[] = {
	{"||", 0, '|'}, {"&&", 1, '&'}, {"|", 2, '|'}, {"^", 3, '^'}, {"&", 4, '&'}, {"==", 5, 'E'}, {"!=", 5, 'N'},
	{"<", 6, '<'}, {">", 6, '>'}, {"<=", 6, 'L'}, {">=", 6, 'G'}, {"<<", 7, 'l'}, {">>", 7, 'r'},
	{"+", 8, '+'}, {"-", 8, '-'}, {"*", 9, '*'}, {"/", 9, '/'}, {"%", 9, '%'},
};

EscAst* EscParser::ParseBinary(int level)
{
	EscAst* left = ParseUnary();
	for(;;) {
		const BinaryOp* found = nullptr;
		const EscToken& t = Peek();
		if(t.kind == EscTok::Punct)
			for(const BinaryOp& b : kBinary)
				if(b.text[0] == t.text[0] && t.text == b.text) {
					found = &b;
					break;
				}
		if(!found || found->level < level)
			return left;
		EscToken at = Next();
		// Asking one level higher on the right groups equal operators from the left: in `1 - 2 -
		// 3` the inner call returns at the second minus, as 8 is below 9, and the loop builds `(1
		// - 2) - 3`. In `1 + 2 * 3` the star's 9 is enough, so the inner call takes `2 * 3`.
		EscAst* right = ParseBinary(found->level + 1);
		EscAst* n = Make(found->level == 0 ? EscNode::Or : found->level == 1 ? EscNode::And : EscNode::Binary, at, {left, right});
		n->op = found->op;
		left = n;
	}
}

EscAst* EscParser::ParseUnary()
{
	EscToken at = Peek();
	Guard guard(*this, at);
	if(IsPunct("++") || IsPunct("--")) {
		EscToken where = Next();
		EscToken operand = Peek();
		EscAst* target = ParseUnary();
		RequireLvalue(*target, operand);
		return Make(at.text == "++" ? EscNode::PreInc : EscNode::PreDec, where, {target});
	}
	if(IsPunct("-") || IsPunct("~") || IsPunct("!")) {
		EscToken where = Next();
		EscAst* n = Make(EscNode::Unary, where, {ParseUnary()});
		n->op = at.text[0];
		return n;
	}
	return ParsePostfix();
}

EscAst* EscParser::ParsePostfix()
{
	EscToken start = Peek();
	Guard guard(*this, start);
	EscAst* e = ParsePrimary();
	for(;;) {
		EscToken at = Peek();
		if(IsPunct("[")) {
			Next();
			e = ParseSubscript(e, at);
		}
		else if(IsPunct(".") && Peek(1).kind == EscTok::Name) {
			// The name is stored as the node's value and not as a second child. Keywords pass
			// here, so `a.default` is a field although `.default` alone is refused.
			Next();
			EscAst* n = Make(EscNode::Index, at, {e});
			n->field = true;
			n->SetValue(EscValue(Next().text));
			e = n;
		}
		else if(IsPunct("(")) {
			Next();
			EscAst* n = Make(EscNode::Call, start); // errors of a call point at its start
			Kids kids(*this);
			kids.Add(e);
			while(!IsPunct(")")) {
				kids.Add(ParseExpression());
				if(!IsPunct(")"))
					Expect(",");
			}
			Next();
			// What follows the `!` is a whole postfix expression: `f(x)!a.b` binds a.b, not a.
			// `f(x)!=b` is still a comparison, because the lexer has made `!=` one token.
			if(IsPunct("!")) {
				Next();
				n->SetBind(ParsePostfix());
			}
			e = kids.Seal(n);
		}
		else if(IsPunct("++") || IsPunct("--")) {
			RequireLvalue(*e, start);
			EscToken where = Next();
			e = Make(where.text == "++" ? EscNode::PostInc : EscNode::PostDec, where, {e});
		}
		else
			return e;
	}
}

EscAst* EscParser::ParseSubscript(EscAst* base, const EscToken& at)
{
	if(IsPunct("]")) {
		Next();
		if(!IsPunct("="))
			Fail(at, "'[]' only takes an assignment");
		return Make(EscNode::Append, at, {base});
	}
	EscAst* first = nullptr;
	// A leading colon is the slice mark and not the start of a global: `a[:x]` has no first bound
	// and the local x as its second, and a global index needs parentheses, `a[(:x)]`.
	if(!IsPunct(":") && !IsPunct(",")) {
		first = ParseExpression();
		if(Accept("]"))
			return Make(EscNode::Index, at, {base, first});
	}
	bool colon = false;
	if(Accept(":"))
		colon = true;
	else
		Expect(",");
	EscAst* second = IsPunct("]") ? nullptr : ParseExpression();
	Expect("]");
	EscAst* n = Make(EscNode::Slice, at, {base, first, second});
	n->colon = colon;
	return n;
}

EscAst* EscParser::ParsePrimary()
{
	EscToken at = Peek();
	switch(at.kind) {
	case EscTok::Number: {
		EscAst* n = Make(EscNode::Const, Next());
		n->SetValue(at.number);
		return n;
	}
	case EscTok::Text: {
		size_t count = lexer_.TextUtf8(at, text_);
		if(count > kEscMaxItems)
			Fail(at, "text too long");
		EscAst* n = Make(EscNode::Const, Next());
		// text_ is reused for the next literal, so the node gets the arena's copy. The limit above
		// counts characters, the length here bytes.
		n->SetText(arena_->Text(text_), text_.size());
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
			Fail(at, "unexpected '" + std::string(at.text) + "'");
		Next();
		return Local(at);
	}
	case EscTok::Punct: break;
	default:
		Fail(at, "expected an expression");
	}
	if(IsPunct("(")) {
		Next();
		// Parentheses leave no node behind, so `(a) = 1` passes the check for assignable
		// expressions just as `a = 1` does.
		EscAst* e = ParseExpression();
		Expect(")");
		return e;
	}
	if(IsPunct("[")) {
		EscAst* n = Make(EscNode::ArrayLit, Next());
		Kids kids(*this);
		while(!IsPunct("]")) {
			kids.Add(ParseExpression());
			if(!IsPunct("]"))
				Expect(",");
		}
		Next();
		return kids.Seal(n);
	}
	if(IsPunct("{")) {
		EscAst* n = Make(EscNode::MapLit, Next());
		Kids kids(*this);
		while(!IsPunct("}")) {
			// Keys and values alternate among the children, so their count is even. The key stops
			// before the colon, and a comma may follow the last pair.
			kids.Add(ParseConditional());
			Expect(":");
			kids.Add(ParseExpression());
			if(!IsPunct("}"))
				Expect(",");
		}
		Next();
		return kids.Seal(n);
	}
	if(IsPunct("@")) {
		EscAst* n = Make(EscNode::LambdaLit, Next());
		n->SetValue(ParseFunction("lambda", at, true));
		return n;
	}
	if((IsPunct(".") || IsPunct(":")) && Peek(1).kind == EscTok::Name && !IsKeyword(Peek(1).text)) {
		EscNode kind = at.text == "." ? EscNode::Instance : EscNode::Global;
		Next();
		EscAst* n = Named(kind, at, Next().text);
		n->SetValue(EscValue(n->Name()));
		return n;
	}
	Fail(at, at.text == "." || at.text == ":" ? "expected a name" : "unexpected '" + std::string(at.text) + "'");
}

} // namespace tk
