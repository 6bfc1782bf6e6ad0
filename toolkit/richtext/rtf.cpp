/*
 * Turns RTF bytes into a RichText and a RichText back into RTF. The reader cuts the input into
 * braces, control words and characters; each group has a copy of the state around it, and its
 * destination decides where characters go. Text gathers in one open paragraph, which moves at its
 * end to the document or to the open cell, and cells grow into rows and a table that is added
 * before the next paragraph outside it. The writer walks the document twice: first to number the
 * faces and colours its header must list, then to write the text using those numbers.
 */
#include "toolkit/richtext/rtf.h"

#include <array>
#include <cctype>
#include <cmath>
#include <map>

#include "toolkit/core/charset.h"
#include "toolkit/core/utf8.h"
#include "toolkit/draw/font.h"

namespace tk {

namespace {

// The stack holds at most this many states, the first one included. Deeper groups are counted but
// get no state of their own, so endless opening braces cannot use up memory.
constexpr int kMaxDepth = 256;

// There are 1440 twips and 600 dots to the inch, hence 5/12: 1440 twips give 600 dots.
int TwipsToDots(int twips) { return static_cast<int>(std::lround(twips * 5.0 / 12.0)); }
int DotsToTwips(int dots) { return static_cast<int>(std::lround(dots * 12.0 / 5.0)); }
// An inch has 144 half points, hence 25/6: 20 half points (10 points) give 83 dots, and 83 dots
// give 20 again. The lower limit of 1 keeps a height from becoming zero.
int HalfPointsToDots(int hp) { return std::max(static_cast<int>(std::lround(hp * 25.0 / 6.0)), 1); }
int DotsToHalfPoints(int dots) { return std::max(static_cast<int>(std::lround(dots * 6.0 / 25.0)), 1); }

// Code pages of the RTF \fcharset numbers.
int CharsetCodePage(int fcharset)
{
	switch(fcharset) {
	case 161: return 1253;
	case 162: return 1254;
	case 177: return 1255;
	case 178: return 1256;
	case 186: return 1257;
	case 204: return 1251;
	case 238: return 1250;
	case 222: return 874;
	default: return 1252;
	}
}

// Upper halves of the Windows code pages, decoded once.
const std::array<char32_t, 128>& CodePageTable(int cp)
{
	// A map keeps its elements in place when others are added, so the references handed out
	// earlier stay valid.
	static std::map<int, std::array<char32_t, 128>> tables;
	auto it = tables.find(cp);
	if(it != tables.end())
		return it->second;
	std::array<char32_t, 128> t{};
	int cs = CharsetByName("windows-" + std::to_string(cp));
	// An unknown code page is decoded as 1252 and kept under the number asked for, so the lookup
	// by name runs once for each number.
	if(cs == CHARSET_DEFAULT)
		cs = CHARSET_WIN1252;
	for(int i = 0; i < 128; i++) {
		std::string b(1, static_cast<char>(128 + i));
		std::string u = CharsetToUtf8(b, cs);
		size_t p = 0;
		// A byte that converts to nothing becomes a question mark.
		t[static_cast<size_t>(i)] = u.empty() ? U'?' : DecodeUtf8(u, p);
	}
	return tables.emplace(cp, t).first->second;
}

// What becomes of a group's characters: TEXT goes into the document, SKIP drops them, and the
// others collect data for Char and for the end of the group to use.
enum class Dest { TEXT, SKIP, FONTTBL, COLORTBL, FLDINST, PICT, STYLES };

// The state a group inherits. It is copied at an opening brace and dropped at the closing one, so
// formatting set inside a group ends with it.
struct RtfState {
	Dest dest = Dest::TEXT;
	RichCharFormat chr;
	RichParaFormat para;
	// Below zero while no \f is in force; the default font then applies.
	int font = -1;
	int uc = 1;
	bool intbl = false;
	std::string field_link; // set by a field's instruction for its result
};

struct FontEntry {
	std::string name;
	int codepage = 1252;
};

class RtfReader {
public:
	explicit RtfReader(std::string_view s) : s(s)
	{
		// A new RichText has one empty paragraph, which would otherwise stand before the text
		// read.
		out.blocks.clear();
		stack.push_back(RtfState());
		// RTF text without a size is 12 points: 24 half points, or 100 dots.
		stack.back().chr.height = HalfPointsToDots(24);
	}

