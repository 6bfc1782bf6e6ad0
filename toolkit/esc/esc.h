#pragma once
// The Esc script interpreter as the host uses it: a global map, native functions, the standard
// library, scanning scripts and running a function with an operation limit. Every failure, from a
// syntax error to a spent budget, reaches the host as CParser::Error.
#include "toolkit/esc/esc_ast.h"
#include "toolkit/esc/esc_lexer.h"
#include "toolkit/esc/esc_value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tk {

// Name to value, in insertion order; entries are replaced, never removed.
class EscGlobals {
public:
	const EscValue* Find(const std::string& name) const;
	EscValue& Slot(const std::string& name); // the entry, created void when missing
	void Set(const std::string& name, EscValue value) { Slot(name) = std::move(value); }
	size_t GetCount() const { return entries_.size(); }
	const std::string& GetKey(size_t i) const { return entries_[i].first; }
	const EscValue& operator[](size_t i) const { return entries_[i].second; }

private:
	std::vector<std::pair<std::string, EscValue>> entries_;
	std::unordered_map<std::string, size_t> index_;
};

class EscExec;

// What a native handler sees of its call.
class EscEscape {
public:
	EscEscape(EscExec& exec, const EscLambda& function, std::vector<EscValue>& args, EscValue& self)
		: exec_(exec), function_(function), args_(args), self_(self) {}

	int GetCount() const { return static_cast<int>(args_.size()); }
	EscValue& operator[](int i); // argument i; void past the last one
	EscValue& Self() { return self_; } // the call's instance
	const std::string& GetId() const; // the function's registered name

	// The call's result: a host text becomes a text, a C++ number a number. Void unless set.
	EscEscape& operator=(const EscValue& v);
	EscValue ret_val;

	// Ends the running script with a script error carrying `text`.
	[[noreturn]] void ThrowError(const std::string& text);
	// Ends the running script at once, as the host's user asked: no fault, so no error text;
	// Execute raises EscStopped instead.
	[[noreturn]] void StopRun();
	// Argument i as a number, a whole number or host text; anything else raises a script error.
	double Number(int i);
	int64_t Int(int i);
	std::string Text(int i);
	// The printable form of a value, as to_string gives it.
	static std::string Printable(const EscValue& v) { return v.ToString(); }

	EscExec& Exec() { return exec_; }

private:
	EscExec& exec_;
	const EscLambda& function_;
	std::vector<EscValue>& args_;
	EscValue& self_;
};

// What Execute raises when a native handler ended the run with StopRun: where the script stood,
// the line and column of the call that was running.
struct EscStopped {
	int line = 0;
	int column = 0;
};

// Puts every function defined in `text` into the map, replacing same-named entries; a syntax error
// raises CParser::Error, and the definitions read before it stay.
void Scan(EscGlobals& globals, std::string_view text, const std::string& file = "");

// Binds a native function: `signature` is "Name(params)" with the parameter list in lambda syntax.
// A call whose argument count does not fit raises the argument-count error before `handler` runs.
void Escape(EscGlobals& globals, std::string_view signature, EscHandler handler);

// The standard library: type tests, conversions, containers, math, texts and time.
void StdLib(EscGlobals& globals);

// Runs the global function `name` with no arguments. A missing name does nothing and gives void.
// `limit` bounds the operations (statements, calls and element work) of the run. A run that a
// handler stopped raises EscStopped; every other failure CParser::Error.
EscValue Execute(EscGlobals& globals, const std::string& name, int64_t limit);

} // namespace tk
