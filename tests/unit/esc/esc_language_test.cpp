// Each row is one script body, run as main() with the standard library and the condition-script
// operation limit, and the printable form of its result or the message of its error.
#include "toolkit/esc/esc.h"

#include <gtest/gtest.h>

namespace {

// Wraps the body as the function main in fresh globals, so no script sees what another left
// behind. A script error, whether raised while scanning or while running, comes back as "error: "
// and its message, so one table can hold results and failures side by side.
std::string RunMain(const std::string& body, int64_t limit = 50000)
{
	tk::EscGlobals g;
	tk::StdLib(g);
	try {
		// The line break after the body keeps a // comment at its end from swallowing the closing
		// brace. A body cut off in mid-expression runs into that brace, and the error then names
		// it.
		tk::Scan(g, "main() {\n" + body + "\n}\n");
		// ToString gives script notation, so a text result keeps its quotes: "ab" * 3 is expected
		// as "ababab" with the quotes included, while 42 comes back bare.
		return tk::Execute(g, "main", limit).ToString();
	}
	catch(const tk::CParser::Error& e) {
		// The message field lacks the position that what() puts in front, so a row need not know
		// where in the wrapped script its fault lies.
		return "error: " + e.message;
	}
}

struct Row {
	const char* script;
	const char* expected;
};

// EXPECT_EQ goes on after a mismatch, so one bad row does not hide the rows after it; the script
// is printed to tell which one failed.
void RunTable(const std::vector<Row>& rows)
{
	for(const Row& r : rows)
		EXPECT_EQ(RunMain(r.script), r.expected) << r.script;
}

// A text is an array of character codes, so "abc" equals ['a', 'b', 'c'] and "" equals []. The
// escapes \x41 and \101 are hexadecimal and octal for the same 65, and a leading 0 makes a number
// octal: 017 is 8 + 7 = 15, while 08 is refused.
TEST(EscLanguage, Literals)
{
	// In the row that expects 428, both bytes fail as UTF-8 and count as Latin-1 characters: 0xE9
	// is 233, 0xC3 is 195, and their sum is 428.
	RunTable({
		{"return 42;", "42"}, {"return 3.25;", "3.25"}, {"return 6.5e3;", "6500"}, {"return 2.5E-7;", "2.5e-07"},
		{"return 0x1F + 0X10;", "47"}, {"return 017;", "15"}, {"return 0b101;", "5"}, {"return 0;", "0"},
		{"return 'A';", "65"}, {"return '\\n';", "10"}, {"return '\\'';", "39"}, {"return \"a\\tb\";", "\"a\\tb\""},
		{"return \"\\x41\\101\\0\" == [65, 65, 0];", "1"}, {"return \"é\";", "\"é\""}, {"return \"é\"[0];", "233"},
		{"return \"abc\" == ['a', 'b', 'c'];", "1"}, {"return \"\" == [];", "1"}, {"return void;", "void"},
		{"return [1, [2, 3], \"x\"];", "[1, [2, 3], \"x\"]"}, {"return {\"a\": 1, 7: [1]};", "{\"a\": 1, 7: [1]}"},
		{"return 08;", "error: invalid digit in number"}, {"return 0.5 + 1e2;", "100.5"},
		{"return 'ab';", "error: a character literal holds one character"},
		{"return \"abc;", "error: unterminated text"}, {"return \"\\q\";", "error: unknown escape sequence"},
		{"return -3;", "-3"}, {"return 1/0.0001 > 0;", "1"},
		// A byte that is not UTF-8 is the Latin-1 character; a literal stays itself however often
		// it runs and whatever is done to the copies taken of it.
		{"return \"\xE9\"[0] + \"\xC3x\"[0];", "428"}, {"return \"a\xE9\" == \"a\\xE9\";", "1"},
		{"for(i = 0; i < 3; i++) { s = \"ab\"; s[0] = 'x'; s << \"!\"; } return [s, \"ab\"];", "[\"xb!\", \"ab\"]"},
	});
}

// Void, 0 and the empty array, text and map are false, which is why the first row adds up to 5; a
// lambda is true even with an empty body. Values of different kinds are unequal rather than an
// error, and && and || yield 1 or 0, not one of their operands.
TEST(EscLanguage, TruthAndEquality)
{
	// In the lambda row exactly one comparison holds: g is a copy of f and equal to it, while a
	// second lambda with the same text is a different value. Maps compare equal whatever the order
	// of their entries.
	RunTable({
		{"return !void + !0 + ![] + !\"\" + !{};", "5"}, {"return !1 + !\"a\" + ![0] + !{1:1} + !@(){};", "0"},
		{"return 1 == \"1\";", "0"}, {"return 0 == void;", "0"}, {"return [] == {};", "0"},
		{"return void == void;", "1"}, {"n = sqrt(-1); return n == n;", "0"},
		{"return [1, [2]] == [1, [2]];", "1"}, {"return {1: 2, 3: 4} == {3: 4, 1: 2};", "1"},
		{"f = @(){}; g = f; return (f == g) + (f == @(){});", "1"}, {"return 2 != 3;", "1"},
		{"return 3 && \"x\";", "1"}, {"return 0 || [];", "0"},
	});
}

// Void counts as nothing in a sum with a text, and ++ on a variable not set before starts from 0.
// The remainder takes the sign of its left operand, so 7 % 3 + -7 % 3 is 1 - 1 = 0. Arrays are
// ordered by the first element that differs, so [2] is greater than [1, 9].
TEST(EscLanguage, Operators)
{
	// Operands are evaluated from left to right with their side effects: for x = 1, x++ + ++x
	// takes 1, then raises x from 2 to 3 and adds that, giving y = 4. The row with x = 0 shows
	// that && and || skip a right side they do not need, as neither assignment happens.
	RunTable({
		{"return 2 + 3 * 4;", "14"}, {"return (2 + 3) * 4;", "20"}, {"return 7 % 3 + -7 % 3;", "0"},
		{"return 7 / 2;", "3.5"}, {"return 1 << 4 | 1;", "17"}, {"return 256 >> 2 & 0xF0;", "64"},
		{"return 6 ^ 3;", "5"}, {"return ~0;", "-1"}, {"return 1 < 2 == 1;", "1"}, {"return 3 >= 3 && 2 <= 1;", "0"},
		{"return \"abc\" < \"abd\";", "1"}, {"return \"ab\" < \"abc\";", "1"}, {"return [2] > [1, 9];", "1"},
		{"return 1 < \"a\";", "error: cannot compare number with array"},
		{"return \"ab\" + \"cd\";", "\"abcd\""}, {"return \"ab\" + void;", "\"ab\""}, {"return \"ab\" * 3;", "\"ababab\""},
		{"return 2 * [1];", "[1, 1]"}, {"return \"a\" * 0;", "\"\""}, {"return \"a\" - \"b\";", "error: cannot apply '-' to array and array"},
		{"return 1 / 0;", "error: division by zero"}, {"return 5 % 0;", "error: division by zero"},
		{"return 1 << 64;", "error: shift count out of range"}, {"return -\"a\";", "error: unary '-' needs a number, not array"},
		{"return 1 ? 2 : 3;", "2"}, {"return 0 ? 2 : 1 ? 3 : 4;", "3"}, {"x = 0; 0 && (x = 1); 1 || (x = 2); return x;", "0"},
		{"a = b = 4; return a + b;", "8"}, {"x = 5; x += 2; x -= 1; x *= 3; x /= 2; x %= 5; return x;", "4"},
		{"x = 1; y = x++ + ++x; return [x, y];", "[3, 4]"}, {"x = 1; return -x++;", "-1"},
		{"x = 3; --x; x--; return x;", "1"}, {"n++; return n;", "1"}, {"s = \"a\"; s++;", "error: ++ needs a number, not array"},
		{"return 1 + \"a\";", "error: cannot apply '+' to number and array"},
	});
}

// A comma in the brackets means offset and count, a colon means start and end, and negative
// positions count from the end. For "abcdef", t[2, 2] is "cd" and t[1:-1] is "bcde". Reading past
// the end is an error, but assigning there grows the array and fills the gap with void.
TEST(EscLanguage, ArraysAndSlices)
{
	// The last row appends to the array it loops over: i takes 0, 1 and also 2, an index that
	// exists only because of the first append. The count check stops the growth at five elements,
	// without which the loop would feed itself.
	RunTable({
		{"a = [1, 2, 3]; return a[0] + a[-1];", "4"}, {"a = [1]; return a[1];", "error: index out of range"},
		{"a = [1]; return a[-2];", "error: index out of range"}, {"a = [1]; a[3] = 4; return a;", "[1, void, void, 4]"},
		{"a = [1]; a[-3] = 4;", "error: index out of range"}, {"a = [1, 2]; return a[1.9];", "2"},
		{"a[] = 1; a[] = 2; return a;", "[1, 2]"}, {"a = []; return a[];", "error: '[]' only takes an assignment"},
		{"t = \"abcdef\"; return [t[2, 2], t[:3], t[4:], t[1:-1], t[2,], t[,2], t[-2:]];",
		 "[\"cd\", \"abc\", \"ef\", \"bcde\", \"cdef\", \"ab\", \"ef\"]"},
		{"t = \"abcdef\"; t[1 : -1] = \"XY\"; return t;", "\"aXYf\""}, {"t = \"abc\"; t[1, 1] = void; return t;", "\"ac\""},
		{"t = \"abc\"; t[3:] = \"de\"; return t;", "\"abcde\""}, {"t = \"ab\"; return t[1, -1];", "error: negative slice count"},
		{"t = \"ab\"; return t[1:5];", "error: slice out of range"}, {"t = \"ab\"; return t[2:];", "\"\""},
		{"a = [1, 2, 3]; b = a; b[0] = 9; return a;", "[1, 2, 3]"},
		{"s = \"\"; s << \"n=\" << to_string(5) << \";\"; return s;", "\"n=5;\""}, {"s << \"x\"; return s;", "\"x\""},
		{"s = \"a\"; s << 1;", "error: << appends an array, not a number"}, {"s = \"a\"; s += \"b\"; s += void; return s;", "\"ab\""},
		{"a = [1]; a += a; a += a; return a;", "[1, 1, 1, 1]"}, {"a = [[1]]; a[0][1] = 2; return a;", "[[1, 2]]"},
		{"n = 5; return n[0];", "error: cannot index a number"}, {"v = void; return v[3];", "void"},
		{"a = [1, 2]; for(i in a) if(count(a) < 5) a[] = i; return a;", "[1, 2, 0, 1, 2]"},
	});
}

// Assigning void removes an entry, and setting the key again puts it at the end, so the order is
// that of insertion. The number 1 and the text "1" are separate keys, while 1 and 1.0 are the same
// one.
TEST(EscLanguage, Maps)
{
	// Assigning through a missing path creates the maps on the way, as in a.b.c = 5. A loop over a
	// map yields keys and passes over an entry removed meanwhile: with y deleted in the first
	// turn, the collected text is just "x".
	RunTable({
		{"m = {}; m.a = 1; m[\"b\"] = 2; return m;", "{\"a\": 1, \"b\": 2}"}, {"r = void; r[\"x\"] = 1; return r;", "{\"x\": 1}"},
		{"m = {1: 2}; return [m[1], m[5], m[1.0]];", "[2, void, 2]"}, {"m = {1: 2}; m[\"1\"] = 3; return count(m);", "2"},
		{"m = {\"a\": 1, \"b\": 2}; m.a = void; return [count(m), m];", "[1, {\"b\": 2}]"},
		{"m = {\"a\": 1, \"b\": 2}; m.a = void; m.a = 3; return keys(m);", "[\"b\", \"a\"]"},
		{"m[[1, 2]] = \"pair\"; return m[[1, 2]];", "\"pair\""}, {"a.b.c = 5; return a;", "{\"b\": {\"c\": 5}}"},
		{"n = 1; n.x = 2;", "error: cannot index a number"}, {"a = [1]; return a.x;", "error: field 'x' of a array"},
		{"m = {\"x\": 1, \"y\": 2}; s = 0; for(k in m) s += m[k]; return s;", "3"},
		{"m = {\"x\": 1, \"y\": 2}; t = \"\"; for(k in m) { m.y = void; t += k; } return t;", "\"x\""},
		{"m = {2: 1, 1: 2}; return [keys(m), values(m)];", "[[2, 1], [1, 2]]"},
	});
}

// The default branch is taken when no case matches, even if it stands before the cases, and
// control falls through from it as from any case: switch(9) sets r to 1 and then to 2. Braces open
// no scope, so x set inside them is still there afterwards.
TEST(EscLanguage, Statements)
{
	// For the row with continue and break, i = 1 is skipped and i = 4 ends the loop, leaving 0 + 2
	// + 3 = 5. A lambda's body starts outside the surrounding loop, so continue inside it is
	// refused.
	RunTable({
		{"if(0) return 1; else if(1) return 2; else return 3;", "2"}, {"if(1) if(0) return 1; else return 2;", "2"},
		{"i = 0; while(i < 5) i++; return i;", "5"}, {"i = 0; do i++; while(i < 3) return i;", "3"},
		{"i = 10; do { i++; } while(0); return i;", "11"},
		{"s = 0; for(i = 0; i < 5; i++) { if(i == 1) continue; if(i == 4) break; s += i; } return s;", "5"},
		{"s = 0; for(i = 0, i < 3, i++) s += i; return s;", "3"}, {"n = 0; for(;;) if(++n > 3) break; return n;", "4"},
		{"s = \"\"; for(i in \"abc\") s += to_string(i); return s;", "\"012\""}, {"n = 0; for(i in void) n++; return n;", "0"},
		{"n = 0; for(i in 7) n++; return n;", "1"},
		{"r = \"\"; switch(2) { case 1: r += \"1\"; case 2: r += \"2\"; case 3: r += \"3\"; break; default: r += \"d\"; } return r;",
		 "\"23\""},
		{"switch(\"x\") { case \"y\": return 1; default: return 2; case \"x\": return 3; }", "3"},
		{"switch(9) { default: r = 1; case 1: r = 2; } return r;", "2"}, {"switch(9) { case 1: return 1; } return 0;", "0"},
		{"{ x = 1; } return x;", "1"}, {"; ; return;", "void"}, {"break;", "error: break outside a loop or switch"},
		{"while(1) { f = @() { continue; }; }", "error: continue outside a loop"}, {"case 1: ;", "error: 'case' outside a switch"},
		{"return 1", "error: expected ';'"}, {"if(1 { }", "error: expected ')'"}, {"x = ;", "error: unexpected ';'"},
		{"1 = 2;", "error: cannot assign to this expression"}, {"while(1);", "error: out of operations limit - considered frozen (50000 operations a run)"},
		{"for(;;) {}", "error: out of operations limit - considered frozen (50000 operations a run)"},
	});
}

// A function does not see its caller's local variables, so a lambda that calls itself must also be
// stored as a global, as :f = f does. A default value is worked out when the call leaves the
// argument out and may use earlier parameters: with y = x * 10, f(1) gives 10.
TEST(EscLanguage, FunctionsAndContexts)
{
	// A leading dot means the object the method was called on, and "! other" puts another in its
	// place, so other.n goes from 10 to 11 while counter.n stays 0. A plain function called from a
	// method keeps that object, which is how g() finds .k = 7.
	RunTable({
		{"f = @(x) { return 2 * x; }; return f(4);", "8"}, {"#g(x) { return x + 1; } return g(1);", "2"},
		{"#:h(x) { return x * 3; } return :h(2) + h(1);", "9"}, {":twice = @(x) { return 2 * x; }; return twice(5);", "10"},
		{"f = @(x, y = x * 10) { return y; }; return [f(1), f(1, 2)];", "[10, 2]"},
		{"f = @(x, y = z, w = 3) { z = 1; return [x, y, w]; }; return f(1);", "[1, void, 3]"},
		{"f = @(x, &y = q, w = 3) { y = 7; return [x, y, w]; }; a = 0; return [f(1, a), a];", "[[1, 7, 3], 7]"},
		{"f = @(...) { return argv; }; return [f(), f(1, 2)];", "[\"\", [1, 2]]"},
		{"f = @(a, ...) { return count(argv); }; return f(1, 2, 3);", "2"},
		{"f = @(&a, &b) { t = a; a = b; b = t; }; x = 1; y = [2]; f(x, y); return [x, y];", "[[2], 1]"},
		{"f = @(&a) { a[] = 1; }; m.list = []; f(m.list); f(m.list); return m;", "{\"list\": [1, 1]}"},
		{"f = @(&a) { a = 5; return a; }; return f(3);", "5"},
		{"f = @(x) { return x; }; return f();", "error: invalid number of arguments (0 passed, expected: (x))"},
		{"f = @(x, y = 1) { }; return f(1, 2, 3);", "error: invalid number of arguments (3 passed, expected: (x, y = 1))"},
		{"x = 5; f = @() { return x; }; return f();", "void"}, {"return nothing(1);", "error: function 'nothing' not found"},
		{"n = 1; return n(2);", "error: function 'n' not found"}, {":v = 3; return v();", "error: 'v' is not a function"},
		{"counter.n = 0; counter.step = @() { .n++; }; counter.step(); counter.step(); return counter.n;", "2"},
		{"counter.n = 0; counter.step = @() { .n++; }; other.n = 10; counter.step() ! other; return [counter.n, other.n];", "[0, 11]"},
		{"m.v = 4; m.get = @() { return self.v + .v; }; return m.get();", "8"},
		{"m.f = @() { return g(); }; #:g() { return .k; } m.k = 7; return m.f();", "7"},
		{"return .x;", "void"}, {".x = 1; return .x;", "1"}, {"m.a.f = @() { .z = 1; }; m.a.f(); return m;", "{\"a\": {\"f\": @(), \"z\": 1}}"},
		{"f = @(n) { return n < 2 ? n : f(n - 1) + f(n - 2); }; :f = f; return f(10);", "55"},
		{"return @(a, &b, c = 2, ...) {};", "@(a, &b, c = 2, ...)"}, {"f = @(x) { return x * 2; }; return [1, f][1](3);", "6"},
	});
}

TEST(EscLanguage, Library)
{
	// Replacement runs from left to right without overlap: in "aaa" the first "aa" becomes "b" and
	// the last "a" stays, giving "ba". An empty search text changes nothing. A start before the
	// text is moved to 0 with the count kept, so mid("abc", -1, 2) is "ab".
	RunTable({
		{"return [is_number(1), is_array(\"x\"), is_map({}), is_void(void), is_number(\"1\")];", "[1, 1, 1, 1, 0]"},
		{"return [int(-2.7), int(2.7)];", "[-2, 2]"}, {"return int(\"x\");", "error: int: argument 1 must be a number"},
		{"return [to_string(7), to_string(2.5), to_string(\"a\"), to_string([1, \"b\"]), to_string(void), to_string({1: 2})];",
		 "[\"7\", \"2.5\", \"\\\"a\\\"\", \"[1, \\\"b\\\"]\", \"void\", \"{1: 2}\"]"},
		{"return [to_string(0.1), to_string(-0), to_string(1e21), to_string(123456789012)];",
		 "[\"0.1\", \"0\", \"1e+21\", \"123456789012\"]"},
		{"return [to_number(\" 42 \"), to_number(\"-2.5e1\"), to_number(\"0x10\"), to_number(\"4x\"), to_number(\"\")];",
		 "[42, -25, 16, void, void]"},
		{"return [count(void), count(3), count(\"abc\"), count({1: 1, 2: void}), count(@(){}), len(\"ab\")];", "[0, 1, 3, 1, 1, 2]"},
		{"return keys(5);", "error: keys: argument 1 must be a map"}, {"r = rand(); return r >= 0 && r <= 32767 && r == int(r);", "1"},
		{"return [reverse(\"abc\"), sort([3, 1, 2]), order([\"b\", \"a\", \"c\"]), sort([\"b\", \"ab\", \"a\"])];",
		 "[\"cba\", [1, 2, 3], [1, 0, 2], [\"a\", \"ab\", \"b\"]]"},
		{"return sort([1, \"a\"]);", "error: cannot compare array with number"},
		{"return [IsDate({\"day\": 1, \"month\": 2, \"year\": 3}), IsDate({\"day\": 1}), IsTime(GetSysTime()), IsDate(5)];",
		 "[1, 0, 1, 0]"},
		{"t = GetSysTime(); return t.month >= 1 && t.month <= 12 && t.year > 2000;", "1"},
		{"return [sqrt(16), pow(2, 10), atan2(0, 1), exp(0), log(1), log10(100), log2(8), int(cbrt(27) + 0.5), int(sin(0) + cos(0))];",
		 "[4, 1024, 0, 1, 0, 2, 3, 3, 1]"},
		{"return [tan(0), asin(0), acos(1), atan(0), sinh(0), cosh(0), tanh(0), asinh(0), acosh(1), atanh(0), exp2(3)];",
		 "[0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 8]"},
		{"return sqrt(\"x\");", "error: sqrt: argument 1 must be a number"}, {"return to_string(sqrt(-1));", "\"nan\""},
		{"return [replace(\"aXbXX\", \"X\", \"yy\"), replace(\"aaa\", \"aa\", \"b\"), replace(\"ab\", \"\", \"z\")];",
		 "[\"ayybyyyy\", \"ba\", \"ab\"]"},
		{"return replace(\"a\");", "error: invalid number of arguments (1 passed, expected: (str, find, replace))"},
		{"return [ToUpper(\"abc é ÿ\"), ToLower(\"ÀB Ł\"), ToUpper(5)];", "[\"ABC É Ÿ\", \"àb ł\", 5]"},
		{"return [mid(\"abcdef\", 2, 2), mid(\"abc\", 2, 10), mid(\"abc\", -1, 2), mid(\"abc\", 5, 1)];",
		 "[\"cd\", \"c\", \"ab\", \"\"]"},
	});
}

// Memory, nesting and operations each have their own limit, and every row must end in a script
// error instead of exhausting the test process.
TEST(EscLanguage, SandboxLimits)
{
	// Which limit stops a row depends on how it grows. Doubling one character passes two million
	// in 21 turns and hits the size limit, while adding eight a turn makes at most 400,000
	// characters in 50000 operations, so the operations run out first. Sixty rounds of [a, a]
	// describe 2^60 ones, so printing them has to spend operations too.
	RunTable({
		{"f = @(n) { return f(n + 1); }; :f = f; return f(0);", "error: recursion too deep"},
		{"a = \"x\"; while(1) a += a;", "error: array too large"},
		{"a = []; a[2000000] = 1;", "error: array too large"}, {"return \"ab\" * 10000000;", "error: array too large"},
		{"a = [1]; for(i = 0; i < 300; i++) a = [a];", "error: values nested too deeply"},
		{"a = [1]; for(i = 0; i < 300; i++) { b[0] = a; a = b; }", "error: values nested too deeply"},
		{"a = [1]; for(i = 0; i < 60; i++) a = [a, a]; return to_string(a);",
		 "error: out of operations limit - considered frozen (50000 operations a run)"},
		{"s = \"\"; while(1) s = s + \"abcdefgh\";", "error: out of operations limit - considered frozen (50000 operations a run)"},
	});
	// Every construct nests: deep expressions and statements end with a syntax error, not a crash.
	EXPECT_EQ(RunMain("return " + std::string(5000, '(') + "1" + std::string(5000, ')') + ";"), "error: script nested too deeply");
	// The braces balance, so the depth alone is at fault here.
	EXPECT_EQ(RunMain(std::string(5000, '{') + std::string(5000, '}')), "error: script nested too deeply");
	// Unary operators need no closing bracket, yet the parser has to count them as nesting as
	// well.
	EXPECT_EQ(RunMain("return " + std::string(5000, '-') + "1;"), "error: script nested too deeply");
}

// Hand-written scripts nest further than hostile ones are allowed to.
TEST(EscLanguage, LongElseIfChainsAndDeepParentheses)
{
	// The 5000 branches match the depth refused above for brackets, so the chain passes only if
	// its links do not count as nested statements.
	for(int branches : {146, 1000, 5000}) {
		// Choosing the last branch makes every earlier test run and fail first. The final else
		// sets -1, which would show a match that was missed.
		std::string chain = "x = " + std::to_string(branches - 1) + ";\n";
		for(int i = 0; i < branches; i++)
			chain += std::string(i ? "else " : "") + "if(x == " + std::to_string(i) + ") r = " + std::to_string(i) + ";\n";
		chain += "else r = -1;\nreturn r;";
		EXPECT_EQ(RunMain(chain, 1000000), std::to_string(branches - 1)) << branches;
	}
	EXPECT_EQ(RunMain("return " + std::string(200, '(') + "1" + std::string(200, ')') + ";"), "1");
	// Each turn wraps the sum once more, as in ((1 + 1) + 1), so 200 turns give 200 nested
	// parentheses and the value 201.
	std::string sum = "1";
	for(int i = 0; i < 200; i++)
		sum = "(" + sum + " + 1)";
	EXPECT_EQ(RunMain("return " + sum + ";"), "201");
}

// Texts and operand lists of every length around the arena's block sizes, several in one
// function so that later ones land in a block already partly used.
TEST(EscLanguage, LongTextsAndWideCallsLoadAndRun)
{
	// The lengths sit on both sides of 256 and of 16384, with some between and one far beyond.
	for(size_t length : {255u, 256u, 257u, 300u, 511u, 4765u, 16383u, 16384u, 16385u, 70000u}) {
		std::string text(length, 'a');
		// The short text comes first so that the long ones do not start the function's storage.
		// Comparing t with u shows whether either was damaged, which the counts alone would miss.
		std::string body = "s = \"x\"; t = \"" + text + "\"; u = \"" + text + "\";\n"
		                   "return [count(s), count(t), count(u), t == u];";
		std::string expected = "[1, " + std::to_string(length) + ", " + std::to_string(length) + ", 1]";
		EXPECT_EQ(RunMain(body, 10000000), expected) << length;
	}
	for(int arguments : {31, 32, 33, 64, 2049, 8193}) {
		std::string list;
		for(int i = 0; i < arguments; i++)
			list += std::string(i ? ", " : "") + std::to_string(i % 10);
		// The script needs a second function beside main at the top level, so it is scanned
		// directly and not through RunMain.
		tk::EscGlobals g;
		tk::StdLib(g);
		// One number carries both counts: for 33 arguments the call adds 3300000 and the array
		// literal 33, giving 3300033. The factor must stay above the largest count, or the two
		// would mix.
		tk::Scan(g, "f(...) { return count(argv); }\nmain() { a = [" + list + "]; return f(" + list + ") * 100000 + count(a); }\n");
		EXPECT_EQ(tk::Execute(g, "main", 1000000).ToString(), std::to_string(arguments * 100000 + arguments))
			<< arguments;
	}
}

// A look-up written as a long else-if chain that runs out of operations is told so, with the
// branch it reached; the same look-up as a map or a switch stays within the limit.
TEST(EscLanguage, ElseIfChainPastTheLimitNamesItAndItsRemedy)
{
	// This must exceed the default limit of 50000 operations, because each branch tested costs
	// one.
	const int branches = 60000;
	std::string chain = "x = " + std::to_string(branches - 1) + ";\n", map = "m = {", cases = "switch(x) {\n";
	for(int i = 0; i < branches; i++) {
		chain += std::string(i ? "else " : "") + "if(x == " + std::to_string(i) + ") r = " + std::to_string(i) + ";\n";
		// Each entry ends with a comma, so the finished literal also relies on a trailing comma
		// being accepted.
		map += std::to_string(i) + ": " + std::to_string(i) + ", ";
		cases += "case " + std::to_string(i) + ": r = " + std::to_string(i) + "; break;\n";
	}
	EXPECT_EQ(RunMain(chain + "return r;"),
	          "error: out of operations limit - considered frozen (50000 operations a run), at branch 49998 of an else-if "
	          "chain: every branch tested costs one, while a map or a switch finds the same entry within the limit");
	// The 60000 entries of the literal must cost less than one operation each, since the whole
	// script has to fit into 50000.
	EXPECT_EQ(RunMain("x = " + std::to_string(branches - 1) + ";\n" + map + "};\nreturn m[x];"), std::to_string(branches - 1));
	EXPECT_EQ(RunMain("x = " + std::to_string(branches - 1) + ";\n" + cases + "}\nreturn r;"), std::to_string(branches - 1));
}

// The count must not be negative: the cast to size_t would turn it into a huge size to reserve.
std::string Repeat(const std::string& link, int times)
{
	std::string s;
	// Reserving once avoids repeated copying while chains of several megabytes are built.
	s.reserve(link.size() * static_cast<size_t>(times));
	for(int i = 0; i < times; i++)
		s += link;
	return s;
}

// Generated scripts hold chains of a million links. Each one loads, runs to a result or a script
// error and is freed; nothing recurses once per link.
TEST(EscLanguage, MillionLinkChains)
{
	// The cut-short check at the end depends on n. The first body has 4000005 characters, and half
	// of it, 2000002, ends right after a plus sign, so the parser meets the closing brace where it
	// wants an operand. A cut after a digit would give a different message.
	const int n = 1000000, m = 100000;
	// In the list sum, count(a) is still 1 and b holds 1 + 100000 elements, hence 1100001. The map
	// literal repeats one key, which leaves one entry, and "j" makes two. In the row of else-if
	// calls f is not defined, which does no harm as long as no branch is taken; the last else then
	// counts the four letters of "last".
	struct Case {
		const char* shape;
		std::string body;
		std::string expected;
	} cases[] = {
		// Operators lean left: a flat chain of them is read and run in a loop.
		{"sum", "return 1" + Repeat(" + 1", n - 1) + ";", "1000000"},
		{"mixed sum", "x = 2; return x" + Repeat(" * 1 - 1 + 1", m) + " == 2 && 1" + Repeat(" || 0", m) + ";", "1"},
		{"and", "return 1" + Repeat(" && 1", n - 1) + ";", "1"},
		{"text sum", "return \"a\"" + Repeat(" + \"a\"", n - 1) + ";", "\"" + std::string(n, 'a') + "\""},
		{"list sum", "a = [1]; b = a" + Repeat(" + a", m) + "; return count(a) * 1000000 + count(b);", "1100001"},
		{"index", "a = [0]; return a" + Repeat("[0]", n) + ";", "error: recursion too deep"},
		{"field", "m.x = 1; return m" + Repeat(".x", n) + ";", "error: recursion too deep"},
		{"call", "return f" + Repeat("()", n) + ";", "error: recursion too deep"},
		{"conditional", "x = 0; return x ? 1 :" + Repeat(" x ? 1 :", n - 1) + " 7;", "7"},
		{"else if", "x = 0; r = 7; if(x) r = 1;" + Repeat(" else if(x);", n - 1) + " return r;", "7"},
		{"else if calls", "x = 0; if(x) f();" + Repeat(" else if(x) f();", m - 1) + " else return count(\"last\");", "4"},
		{"map literal", "m = {" + Repeat("\"k\": 1, ", m) + "}; m[\"j\"] = 2; return count(m);", "2"},
		// Chains that name a place are as long as any value may nest, at most.
		{"append", "s = \"\"; s" + Repeat(" << \"a\"", m) + "; return s;", "error: recursion too deep"},
		{"assign through an index", "a" + Repeat("[0]", m) + " = 1;", "error: values nested too deeply"},
		{"add through fields", "a" + Repeat(".x", m) + " += 1;", "error: values nested too deeply"},
		{"step through fields", "a" + Repeat(".x", m) + "++;", "error: values nested too deeply"},
	};
	// The limit is raised to two million because the else-if row alone spends an operation on each
	// of its million branches. The shape names the failing row.
	for(const Case& c : cases)
		EXPECT_EQ(RunMain(c.body, 2 * n), c.expected) << c.shape;
	// Cut short, a chain is a syntax error and is freed from the middle of the parse.
	EXPECT_EQ(RunMain(cases[0].body.substr(0, cases[0].body.size() / 2)), "error: unexpected '}'");
}

// Nesting that the parser itself would recurse on is refused at load, at the line it goes too deep.
TEST(EscLanguage, TooDeepScriptIsRefusedAtItsLine)
{
	// The shapes are left unclosed on purpose: the parser has to give up on the depth before it
	// reaches the end of the text and finds a bracket missing.
	for(const std::string& deep : {std::string(5000, '('), std::string(5000, '!'), Repeat("a ? (", 5000), Repeat("[", 5000),
	                               Repeat("@() {", 5000), Repeat("a = ", 5000), Repeat("if(1) ", 5000)}) {
		tk::EscGlobals g;
		try {
			// The deep text stands on the fourth line, after f, the name main and its opening
			// brace; the position check below relies on this layout.
			tk::Scan(g, "f() { return 1; }\nmain()\n{\n" + deep + "\n}\n");
			// ADD_FAILURE lets the remaining shapes run, where FAIL would leave the test. Ten
			// characters are enough to tell the shapes apart in the output.
			ADD_FAILURE() << deep.substr(0, 10);
		}
		catch(const tk::CParser::Error& e) {
			EXPECT_EQ(e.message, "script nested too deeply") << deep.substr(0, 10);
			EXPECT_EQ(e.line, 4) << deep.substr(0, 10);
		}
		EXPECT_NE(g.Find("f"), nullptr); // the definitions before the fault stay
	}
}

// A long text handed to a conversion again and again spends the budget by its length.
TEST(EscLanguage, TextConversionsCostByLength)
{
	// Seventeen doublings turn one character into 131072. The last row is the counterpart: a
	// thousand conversions of a two-character text must still fit the limit, and 1000 * 12 gives
	// 12000.
	RunTable({
		{"s = \"7\"; for(i = 0; i < 17; i++) s = s + s; while(1) to_number(s);",
		 "error: out of operations limit - considered frozen (50000 operations a run)"},
		{"s = \"a\"; for(i = 0; i < 17; i++) s = s + s; while(1) ToUpper(to_string(s));",
		 "error: out of operations limit - considered frozen (50000 operations a run)"},
		{"s = \"12\"; n = 0; for(i = 0; i < 1000; i++) n = n + to_number(s); return n;", "12000"},
	});
}

} // namespace