	RichText Read()
	{
		// Step takes at least one byte each time, so the loop ends on any input.
		while(pos < s.size())
			Step();
		// The last paragraph may lack its \par.
		if(!cur.IsEmpty() || pending_chars)
			FlushPara();
		CloseTable();
		// The document must have a block, and a table at its end gets an empty paragraph after it.
		if(out.blocks.empty() || out.blocks.back().IsTable()) {
			out.blocks.emplace_back();
			out.blocks.back().para.runs.push_back({});
		}
		return std::move(out);
	}

private:
	std::string_view s;
	std::string style_name;
	size_t pos = 0;
	std::vector<RtfState> stack;
	int depth = 0; // groups deeper than the state stack share its top
	RichText out;
	RichPara cur;
	// Set once a character or picture has gone into the open paragraph, cleared when that is
	// flushed.
	bool pending_chars = false;
	bool page_break = false;
	int skip = 0; // characters still to skip after \u
	int default_font = 0;
	int codepage = 1252;
	std::map<int, FontEntry> fonts;
	int font_number = 0;
	std::string font_name;
	std::vector<Color> colors;
	int red = 0, green = 0, blue = 0;
	bool color_set = false;
	char32_t high_surrogate = 0;
	// Table being read.
	std::shared_ptr<RichTable> table;
	std::vector<int> cellx;
	std::vector<RichCell> row;
	RichText cell;
	bool cell_open = false;
	// Picture being read.
	std::string pict_hex;
	Size pict_goal;
	// About 67 million hex digits, which make 32 MiB of picture; digits beyond that are dropped.
	static constexpr size_t kMaxPictureHex = 64u << 20;

	RtfState& St() { return stack.back(); }

	// Bytes above 127 are read in the code page of the font in force, and in that of the whole
	// document when the font table does not list the font.
	int CodePage()
	{
		auto it = fonts.find(St().font >= 0 ? St().font : default_font);
		return it != fonts.end() ? it->second.codepage : codepage;
	}

	// `control`: from a control word, the one way a line break enters the text.
	void Char(char32_t c, bool control = false)
	{
		// Comes before the destinations, so fallback characters are counted off wherever they
		// stand, whether plain or written as \'hh.
		if(skip > 0) {
			skip--;
			return;
		}
		RtfState& st = St();
		switch(st.dest) {
		case Dest::SKIP:
			return;
		case Dest::FONTTBL:
			if(c == ';') {
				fonts[font_number].name = font_name;
				font_name.clear();
			}
			else
				AppendUtf8(font_name, c);
			return;
		case Dest::COLORTBL:
			// Each semicolon adds an entry, even without components, because \cf and the like
			// count entries. An entry without components is the automatic colour, kept as null.
			if(c == ';') {
				colors.push_back(color_set ? Color(red, green, blue) : NullColor);
				red = green = blue = 0;
				color_set = false;
			}
			return;
		case Dest::FLDINST:
			AppendUtf8(st.field_link, c);
			return;
		case Dest::PICT:
			if(std::isxdigit(static_cast<int>(c)) && pict_hex.size() < kMaxPictureHex)
				pict_hex += static_cast<char>(c);
			return;
		case Dest::STYLES:
			// The semicolon ends the style's name; by then its control words have set the state,
			// which becomes the style's formats. The limits keep a broken style sheet from growing
			// without end.
			if(c == ';') {
				while(!style_name.empty() && style_name.back() == ' ')
					style_name.pop_back();
				if(!style_name.empty() && out.styles.size() < 1000)
					out.styles.push_back({style_name, st.chr, st.para});
				style_name.clear();
			}
			else if(c >= 32 && style_name.size() < 200)
				AppendUtf8(style_name, c);
			return;
		case Dest::TEXT:
			break;
		}
		if(c >= 0xD800 && c < 0xDC00) {
			high_surrogate = c;
			return;
		}
		if(c >= 0xDC00 && c < 0xE000) {
			if(!high_surrogate)
				return;
			// Joins the halves: D83D and DE00 give 10000 + F400 + 200 = 1F600 (hex). A second half
			// without a first was dropped above.
			c = 0x10000 + ((high_surrogate - 0xD800) << 10) + (c - 0xDC00);
		}
		high_surrogate = 0;
		// Control characters in the bytes are not text. A line break passes when it comes from
		// \line, which sets `control`.
		if(c < 32 && c != '\t' && !(control && c == kRichLineBreak))
			return;
		char32_t ch[1] = {c};
		RichCharFormat f = st.chr;
		cur.Insert(cur.GetLength(), std::u32string_view(ch, 1), f);
		pending_chars = true;
	}

	void Byte(unsigned char b)
	{
		// The lower half is taken as ASCII in all code pages; the table holds the upper half, so
		// byte 233 is entry 105.
		if(b < 128)
			Char(b);
		else
			Char(CodePageTable(CodePage())[b - 128]);
	}

