#pragma once
// Tokens of the Esc language, read one at a time from the source text, and the one error type
// every script failure reaches the host as.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

enum class EscTok : uint8_t { End, Name, Number, Text, Punct, Bad };

// Small and copied by value: names and punctuation are views into the source, a text literal is
// only its place there (EscLexer::TextCodes decodes it), a Bad token's text is its message.
struct EscToken {
	EscTok kind = EscTok::End;
	int line = 1, column = 1; // column in characters
	size_t begin = 0, end = 0; // byte offsets in the source
	double number = 0;
	std::string_view text;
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
};

// Reads tokens on demand. A lexical error becomes a Bad token where it occurs, and every token
// after it is that Bad token again, so that everything before it can still be parsed and stored.
class EscLexer {
public:
	explicit EscLexer(std::string_view text) : text_(text) {}

	EscToken Next();
	// Puts the characters of a Text token into `utf8` (emptied first); gives their count.
	size_t TextUtf8(const EscToken& t, std::string& utf8) const;
	// The characters from byte `from` to byte `to` of the source.
	std::string_view Source(size_t from, size_t to) const { return text_.substr(from, to - from); }

private:
	unsigned char At(size_t k = 0) const { return pos_ + k < text_.size() ? static_cast<unsigned char>(text_[pos_ + k]) : 0; }
	bool More() const { return pos_ < text_.size(); }
	void Advance(); // one character
	void SkipSpace(); // also comments
	bool Number(EscToken& t);
	bool Escape(uint32_t& code, std::string_view& error);
	bool Quoted(EscToken& t, char quote, std::string* utf8, size_t* count = nullptr);

	std::string_view text_;
	size_t pos_ = 0;
	int line_ = 1, column_ = 1;
	// Where a "/*" without its "*/" began; line 0 while there is none.
	int open_comment_line_ = 0, open_comment_column_ = 0;
	bool stopped_ = false;
	EscToken last_;
};

} // namespace tk
