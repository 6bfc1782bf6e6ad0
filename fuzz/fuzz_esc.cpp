// A script text scanned and every function it defines run under an operation limit: whatever the
// text, the interpreter ends with a result or a script error, never a crash or a hang.
#include "toolkit/esc/esc.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view text(reinterpret_cast<const char*>(data), size);
	tk::EscGlobals g;
	tk::Escape(g, "write(e)", [](tk::EscEscape& e) { e = tk::EscEscape::Printable(e[0]); });
	tk::Escape(g, "getvalue(e)", [](tk::EscEscape& e) { e = "cell"; });
	tk::StdLib(g);
	size_t library = g.GetCount();
	try {
		tk::Scan(g, text);
	}
	catch(const tk::CParser::Error&) {
	}
	for(size_t i = library; i < g.GetCount(); i++) {
		try {
			tk::Execute(g, g.GetKey(i), 20000);
		}
		catch(const tk::CParser::Error&) {
		}
	}
	return 0;
}
