#pragma once
// Tokens of the Esc language, and the one error type every script failure reaches the host as.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

enum class EscTok : uint8_t { End, Name, Number, Text, Punct, Bad };

struct EscToken {
	EscTok kind = EscTok::End;
	int line = 1, column = 1;
	size_t begin = 0, end = 0; // code point offsets in the source
	double number = 0;
	std::string text; // a name, a punctuation mark, or the message of a Bad token
	std::vector<uint32_t> codes; // a text literal
};

class CParser {
public:
	// A syntax or run-time error of a script: "line L, column C: message", with "file, " in front
	// when the script came with a file name.
	class Error : public std::runtime_error {
	public:
		Error(const std::string& file, int line, int column, const std::string& message);
		int line, column;
		std::string message;
	};

	// Splits the whole text into tokens. A lexical error becomes a Bad token where it occurs, so
	// that everything before it can still be parsed and stored.
	static std::vector<EscToken> Tokenize(std::string_view text);
};

} // namespace tk
