#pragma once
// How the text of a settings value turns into a setting and back. Each kind names the type of
// the setting it fills, reads a value text into it and writes it the way the settings files do.
#include <string>
#include <string_view>

namespace vm {

struct Rgb {
	int red = 0;
	int green = 0;
	int blue = 0;
	bool operator==(const Rgb&) const = default;
};

namespace kind {

// A decimal integer; no number gives the integer null.
struct Int {
	using type = int;
	static void Read(std::string_view text, int& value);
	static std::string Write(int value);
};

// An integer that must be at least 1 (a row count).
struct AtLeastOne {
	using type = int;
	static void Read(std::string_view text, int& value);
	static std::string Write(int value) { return Int::Write(value); }
};

// A check box: the number read is its state; its users decide what counts as on.
struct Switch {
	using type = int;
	static void Read(std::string_view text, int& value) { Int::Read(text, value); }
	static std::string Write(int value) { return Int::Write(value); }
};

// A true/false member: true for every number other than 0, the integer null included.
struct Flag {
	using type = bool;
	static void Read(std::string_view text, bool& value);
	static std::string Write(bool value) { return value ? "1" : "0"; }
};

// An integer that must stand alone in the value.
struct Strict {
	using type = int;
	static void Read(std::string_view text, int& value);
	static std::string Write(int value) { return Int::Write(value); }
};

// A decimal with "." or "," before the fraction; no number gives the decimal null.
struct Decimal {
	using type = double;
	static void Read(std::string_view text, double& value);
	static std::string Write(double value);
};

// The tool-tip delay in seconds: outside 0 to 4.9 it is 0.5.
struct Delay {
	using type = double;
	static void Read(std::string_view text, double& value);
	static std::string Write(double value) { return Decimal::Write(value); }
};

struct Text {
	using type = std::string;
	static void Read(std::string_view text, std::string& value) { value = std::string(text); }
	static std::string Write(const std::string& value) { return value; }
};

// Blanks removed at both ends.
struct Trimmed {
	using type = std::string;
	static void Read(std::string_view text, std::string& value);
	static std::string Write(const std::string& value) { return value; }
};

// Every backslash turned into a slash, on reading and on writing.
struct Path {
	using type = std::string;
	static void Read(std::string_view text, std::string& value);
	static std::string Write(const std::string& value);
};

// Written between double quotes so that blanks at its ends survive; every double quote is
// removed on reading.
struct Unquoted {
	using type = std::string;
	static void Read(std::string_view text, std::string& value);
	static std::string Write(const std::string& value) { return "\"" + value + "\""; }
};

// Red, green and blue separated by commas. Fewer than three pieces keep the colour; each of the
// first three is a strict number cut to its low eight bits (no number gives 0).
struct Colour {
	using type = Rgb;
	static void Read(std::string_view text, Rgb& value);
	static std::string Write(const Rgb& value);
};

// A character-set name, stored as the toolkit's number; a name that matches none gives the
// default set.
struct Charset {
	using type = int;
	static void Read(std::string_view text, int& value);
	static std::string Write(int value);
};

// The 0-based index into a fixed list of `Count` choices; an index with no entry selects the
// list's default entry `Default`, so a list always shows a valid choice.
template <int Count, int Default>
struct Position {
	using type = int;
	static void Read(std::string_view text, int& value)
	{
		int n = 0;
		Int::Read(text, n);
		value = n >= 0 && n < Count ? n : Default;
	}
	static std::string Write(int value) { return Int::Write(value); }
};

// Hide, Left, Top, Right, Bottom; Top by default.
using BarPosition = Position<5, 2>;
// Left, Top, Right, Bottom; Top by default.
using TextBarPosition = Position<4, 1>;
// Disabled, Enabled; Enabled by default.
using OnOffList = Position<2, 1>;

} // namespace kind
} // namespace vm
