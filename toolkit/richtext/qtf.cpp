/*
 * Reads QTF markup into a RichText and writes a RichText back as QTF. Reading is one recursive
 * descent over a shared position: ParseBody consumes text, a bracket pushes a changed copy of the
 * top format and "]" pops it, and a table calls ParseBody again for its cells. Writing mirrors
 * this with one bracket for a paragraph's format and one for a run's, left out when the format is
 * the default. Both sides must change together, since the writer's escapes and "&" marks rely on
 * how the reader treats blanks, tables and quotes.
 */
#include "toolkit/richtext/qtf.h"

#include <cctype>

#include "toolkit/core/base64.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/markup.h"

namespace tk {

namespace {

// One level of nesting: a bracket copies the enclosing state, changes the copy and drops it at
// "]".
struct QtfState {
	RichCharFormat chr;
	RichParaFormat para;
};

class QtfParser {
public:
	explicit QtfParser(std::string_view s) : s(s) {}

	RichText ParseDocument()
	{
		RichText t;
		t.blocks.clear();
		std::vector<QtfState> stack{QtfState()};
		ParseBody(t, stack, false);
		return t;
	}

private:
	std::string_view s;
	size_t pos = 0;
	int depth = 0;

	// substr throws when pos is past the end, so pos must not exceed s.size(); at the end it gives
	// a shorter piece that matches no two-character token.
	bool At(const char* tok) const { return s.substr(pos, 2) == tok; }

	int Number()
	{
		bool neg = pos < s.size() && s[pos] == '-';
		if(neg)
			pos++;
		long v = 0;
		while(pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
			// Once v reaches 100000000 further digits are consumed but dropped, so v has at most
			// nine digits and fits an int. No digits at all give 0.
			if(v < 100000000)
				v = v * 10 + (s[pos] - '0');
			pos++;
		}
		return static_cast<int>(neg ? -v : v);
	}