	// Chooses where a finished paragraph goes. One outside a table first closes the table before
	// it, which keeps the blocks in order.
	RichText& Target()
	{
		if(St().intbl) {
			cell_open = true;
			return cell;
		}
		CloseTable();
		return out;
	}

	void FlushPara()
	{
		RichText& t = Target();
		// The first cell begins as a new RichText with its own empty paragraph. That one is
		// removed here, while `cell_has_para` protects an empty paragraph that was really read.
		if(&t == &cell && cell.blocks.size() == 1 && cell.blocks[0].para.IsEmpty() && !cell_has_para) {
			cell.blocks.clear();
		}
		RichBlock b;
		b.para = std::move(cur);
		// The paragraph takes the format in force at its end, not the one at its first character.
		b.para.format = St().para;
		if(page_break) {
			b.para.format.newpage = true;
			page_break = false;
		}
		// An empty paragraph keeps one run, so the height and face in force there are not lost.
		if(b.para.runs.empty())
			b.para.runs.push_back({std::u32string(), St().chr});
		b.para.Normalize();
		t.blocks.push_back(std::move(b));
		if(&t == &cell)
			cell_has_para = true;
		cur = RichPara();
		pending_chars = false;
	}
	bool cell_has_para = false;

	void EndCell()
	{
		// "a\par b\cell" gives two paragraphs and "a\par\cell" one, since \cell adds no empty
		// paragraph after a \par. A cell with nothing in it still gets one.
		if(!cur.IsEmpty() || !cell_has_para) {
			bool intbl = St().intbl;
			// Sends the paragraph to the cell even when the state is already outside the table,
			// and keeps Target from closing the table in the middle of this call.
			St().intbl = true;
			FlushPara();
			St().intbl = intbl;
		}
		RichCell c;
		c.text = std::move(cell);
		if(c.text.blocks.empty())
			c.text = RichText();
		row.push_back(std::move(c));
		cell = RichText();
		cell.blocks.clear();
		cell_has_para = false;
		cell_open = true;
	}

	// Completes a row and fits it to the table. Rows may differ in their number of cells, but the
	// table keeps one list of widths, and its rows are all filled up to that length.
	void EndRow()
	{
		if(!table)
			table = std::make_shared<RichTable>();
		// The last cell may lack its \cell.
		if(cell_has_para || !cur.IsEmpty())
			EndCell();
		std::vector<int> widths;
		int last = 0;
		// The values are right edges measured from the left, so a width is the step from the edge
		// before: edges 4680 and 9360 give 4680 twice. Edges out of order give width 1.
		for(int x : cellx) {
			widths.push_back(std::max(x - last, 1));
			last = x;
		}
		// Widths already known stay as earlier rows set them; a later row can only add columns. A
		// column without an edge gets 500 dots.
		if(table->widths.size() < row.size() || table->widths.size() < widths.size()) {
			for(size_t i = table->widths.size(); i < std::max(row.size(), widths.size()); i++)
				table->widths.push_back(i < widths.size() ? TwipsToDots(widths[i]) : 500);
		}
		// The widths now cover all cells of this row, so this adds empty cells and cuts none.
		row.resize(table->widths.size());
		for(auto& r : table->rows)
			r.resize(table->widths.size());
		table->rows.push_back(std::move(row));
		row.clear();
		cell_open = false;
	}

	void CloseTable()
	{
		if(!table && row.empty())
			return;
		if(!row.empty() || cell_has_para)
			EndRow();
		if(table && !table->rows.empty()) {
			RichBlock b;
			b.table = table;
			// Gives the table block's own paragraph the one empty run that paragraphs here have.
			b.para.runs.push_back({});
			out.blocks.push_back(std::move(b));
		}
		table.reset();
		cell_open = false;
	}

	// Reads the optional number after a control word. `has` tells a missing number from a zero,
	// which matters for words such as \b and \b0.
	int Param(bool& has)
	{
		bool neg = false;
		if(pos < s.size() && s[pos] == '-') {
			neg = true;
			pos++;
		}
		long v = 0;
		has = false;
		while(pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
			// Growth stops at nine digits, at most 999999999, which fits an int; the remaining
			// digits are still consumed.
			if(v < 100000000)
				v = v * 10 + (s[pos] - '0');
			pos++;
			has = true;
		}
		return static_cast<int>(neg ? -v : v);
	}

