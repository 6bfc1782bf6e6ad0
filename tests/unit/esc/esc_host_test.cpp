// The interpreter as the program drives it: scanning into one global map, native functions, the
// registration order, running by name with the operation limit, and error positions.
#include "toolkit/core/bytes.h"
#include "toolkit/esc/esc.h"

#include <gtest/gtest.h>

namespace {

using tk::CParser;
using tk::EscEscape;
using tk::EscGlobals;
using tk::EscValue;

std::string ErrorOf(EscGlobals& g, const std::string& name)
{
	try {
		tk::Execute(g, name, 50000);
	}
	catch(const CParser::Error& e) {
		return e.what();
	}
	return "no error";
}

TEST(EscHost, SkeletonScansAndRuns)
{
	// The file the program writes for a new template: CR LF line ends, a header comment, one empty
	// function per column, the "_" name for a title without letters among them.
	std::string skeleton = "// conditions for template id: census\r\n\r\n_Surname()\r\n{\r\n//add conditions here for "
	                       "_Surname\r\n}\r\n\r\n_AgeatDeath()\r\n{\r\n//add conditions here for _AgeatDeath\r\n}\r\n"
	                       "\r\n_()\r\n{\r\n//add conditions here for _\r\n}\r\n";
	EscGlobals g;
	tk::Scan(g, skeleton, "");
	for(const char* name : {"_Surname", "_AgeatDeath", "_"}) {
		ASSERT_NE(g.Find(name), nullptr) << name;
		EXPECT_TRUE(tk::Execute(g, name, 50000).IsVoid()) << name;
	}
}

TEST(EscHost, ColumnFunctionCallsHostFunctions)
{
	EscGlobals g;
	std::vector<std::string> written;
	std::string cell = "smith";
	tk::Scan(g, "_Surname()\r\n{\r\n  v = getvalue(\"?\");\r\n  if(find(\"ith|\" + v) > 0)\r\n"
	            "    write(toupper(v) + \" \" + to_string(len(v)));\r\n}\r\n");
	tk::Escape(g, "getvalue(e)", [&](EscEscape& e) { e = cell; });
	tk::Escape(g, "find(e)", [&](EscEscape& e) {
		std::string a = e[0].GetText();
		size_t bar = a.find('|');
		size_t at = a.substr(bar + 1).find(a.substr(0, bar));
		e = at == std::string::npos ? -1 : static_cast<int>(at) + 1;
	});
	tk::Escape(g, "toupper(e)", [&](EscEscape& e) { e = tk::ToUpperAscii(e[0].GetText()); });
	tk::Escape(g, "write(e)", [&](EscEscape& e) {
		if(!e[0].IsArray() && !e[0].IsNumber())
			e.ThrowError("Invalid Write() command");
		written.push_back(e[0].IsNumber() ? EscEscape::Printable(e[0]) : e[0].GetText());
	});
	tk::StdLib(g);
	tk::Execute(g, "_Surname", 50000);
	ASSERT_EQ(written.size(), 1u);
	EXPECT_EQ(written[0], "SMITH 5");
}

TEST(EscHost, RegistrationReplacesAndKeepsOrder)
{
	EscGlobals g;
	tk::Scan(g, "find(x) { return \"script\"; }\nkeep() { return 1; }\n_A() { return find(1); }\n");
	int replace_calls = 0;
	tk::Escape(g, "find(e)", [](EscEscape& e) { e = "host"; });
	tk::Escape(g, "replace(e)", [&](EscEscape&) { replace_calls++; });
	tk::StdLib(g);
	EXPECT_EQ(tk::Execute(g, "_A", 50000).GetText(), "host");
	// The library's three-argument replace holds the name; one argument is refused before any code runs.
	tk::Scan(g, "_B() { return replace(\"a-b\", \"-\", \"+\"); }\n_C() { return replace(\"x\"); }\n");
	EXPECT_EQ(tk::Execute(g, "_B", 50000).GetText(), "a+b");
	EXPECT_EQ(ErrorOf(g, "_C"), "line 2, column 15: invalid number of arguments (1 passed, expected: (str, find, replace))");
	EXPECT_EQ(replace_calls, 0);
	// A second script replaces same-named functions and leaves the others.
	tk::Scan(g, "keep2() { return 2; }\n_A() { return 3; }\n");
	EXPECT_EQ(tk::Execute(g, "_A", 50000).GetNumber(), 3);
	EXPECT_EQ(tk::Execute(g, "keep", 50000).GetNumber(), 1);
}

TEST(EscHost, ArgumentCountIsCheckedBeforeTheHandler)
{
	EscGlobals g;
	int calls = 0;
	tk::Escape(g, "prompt(e)", [&](EscEscape&) { calls++; });
	tk::Scan(g, "_X() { prompt(); }\n_Y() { prompt(1, 2); }\n_Z() { prompt(1); }\n_Surname(x) { }\n");
	EXPECT_EQ(ErrorOf(g, "_X"), "line 1, column 8: invalid number of arguments (0 passed, expected: (e))");
	EXPECT_EQ(ErrorOf(g, "_Y"), "line 2, column 8: invalid number of arguments (2 passed, expected: (e))");
	EXPECT_EQ(calls, 0);
	EXPECT_EQ(ErrorOf(g, "_Z"), "no error");
	EXPECT_EQ(calls, 1);
	// A column function defined with a parameter fails when the program calls it without one.
	EXPECT_EQ(ErrorOf(g, "_Surname"), "line 4, column 1: invalid number of arguments (0 passed, expected: (x))");
}

TEST(EscHost, MissingNameDoesNothing)
{
	EscGlobals g;
	tk::Scan(g, "other() { return 1; }");
	EXPECT_TRUE(tk::Execute(g, "_Nothing", 50000).IsVoid());
	EXPECT_EQ(g.GetCount(), 1u);
}

TEST(EscHost, SyntaxErrorKeepsEarlierDefinitions)
{
	EscGlobals g;
	try {
		tk::Scan(g, "first() { return 1; }\n\nsecond() {\n  x = 1 +;\n}\nthird() { }\n");
		FAIL() << "no syntax error";
	}
	catch(const CParser::Error& e) {
		EXPECT_STREQ(e.what(), "line 4, column 10: unexpected ';'");
		EXPECT_EQ(e.line, 4);
		EXPECT_EQ(e.column, 10);
	}
	EXPECT_NE(g.Find("first"), nullptr);
	EXPECT_EQ(g.Find("second"), nullptr);
	EXPECT_EQ(g.Find("third"), nullptr);
	// Only definitions stand at the top level.
	EXPECT_THROW(tk::Scan(g, "x = 1;"), CParser::Error);
	try {
		tk::Scan(g, "ok() {}\n  \"abc", "a.vmc");
	}
	catch(const CParser::Error& e) {
		EXPECT_STREQ(e.what(), "a.vmc, line 2, column 3: unterminated text");
	}
}

TEST(EscHost, UnclosedCommentIsALocatedError)
{
	EscGlobals g;
	try {
		tk::Scan(g, "first() { return 1; }\n  /* note\nsecond() { }\n", "c.vmc");
		FAIL() << "no syntax error";
	}
	catch(const CParser::Error& e) {
		EXPECT_STREQ(e.what(), "c.vmc, line 2, column 3: unterminated comment");
	}
	EXPECT_NE(g.Find("first"), nullptr);
	// A closed comment, also one holding "/*", is no error.
	EXPECT_NO_THROW(tk::Scan(g, "/* a /* b */ third() { } // end"));
	EXPECT_NE(g.Find("third"), nullptr);
}

TEST(EscHost, HostWorkOnLongTextsReachesTheLimit)
{
	EscGlobals g;
	int calls = 0;
	tk::Escape(g, "upper(s)", [&calls](EscEscape& e) {
		calls++;
		std::string t = e.Text(0);
		e = EscValue(t);
	});
	tk::Scan(g, "f() { s = \"x\"; for(i = 0; i < 17; i++) s = s + s; while(1) upper(s); }");
	EXPECT_THROW(tk::Execute(g, "f", 50000), CParser::Error);
	// 131,072 characters there and back cost thousands of operations a call.
	EXPECT_LT(calls, 20);
	EXPECT_GT(calls, 0);
}

TEST(EscHost, RunTimeErrorPositions)
{
	struct Row {
		const char* script;
		const char* expected;
	};
	const Row rows[] = {
		{"f() {\r\n  a = [1];\r\n  return a[5];\r\n}", "line 3, column 11: index out of range"},
		{"f() {\n  x = 1;\n  y = x + \"a\";\n}", "line 3, column 9: cannot apply '+' to number and array"},
		{"f() {\n  while(1)\n    ;\n}", "line 3, column 5: out of operations limit - considered frozen (50000 operations a run)"},
		{"f() {\n  g();\n}\ng() {\n  fail(\"boom\");\n}", "line 5, column 3: boom"},
		{"f() {\n  /* é */ q = 1 / 0;\n}", "line 2, column 17: division by zero"},
		{"f() {\n  s = \"\xE9€\"; q = 1 / 0;\n}", "line 2, column 19: division by zero"},
		// A statement that is one call is placed where it starts, like any other.
		{"f() {\n  while(1)\n    cell();\n}", "line 3, column 5: out of operations limit - considered frozen (50000 operations a run)"},
	};
	for(const Row& r : rows) {
		EscGlobals g;
		tk::Escape(g, "fail(text)", [](EscEscape& e) { e.ThrowError(e.Text(0)); });
		tk::Escape(g, "cell()", [](EscEscape& e) { e = "x"; });
		tk::Scan(g, r.script);
		EXPECT_EQ(ErrorOf(g, "f"), r.expected) << r.script;
	}
}

TEST(EscHost, CallContext)
{
	EscGlobals g;
	std::vector<std::string> seen;
	tk::Escape(g, "probe(a, b = 2, ...)", [&](EscEscape& e) {
		seen.push_back(std::to_string(e.GetCount()));
		seen.push_back(e[0].IsArray() ? "array:" + e.Text(0) : e[0].IsNumber() ? "number" : e[0].IsVoid() ? "void"
		               : e[0].IsMap() ? "map" : e[0].IsLambda() ? "lambda" : "?");
		seen.push_back(EscEscape::Printable(e[1]));
		seen.push_back(e[7].IsVoid() ? "past end void" : "?");
		e = e.Number(1) * 2;
	});
	tk::Escape(g, "tally(&n)", [](EscEscape& e) { e[0] = e.Number(0) + 1; });
	tk::Scan(g, "f() { n = 1; tally(n); tally(n); return [probe(\"zé\"), probe({}, 4, 5), n]; }\n"
	            "g() { probe(@(){}, \"x\"); }");
	EXPECT_EQ(tk::Execute(g, "f", 50000).ToString(), "[4, 8, 3]");
	EXPECT_EQ(ErrorOf(g, "g"), "line 2, column 7: probe: argument 2 must be a number");
	std::vector<std::string> expected = {"2", "array:zé", "2", "past end void", "3", "map", "4", "past end void",
	                                     "2", "lambda", "\"x\"", "past end void"};
	EXPECT_EQ(seen, expected);
	// Host texts and numbers become script values; texts read back as UTF-8.
	EXPECT_EQ(EscValue("Zoé").GetCount(), 3);
	EXPECT_EQ(EscValue("Zoé").GetText(), "Zoé");
	EXPECT_EQ(EscValue(12).ToString(), "12");
	EXPECT_EQ(EscValue("a").ToString(), "\"a\"");
}

// A handler that ends the run on its host's word: no script error, the position of the call that
// stopped it (inside a called function, in a loop), and what the run stored before stays.
TEST(EscHost, HandlerStopsTheRunAtItsCall)
{
	EscGlobals g;
	int calls = 0;
	tk::Escape(g, "ask(e)", [&](EscEscape& e) {
		if(++calls == 3)
			e.StopRun();
	});
	tk::Scan(g, "f() {\r\n  while(1) {\r\n    :turns += 1;\r\n    g();\r\n  }\r\n}\r\ng() {\r\n  x = 1; ask(x);\r\n}\r\n");
	try {
		tk::Execute(g, "f", 50000);
		ADD_FAILURE() << "the run was not stopped";
	}
	catch(const tk::EscStopped& stop) {
		EXPECT_EQ(stop.line, 8);
		EXPECT_EQ(stop.column, 10);
	}
	EXPECT_EQ(calls, 3);
	EXPECT_EQ(g.Find("turns")->GetNumber(), 3);
	// The next run starts afresh.
	calls = 2;
	EXPECT_THROW(tk::Execute(g, "g", 50000), tk::EscStopped);
}

TEST(EscHost, GlobalsAreShared)
{
	EscGlobals g;
	g.Set("limit", 3);
	tk::Scan(g, "f() { :count_runs += 1; return :limit * 2; }");
	tk::StdLib(g);
	EXPECT_EQ(tk::Execute(g, "f", 50000).GetNumber(), 6);
	tk::Execute(g, "f", 50000);
	EXPECT_EQ(g.Find("count_runs")->GetNumber(), 2);
}

TEST(EscHost, LimitCountsEveryLoopTurnAndCall)
{
	EscGlobals g;
	tk::Scan(g, "f() { for(i = 0; i < 100; i++) g(); }\ng() { }");
	EXPECT_NO_THROW(tk::Execute(g, "f", 1000));
	EXPECT_THROW(tk::Execute(g, "f", 200), CParser::Error);
}

} // namespace