	Color ReadColor()
	{
		if(pos < s.size() && s[pos] == '(') {
			pos++;
			int r = Number();
			if(pos < s.size() && s[pos] == '.')
				pos++;
			int g = Number();
			if(pos < s.size() && s[pos] == '.')
				pos++;
			int b = Number();
			if(pos < s.size() && s[pos] == ')')
				pos++;
			return Color(r, g, b);
		}
		// One digit is a colour number for MarkupColor; anything else consumes nothing and gives
		// NullColor.
		if(pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])))
			return MarkupColor(s[pos++] - '0');
		return NullColor;
	}

	std::string ReadUntil(char end)
	{
		size_t e = s.find(end, pos);
		// Without the closing character the rest of the text is taken.
		if(e == std::string_view::npos)
			e = s.size();
		std::string v(s.substr(pos, e - pos));
		pos = e < s.size() ? e + 1 : e;
		return v;
	}

	// Counts nested pairs, so "{a{b}c}" is skipped whole from its first brace; a backtick hides
	// the next character from the count.
	void SkipGroup(char open, char close)
	{
		int level = 0;
		while(pos < s.size()) {
			char c = s[pos++];
			if(c == '`' && pos < s.size())
				pos++;
			else if(c == open)
				level++;
			else if(c == close && --level <= 0)
				return;
		}
	}

	// Codes after "[" up to the blank that ends them; false for a style definition (skipped whole).
	bool Codes(QtfState& st, bool& para_set)
	{
		while(pos < s.size()) {
			char c = s[pos];
			// A bracket ends the codes without being consumed, so "[*]" and "[*[/ x]]" work with
			// no blank after the star; ParseBody then handles the bracket itself.
			if(c == ']' || c == '[')
				return true;
			// The code letter is consumed before the switch, so a case reads its operand right at
			// pos; the cases that need the letter again step back first.
			pos++;
			switch(c) {
			case ' ': return true;
			case '*': st.chr.bold = true; break;
			case '/': st.chr.italic = true; break;
			case '_': st.chr.underline = true; break;
			case '-': st.chr.strikeout = true; break;
			case '~': st.chr.capitals = true; break;
			case '`': st.chr.script = RichCharFormat::SUPERSCRIPT; break;
			case ',': st.chr.script = RichCharFormat::SUBSCRIPT; break;
			case '+': st.chr.height = std::clamp(Number(), 1, 10000); break;
			case '!': st.chr.face = ReadUntil('!'); break;
			case 'A': st.chr.face = "DejaVu Sans"; break;
			case 'R': st.chr.face = "DejaVu Serif"; break;
			case 'C': st.chr.face = "DejaVu Sans Mono"; break;
			case '@': st.chr.ink = ReadColor(); break;
			case '$':
				if(pos < s.size() && s[pos] == '$') {
					pos--;
					SkipGroup('[', ']');
					pos = pos > 0 ? pos - 1 : pos; // let the caller see the "]"
					return false;
				}
				st.chr.paper = ReadColor();
				break;
			case '^': {
				std::string link = ReadUntil('^');
				if(link.size() >= 2 && link.front() == '"' && link.back() == '"')
					link = link.substr(1, link.size() - 2);
				st.chr.link = link;
				break;
			}
			case '{': pos--; SkipGroup('{', '}'); break;
			case '<': st.para.align = RichParaFormat::LEFT; para_set = true; break;
			case '=': st.para.align = RichParaFormat::CENTER; para_set = true; break;
			case '>': st.para.align = RichParaFormat::RIGHT; para_set = true; break;
			case '#': st.para.align = RichParaFormat::JUSTIFY; para_set = true; break;
			case 'l': st.para.left = Number(); para_set = true; break;
			case 'r': st.para.right = Number(); para_set = true; break;
			case 'i': st.para.indent = Number(); para_set = true; break;
			case 'b': st.para.before = Number(); para_set = true; break;
			case 'a': st.para.after = Number(); para_set = true; break;
			case 'O': st.para.bullet = static_cast<RichParaFormat::Bullet>(std::clamp(Number(), 0, 5)); para_set = true; break;
			case 'P': st.para.newpage = true; para_set = true; break;
			// The number is read and dropped, but the code still counts as one that sets the
			// paragraph.
			case 's': Number(); para_set = true; break;
			case ';': para_set = true; break;
			default:
				if(c >= '0' && c <= '9')
					st.chr.height = QtfSizeHeight(c - '0');
				break;
			}
		}
		return true;
	}

	struct Para {
		RichPara para;
		int trailing_blanks = 0; // unescaped blanks at the end
		bool skip_blanks = false; // unescaped blanks at the start are layout, not text
	};

	// Literal characters are those after a backtick and tabs. They are text, so they are kept at a
	// paragraph's start and end the count of trailing blanks.
	static void Add(Para& p, char32_t c, const RichCharFormat& f, bool literal)
	{
		if(c < 32 && c != '\t' && !(literal && c == kRichLineBreak))
			return; // runs hold no other control characters; a line break is "`" and a new line

		if(c == ' ' && !literal) {
			if(p.skip_blanks && p.para.IsEmpty())
				return;
			p.trailing_blanks++;
		}
		else
			p.trailing_blanks = 0;
		char32_t ch[1] = {c};
		p.para.Insert(p.para.GetLength(), std::u32string_view(ch, 1), f);
	}

	static void Flush(RichText& t, Para& p, bool trim)
	{
		if(trim && p.trailing_blanks > 0)
			p.para.Remove(p.para.GetLength() - p.trailing_blanks, p.trailing_blanks);
		// A paragraph is stored with at least one run, even an empty one.
		if(p.para.runs.empty())
			p.para.runs.push_back({});
		RichBlock b;
		b.para = std::move(p.para);
		t.blocks.push_back(std::move(b));
	}

	void NewPara(Para& p, const std::vector<QtfState>& stack, bool skip_blanks)
	{
		// The new paragraph starts from the top of the stack; its empty run keeps the character
		// format when no text follows.
		p = Para();
		p.para.format = stack.back().para;
		p.para.runs.push_back({std::u32string(), stack.back().chr});
		p.skip_blanks = skip_blanks;
	}

	// Returns at the end of the text, or in a cell before "::" / "}}".
	void ParseBody(RichText& t, std::vector<QtfState>& stack, bool cell)
	{
		// A body closes just the brackets it opened itself: once the stack is back at this size, a
		// further "]" is dropped.
		size_t base = stack.size();
		Para cur;
		NewPara(cur, stack, cell);
		bool after_table = false;
		while(pos < s.size()) {
			char c = s[pos];
			if(cell && (At("::") || At("}}")))
				break;
			if(c == '\r' || c == '\n') {
				// Line feeds leave after_table set, so the "&" that closes a table may stand on
				// the next line.
				pos++;
				continue;
			}
			if(c == '&') {
				pos++;
				// The first "&" after a table belongs to the table: "{{1 a}}&b" gives the table
				// and the paragraph "b", with no empty paragraph between them.
				if(after_table) {
					after_table = false;
					continue;
				}
				Flush(t, cur, cell);
				NewPara(cur, stack, cell);
				continue;
			}
			after_table = false;
			if(c == '`' && pos + 1 < s.size()) {
				pos++;
				// For a backtick before CR LF the CR is stepped over, so the LF is what gets added
				// as a literal line break.
				if(s[pos] == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n')
					pos++;
				Add(cur, DecodeUtf8(s, pos), stack.back().chr, true);
				continue;
			}
			if(c == '[') {
				pos++;
				QtfState st = stack.back();
				bool para_set = false;
				if(!Codes(st, para_set)) {
					if(pos < s.size() && s[pos] == ']')
						pos++;
					continue;
				}
				if(s.substr(pos, 2) == "$$") {
					// A style definition: the whole bracket is skipped.
					size_t e = s.find(']', pos);
					pos = e == std::string_view::npos ? s.size() : e + 1;
					continue;
				}
				stack.push_back(st);
				// The format is set on the current paragraph at once, even when text came before
				// the bracket, and it stays after "]". Paragraphs that start inside the bracket
				// take it from the stack.
				if(para_set)
					cur.para.format = st.para;
				// An empty paragraph keeps the format it was last given.
				if(cur.para.IsEmpty())
					cur.para.runs = {{std::u32string(), st.chr}};
				continue;
			}
			if(c == ']') {
				pos++;
				if(stack.size() > base)
					stack.pop_back();
				continue;
			}
			if(c == '-' && pos + 1 < s.size() && s[pos + 1] == '|') {
				pos += 2;
				Add(cur, '\t', stack.back().chr, true);
				continue;
			}
			if(At("@@") && Picture(cur, stack.back().chr))
				continue;
			// Tables nest up to eight deep, which bounds the recursion; a deeper "{{" is read as
			// text.
			if(At("{{") && depth < 8) {
				pos += 2;
				// Text before a table in the same paragraph becomes a paragraph of its own. An
				// empty one is not stored, so a table can be the first block.
				if(!cur.para.IsEmpty())
					Flush(t, cur, cell);
				ParseTable(t, stack);
				NewPara(cur, stack, true);
				after_table = true;
				continue;
			}
			Add(cur, DecodeUtf8(s, pos), stack.back().chr, false);
		}
		// The last paragraph is stored even when empty, so a body that ends in a table gets a
		// paragraph after it.
		Flush(t, cur, cell || cur.skip_blanks);
		stack.resize(std::min(stack.size(), base));
	}

	// "@@png:CX:CY:base64@@": a picture CX x CY dots. Anything else leaves "@@" as text.
	bool Picture(Para& p, const RichCharFormat& f)
	{
		if(s.substr(pos + 2, 4) != "png:")
			return false;
		// The closing mark is sought before anything is consumed, so a picture without one leaves
		// pos alone and its "@@" is read as text.
		size_t end = s.find("@@", pos + 6);
		if(end == std::string_view::npos)
			return false;
		size_t save = pos;
		pos += 6;
		int cx = Number();
		if(pos < s.size() && s[pos] == ':')
			pos++;
		int cy = Number();
		if(pos < s.size() && s[pos] == ':')
			pos++;
		// The numbers ran past the closing mark, so this is no picture and pos goes back to the
		// "@@".
		if(pos > end) {
			pos = save;
			return false;
		}
		auto picture = RichPicture::FromData(Decode64(s.substr(pos, end - pos)), Size(cx, cy));
		pos = end + 2;
		p.trailing_blanks = 0;
		p.para.InsertPicture(p.para.GetLength(), picture, f);
		return true;
	}

	void ParseTable(RichText& t, std::vector<QtfState>& stack)
	{
		depth++;
		// The reference stays valid while the cells are parsed: they fill their own RichText, and
		// nothing is appended to t meanwhile.
		RichTable& table = t.AddTable();
		// "1:2:1" reads three widths and stops at the first one with no colon after it; a missing
		// list becomes a single column.
		for(;;) {
			while(pos < s.size() && s[pos] == ' ')
				pos++;
			if(pos >= s.size() || !std::isdigit(static_cast<unsigned char>(s[pos])))
				break;
			table.widths.push_back(std::clamp(Number(), 1, 1000000));
			if(pos < s.size() && s[pos] == ':')
				pos++;
			else
				break;
		}
		if(table.widths.empty())
			table.widths.push_back(100);
		// Table options up to ";" or a blank.
		while(pos < s.size() && s[pos] != ';' && s[pos] != ' ' && s[pos] != '[' && !At("::") && !At("}}")) {
			char c = s[pos++];
			if(c == 'h')
				table.header = std::max(Number(), 0);
			else if(c == 'f')
				table.frame = std::clamp(Number(), 0, 100);
			else if(c == 'g' || c == 'w' || c == 'l' || c == 'r' || c == 'b' || c == 'a')
				Number();
		}
		if(pos < s.size() && (s[pos] == ';' || s[pos] == ' '))
			pos++;
		std::vector<RichCell> cells;
		for(;;) {
			RichCell cell;
			cell.text.blocks.clear();
			// A cell starts from the format around the table, on a stack of its own, so a bracket
			// left open ends with its cell.
			std::vector<QtfState> inner = {stack.back()};
			ParseBody(cell.text, inner, true);
			cells.push_back(std::move(cell));
			if(At("::")) {
				pos += 2;
				continue;
			}
			if(At("}}"))
				pos += 2;
			break;
		}
		size_t cols = table.widths.size();
		for(size_t i = 0; i < cells.size(); i += cols) {
			std::vector<RichCell> row;
			// A short last row is filled up with default cells: 5 cells in 2 columns make 3 rows,
			// the last with one default cell.
			for(size_t j = 0; j < cols; j++)
				row.push_back(i + j < cells.size() ? std::move(cells[i + j]) : RichCell());
			table.rows.push_back(std::move(row));
		}
		depth--;
	}
};