	void Step()
	{
		unsigned char c = static_cast<unsigned char>(s[pos++]);
		if(c == '{') {
			depth++;
			if(depth < kMaxDepth)
				stack.push_back(St());
			return;
		}
		if(c == '}') {
			if(depth == 0)
				return;
			depth--;
			// The counterpart of the limit at the opening brace: a group that pushed no state must
			// not pop one. Closing group 256 leaves the depth at 255, and the stack stays as it
			// is.
			if(stack.size() > 1 && depth < kMaxDepth - 1) {
				RtfState closing = St();
				stack.pop_back();
				// The address goes to the enclosing group, from which the group of the field's
				// result then inherits it.
				if(closing.dest == Dest::FLDINST)
					St().field_link = FieldTarget(closing.field_link);
				// A group nested inside the picture also closes with this destination; the picture
				// is complete when the group around it is of another kind.
				if(closing.dest == Dest::PICT && St().dest != Dest::PICT)
					EndPicture(closing.chr);
				if(closing.dest == Dest::FONTTBL) {
					if(!font_name.empty())
						fonts[font_number].name = font_name;
					font_name.clear();
					// Text before any \f is in the default font, known only now.
					for(RtfState& st : stack)
						if(st.font < 0)
							ApplyFont(st);
				}
			}
			return;
		}
		// Line ends in the file only break up the source and are not text.
		if(c == '\r' || c == '\n')
			return;
		if(c != '\\') {
			Byte(c);
			return;
		}
		if(pos >= s.size())
			return;
		char n = s[pos];
		if(std::isalpha(static_cast<unsigned char>(n))) {
			size_t start = pos;
			while(pos < s.size() && std::isalpha(static_cast<unsigned char>(s[pos])) && pos - start < 32)
				pos++;
			std::string word(s.substr(start, pos - start));
			bool has;
			int v = Param(has);
			// One space after a control word belongs to the word; a second one is text.
			if(pos < s.size() && s[pos] == ' ')
				pos++;
			Word(word, v, has);
			return;
		}
		pos++;
		switch(n) {
		case '\'': {
			int v = 0;
			// Up to two hex digits: \'e9 gives 14 * 16 + 9 = 233.
			for(int i = 0; i < 2 && pos < s.size() && std::isxdigit(static_cast<unsigned char>(s[pos])); i++, pos++)
				v = v * 16 + (std::isdigit(static_cast<unsigned char>(s[pos])) ? s[pos] - '0' : (std::tolower(s[pos]) - 'a' + 10));
			Byte(static_cast<unsigned char>(v));
			break;
		}
		case '*': {
			// An ignorable destination: skipped unless we know it.
			size_t save = pos;
			while(pos < s.size() && (s[pos] == ' ' || s[pos] == '\r' || s[pos] == '\n'))
				pos++;
			// This destination wraps a picture we can read. Its word is left to be read as an
			// unknown one, and the \pict inside works as usual, while the \nonshppict copy is
			// skipped.
			if(s.substr(pos, 8) == "\\shppict")
				break;
			if(s.substr(pos, 8) == "\\fldinst") {
				pos += 8;
				// A field inside a destination other than text, such as a font table, must not add
				// a link.
				St().dest = St().dest == Dest::TEXT ? Dest::FLDINST : Dest::SKIP;
				St().field_link.clear();
			}
			else {
				pos = save;
				St().dest = Dest::SKIP;
			}
			break;
		}
		case '~': Char(0xA0); break;
		case '_': Char('-'); break;
		case '-': break;
		case '\r': case '\n': Word("par", 0, false); break;
		default: Byte(static_cast<unsigned char>(n)); break;
		}
	}

	void EndPicture(const RichCharFormat& f)
	{
		std::string bytes;
		bytes.reserve(pict_hex.size() / 2);
		auto nibble = [](char h) { return std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : std::tolower(h) - 'a' + 10; };
		// Two digits make a byte; an odd last digit is dropped.
		for(size_t i = 0; i + 1 < pict_hex.size(); i += 2)
			bytes += static_cast<char>(nibble(pict_hex[i]) * 16 + nibble(pict_hex[i + 1]));
		pict_hex.clear();
		Size dots;
		// Without both goal sizes the size stays zero, and the picture takes its size from its
		// pixels.
		if(pict_goal.cx > 0 && pict_goal.cy > 0)
			dots = Size(TwipsToDots(pict_goal.cx), TwipsToDots(pict_goal.cy));
		auto picture = RichPicture::FromData(bytes, dots);
		pict_goal = Size();
		if(!picture || St().dest != Dest::TEXT)
			return;
		cur.InsertPicture(cur.GetLength(), picture, f);
		pending_chars = true;
	}

