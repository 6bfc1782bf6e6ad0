#include "toolkit/esc/esc_lexer.h"

#include "toolkit/esc/esc_text.h"

#include <cmath>

namespace tk {

static std::string ErrorText(const std::string& file, int line, int column, const std::string& message)
{
	std::string where = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
	return (file.empty() ? "" : file + ", ") + where + message;
}

CParser::Error::Error(const std::string& file, int line_, int column_, const std::string& message_)
	: std::runtime_error(ErrorText(file, line_, column_, message_)), line(line_), column(column_), message(message_)
{
}

namespace {

class Lexer {
public:
	explicit Lexer(std::string_view text) : codes_(EscDecodeUtf8(text)) {}

	std::vector<EscToken> Run();

private:
	uint32_t At(size_t k = 0) const { return pos_ + k < codes_.size() ? codes_[pos_ + k] : 0; }
	bool More() const { return pos_ < codes_.size(); }
	void Advance();
	void SkipSpace(); // also comments
	// Where a "/*" without its "*/" began; line 0 while there is none.
	int open_comment_line_ = 0, open_comment_column_ = 0;
	bool Number(EscToken& t);
	bool Escape(uint32_t& code, std::string& error);
	bool Quoted(EscToken& t, uint32_t quote);

	std::vector<uint32_t> codes_;
	size_t pos_ = 0;
	int line_ = 1, column_ = 1;
};

void Lexer::Advance()
{
	if(codes_[pos_] == '\n') {
		line_++;
		column_ = 1;
	}
	else
		column_++;
	pos_++;
}

static bool IsNameStart(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
static bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }

void Lexer::SkipSpace()
{
	while(More()) {
		uint32_t c = At();
		if(c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v')
			Advance();
		else if(c == '/' && At(1) == '/') {
			while(More() && At() != '\n')
				Advance();
		}
		else if(c == '/' && At(1) == '*') {
			int line = line_, column = column_;
			Advance();
			Advance();
			while(More() && !(At() == '*' && At(1) == '/'))
				Advance();
			if(More()) {
				Advance();
				Advance();
			}
			else {
				open_comment_line_ = line;
				open_comment_column_ = column;
			}
		}
		else
			break;
	}
}

bool Lexer::Number(EscToken& t)
{
	auto digit_value = [](uint32_t c) -> int {
		return IsDigit(c) ? int(c - '0') : c >= 'a' && c <= 'f' ? int(c - 'a' + 10) : c >= 'A' && c <= 'F' ? int(c - 'A' + 10) : 99;
	};
	auto run = [&](int base) {
		double v = 0;
		int n = 0;
		while(More() && (IsNameStart(At()) || IsDigit(At()))) {
			int d = digit_value(At());
			if(d >= base) {
				t.text = "invalid digit in number";
				return false;
			}
			v = v * base + d;
			n++;
			Advance();
		}
		if(n == 0) {
			t.text = "digits expected in number";
			return false;
		}
		t.number = v;
		return true;
	};
	if(At() == '0' && (At(1) == 'x' || At(1) == 'X')) {
		Advance();
		Advance();
		return run(16);
	}
	if(At() == '0' && (At(1) == 'b' || At(1) == 'B')) {
		Advance();
		Advance();
		return run(2);
	}
	if(At() == '0' && IsDigit(At(1))) {
		Advance();
		return run(8);
	}
	std::string digits;
	while(IsDigit(At())) {
		digits += char(At());
		Advance();
	}
	if(At() == '.' && IsDigit(At(1))) {
		digits += '.';
		Advance();
		while(IsDigit(At())) {
			digits += char(At());
			Advance();
		}
	}
	if((At() == 'e' || At() == 'E') && (IsDigit(At(1)) || ((At(1) == '+' || At(1) == '-') && IsDigit(At(2))))) {
		digits += 'e';
		Advance();
		if(At() == '+' || At() == '-') {
			digits += char(At());
			Advance();
		}
		while(IsDigit(At())) {
			digits += char(At());
			Advance();
		}
	}
	if(IsNameStart(At()) || IsDigit(At())) {
		t.text = "invalid character in number";
		return false;
	}
	t.number = *EscParseNumber(digits);
	return true;
}

bool Lexer::Escape(uint32_t& code, std::string& error)
{
	Advance(); // the backslash
	uint32_t c = At();
	if(!More() || c == '\n') {
		error = "unterminated escape";
		return false;
	}
	switch(c) {
	case 'n': code = '\n'; break;
	case 't': code = '\t'; break;
	case 'r': code = '\r'; break;
	case 'a': code = 7; break;
	case 'b': code = 8; break;
	case 'f': code = 12; break;
	case 'v': code = 11; break;
	case '\\': case '"': case '\'': case '?': code = c; break;
	case 'x': {
		Advance();
		code = 0;
		int n = 0;
		while(n < 2 && (IsDigit(At()) || (At() >= 'a' && At() <= 'f') || (At() >= 'A' && At() <= 'F'))) {
			uint32_t d = At();
			code = code * 16 + (IsDigit(d) ? d - '0' : (d | 32) - 'a' + 10);
			n++;
			Advance();
		}
		if(n == 0) {
			error = "hex digits expected after \\x";
			return false;
		}
		return true;
	}
	default:
		if(c >= '0' && c <= '7') {
			code = 0;
			for(int n = 0; n < 3 && At() >= '0' && At() <= '7'; n++) {
				code = code * 8 + (At() - '0');
				Advance();
			}
			return true;
		}
		error = "unknown escape sequence";
		return false;
	}
	Advance();
	return true;
}

bool Lexer::Quoted(EscToken& t, uint32_t quote)
{
	Advance();
	for(;;) {
		if(!More() || At() == '\n') {
			t.text = quote == '"' ? "unterminated text" : "unterminated character";
			return false;
		}
		uint32_t c = At();
		if(c == quote) {
			Advance();
			break;
		}
		if(c == '\\') {
			uint32_t code;
			if(!Escape(code, t.text))
				return false;
			t.codes.push_back(code);
		}
		else {
			t.codes.push_back(c);
			Advance();
		}
	}
	if(quote == '\'') {
		if(t.codes.size() != 1) {
			t.text = "a character literal holds one character";
			return false;
		}
		t.kind = EscTok::Number;
		t.number = t.codes[0];
		t.codes.clear();
	}
	return true;
}

std::vector<EscToken> Lexer::Run()
{
	static const char* const kPuncts[] = {
		"...", "++", "--", "+=", "-=", "*=", "/=", "%=", "==", "!=", "<=", ">=", "<<", ">>", "&&", "||",
	};
	std::vector<EscToken> tokens;
	for(;;) {
		SkipSpace();
		EscToken t;
		t.line = line_;
		t.column = column_;
		if(open_comment_line_) {
			// Everything after an unclosed comment would vanish unnoticed: it is an error there.
			t.kind = EscTok::Bad;
			t.line = open_comment_line_;
			t.column = open_comment_column_;
			t.text = "unterminated comment";
			t.begin = t.end = pos_;
			tokens.push_back(std::move(t));
			return tokens;
		}
		if(!More()) {
			t.begin = t.end = pos_;
			tokens.push_back(std::move(t));
			return tokens;
		}
		uint32_t c = At();
		bool good = true;
		size_t start = pos_;
		if(IsNameStart(c)) {
			t.kind = EscTok::Name;
			while(IsNameStart(At()) || IsDigit(At())) {
				t.text += char(At());
				Advance();
			}
		}
		else if(IsDigit(c)) {
			t.kind = EscTok::Number;
			good = Number(t);
		}
		else if(c == '"' || c == '\'') {
			t.kind = EscTok::Text;
			good = Quoted(t, c);
		}
		else {
			t.kind = EscTok::Punct;
			for(const char* p : kPuncts) {
				std::string_view s(p);
				bool match = true;
				for(size_t k = 0; k < s.size(); k++)
					match = match && At(k) == uint32_t(s[k]);
				if(match) {
					t.text = s;
					break;
				}
			}
			if(t.text.empty()) {
				if(std::string_view("+-*/%<>=!~&|^?:;,.()[]{}@#").find(char(c < 128 ? c : 0)) == std::string_view::npos || c == 0) {
					t.text = "unexpected character";
					good = false;
				}
				else
					t.text = char(c);
			}
			if(good)
				for(size_t k = 0; k < t.text.size(); k++)
					Advance();
		}
		t.begin = start;
		t.end = pos_;
		if(!good) {
			t.kind = EscTok::Bad;
			t.codes.clear();
			tokens.push_back(std::move(t));
			return tokens;
		}
		tokens.push_back(std::move(t));
	}
}

} // namespace

std::vector<EscToken> CParser::Tokenize(std::string_view text)
{
	return Lexer(text).Run();
}

} // namespace tk
