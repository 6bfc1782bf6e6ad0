#pragma once
// The one way the program runs unoconv, for the exports and the imports alike. The office suite
// behind it is started once, at the first conversion, as a listener on a connection of this
// object's own that no other program shares, and stopped with this object. Each conversion waits
// long for that listener (its first start on a busy machine takes far more than unoconv's
// default 6 seconds) and runs a second time before it counts as failed.
#include <string>
#include <vector>

#include "toolkit/core/background_process.h"

namespace vm {

// How long unoconv tries to reach the office suite, in seconds.
inline constexpr int kUnoconvConnectSeconds = 120;

struct UnoconvOutcome {
	bool written = false; // the output file exists
	std::string reason;   // when not: unoconv's own words, or that it was not found
};

class UnoconvRunner {
public:
	UnoconvRunner();
	// `options` are unoconv's arguments after the connection (UnoconvExportOptions, UnoconvImportOptions);
	// `output` is the file the conversion writes.
	UnoconvOutcome Convert(const std::vector<std::string>& options, const std::string& output);
	// Ends the listener and the office suite it started, if any.
	void Stop() { listener_.Stop(); }
	// The connection's pipe name, which the office suite's command line carries.
	const std::string& PipeName() const { return pipe_; }
	// The arguments that come before `options`: the program and the connection.
	std::vector<std::string> Connection() const;

private:
	void StartListener();
	std::string pipe_;
	tk::BackgroundProcess listener_;
};

} // namespace vm