	// Takes the address from a field instruction: the quoted part after HYPERLINK, or the first
	// word when there are no quotes. Other kinds of field give an empty string, which means no
	// link.
	static std::string FieldTarget(const std::string& inst)
	{
		size_t p = inst.find("HYPERLINK");
		if(p == std::string::npos)
			return std::string();
		size_t q = inst.find('"', p);
		if(q == std::string::npos) {
			size_t b = inst.find_first_not_of(' ', p + 9);
			size_t e = b == std::string::npos ? b : inst.find(' ', b);
			return b == std::string::npos ? std::string() : inst.substr(b, e == std::string::npos ? e : e - b);
		}
		size_t e = inst.find('"', q + 1);
		return inst.substr(q + 1, e == std::string::npos ? std::string::npos : e - q - 1);
	}

	// Entry 0 is the automatic colour, so it gives null, as does a number outside the table.
	Color ColorAt(int i) const
	{
		return i > 0 && i < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(i)] : NullColor;
	}

	// Handles one control word. The order of the tests matters: destinations come first, then the
	// words that mean something special inside them, and formatting comes last, reached from text
	// and style sheets. An unknown word falls through and changes nothing more than `skip`.
	void Word(const std::string& w, int v, bool has)
	{
		RtfState& st = St();
		// A switch such as \b is on without a number and off with 0.
		bool on = !has || v != 0;
		// Destinations.
		static const char* skipped[] = {"info", "header", "footer", "headerl", "headerr",
			"headerf", "footerl", "footerr", "footerf", "footnote", "object", "themedata", "colorschememapping",
			"latentstyles", "datastore", "xmlnstbl", "rsidtbl", "listtable", "listoverridetable", "pgdsctbl",
			"nonshppict", "bkmkstart", "bkmkend", "generator", "filetbl", "revtbl", "xe", "tc", "shp", nullptr};
		for(int i = 0; skipped[i]; i++)
			if(w == skipped[i]) {
				st.dest = Dest::SKIP;
				return;
			}
		// The hex digits and goal size are shared by the whole reader, so each picture starts by
		// clearing them.
		if(w == "pict") {
			st.dest = st.dest == Dest::TEXT ? Dest::PICT : Dest::SKIP;
			pict_hex.clear();
			pict_goal = Size();
			return;
		}
		if(st.dest == Dest::PICT) {
			if(w == "picwgoal") pict_goal.cx = std::clamp(v, 0, 1000000);
			else if(w == "pichgoal") pict_goal.cy = std::clamp(v, 0, 1000000);
			else if(w == "bin") pos = std::min(s.size(), pos + static_cast<size_t>(has && v > 0 ? v : 0));
			return;
		}
		// Raw bytes follow, and braces among them must not count as groups. This stands before the
		// test for SKIP so that they are jumped over in skipped groups too.
		if(w == "bin") {
			size_t n = has && v > 0 ? static_cast<size_t>(v) : 0;
			pos = std::min(s.size(), pos + n);
			return;
		}
		if(st.dest == Dest::SKIP)
			return;
		if(w == "fonttbl") { st.dest = Dest::FONTTBL; return; }
		if(w == "stylesheet") { st.dest = st.dest == Dest::TEXT ? Dest::STYLES : Dest::SKIP; return; }
		if(w == "colortbl") { st.dest = Dest::COLORTBL; colors.clear(); return; }
		if(st.dest == Dest::FONTTBL) {
			if(w == "f") {
				font_number = v;
				font_name.clear();
			}
			else if(w == "fcharset")
				fonts[font_number].codepage = CharsetCodePage(v);
			else if(w == "cpg" && has)
				fonts[font_number].codepage = v;
			return;
		}
		if(st.dest == Dest::COLORTBL) {
			int c = std::clamp(v, 0, 255);
			if(w == "red") { red = c; color_set = true; }
			else if(w == "green") { green = c; color_set = true; }
			else if(w == "blue") { blue = c; color_set = true; }
			return;
		}
		if(w == "u" && has) {
			// RTF writes the number as a signed 16-bit value: -10179 means 55357, which is D83D in
			// hex.
			int u = v < 0 ? v + 65536 : v;
			int keep = st.uc;
			Char(static_cast<char32_t>(std::clamp(u, 0, 0x10FFFF)));
			// Set after the character is stored, or Char would count the character itself as
			// fallback.
			skip = keep;
			return;
		}
		// A control word ends the fallback early, so a short one does not swallow the text after
		// it.
		skip = 0;
		if(w == "fldrslt") { st.chr.link = st.field_link; return; }
		if(w == "ansicpg" && has) { codepage = v; return; }
		if(w == "deff") { default_font = v; return; }
		if(w == "uc") { st.uc = std::clamp(v, 0, 10); return; }
		// Characters.
		if(w == "par" || w == "sect") { FlushPara(); return; }
		if(w == "line") { Char(kRichLineBreak, true); return; }
		// The break is kept for the next paragraph, which gets `newpage` when it is flushed.
		if(w == "page") { if(!cur.IsEmpty()) FlushPara(); page_break = true; return; }
		if(w == "tab") { Char('\t'); return; }
		if(w == "emdash") { Char(0x2014); return; }
		if(w == "endash") { Char(0x2013); return; }
		if(w == "bullet") { Char(0x2022); return; }
		if(w == "lquote") { Char(0x2018); return; }
		if(w == "rquote") { Char(0x2019); return; }
		if(w == "ldblquote") { Char(0x201C); return; }
		if(w == "rdblquote") { Char(0x201D); return; }
		if(w == "emspace" || w == "enspace" || w == "qmspace") { Char(' '); return; }
		// Character formatting.
		RichCharFormat& f = st.chr;
		// The link comes from the field around the text and is not formatting, so it survives the
		// reset.
		if(w == "plain") { RichCharFormat d; d.height = HalfPointsToDots(24); d.link = f.link; f = d; st.font = -1; ApplyFont(st); return; }
		if(w == "b") { f.bold = on; return; }
		if(w == "i") { f.italic = on; return; }
		if(w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "ulth" || w == "ulw" || w == "ulwave" || w == "uldb") { f.underline = on; return; }
		if(w == "ulnone") { f.underline = false; return; }
		if(w == "strike" || w == "striked") { f.strikeout = on; return; }
		if(w == "caps" || w == "scaps") { f.capitals = on; return; }
		if(w == "super") { f.script = on ? RichCharFormat::SUPERSCRIPT : RichCharFormat::NORMAL; return; }
		if(w == "sub") { f.script = on ? RichCharFormat::SUBSCRIPT : RichCharFormat::NORMAL; return; }
		if(w == "nosupersub") { f.script = RichCharFormat::NORMAL; return; }
		if(w == "fs") { f.height = HalfPointsToDots(std::clamp(has ? v : 24, 1, 3000)); return; }
		if(w == "f") { st.font = v; ApplyFont(st); return; }
		if(w == "cf") { f.ink = ColorAt(v); return; }
		if(w == "cb" || w == "highlight" || w == "chcbpat") { f.paper = ColorAt(v); return; }
		// Paragraph formatting.
		RichParaFormat& p = st.para;
		// Also leaves the table: the next paragraph flushed without \intbl closes it.
		if(w == "pard") { p = RichParaFormat(); st.intbl = false; return; }
		if(w == "ql") { p.align = RichParaFormat::LEFT; return; }
		if(w == "qc") { p.align = RichParaFormat::CENTER; return; }
		if(w == "qr") { p.align = RichParaFormat::RIGHT; return; }
		if(w == "qj") { p.align = RichParaFormat::JUSTIFY; return; }
		if(w == "li") { p.left = std::clamp(TwipsToDots(v), 0, 20000); return; }
		if(w == "ri") { p.right = std::clamp(TwipsToDots(v), 0, 20000); return; }
		if(w == "fi") { p.indent = std::clamp(TwipsToDots(v), -20000, 20000); return; }
		if(w == "sb") { p.before = std::clamp(TwipsToDots(v), 0, 20000); return; }
		if(w == "sa") { p.after = std::clamp(TwipsToDots(v), 0, 20000); return; }
		if(w == "pagebb") { p.newpage = true; return; }
		// Tables.
		if(w == "trowd") { cellx.clear(); return; }
		// EndRow turns these edges into widths. A row without its own \trowd uses the edges of the
		// row before.
		if(w == "cellx") { cellx.push_back(std::clamp(v, 0, 1000000)); return; }
		if(w == "intbl") { st.intbl = true; return; }
		// A cell may end without \intbl before it; the mark keeps what follows in the table until
		// \pard.
		if(w == "cell") { st.intbl = true; EndCell(); return; }
		if(w == "row") { EndRow(); return; }
	}

