/*
 * Encodes bytes as Base64 text and decodes it again, both by shifting 6-bit digits through an
 * unsigned integer. The decoder skips the bytes IsTrimByte accepts, and on bad input returns an
 * empty string and sets ok to false.
 */
#include "toolkit/core/base64.h"

#include "toolkit/core/bytes.h"

namespace tk {

static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Encode64(std::string_view data)
{
	std::string out;
	out.reserve((data.size() + 2) / 3 * 4);
	size_t i = 0;
	auto byte = [&](size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(data[k])); };
	for(; i + 3 <= data.size(); i += 3) {
		// Three bytes make four digits: "Man" is 0x4D616E, split into 19, 22, 5, 46, which gives
		// "TWFu".
		unsigned v = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
		out += kAlphabet[(v >> 18) & 63];
		out += kAlphabet[(v >> 12) & 63];
		out += kAlphabet[(v >> 6) & 63];
		out += kAlphabet[v & 63];
	}
	size_t left = data.size() - i;
	// One byte left gives two digits and "==", two give three digits and "=": "M" becomes "TQ==".
	if(left) {
		unsigned v = byte(i) << 16;
		if(left == 2)
			v |= byte(i + 1) << 8;
		out += kAlphabet[(v >> 18) & 63];
		out += kAlphabet[(v >> 12) & 63];
		out += left == 2 ? kAlphabet[(v >> 6) & 63] : '=';
		out += '=';
	}
	return out;
}

static int Digit(char c)
{
	if(c >= 'A' && c <= 'Z') return c - 'A';
	if(c >= 'a' && c <= 'z') return c - 'a' + 26;
	if(c >= '0' && c <= '9') return c - '0' + 52;
	if(c == '+') return 62;
	if(c == '/') return 63;
	return -1;
}

std::string Decode64(std::string_view text, bool* ok)
{
	std::string out;
	out.reserve(text.size() / 4 * 3);
	unsigned acc = 0;
	int bits = 0, count = 0;
	bool padding = false, good = true;
	for(char c : text) {
		if(IsTrimByte(c))
			continue;
		if(c == '=') {
			padding = true;
			continue;
		}
		int d = Digit(c);
		// Once a '=' was seen, only more '=' or skipped bytes may follow.
		if(d < 0 || padding) {
			good = false;
			break;
		}
		acc = (acc << 6) | static_cast<unsigned>(d);
		bits += 6;
		count++;
		if(bits >= 8) {
			bits -= 8;
			out += static_cast<char>((acc >> bits) & 0xFF);
		}
	}
	// A single leftover digit holds 6 bits, too few for a byte. Missing padding is accepted: "TQ"
	// decodes to "M".
	if(count % 4 == 1)
		good = false;
	if(!good)
		out.clear();
	if(ok) *ok = good;
	return out;
}

} // namespace tk
