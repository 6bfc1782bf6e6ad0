#pragma once
// The tree-walking executor behind Execute. Internal to the interpreter.
#include "toolkit/esc/esc.h"

namespace tk {

// Carries a handler's StopRun through the executor's frames; CallFromHost turns it into EscStopped.
struct EscStopRequest {};

class EscExec {
public:
	EscExec(EscGlobals& globals, int64_t limit);
	~EscExec();

	// Calls `function` from the host: no caller frame, a fresh instance.
	EscValue CallFromHost(const EscValue& function);
	void Charge(size_t units);
	[[noreturn]] void Fail(const std::string& message) const;
	// A fault at the current position, as the host sees it.
	CParser::Error Located(const std::string& message) const;

private:
	enum class Flow { Normal, Break, Continue, Return };
	struct Frame {
		std::vector<EscValue> locals;
		EscValue instance;
		EscValue result;
	};
	struct Place {
		enum Base { Local, Instance, Global } base = Local;
		int slot = -1;
		const std::string* name = nullptr;
		std::vector<EscValue> keys;
		int tail = 0; // 0: the place itself, 1: append, 2: slice
		bool colon = false, has_from = false, has_to = false;
		EscValue from, to;
	};

	void Tick();
	[[noreturn]] void FailLimit(size_t else_if_branch = 0) const;
	void At(const EscAst& n);
	Flow Exec(const EscAst& n, Frame& f);
	Flow ExecSwitch(const EscAst& n, Frame& f);
	Flow ExecForIn(const EscAst& n, Frame& f);
	EscValue Eval(const EscAst& n, Frame& f);
	EscValue EvalCall(const EscAst& n, Frame& f);
	EscValue EvalAssign(const EscAst& n, Frame& f);
	EscValue EvalStep(const EscAst& n, Frame& f);
	EscValue EvalShift(const EscAst& n, Frame& f);
	EscValue EvalOperatorChain(const EscAst& n, Frame& f);
	EscValue EvalSlice(const EscAst& n, Frame& f);
	EscValue Invoke(const EscValue& function, std::vector<EscValue>& args, std::vector<Place*>& places,
	                Frame* caller, EscValue& instance);

	void BuildPlace(const EscAst& n, Frame& f, Place& p);
	EscValue* Resolve(Place& p, Frame& f, std::vector<EscValue*>& chain);
	EscValue ReadPlace(const Place& p, Frame& f);
	void Store(Place& p, Frame& f, EscValue v);
	void Settle(std::vector<EscValue*>& chain, EscValue* target);

	EscValue IndexRead(const EscValue& base, const EscValue& key, bool field);
	EscValue Binary(char op, const EscValue& a, const EscValue& b);
	int64_t ToInt(const EscValue& v, const char* what);

	EscGlobals& globals_;
	int64_t limit_;
	int64_t ops_ = 0;
	size_t work_ = 0;
	int depth_ = 0;
	int line_ = 0, column_ = 0;
	const EscLambda* function_ = nullptr;
	EscExec* outer_;
};

} // namespace tk