	void ApplyFont(RtfState& st)
	{
		auto it = fonts.find(st.font >= 0 ? st.font : default_font);
		std::string face = it != fonts.end() ? it->second.name : std::string();
		while(!face.empty() && face.back() == ' ')
			face.pop_back();
		// The standard face is stored as an empty name, so such text compares equal to text in the
		// default format.
		st.chr.face = face == Font::kSansFace ? std::string() : face;
	}
};

// ---- writer ----

class RtfWriter {
public:
	std::string Write(const RichText& t)
	{
		// Must come first: the font and colour tables are written before the text, and a face or
		// colour first met in the text would be missing from them.
		Collect(t);
		std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
		for(size_t i = 0; i < faces.size(); i++) {
			out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
			Escape(out, faces[i]);
			out += ";}";
		}
		// The semicolon makes the empty entry 0, the automatic colour, so the colours listed count
		// from 1.
		out += "}{\\colortbl;";
		for(Color c : colors)
			out += "\\red" + std::to_string(c.GetR()) + "\\green" + std::to_string(c.GetG()) + "\\blue" + std::to_string(c.GetB()) + ";";
		out += "}";
		if(!t.styles.empty()) {
			out += "{\\stylesheet";
			for(size_t i = 0; i < t.styles.size(); i++) {
				out += "{\\s" + std::to_string(i + 1);
				ParaProps(out, t.styles[i].para, false);
				CharProps(out, t.styles[i].format);
				out += ' ';
				Escape(out, t.styles[i].name);
				out += ";}";
			}
			out += "}";
		}
		// Letter paper, 8.5 by 11 inches, with margins of an inch, which leaves 9360 twips for the
		// text.
		out += "\n\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\n";
		Body(out, t, false);
		out += "}\n";
		return out;
	}

private:
	// The standard face is number 0, the one \deff0 names.
	std::vector<std::string> faces{Font::kSansFace};
	std::vector<Color> colors;