std::string ColorCode(Color c)
{
	return "(" + std::to_string(c.GetR()) + "." + std::to_string(c.GetG()) + "." + std::to_string(c.GetB()) + ")";
}

std::string CharCodes(const RichCharFormat& f)
{
	// An empty result means the default format, and WritePara then writes no bracket.
	std::string c;
	if(f.bold) c += '*';
	if(f.italic) c += '/';
	if(f.underline) c += '_';
	if(f.strikeout) c += '-';
	if(f.capitals) c += '~';
	if(f.script == RichCharFormat::SUPERSCRIPT) c += '`';
	if(f.script == RichCharFormat::SUBSCRIPT) c += ',';
	if(f.height != RichCharFormat().height) c += "+" + std::to_string(f.height);
	if(!f.face.empty()) {
		// The face is delimited by "!", so one inside the name is left out; the reader would
		// otherwise end the name early.
		std::string face;
		for(char ch : f.face)
			if(ch != '!')
				face += ch;
		c += "!" + face + "!";
	}
	if(!f.ink.IsNull()) c += "@" + ColorCode(f.ink);
	if(!f.paper.IsNull()) c += "$" + ColorCode(f.paper);
	if(!f.link.empty()) {
		std::string link;
		for(char ch : f.link)
			if(ch != '^')
				link += ch;
		// The reader takes one pair of enclosing quotes off; a link that has its own keeps them.
		if(link.size() >= 2 && link.front() == '"' && link.back() == '"')
			link = "\"" + link + "\"";
		c += "^" + link + "^";
	}
	return c;
}

