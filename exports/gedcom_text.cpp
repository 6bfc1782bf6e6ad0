#include "exports/gedcom_text.h"

#include "toolkit/core/bytes.h"

namespace vm {

namespace {

// Pieces are cut only after more than this many bytes.
constexpr int kPieceBytes = 60;

bool IsContinuationByte(char c)
{
	return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void AppendLine(std::string& out, std::string_view line, const std::string& conc)
{
	int n = 0;
	for(size_t i = 0; i < line.size(); i++) {
		char c = line[i];
		if(c == '\r')
			continue;
		// A cut never leaves a blank at the end of a piece or at the start of the next one, where
		// readers would lose it, and never falls inside a UTF-8 character: readers that decode each
		// line on its own would turn both halves into replacement characters.
		if(n > kPieceBytes && i + 2 < line.size() && line[i - 1] != ' ' && c != ' ' && line[i + 1] != ' ' &&
		   !IsContinuationByte(c)) {
			out += conc;
			out += c;
			n = 0;
			continue;
		}
		out += c;
		n++;
	}
}

} // namespace

std::string GedcomSplitText(std::string_view text, int level)
{
	const std::string next = std::to_string(level + 1);
	const std::string cont = "\r\n" + next + " CONT ";
	const std::string conc = "\r\n" + next + " CONC ";
	std::string out;
	const std::string lf = tk::ReplaceAll(text, "\r\n", "\n");
	bool first = true;
	for(std::string_view line : tk::SplitViews(lf, '\n')) {
		if(!first)
			out += cont;
		first = false;
		AppendLine(out, line, conc);
	}
	return out;
}

} // namespace vm
