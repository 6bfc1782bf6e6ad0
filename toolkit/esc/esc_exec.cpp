/*
 * Runs parsed scripts by walking their trees. Execute looks up a global function and hands it to
 * an EscExec, whose CallFromHost enters Invoke; from there Exec runs statements and Eval computes
 * values, coming back to Invoke for nested calls. Writes go through a Place: BuildPlace evaluates
 * the subscripts, Resolve turns the result into a pointer and Settle updates nesting depths, so no
 * script code may run between Resolve and the use of its pointer. The executor counts operations
 * and nesting and remembers the current position, which At must set again once operands have run.
 * Failures travel as EscFault until CallFromHost adds that position.
 */
#include "toolkit/esc/esc_exec.h"

#include "toolkit/esc/esc_parser.h"

#include <cmath>
#include <new>

namespace tk {

// Nesting of statements, expressions and calls during a run. Each level is one C++ frame of the
// executor, so this bounds its stack use; deep script recursion ends here with a script error.
constexpr int kMaxRunDepth = 1500;

// The innermost run on this thread. A run started from within another one puts itself here and
// restores the outer one when it ends.
static thread_local EscExec* current_exec = nullptr;

// Lets code that has no executor at hand bill its work to the current run. With no run on this
// thread the work is free, so the host can build values outside a script.
void EscCharge(size_t units)
{
	if(current_exec)
		current_exec->Charge(units);
}

// Globals

const EscValue* EscGlobals::Find(const std::string& name) const
{
	auto it = index_.find(name);
	return it == index_.end() ? nullptr : &entries_[it->second].second;
}

// The reference points into a vector: adding another name may move the entries, so it must be used
// before any code that could create a global.
EscValue& EscGlobals::Slot(const std::string& name)
{
	auto it = index_.find(name);
	if(it != index_.end())
		return entries_[it->second].second;
	// The index is taken before the entry is appended, when the count still equals the new entry's
	// position.
	index_.emplace(name, entries_.size());
	entries_.emplace_back(name, EscValue());
	return entries_.back().second;
}

// The executor

struct DepthGuard {
	DepthGuard(int& depth, EscExec& exec) : depth_(depth)
	{
		// A constructor that throws gets no destructor call, so the level has to be given back by
		// hand before failing. Level 1500 still runs, 1501 is refused.
		if(++depth_ > kMaxRunDepth) {
			depth_--;
			exec.Fail("recursion too deep");
		}
	}
	~DepthGuard() { depth_--; }
	int& depth_;
};

// Remembers the run that was current before, which makes nested runs on one thread work like a
// stack; they must end in reverse order of their start.
EscExec::EscExec(EscGlobals& globals, int64_t limit) : globals_(globals), limit_(limit), outer_(current_exec)
{
	current_exec = this;
}

EscExec::~EscExec()
{
	current_exec = outer_;
}

// Builds the host's error from the last position set by At. Before any function has been entered
// there is no file to name, so the file stays empty.
CParser::Error EscExec::Located(const std::string& message) const
{
	return CParser::Error(function_ ? function_->file : std::string(), line_, column_, message);
}

// Throws the bare message. The position is left out here because line_, column_ and function_
// still hold it when CallFromHost catches the fault.
void EscExec::Fail(const std::string& message) const
{
	throw EscFault{message};
}

void EscExec::Tick()
{
	// A limit of 100 lets 100 operations pass; the 101st fails.
	if(++ops_ > limit_)
		FailLimit();
}

// A nonzero branch number adds a hint to the message, since a long else-if chain can use up the
// budget without any loop.
void EscExec::FailLimit(size_t else_if_branch) const
{
	std::string message = "out of operations limit - considered frozen (" + std::to_string(limit_) + " operations a run)";
	if(else_if_branch)
		message += ", at branch " + std::to_string(else_if_branch) +
		           " of an else-if chain: every branch tested costs one, while a map or a switch finds the same entry within the limit";
	Fail(message);
}

void EscExec::Charge(size_t units)
{
	// Work below one operation is carried over, so many small charges cost as much as one large
	// one. If an operation were 100 units, charges of 70 and 50 would add one operation and leave
	// 20 in work_.
	work_ += units;
	if(work_ >= kEscWorkPerOperation) {
		ops_ += static_cast<int64_t>(work_ / kEscWorkPerOperation);
		work_ %= kEscWorkPerOperation;
		if(ops_ > limit_)
			FailLimit();
	}
}

void EscExec::At(const EscAst& n)
{
	line_ = n.line;
	column_ = n.column;
}

// The entry from the host: no caller frame, no arguments and a void instance. It is also where
// internal exceptions are turned into the types the host knows.
EscValue EscExec::CallFromHost(const EscValue& function)
{
	try {
		std::vector<EscValue> args;
		std::vector<Place*> places;
		EscValue instance;
		const EscLambda& l = function.GetLambda();
		// The position starts at the function's own definition, so a failure before its first
		// statement, such as a wrong argument count, still points somewhere useful.
		line_ = l.line;
		column_ = l.column;
		function_ = &l;
		return Invoke(function, args, places, nullptr, instance);
	}
	catch(const EscFault& fault) {
		// Invoke puts function_ back only on a normal return, so here it still names the function
		// in which the fault arose, and the error gets that function's file.
		throw Located(fault.message);
	}
	catch(const EscStopRequest&) {
		// A requested stop is caught apart from faults so that it reaches the host with a position
		// but without an error text.
		throw EscStopped{line_, column_};
	}
	catch(const std::bad_alloc&) {
		// Failed allocations, and the length errors containers throw for impossible sizes, end the
		// script like any other fault instead of escaping as C++ exceptions.
		throw Located("out of memory");
	}
	catch(const std::length_error&) {
		throw Located("out of memory");
	}
}

// Truncates towards zero, so -2.7 becomes -2. `what` names the operand in the message.
int64_t EscExec::ToInt(const EscValue& v, const char* what)
{
	if(!v.IsNumber())
		Fail(std::string(what) + " must be a number, not " + v.KindName());
	double n = std::trunc(v.GetNumber());
	// The bounds lie just inside the range of int64_t (about 9.22e18), because converting a double
	// outside it is undefined. Written as a negation, the test also refuses NaN, which fails every
	// comparison.
	if(!(n >= -9.2e18 && n <= 9.2e18))
		Fail(std::string(what) + " out of range");
	return static_cast<int64_t>(n);
}

// Statements

EscExec::Flow EscExec::Exec(const EscAst& n, Frame& f)
{
	// Each statement costs one nesting level and one operation. Eval takes a level too but no
	// operation; within expressions it is calls and charged work that spend the budget.
	DepthGuard guard(depth_, *this);
	At(n);
	Tick();
	switch(n.kind) {
	case EscNode::Empty:
	case EscNode::Case:
	case EscNode::Default:
		return Flow::Normal;
	case EscNode::ExprStmt:
		Eval(*n.Kids()[0], f);
		return Flow::Normal;
	case EscNode::Call: // a call statement stands without an ExprStmt around it
		Eval(n, f);
		return Flow::Normal;
	case EscNode::Block:
		// Break, Continue and Return leave the block at once and are handed up until a loop, a
		// switch or Invoke deals with them.
		for(const auto& s : n.Kids()) {
			Flow flow = Exec(*s, f);
			if(flow != Flow::Normal)
				return flow;
		}
		return Flow::Normal;
	case EscNode::If: {
		// An else-if chain is walked in a loop: long hand-written chains must not count as nesting.
		const EscAst* at = &n;
		// The first test was paid for by the Tick above, so counting starts at branch 2. A chain
		// whose third condition holds costs three operations before its body: one from Tick and
		// two from this loop.
		for(size_t branch = 2;; branch++) {
			if(Eval(*at->Kids()[0], f).IsTrue())
				return Exec(*at->Kids()[1], f);
			if(at->Kids().size() < 3)
				return Flow::Normal;
			const EscAst& other = *at->Kids()[2];
			if(other.kind != EscNode::If)
				return Exec(other, f);
			at = &other;
			At(*at);
			if(++ops_ > limit_)
				FailLimit(branch);
		}
	}
	case EscNode::While:
		while(Eval(*n.Kids()[0], f).IsTrue()) {
			// Continue needs no case of its own: like Normal it goes on to the next test of the
			// condition. The body costs at least one operation even when empty, which bounds the
			// loop.
			Flow flow = Exec(*n.Kids()[1], f);
			if(flow == Flow::Break)
				break;
			if(flow == Flow::Return)
				return flow;
		}
		return Flow::Normal;
	case EscNode::DoWhile:
		do {
			Flow flow = Exec(*n.Kids()[0], f);
			if(flow == Flow::Break)
				break;
			if(flow == Flow::Return)
				return flow;
		} while(Eval(*n.Kids()[1], f).IsTrue());
		return Flow::Normal;
	case EscNode::For:
		if(n.Kids()[0])
			Eval(*n.Kids()[0], f);
		// The operands are start, condition, step and body, in that order, and the first three may
		// be null. Without a condition the loop runs until Break, Return or the limit.
		for(;;) {
			if(n.Kids()[1] && !Eval(*n.Kids()[1], f).IsTrue())
				break;
			Flow flow = Exec(*n.Kids()[3], f);
			if(flow == Flow::Break)
				break;
			if(flow == Flow::Return)
				return flow;
			// Reached after Continue as well, so skipping the rest of a body still performs the
			// step.
			if(n.Kids()[2])
				Eval(*n.Kids()[2], f);
			Tick(); // an empty loop still spends budget
		}
		return Flow::Normal;
	case EscNode::ForIn:
		return ExecForIn(n, f);
	case EscNode::Break:
		return Flow::Break;
	case EscNode::Continue:
		return Flow::Continue;
	case EscNode::Return:
		// The value waits in the frame while Flow::Return unwinds the enclosing statements; Invoke
		// picks it up.
		f.result = n.Kids().empty() ? EscValue() : Eval(*n.Kids()[0], f);
		return Flow::Return;
	case EscNode::Switch:
		return ExecSwitch(n, f);
	default:
		Fail("not a statement");
	}
}

// Gives the loop variable the keys of a map or the positions of an array, not the elements. The
// container expression is evaluated again before each later round, so the loop follows changes
// made by its body.
EscExec::Flow EscExec::ExecForIn(const EscAst& n, Frame& f)
{
	EscValue container = Eval(*n.Kids()[1], f);
	if(container.IsMap()) {
		// The keys are copied first because the body may change the map. Keys added during the
		// loop are not visited, and entries holding void count as absent.
		std::vector<EscValue> keys;
		for(const auto& e : container.GetMap().entries)
			if(!e.second.IsVoid())
				keys.push_back(e.first);
		Charge(keys.size());
		for(size_t i = 0; i < keys.size(); i++) {
			if(i > 0) {
				container = Eval(*n.Kids()[1], f);
				// The body may have removed a key that was still to come; it is skipped.
				if(container.MapGet(keys[i]).IsVoid())
					continue;
			}
			// Built anew for each round, since the target may have subscripts whose values the
			// body changes.
			Place p;
			BuildPlace(*n.Kids()[0], f, p);
			Store(p, f, keys[i]);
			Flow flow = Exec(*n.Kids()[2], f);
			if(flow == Flow::Break)
				break;
			if(flow == Flow::Return)
				return flow;
		}
		return Flow::Normal;
	}
	for(int64_t i = 0;; i++) {
		if(i > 0)
			container = Eval(*n.Kids()[1], f);
		// The count is taken from the fresh container, so items appended by the body are visited
		// too, and an array that shrinks ends the loop early.
		if(i >= container.GetCount())
			break;
		Place p;
		BuildPlace(*n.Kids()[0], f, p);
		Store(p, f, EscValue(static_cast<double>(i)));
		Flow flow = Exec(*n.Kids()[2], f);
		if(flow == Flow::Break)
			break;
		if(flow == Flow::Return)
			return flow;
	}
	return Flow::Normal;
}

EscExec::Flow EscExec::ExecSwitch(const EscAst& n, Frame& f)
{
	EscValue v = Eval(*n.Kids()[0], f);
	// Operand 0 is the value switched on, so 0 can stand for "nothing found yet".
	size_t start = 0;
	for(size_t i = 1; i < n.Kids().size() && !start; i++) {
		const EscAst& k = *n.Kids()[i];
		// Cases are evaluated in order and only up to the first match; later case expressions do
		// not run.
		if(k.kind == EscNode::Case && Eval(*k.Kids()[0], f) == v)
			start = i;
	}
	// The default is looked for after all cases have failed, so it may stand anywhere among them.
	for(size_t i = 1; i < n.Kids().size() && !start; i++)
		if(n.Kids()[i]->kind == EscNode::Default)
			start = i;
	if(!start)
		return Flow::Normal;
	// Execution falls through from the label into the following groups until a Break. Case and
	// Default labels met on the way do nothing in Exec but cost an operation each.
	for(size_t i = start; i < n.Kids().size(); i++) {
		Flow flow = Exec(*n.Kids()[i], f);
		if(flow == Flow::Break)
			return Flow::Normal;
		// Break ends here, while Continue and Return belong to something further out and are
		// passed on.
		if(flow != Flow::Normal)
			return flow;
	}
	return Flow::Normal;
}

// Places: where an assignment, an & parameter or a method instance writes back to

void EscExec::BuildPlace(const EscAst& n, Frame& f, Place& p)
{
	// The subscripts from the outside in, walked in a loop: a[0][0]… may be very long, and a
	// path longer than a value may nest is refused before any key is evaluated.
	std::vector<const EscAst*> subscripts;
	const EscAst* base = &n;
	while(base->kind == EscNode::Index || base->kind == EscNode::Append || base->kind == EscNode::Slice) {
		if(subscripts.size() >= static_cast<size_t>(kEscMaxNesting))
			Fail("values nested too deeply");
		subscripts.push_back(base);
		base = base->Kids()[0];
	}
	switch(base->kind) {
	case EscNode::Local:
		p.base = Place::Local;
		p.slot = base->Slot();
		break;
	case EscNode::Self:
		p.base = Place::Instance;
		break;
	case EscNode::Instance:
		p.base = Place::Instance;
		// A member of the instance is the instance itself with the member's name as the first key.
		p.keys.push_back(base->Value());
		break;
	case EscNode::Global:
		p.base = Place::Global;
		p.name = &base->Name();
		break;
	default:
		Fail("cannot assign to this expression");
	}
	// The subscripts were collected from the outside in, so they are taken backwards: a[1][2] was
	// gathered as [2], [1] and yields the keys 1, 2. Evaluating them here fixes the path, and a
	// compound assignment can read and write it without running them again.
	for(size_t i = subscripts.size(); i-- > 0;) {
		const EscAst& s = *subscripts[i];
		if(s.kind == EscNode::Index)
			p.keys.push_back(s.field ? s.Value() : Eval(*s.Kids()[1], f));
		else if(s.kind == EscNode::Append)
			p.tail = 1;
		else {
			// The ends of a slice are kept as plain values; Store converts and checks them against
			// the size the array has at that time.
			p.tail = 2;
			p.colon = s.colon;
			if((p.has_from = s.Kids()[1] != nullptr))
				p.from = Eval(*s.Kids()[1], f);
			if((p.has_to = s.Kids()[2] != nullptr))
				p.to = Eval(*s.Kids()[2], f);
			At(s);
		}
	}
}

// Finds the storage a place names and creates what is missing on the way. The containers passed
// through are put into `chain`, outermost first, for Settle. The pointer holds only until one of
// these containers or the global map changes.
EscValue* EscExec::Resolve(Place& p, Frame& f, std::vector<EscValue*>& chain)
{
	EscValue* cur = p.base == Place::Local ? &f.locals[p.slot]
	                : p.base == Place::Instance ? &f.instance : &globals_.Slot(*p.name);
	for(const EscValue& key : p.keys) {
		// A void that gets a subscript becomes a map whatever the key is: x[0] = 1 on a void x
		// makes a map with the key 0, not an array.
		if(cur->IsVoid())
			*cur = EscValue::MakeMap();
		if(cur->IsMap()) {
			EscMapData& m = cur->MapMut();
			cur->Adopt(key);
			chain.push_back(cur);
			cur = m.Slot(key);
		}
		else if(cur->IsArray()) {
			int64_t i = ToInt(key, "index");
			int64_t size = static_cast<int64_t>(cur->GetArray().size());
			// Negative positions count from the end: with three items -1 is item 2, while -4 gives
			// -1 and fails.
			if(i < 0)
				i += size;
			if(i < 0)
				Fail("index out of range");
			if(static_cast<uint64_t>(i) >= kEscMaxItems)
				Fail("array too large");
			std::vector<EscValue>& items = cur->ArrayMut();
			// Writing past the end grows the array with voids: index 5 in an array of 3 charges 3
			// and resizes to 6. The charge comes first so that a run out of budget stops before
			// the memory is taken.
			if(i >= size) {
				Charge(static_cast<size_t>(i - size + 1));
				items.resize(static_cast<size_t>(i + 1));
			}
			chain.push_back(cur);
			cur = &items[static_cast<size_t>(i)];
		}
		else
			Fail(std::string("cannot index a ") + cur->KindName());
	}
	return cur;
}

// Records in every container on the path how deeply it now nests.
void EscExec::Settle(std::vector<EscValue*>& chain, EscValue* target)
{
	// Goes from the innermost container outwards, because each parent's depth depends on the depth
	// its child has just been given.
	const EscValue* child = target;
	for(size_t i = chain.size(); i-- > 0;) {
		chain[i]->Adopt(*child);
		child = chain[i];
	}
}

EscValue EscExec::ReadPlace(const Place& p, Frame& f)
{
	// Reads without creating anything: a missing global, or a key below a void, gives void.
	// Resolve would leave new entries behind.
	EscValue cur;
	if(p.base == Place::Local)
		cur = f.locals[p.slot];
	else if(p.base == Place::Instance)
		cur = f.instance;
	else if(const EscValue* g = globals_.Find(*p.name))
		cur = *g;
	for(const EscValue& key : p.keys)
		cur = IndexRead(cur, key, false);
	return cur;
}

void EscExec::Store(Place& p, Frame& f, EscValue v)
{
	std::vector<EscValue*> chain;
	// Checked before Resolve, so a value that would nest too deeply is refused before any missing
	// container is created. The keys count because each adds a container around the value, and a
	// tail adds one more.
	if(v.Depth() + static_cast<int>(p.keys.size()) + (p.tail ? 1 : 0) >= kEscMaxNesting)
		Fail("values nested too deeply");
	EscValue* target = Resolve(p, f, chain);
	if(p.tail == 0) {
		// Assigning void to a map entry removes it, while in an array the item stays as void. This
		// has to be worked out before v is moved away.
		bool removes = v.IsVoid() && !chain.empty() && chain.back()->IsMap();
		*target = std::move(v);
		if(removes)
			chain.back()->MapMut().Remove(p.keys.back());
		Settle(chain, target);
		return;
	}
	if(target->IsVoid())
		*target = EscValue::MakeArray();
	if(!target->IsArray())
		Fail(std::string(p.tail == 1 ? "[] appends to an array, not a " : "cannot slice a ") + target->KindName());
	if(p.tail == 1)
		target->Push(std::move(v));
	else {
		if(!v.IsVoid() && !v.IsArray())
			Fail("a slice takes an array");
		// With 5 items, [-2:] starts at 3 and ends at 5, and the count form [3,1] covers 3 up to
		// but not including 4.
		int64_t size = static_cast<int64_t>(target->GetArray().size());
		int64_t from = p.has_from ? ToInt(p.from, "slice position") : 0;
		if(from < 0)
			from += size;
		int64_t to;
		if(p.colon) {
			to = p.has_to ? ToInt(p.to, "slice end") : size;
			if(to < 0)
				to += size;
		}
		else {
			int64_t count = p.has_to ? ToInt(p.to, "slice count") : size - from;
			if(count < 0)
				Fail("negative slice count");
			to = from + count;
		}
		// The second test also catches a start beyond the end of the array when the colon form
		// gives no end: start 7 of 5 items leaves the end at 5.
		if(from < 0 || to < from)
			Fail("slice out of range");
		if(static_cast<uint64_t>(to) > kEscMaxItems)
			Fail("array too large");
		if(to > size) { // writing past the end grows the array with voids first
			Charge(static_cast<size_t>(to - size));
			target->ArrayMut().resize(static_cast<size_t>(to));
		}
		target->Splice(static_cast<size_t>(from), static_cast<size_t>(to), v);
	}
	Settle(chain, target);
}

// Expressions

EscValue EscExec::IndexRead(const EscValue& base, const EscValue& key, bool field)
{
	// Void reads as void at any depth, so a chain of fields over missing entries gives void
	// instead of failing. Array positions are strict: reading past the end is an error, though
	// writing there grows the array.
	if(base.IsVoid())
		return EscValue();
	if(base.IsMap())
		return base.MapGet(key);
	if(base.IsArray() && !field) {
		int64_t i = ToInt(key, "index");
		int64_t size = static_cast<int64_t>(base.GetArray().size());
		if(i < 0)
			i += size;
		if(i < 0 || i >= size)
			Fail("index out of range");
		return base.GetArray()[static_cast<size_t>(i)];
	}
	if(field)
		Fail("field '" + key.GetText() + "' of a " + base.KindName());
	Fail(std::string("cannot index a ") + base.KindName());
}

EscValue EscExec::EvalSlice(const EscAst& n, Frame& f)
{
	EscValue base = Eval(*n.Kids()[0], f);
	EscValue a = n.Kids()[1] ? Eval(*n.Kids()[1], f) : EscValue();
	EscValue b = n.Kids()[2] ? Eval(*n.Kids()[2], f) : EscValue();
	// The operands moved the current position; it is set back so that the errors below point at
	// the slice.
	At(n);
	if(!base.IsArray())
		Fail(std::string("cannot slice a ") + base.KindName());
	int64_t size = static_cast<int64_t>(base.GetArray().size());
	int64_t from = n.Kids()[1] ? ToInt(a, "slice position") : 0;
	if(from < 0)
		from += size;
	int64_t to;
	if(n.colon) {
		to = n.Kids()[2] ? ToInt(b, "slice end") : size;
		if(to < 0)
			to += size;
	}
	else {
		int64_t count = n.Kids()[2] ? ToInt(b, "slice count") : size - from;
		if(count < 0)
			Fail("negative slice count");
		to = from + count;
	}
	// Unlike a slice that is written to, one that is read may not reach past the end of the array.
	if(from < 0 || to < from || to > size)
		Fail("slice out of range");
	return base.Slice(static_cast<size_t>(from), static_cast<size_t>(to));
}

// Applies one operator to two finished values. Two numbers are handled first; what is left is
// comparison, joining and repeating of arrays, and everything else ends in the message at the
// bottom.
EscValue EscExec::Binary(char op, const EscValue& a, const EscValue& b)
{
	if(a.IsNumber() && b.IsNumber()) {
		double x = a.GetNumber(), y = b.GetNumber();
		switch(op) {
		case '+': return x + y;
		case '-': return x - y;
		case '*': return x * y;
		case '/':
			if(y == 0)
				Fail("division by zero");
			return x / y;
		case '<': return x < y ? 1 : 0;
		case '>': return x > y ? 1 : 0;
		case 'L': return x <= y ? 1 : 0;
		case 'G': return x >= y ? 1 : 0;
		case 'E': return x == y ? 1 : 0;
		case 'N': return x != y ? 1 : 0;
		default: break;
		}
		// The remaining operators work on whole numbers, so fractions are dropped first: 7.9 % 4
		// is 3.
		int64_t i = ToInt(a, "operand"), j = ToInt(b, "operand");
		switch(op) {
		case '%':
			if(j == 0)
				Fail("division by zero");
			// Anything divides by -1 without remainder. Answering directly avoids the division,
			// which overflows for the smallest int64_t.
			if(j == -1)
				return 0;
			return static_cast<double>(i % j);
		case '&': return static_cast<double>(i & j);
		case '|': return static_cast<double>(i | j);
		case '^': return static_cast<double>(i ^ j);
		case 'l':
		case 'r':
			// Shifting a 64-bit value by 64 or more, or by a negative count, is undefined in C++.
			// The left shift goes through unsigned so that bits can run out at the top without
			// signed overflow.
			if(j < 0 || j > 63)
				Fail("shift count out of range");
			return static_cast<double>(op == 'l' ? static_cast<int64_t>(static_cast<uint64_t>(i) << j) : i >> j);
		}
	}
	switch(op) {
	case 'E': return a == b ? 1 : 0;
	case 'N': return a == b ? 0 : 1;
	case '<': return EscCompare(a, b) < 0 ? 1 : 0;
	case '>': return EscCompare(a, b) > 0 ? 1 : 0;
	case 'L': return EscCompare(a, b) <= 0 ? 1 : 0;
	case 'G': return EscCompare(a, b) >= 0 ? 1 : 0;
	case '+':
	case 'l':
		if(a.IsArray() && (b.IsArray() || b.IsVoid())) {
			// Appends to a second value so that the left operand keeps its contents.
			EscValue r = a;
			r.AppendArray(b);
			return r;
		}
		break;
	case '*':
		// Exactly one side is an array and the other a number, in either order: [1, 2] * 3 gives
		// six items, and a count of zero or less gives an empty array.
		if(a.IsArray() != b.IsArray() && (a.IsNumber() || b.IsNumber())) {
			const EscValue& arr = a.IsArray() ? a : b;
			int64_t times = ToInt(a.IsArray() ? b : a, "repeat count");
			EscValue r = EscValue::MakeArray();
			size_t one = arr.GetArray().size();
			// Dividing the maximum avoids the product times * one, which could overflow before it
			// was compared.
			if(times > 0 && one > 0 && static_cast<uint64_t>(times) > kEscMaxItems / one)
				Fail("array too large");
			for(int64_t k = 0; k < times; k++)
				r.AppendArray(arr);
			return r;
		}
		break;
	}
	// Runs parallel to `ops` below: the character found at k there has its printable name at k
	// here, so both must be changed together.
	static const char* const names[] = {"+", "-", "*", "/", "%", "&", "|", "^", "<<", ">>"};
	static const char ops[] = "+-*/%&|^lr";
	const char* name = "?";
	for(int k = 0; ops[k]; k++)
		if(ops[k] == op)
			name = names[k];
	Fail(std::string("cannot apply '") + name + "' to " + a.KindName() + " and " + b.KindName());
}

EscValue EscExec::Eval(const EscAst& n, Frame& f)
{
	DepthGuard guard(depth_, *this);
	switch(n.kind) {
	case EscNode::Const:
	case EscNode::LambdaLit:
		return n.Value();
	case EscNode::Local:
		return f.locals[n.Slot()];
	case EscNode::Instance:
		At(n);
		return IndexRead(f.instance, n.Value(), true);
	case EscNode::Global: {
		const EscValue* g = globals_.Find(n.Name());
		// An unknown global reads as void; it is no error until something needs a value.
		return g ? *g : EscValue();
	}
	case EscNode::Self:
		return f.instance;
	case EscNode::ArrayLit: {
		std::vector<EscValue> items;
		items.reserve(n.Kids().size());
		for(const auto& k : n.Kids())
			items.push_back(Eval(*k, f));
		At(n);
		// Work is charged by element, so a large literal inside a loop costs more than a small
		// one.
		Charge(items.size());
		return EscValue::MakeArray(std::move(items));
	}
	case EscNode::MapLit: {
		EscValue m = EscValue::MakeMap();
		for(size_t i = 0; i + 1 < n.Kids().size(); i += 2) {
			EscValue key = Eval(*n.Kids()[i], f);
			EscValue value = Eval(*n.Kids()[i + 1], f);
			At(n);
			m.MapSet(key, std::move(value));
		}
		return m;
	}
	case EscNode::Index: {
		EscValue base = Eval(*n.Kids()[0], f);
		if(n.field) {
			At(n);
			return IndexRead(base, n.Value(), true);
		}
		EscValue key = Eval(*n.Kids()[1], f);
		At(n);
		return IndexRead(base, key, false);
	}
	case EscNode::Slice:
		return EvalSlice(n, f);
	case EscNode::Call:
		return EvalCall(n, f);
	case EscNode::Unary: {
		EscValue v = Eval(*n.Kids()[0], f);
		At(n);
		if(n.op == '!')
			return v.IsTrue() ? 0 : 1;
		if(!v.IsNumber())
			Fail(std::string("unary '") + n.op + "' needs a number, not " + v.KindName());
		if(n.op == '-')
			return -v.GetNumber();
		return static_cast<double>(~ToInt(v, "operand"));
	}
	case EscNode::PreInc:
	case EscNode::PreDec:
	case EscNode::PostInc:
	case EscNode::PostDec:
		return EvalStep(n, f);
	case EscNode::Binary:
		// Shift has its own path because it may write to the variable at its left end, which the
		// other binary operators do not.
		if(n.op == 'l')
			return EvalShift(n, f);
		return EvalOperatorChain(n, f);
	case EscNode::And:
	case EscNode::Or:
		return EvalOperatorChain(n, f);
	case EscNode::Cond: {
		// A chain of conditionals is walked in a loop, as the parser reads it.
		const EscAst* at = &n;
		for(;;) {
			const EscAst& taken = *at->Kids()[Eval(*at->Kids()[0], f).IsTrue() ? 1 : 2];
			if(taken.kind != EscNode::Cond)
				return Eval(taken, f);
			at = &taken;
		}
	}
	case EscNode::Assign:
		return EvalAssign(n, f);
	case EscNode::Append:
		At(n);
		Fail("'[]' only takes an assignment");
	default:
		At(n);
		Fail("not an expression");
	}
}

// The target's subscripts run first, then the right side, and only then is the target resolved:
// the right side may add globals or resize arrays, which would leave an earlier pointer dangling.
EscValue EscExec::EvalAssign(const EscAst& n, Frame& f)
{
	Place p;
	BuildPlace(*n.Kids()[0], f, p);
	EscValue v = Eval(*n.Kids()[1], f);
	At(n);
	if(n.op == '=') {
		Store(p, f, v);
		return v;
	}
	if(p.tail) {
		EscValue r = Binary(n.op, ReadPlace(p, f), v);
		Store(p, f, r);
		return r;
	}
	std::vector<EscValue*> chain;
	EscValue* target = Resolve(p, f, chain);
	if(n.op == '+' && (target->IsArray() || target->IsVoid()) && (v.IsArray() || v.IsVoid())) {
		// a += b appends in place; a void a becomes an array
		if(target->IsVoid())
			*target = EscValue::MakeArray();
		target->AppendArray(v);
	}
	else {
		// A void target counts as 0, so x += 5 on an unset x gives 5.
		EscValue r = Binary(n.op, target->IsVoid() ? EscValue(0) : *target, v);
		*target = std::move(r);
	}
	Settle(chain, target);
	return *target;
}

EscValue EscExec::EvalStep(const EscAst& n, Frame& f)
{
	Place p;
	BuildPlace(*n.Kids()[0], f, p);
	At(n);
	std::vector<EscValue*> chain;
	if(p.tail)
		Fail("cannot step a slice");
	EscValue* target = Resolve(p, f, chain);
	if(!target->IsVoid() && !target->IsNumber())
		Fail(std::string(n.kind == EscNode::PreInc || n.kind == EscNode::PostInc ? "++" : "--") + " needs a number, not "
		     + target->KindName());
	double old = target->GetNumber();
	double now = n.kind == EscNode::PreInc || n.kind == EscNode::PostInc ? old + 1 : old - 1;
	*target = now;
	// With x at 4, ++x gives 5 and x++ gives 4; both leave 5 behind.
	return n.kind == EscNode::PreInc || n.kind == EscNode::PreDec ? now : old;
}

// The place that `a << b << c` appends to: the left end of the chain, when it is one.
static const EscAst* ShiftTarget(const EscAst& n)
{
	const EscAst* at = &n;
	while(at->kind == EscNode::Binary && at->op == 'l')
		at = at->Kids()[0];
	// Null means that there is nowhere to append to, as in 1 << 2 or when the left end is the
	// result of a call.
	return EscIsLvalue(*at) && at->kind != EscNode::Append && at->kind != EscNode::Slice ? at : nullptr;
}

// Shifts are left out, since EvalShift has to handle them; in a chain they are evaluated as
// operands.
static bool IsChainLink(const EscAst& n)
{
	return n.kind == EscNode::And || n.kind == EscNode::Or || (n.kind == EscNode::Binary && n.op != 'l');
}

EscValue EscExec::EvalOperatorChain(const EscAst& n, Frame& f)
{
	// `a + b + c …` leans to the left: its links are collected down the left side and applied in
	// a loop, so a generated sum of thousands of terms nests no deeper than one operator.
	std::vector<const EscAst*> links;
	const EscAst* at = &n;
	// For a + b * c - d this collects '-' and then '+' and stops at a. The loop below goes
	// backwards: it adds b * c, which Eval computes on its own, and then subtracts d.
	for(; IsChainLink(*at); at = at->Kids()[0])
		links.push_back(at);
	EscValue value = Eval(*at, f);
	for(size_t i = links.size(); i-- > 0;) {
		const EscAst& link = *links[i];
		const EscAst& right = *link.Kids()[1];
		// The right side runs only when the left has not settled the result, and the outcome is 1
		// or 0 rather than one of the operands.
		if(link.kind == EscNode::And)
			value = value.IsTrue() && Eval(right, f).IsTrue() ? 1 : 0;
		else if(link.kind == EscNode::Or)
			value = value.IsTrue() || Eval(right, f).IsTrue() ? 1 : 0;
		else {
			EscValue b = Eval(right, f);
			At(link);
			// A text or array made by the chain itself is held nowhere else: it grows in place
			// instead of being copied at every link.
			if(link.op == '+' && value.IsArray() && value.Heap()->refs == 1 && (b.IsArray() || b.IsVoid()))
				value.AppendArray(b);
			else
				value = Binary(link.op, value, b);
		}
	}
	return value;
}

EscValue EscExec::EvalShift(const EscAst& n, Frame& f)
{
	// The operands first: a chain too long to evaluate fails before its target is looked for.
	EscValue a = Eval(*n.Kids()[0], f);
	// In a << b << c the inner shift has already appended b to a by now, so this call adds just c
	// to the same place.
	EscValue b = Eval(*n.Kids()[1], f);
	const EscAst* target = ShiftTarget(*n.Kids()[0]);
	At(n);
	// Numbers shift without being stored: x << 2 leaves x alone. Without a target, a void left
	// side acts as an empty array and the result is a new value.
	if(!target || a.IsNumber())
		return Binary('l', a.IsVoid() && !target ? EscValue::MakeArray() : a, b);
	if(!a.IsVoid() && !a.IsArray())
		Fail(std::string("cannot apply '<<' to ") + a.KindName() + " and " + b.KindName());
	if(!b.IsVoid() && !b.IsArray())
		Fail(std::string("<< appends an array, not a ") + b.KindName());
	Place p;
	BuildPlace(*target, f, p);
	At(n);
	std::vector<EscValue*> chain;
	EscValue* t = Resolve(p, f, chain);
	if(t->IsVoid())
		*t = EscValue::MakeArray();
	// Tested again although a was checked above, because evaluating b or the target's subscripts
	// may have put something else there.
	if(!t->IsArray())
		Fail(std::string("cannot apply '<<' to ") + t->KindName() + " and " + b.KindName());
	t->AppendArray(b);
	Settle(chain, t);
	return *t;
}

// Calls

EscValue EscExec::EvalCall(const EscAst& n, Frame& f)
{
	const EscAst& callee = *n.Kids()[0];
	EscValue function;
	std::unique_ptr<Place> instance_place; // where a method's instance goes back to
	EscValue instance;
	bool same_instance = true;
	switch(callee.kind) {
	case EscNode::Local: {
		// A plain name is looked up as a local holding a function, then as a member of the current
		// instance, then as a global. A local of another kind does not hide a function of the same
		// name.
		const EscValue& local = f.locals[callee.Slot()];
		if(local.IsLambda())
			function = local;
		else {
			EscValue member = f.instance.IsMap() ? f.instance.MapGet(EscValue(callee.Name())) : EscValue();
			if(member.IsLambda())
				function = member;
			else if(const EscValue* g = globals_.Find(callee.Name()))
				function = *g;
		}
		if(function.IsVoid()) {
			At(n);
			Fail("function '" + callee.Name() + "' not found");
		}
		break;
	}
	case EscNode::Index:
		if(callee.Kids()[0]->kind != EscNode::Self) {
			const EscAst& base = *callee.Kids()[0];
			same_instance = false;
			// If the object can be assigned to, its place is kept and the method's changes are
			// stored back after the call. For a temporary they are dropped.
			if(EscIsLvalue(base) && base.kind != EscNode::Slice && base.kind != EscNode::Append) {
				instance_place = std::make_unique<Place>();
				BuildPlace(base, f, *instance_place);
				instance = ReadPlace(*instance_place, f);
			}
			else
				instance = Eval(base, f);
			EscValue key = callee.field ? callee.Value() : Eval(*callee.Kids()[1], f);
			At(callee);
			function = IndexRead(instance, key, callee.field);
			break;
		}
		[[fallthrough]];
	default:
		function = Eval(callee, f);
	}
	// An explicitly bound instance takes over from the object the function was read from.
	if(n.Bind()) {
		same_instance = false;
		instance_place.reset();
		if(EscIsLvalue(*n.Bind())) {
			instance_place = std::make_unique<Place>();
			BuildPlace(*n.Bind(), f, *instance_place);
			instance = ReadPlace(*instance_place, f);
		}
		else
			instance = Eval(*n.Bind(), f);
	}
	At(n);
	if(!function.IsLambda())
		Fail(callee.kind == EscNode::Local ? "'" + callee.Name() + "' is not a function"
		                                   : std::string("cannot call a ") + function.KindName());
	const EscLambda& l = function.GetLambda();
	std::vector<EscValue> args;
	std::vector<std::unique_ptr<Place>> owned;
	std::vector<Place*> places;
	args.reserve(n.Kids().size() - 1);
	for(size_t i = 1; i < n.Kids().size(); i++) {
		const EscAst& arg = *n.Kids()[i];
		// Operand 0 is the callee, so argument i belongs to parameter i - 1. Arguments beyond the
		// parameter list are passed by value.
		bool ref = i - 1 < l.params.size() && l.params[i - 1].ref;
		if(ref && EscIsLvalue(arg) && arg.kind != EscNode::Append) {
			owned.push_back(std::make_unique<Place>());
			BuildPlace(arg, f, *owned.back());
			args.push_back(ReadPlace(*owned.back(), f));
			places.push_back(owned.back().get());
		}
		else {
			// An expression without a place may be given to an & parameter; the null entry tells
			// Invoke that nothing is to be written back.
			args.push_back(Eval(arg, f));
			places.push_back(nullptr);
		}
	}
	At(n);
	// Taken after the arguments have run, because they may change the instance themselves.
	if(same_instance)
		instance = f.instance;
	EscValue result = Invoke(function, args, places, &f, instance);
	// Invoke works on its own frame, so changes to the instance would be lost without this step.
	if(same_instance)
		f.instance = std::move(instance);
	else if(instance_place)
		Store(*instance_place, f, std::move(instance));
	return result;
}

// Runs one call, script or native, in a new frame. The instance is moved in and handed back at the
// end, and & parameters are stored through `places` into the caller's frame.
EscValue EscExec::Invoke(const EscValue& function, std::vector<EscValue>& args, std::vector<Place*>& places,
                         Frame* caller, EscValue& instance)
{
	DepthGuard guard(depth_, *this);
	Tick();
	const EscLambda& l = function.GetLambda();
	// With one required parameter out of two, one or two arguments fit. A function with varargs
	// has no upper bound.
	if(args.size() < l.required || (!l.varargs && args.size() > l.params.size()))
		Fail("invalid number of arguments (" + std::to_string(args.size()) + " passed, expected: (" + l.param_text
		     + "))");
	EscValue keep = function; // the callee may replace its own global entry
	const EscLambda* outer_function = function_;
	function_ = &l;
	Frame frame;
	frame.locals.resize(static_cast<size_t>(l.slot_count));
	frame.instance = std::move(instance);
	size_t named = std::min(args.size(), l.params.size());
	for(size_t i = 0; i < named; i++)
		frame.locals[l.params[i].slot] = args[i];
	// Defaults are evaluated in the new frame from left to right, so one may use the instance and
	// the parameters before it.
	for(size_t i = named; i < l.params.size(); i++)
		frame.locals[l.params[i].slot] = Eval(*l.params[i].fallback, frame);
	EscValue result;
	if(l.handler) {
		// The handler sees one flat list: all named parameters with defaults filled in, then the
		// extra arguments. With three parameters and one argument passed, its count is 3.
		std::vector<EscValue> native_args;
		for(const EscParam& p : l.params)
			native_args.push_back(frame.locals[p.slot]);
		for(size_t i = l.params.size(); i < args.size(); i++)
			native_args.push_back(args[i]);
		EscEscape e(*this, l, native_args, frame.instance);
		l.handler(e);
		result = std::move(e.ret_val);
		// Copied back into the frame so that what a handler assigned to an & argument reaches the
		// caller by the same path as in script code.
		for(size_t i = 0; i < l.params.size(); i++)
			frame.locals[l.params[i].slot] = std::move(native_args[i]);
	}
	else {
		if(l.varargs)
			frame.locals[l.argv_slot] = EscValue::MakeArray(std::vector<EscValue>(args.begin() + static_cast<long>(named), args.end()));
		// A body that ends without Return leaves the result void.
		if(Exec(*l.body, frame) == Flow::Return)
			result = std::move(frame.result);
	}
	function_ = outer_function;
	instance = std::move(frame.instance);
	// Calls from the host have no frame to write to. Places are stored in parameter order, so if
	// two & arguments name the same variable, the later one wins.
	if(caller)
		for(size_t i = 0; i < places.size() && i < l.params.size(); i++)
			if(places[i] && l.params[i].ref)
				Store(*places[i], *caller, std::move(frame.locals[l.params[i].slot]));
	return result;
}

// The host interface

EscValue& EscEscape::operator[](int i)
{
	static thread_local EscValue none;
	if(i < 0 || i >= GetCount()) {
		// Cleared on each use, so a value a handler wrote to a missing argument does not show up
		// in a later read.
		none = EscValue();
		return none;
	}
	return args_[static_cast<size_t>(i)];
}

const std::string& EscEscape::GetId() const
{
	return function_.name;
}

EscEscape& EscEscape::operator=(const EscValue& v)
{
	ret_val = v;
	return *this;
}

void EscEscape::ThrowError(const std::string& text)
{
	throw EscFault{text};
}

void EscEscape::StopRun()
{
	throw EscStopRequest{};
}

double EscEscape::Number(int i)
{
	// A missing argument arrives here as void and is reported like one of the wrong kind. Messages
	// count arguments from 1.
	const EscValue& v = (*this)[i];
	if(!v.IsNumber())
		ThrowError(GetId() + ": argument " + std::to_string(i + 1) + " must be a number");
	return v.GetNumber();
}

int64_t EscEscape::Int(int i)
{
	double n = std::trunc(Number(i));
	// The same bounds as in ToInt, but the message names the function and the argument.
	if(!(n >= -9.2e18 && n <= 9.2e18))
		ThrowError(GetId() + ": argument " + std::to_string(i + 1) + " out of range");
	return static_cast<int64_t>(n);
}

std::string EscEscape::Text(int i)
{
	const EscValue& v = (*this)[i];
	// A text is an array of character codes, so this test accepts any array.
	if(!v.IsArray())
		ThrowError(GetId() + ": argument " + std::to_string(i + 1) + " must be a text");
	return v.GetText();
}

void Scan(EscGlobals& globals, std::string_view text, const std::string& file)
{
	EscParser parser(text, file);
	while(!parser.AtEnd()) {
		std::string name;
		EscValue f = parser.ParseDefinition(name);
		globals.Set(name, std::move(f));
	}
}

void Escape(EscGlobals& globals, std::string_view signature, EscHandler handler)
{
	EscParser parser(signature, "");
	std::string name;
	EscValue f = parser.ParseSignature(name);
	// The lambda has just been made by the parser and is not in the map yet, so the handler is
	// filled in before a script can call it.
	const_cast<EscLambda&>(f.GetLambda()).handler = std::move(handler);
	globals.Set(name, std::move(f));
}

EscValue Execute(EscGlobals& globals, const std::string& name, int64_t limit)
{
	const EscValue* entry = globals.Find(name);
	if(!entry || entry->IsVoid())
		return EscValue();
	// Created before the kind is checked because Located builds the error. With no function
	// entered, that error carries no file name.
	EscExec exec(globals, limit);
	if(!entry->IsLambda())
		throw exec.Located("'" + name + "' is not a function");
	// A copy, because `entry` points into the global map's vector, and a script that adds a global
	// may move it.
	EscValue function = *entry;
	return exec.CallFromHost(function);
}

} // namespace tk