std::string ParaCodes(const RichParaFormat& f)
{
	std::string c;
	// Indexed by the align value, so the enum must keep the order left, centre, right, justify.
	const char* align = "<=>#";
	if(f.align != RichParaFormat::LEFT) c += align[f.align];
	if(f.left) c += "l" + std::to_string(f.left);
	if(f.right) c += "r" + std::to_string(f.right);
	if(f.indent) c += "i" + std::to_string(f.indent);
	if(f.before) c += "b" + std::to_string(f.before);
	if(f.after) c += "a" + std::to_string(f.after);
	if(f.bullet != RichParaFormat::NONE) c += "O" + std::to_string(static_cast<int>(f.bullet));
	if(f.newpage) c += "P";
	return c;
}

void WriteText(std::string& out, const std::u32string& text, bool lead, bool trail)
{
	for(size_t i = 0; i < text.size(); i++) {
		char32_t ch = text[i];
		if(ch == '\t')
			out += "-|";
		else if(ch == kRichLineBreak)
			out += "`\n";
		else if(ch == ' ' && ((lead && i == 0) || (trail && i + 1 == text.size())))
			out += "` ";
		else {
			std::string u;
			AppendUtf8(u, ch);
			out += QtfEscape(u);
		}
	}
}

void WriteText(std::string& out, const RichText& t);