	int FaceIndex(const std::string& f)
	{
		std::string face = f.empty() ? std::string(Font::kSansFace) : f;
		for(size_t i = 0; i < faces.size(); i++)
			if(faces[i] == face)
				return static_cast<int>(i);
		faces.push_back(face);
		return static_cast<int>(faces.size()) - 1;
	}

	// Gives the colour's number in the written table, one more than its place in `colors`, and
	// adds it when new.
	int ColorIndex(Color c)
	{
		for(size_t i = 0; i < colors.size(); i++)
			if(colors[i] == c)
				return static_cast<int>(i) + 1;
		colors.push_back(c);
		return static_cast<int>(colors.size());
	}

	void Collect(const RichText& t)
	{
		for(const RichStyle& st : t.styles)
			Collect(st.format);
		for(const RichBlock& b : t.blocks) {
			// Cells are documents too, so their faces and colours are gathered the same way.
			if(b.IsTable()) {
				for(const auto& row : b.table->rows)
					for(const RichCell& c : row)
						Collect(c.text);
				continue;
			}
			for(const RichRun& r : b.para.runs)
				Collect(r.format);
		}
	}

	void Collect(const RichCharFormat& f)
	{
		FaceIndex(f.face);
		if(!f.ink.IsNull())
			ColorIndex(f.ink);
		if(!f.paper.IsNull())
			ColorIndex(f.paper);
	}

	static void Escape(std::string& out, std::string_view utf8)
	{
		size_t p = 0;
		while(p < utf8.size()) {
			char32_t c = DecodeUtf8(utf8, p);
			Escape(out, c);
		}
	}

	// Writes one character so that the output stays plain ASCII. Control characters other than tab
	// and line break are dropped.
	static void Escape(std::string& out, char32_t c)
	{
		if(c == '\\' || c == '{' || c == '}') {
			out += '\\';
			out += static_cast<char>(c);
		}
		else if(c == '\t')
			out += "\\tab ";
		else if(c == kRichLineBreak)
			out += "\\line ";
		else if(c >= 32 && c < 128)
			out += static_cast<char>(c);
		else if(c >= 128) {
			auto u16 = [&](unsigned v) { out += "\\u" + std::to_string(static_cast<int16_t>(static_cast<uint16_t>(v))) + "?"; };
			if(c >= 0x10000) {
				// Characters above FFFF go out as two halves: 1F600 leaves F600, which gives D83D
				// and DE00.
				unsigned v = static_cast<unsigned>(c - 0x10000);
				u16(0xD800 + (v >> 10));
				u16(0xDC00 + (v & 0x3FF));
			}
			else
				u16(static_cast<unsigned>(c));
		}
	}

