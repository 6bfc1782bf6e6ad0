/*
 * Converts between the text of a settings value and its typed member, with a Read and a Write for
 * each kind. Unusable input raises no error: it ends as a null, a fixed value or, for a colour
 * with too few pieces, the value already there.
 */
#include "settings/setting_kinds.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/format.h"
#include "toolkit/core/numbers.h"

namespace vm::kind {

void Int::Read(std::string_view text, int& value)
{
	value = tk::ScanSettingInt(text);
}

std::string Int::Write(int value)
{
	// The null is written as nothing, which reads back as the null.
	return value == tk::INT_NULL ? std::string() : std::to_string(value);
}

void AtLeastOne::Read(std::string_view text, int& value)
{
	value = tk::ScanSettingInt(text);
	if(value <= 0)
		value = 1;
}

void Flag::Read(std::string_view text, bool& value)
{
	value = tk::ScanSettingInt(text) != 0;
}

void Strict::Read(std::string_view text, int& value)
{
	value = tk::StrictInt(text);
}

void Decimal::Read(std::string_view text, double& value)
{
	value = tk::ScanSettingDouble(text);
}

std::string Decimal::Write(double value)
{
	// The second test is true only for NaN, which is written as nothing, like the null.
	if(value == tk::DOUBLE_NULL || value != value)
		return std::string();
	// Fifteen significant digits write 0.1 as 0.1; seventeen would give 0.10000000000000001.
	return tk::Format("%.15g", value);
}

void Delay::Read(std::string_view text, double& value)
{
	value = tk::ScanSettingDouble(text);
	// Written as a negated range test so that NaN, which fails both comparisons, also becomes 0.5.
	if(!(value >= 0 && value <= 4.9))
		value = 0.5;
}

void Trimmed::Read(std::string_view text, std::string& value)
{
	value = tk::TrimBlanks(text);
}

void Path::Read(std::string_view text, std::string& value)
{
	// Shares the conversion with Write, so a\b is held as a/b whichever way it came.
	value = Write(std::string(text));
}

std::string Path::Write(const std::string& value)
{
	std::string path = value;
	for(char& c : path)
		if(c == '\\')
			c = '/';
	return path;
}

void Unquoted::Read(std::string_view text, std::string& value)
{
	value.clear();
	for(char c : text)
		if(c != '"')
			value += c;
}

void Colour::Read(std::string_view text, Rgb& value)
{
	std::vector<std::string> pieces = tk::SplitBytes(text, ',', true);
	if(pieces.size() < 3)
		return;
	auto part = [&](size_t i) {
		int n = tk::StrictInt(pieces[i]);
		// The mask wraps instead of clamping: 300 becomes 44, not 255.
		return n == tk::INT_NULL ? 0 : static_cast<int>(static_cast<unsigned>(n) & 0xFF);
	};
	value = Rgb{part(0), part(1), part(2)};
}

std::string Colour::Write(const Rgb& value)
{
	return tk::Format("%d,%d,%d", value.red, value.green, value.blue);
}

void Charset::Read(std::string_view text, int& value)
{
	value = tk::CharsetByName(text);
}

std::string Charset::Write(int value)
{
	return tk::GetCharsetName(value);
}

} // namespace vm::kind