void WritePara(std::string& out, const RichPara& p)
{
	std::string pc = ParaCodes(p.format);
	if(!pc.empty())
		out += "[" + pc + "; ";
	for(size_t i = 0; i < p.runs.size(); i++) {
		const RichRun& r = p.runs[i];
		std::string cc = CharCodes(r.format);
		bool empty_para = p.IsEmpty();
		// Empty runs are skipped, except in an empty paragraph, where a bracket without text such
		// as "[* ]" carries the format to the reader.
		if(r.text.empty() && !(empty_para && !cc.empty()))
			continue;
		if(!cc.empty())
			out += "[" + cc + " ";
		if(r.picture)
			out += "@@png:" + std::to_string(r.picture->size.cx) + ":" + std::to_string(r.picture->size.cy) + ":" + Encode64(r.picture->png) + "@@";
		else
			WriteText(out, r.text, i == 0, i + 1 == p.runs.size());
		if(!cc.empty())
			out += "]";
	}
	if(!pc.empty())
		out += "]";
}

void WriteTable(std::string& out, const RichTable& table)
{
	out += "{{";
	for(size_t i = 0; i < table.widths.size(); i++)
		out += (i ? ":" : "") + std::to_string(table.widths[i]);
	if(table.header)
		out += "h" + std::to_string(table.header);
	// Left out when equal to a new table's frame, which is what the reader starts from.
	if(table.frame != RichTable().frame)
		out += "f" + std::to_string(table.frame);
	out += ";";
	bool first = true;
	for(const auto& row : table.rows)
		for(const RichCell& c : row) {
			if(!first)
				out += "::";
			first = false;
			WriteText(out, c.text);
		}
	out += "}}";
}

void WriteText(std::string& out, const RichText& t)
{
	for(size_t i = 0; i < t.blocks.size(); i++) {
		const RichBlock& b = t.blocks[i];
		// "&" ends the paragraph before; right after a table it would be taken as the table's end.
		if(i > 0 && !t.blocks[i - 1].IsTable())
			out += "&";
		if(b.IsTable()) {
			// A table's "&" ends it, so an empty paragraph after it needs its own.
			WriteTable(out, *b.table);
			if(i + 1 < t.blocks.size())
				out += "&";
			continue;
		}
		WritePara(out, b.para);
	}
}

} // namespace

RichText ParseQTF(std::string_view qtf)
{
	return QtfParser(qtf).ParseDocument();
}

std::string AsQTF(const RichText& text)
{
	std::string out;
	WriteText(out, text);
	return out;
}

std::string QtfEscape(std::string_view text)
{
	std::string out;
	out.reserve(text.size() * 2);
	// Works on bytes: those of a multi-byte UTF-8 character are 128 or more and pass unchanged,
	// and so does a blank. "a*b" gets one backtick, before the star.
	for(char c : text) {
		unsigned char u = static_cast<unsigned char>(c);
		if(c == '\n')
			out += '&';
		else {
			if(u >= 33 && u <= 127 && !std::isalnum(u))
				out += '`';
			out += c;
		}
	}
	return out;
}

} // namespace tk