	void ParaProps(std::string& out, const RichParaFormat& f, bool intbl)
	{
		// Resets the paragraph before it, so values of zero need not be written. \intbl has to
		// follow, as \pard clears it.
		out += "\\pard";
		if(intbl)
			out += "\\intbl";
		// In the order of the Align values, which index it.
		static const char* align[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
		out += align[f.align];
		if(f.left) out += "\\li" + std::to_string(DotsToTwips(f.left));
		if(f.right) out += "\\ri" + std::to_string(DotsToTwips(f.right));
		if(f.indent) out += "\\fi" + std::to_string(DotsToTwips(f.indent));
		if(f.before) out += "\\sb" + std::to_string(DotsToTwips(f.before));
		if(f.after) out += "\\sa" + std::to_string(DotsToTwips(f.after));
		if(f.newpage) out += "\\pagebb";
		// Ends the last control word, so the text after it is not read as part of it.
		out += ' ';
	}

	void CharProps(std::string& out, const RichCharFormat& f)
	{
		out += "\\f" + std::to_string(FaceIndex(f.face)) + "\\fs" + std::to_string(DotsToHalfPoints(f.height));
		if(f.bold) out += "\\b";
		if(f.italic) out += "\\i";
		if(f.underline) out += "\\ul";
		if(f.strikeout) out += "\\strike";
		if(f.capitals) out += "\\caps";
		if(f.script == RichCharFormat::SUPERSCRIPT) out += "\\super";
		if(f.script == RichCharFormat::SUBSCRIPT) out += "\\sub";
		if(!f.ink.IsNull()) out += "\\cf" + std::to_string(ColorIndex(f.ink));
		// The reader takes either word for the paper colour.
		if(!f.paper.IsNull()) out += "\\cb" + std::to_string(ColorIndex(f.paper)) + "\\highlight" + std::to_string(ColorIndex(f.paper));
	}

	void Run(std::string& out, const RichRun& r)
	{
		const RichCharFormat& f = r.format;
		// The group ends the run's formatting, so no word is needed to switch it off.
		out += "{";
		if(!f.link.empty()) {
			out += "\\field{\\*\\fldinst HYPERLINK \"";
			Escape(out, f.link);
			out += "\"}{\\fldrslt ";
		}
		CharProps(out, f);
		out += ' ';
		if(r.picture) {
			static const char* hex = "0123456789abcdef";
			const RichPicture& p = *r.picture;
			out += "{\\pict\\pngblip\\picw" + std::to_string(p.image.GetWidth()) + "\\pich" + std::to_string(p.image.GetHeight()) +
			       "\\picwgoal" + std::to_string(DotsToTwips(p.size.cx)) + "\\pichgoal" + std::to_string(DotsToTwips(p.size.cy)) + "\n";
			for(size_t i = 0; i < p.png.size(); i++) {
				unsigned char b = static_cast<unsigned char>(p.png[i]);
				out += hex[b >> 4];
				out += hex[b & 15];
				// A line end after each 64 bytes, or 128 digits; readers ignore it between the
				// digits.
				if(i % 64 == 63)
					out += '\n';
			}
			out += "}";
		}
		else
			for(char32_t c : r.text)
				Escape(out, c);
		if(!f.link.empty())
			out += "}";
		out += "}";
	}

	void Body(std::string& out, const RichText& t, bool intbl)
	{
		for(size_t i = 0; i < t.blocks.size(); i++) {
			const RichBlock& b = t.blocks[i];
			bool last = i + 1 == t.blocks.size();
			if(b.IsTable()) {
				Table(out, *b.table);
				continue;
			}
			ParaProps(out, b.para.format, intbl);
			for(const RichRun& r : b.para.runs)
				if(!r.text.empty())
					Run(out, r);
			// With no run to carry it, the height of an empty paragraph is written on its own.
			// Later runs bring their own \fs.
			if(b.para.IsEmpty() && !b.para.runs.empty())
				out += "\\fs" + std::to_string(DotsToHalfPoints(b.para.runs[0].format.height));
			// The last paragraph of a cell ends with \cell instead of \par; with both, some
			// readers would show an extra empty line.
			out += intbl && last ? "\\cell\n" : "\\par\n";
		}
	}

	void Table(std::string& out, const RichTable& t)
	{
		long total = 0;
		for(int w : t.widths)
			total += std::max(w, 1);
		// Tables span the text width of the default page (6.5 inches).
		for(const auto& row : t.rows) {
			out += "\\trowd\\trgaph60";
			long acc = 0;
			for(int w : t.widths) {
				acc += std::max(w, 1);
				// The running sum is scaled, not each width, so rounding does not add up and the
				// last edge is exactly 9360: widths 1, 1, 1 give 3120, 6240 and 9360.
				out += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" + std::to_string(acc * 9360 / std::max(total, 1L));
			}
			out += "\n";
			for(const RichCell& c : row)
				Body(out, c.text, true);
			out += "\\row\n";
		}
		// Takes what follows out of the table.
		out += "\\pard\n";
	}
};

} // namespace

RichText ParseRTF(std::string_view rtf)
{
	return RtfReader(rtf).Read();
}

std::string EncodeRTF(const RichText& text)
{
	return RtfWriter().Write(text);
}

} // namespace tk
