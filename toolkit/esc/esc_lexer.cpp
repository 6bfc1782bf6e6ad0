/*
 * Cuts script source into tokens on request and builds the message text of script errors. Next
 * skips blanks and comments, notes where the token starts, then picks a reader by its first byte:
 * name, number, quoted literal or punctuation. The readers move one shared cursor of byte offset,
 * line and column, and on failure leave their message in the token's text, which Next turns into a
 * Bad token. A text literal is merely checked at this stage; TextUtf8 walks it a second time when
 * its characters are wanted.
 */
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

// Needs More() to hold, since it reads the current byte unchecked. Columns count characters, so a
// character of several bytes moves pos_ by its whole length but column_ by one.
void EscLexer::Advance()
{
	if(text_[pos_] == '\n') {
		line_++;
		column_ = 1;
		pos_++;
		return;
	}
	column_++;
	if(static_cast<unsigned char>(text_[pos_]) < 0x80)
		pos_++;
	else
		EscDecodeNext(text_, pos_);
}

static bool IsNameStart(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
static bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }

void EscLexer::SkipSpace()
{
	while(More()) {
		unsigned char c = At();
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

bool EscLexer::Number(EscToken& t)
{
	auto digit_value = [](uint32_t c) -> int {
		return IsDigit(c) ? int(c - '0') : c >= 'a' && c <= 'f' ? int(c - 'a' + 10) : c >= 'A' && c <= 'F' ? int(c - 'A' + 10) : 99;
	};
	// Sums up in a double, so a long literal loses low digits instead of wrapping round; 0x1F
	// gives 1 * 16 + 15 = 31. Letters enter the loop too, so `0b12` or `0x1G` fails here and isn't
	// split into two tokens.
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
	// A leading zero makes the number octal: 017 is 15 and 08 is an error, while 0 and 0.5 go on
	// to the decimal branch.
	if(At() == '0' && IsDigit(At(1))) {
		Advance();
		return run(8);
	}
	size_t start = pos_;
	while(IsDigit(At()))
		Advance();
	// The point is taken only with a digit behind it, which leaves `1.name` as a number, a point
	// and a name.
	if(At() == '.' && IsDigit(At(1))) {
		Advance();
		while(IsDigit(At()))
			Advance();
	}
	if((At() == 'e' || At() == 'E') && (IsDigit(At(1)) || ((At(1) == '+' || At(1) == '-') && IsDigit(At(2))))) {
		Advance();
		if(At() == '+' || At() == '-')
			Advance();
		while(IsDigit(At()))
			Advance();
	}
	if(IsNameStart(At()) || IsDigit(At())) {
		t.text = "invalid character in number";
		return false;
	}
	t.number = *EscParseNumber(text_.substr(start, pos_ - start));
	return true;
}

bool EscLexer::Escape(uint32_t& code, std::string_view& error)
{
	Advance(); // the backslash
	unsigned char c = At();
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
		// Two digits at most: `\x414` is the character 0x41 followed by a plain 4. The loop has
		// already moved past the digits, hence the return that skips the Advance below.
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

// Reads a quoted literal from its opening quote; its characters go to `utf8` when given.
bool EscLexer::Quoted(EscToken& t, char quote, std::string* utf8, size_t* count_out)
{
	Advance();
	size_t count = 0;
	uint32_t first = 0;
	for(;;) {
		if(!More() || At() == '\n') {
			t.text = quote == '"' ? "unterminated text" : "unterminated character";
			return false;
		}
		unsigned char c = At();
		uint32_t code;
		if(c == quote) {
			Advance();
			break;
		}
		if(c == '\\') {
			if(!Escape(code, t.text))
				return false;
		}
		else if(c < 0x80) {
			code = c;
			pos_++;
			column_++;
		}
		else {
			code = EscDecodeNext(text_, pos_);
			column_++;
		}
		if(count++ == 0)
			first = code;
		if(utf8)
			EscAppendUtf8(*utf8, code);
	}
	if(count_out)
		*count_out = count;
	// A character literal ends up as a number token holding its code, 'A' as 65; '' and 'AB' are
	// refused.
	if(quote == '\'') {
		if(count != 1) {
			t.text = "a character literal holds one character";
			return false;
		}
		t.kind = EscTok::Number;
		t.number = first;
	}
	return true;
}

size_t EscLexer::TextUtf8(const EscToken& t, std::string& utf8) const
{
	// Works on a copy, so the real cursor stays put even when the parser has read further ahead.
	// The result of Quoted isn't looked at, because Next gives out a Text token only after the
	// same walk has succeeded.
	EscLexer from(*this);
	from.pos_ = t.begin;
	utf8.clear();
	size_t count = 0;
	EscToken scratch;
	from.Quoted(scratch, '"', &utf8, &count);
	return count;
}

EscToken EscLexer::Next()
{
	// Tried before single characters, so `<=` is one token; `<<=` comes out as `<<` and `=`.
	static constexpr std::string_view kPuncts[] = {
		"...", "++", "--", "+=", "-=", "*=", "/=", "%=", "==", "!=", "<=", ">=", "<<", ">>", "&&", "||",
	};
	if(stopped_)
		return last_;
	SkipSpace();
	EscToken t;
	t.line = line_;
	t.column = column_;
	t.begin = t.end = pos_;
	if(open_comment_line_) {
		// Everything after an unclosed comment would vanish unnoticed: it is an error there.
		t.kind = EscTok::Bad;
		t.line = open_comment_line_;
		t.column = open_comment_column_;
		t.text = "unterminated comment";
	}
	else if(More()) {
		unsigned char c = At();
		bool good = true;
		if(IsNameStart(c)) {
			t.kind = EscTok::Name;
			while(IsNameStart(At()) || IsDigit(At())) {
				pos_++;
				column_++;
			}
			t.text = text_.substr(t.begin, pos_ - t.begin);
		}
		else if(IsDigit(c)) {
			t.kind = EscTok::Number;
			good = Number(t);
		}
		else if(c == '"' || c == '\'') {
			t.kind = EscTok::Text;
			good = Quoted(t, static_cast<char>(c), nullptr);
		}
		else {
			t.kind = EscTok::Punct;
			for(std::string_view p : kPuncts)
				if(p[0] == c && text_.compare(pos_, p.size(), p) == 0) {
					t.text = p;
					break;
				}
			if(t.text.empty()) {
				// Bytes from 128 up are looked up as 0, which the list doesn't hold, so a
				// non-ASCII character outside quotes and comments is refused.
				if(std::string_view("+-*/%<>=!~&|^?:;,.()[]{}@#").find(static_cast<char>(c < 128 ? c : 0)) == std::string_view::npos || c == 0) {
					t.text = "unexpected character";
					good = false;
				}
				else
					t.text = text_.substr(pos_, 1);
			}
			if(good) {
				pos_ += t.text.size();
				column_ += static_cast<int>(t.text.size());
			}
		}
		t.end = pos_;
		if(!good)
			t.kind = EscTok::Bad;
	}
	if(t.kind == EscTok::End || t.kind == EscTok::Bad) {
		stopped_ = true;
		last_ = t;
	}
	return t;
}

} // namespace tk
