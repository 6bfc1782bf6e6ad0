#pragma once
// The rich-text document: a list of blocks, each a paragraph (alignment, margins, runs of
// formatted characters) or a table whose cells are documents of their own. Lengths are in
// rich-text dots, 600 to the inch; a character position counts every paragraph as its text plus
// one for its end, and a table as one position.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/draw/color.h"
#include "toolkit/draw/geometry.h"
#include "toolkit/draw/image.h"

namespace tk {

inline constexpr int kRichDotsPerInch = 600;

struct RichCharFormat {
	enum Script { NORMAL, SUPERSCRIPT, SUBSCRIPT };
	std::string face;    // empty: the standard face
	int height = 83;     // dots (83 is 10 points)
	bool bold = false;
	bool italic = false;
	bool underline = false;
	bool strikeout = false;
	bool capitals = false;
	Script script = NORMAL;
	Color ink;           // null: black
	Color paper;         // null: none
	std::string link;

	bool operator==(const RichCharFormat&) const = default;
};

struct RichParaFormat {
	enum Align { LEFT, CENTER, RIGHT, JUSTIFY };
	enum Bullet { NONE, BOX, WHITE_BOX, ROUND, WHITE_ROUND, TEXT };
	Align align = LEFT;
	int left = 0;        // margins and first-line indent in dots
	int right = 0;
	int indent = 0;
	int before = 0;      // space before and after in dots
	int after = 0;
	Bullet bullet = NONE;
	bool newpage = false; // starts on a new page

	bool operator==(const RichParaFormat&) const = default;
};

// A picture in the text: PNG bytes, the decoded image and its size in dots. In its run it stands
// as the one character kRichObject.
struct RichPicture {
	std::string png;
	Image image;
	Size size;

	// From PNG bytes or any picture file format; null when the bytes do not decode. A size of
	// zero takes the image's pixels at 100 pixels to the inch.
	static std::shared_ptr<const RichPicture> FromData(std::string_view data, Size dots = Size());
	static std::shared_ptr<const RichPicture> FromImage(const Image& img, Size dots = Size());
};

inline constexpr char32_t kRichObject = 0xFFFC;
// A line break that keeps the paragraph (RTF \line, HTML <br>, Shift+Enter).
inline constexpr char32_t kRichLineBreak = '\n';

struct RichRun {
	std::u32string text; // a tab is '\t', a line break within the paragraph kRichLineBreak
	RichCharFormat format;
	std::shared_ptr<const RichPicture> picture = nullptr; // set: the run is one kRichObject

	bool operator==(const RichRun& b) const;
};

struct RichPara {
	RichParaFormat format;
	std::vector<RichRun> runs;

	int GetLength() const;
	std::u32string GetText() const;
	bool IsEmpty() const { return GetLength() == 0; }
	// The format of the character at pos (the one before it at the end; the last run's when empty).
	RichCharFormat GetFormat(int pos) const;
	// Inserts text in format at pos; adjacent runs of equal format are merged.
	void Insert(int pos, std::u32string_view text, const RichCharFormat& format);
	void InsertPicture(int pos, std::shared_ptr<const RichPicture> picture, const RichCharFormat& format);
	void Remove(int pos, int count);
	// The characters [from, to) as a paragraph of their own with this paragraph's format.
	RichPara Mid(int from, int to) const;
	void Append(const RichPara& tail);
	// Changes the characters [from, to) with fn.
	template <class Fn> void ApplyFormat(int from, int to, Fn fn);
	void Normalize(); // drops empty runs and merges equal neighbours (keeps one run when empty)

	bool operator==(const RichPara&) const = default;
};

class RichText;

struct RichCell;

// A named paragraph style a document brings (an RTF style sheet entry).
struct RichStyle {
	std::string name;
	RichCharFormat format;
	RichParaFormat para;

	bool operator==(const RichStyle&) const = default;
};

struct RichTable {
	std::vector<int> widths;  // relative column widths
	int header = 0;           // rows repeated at the top of each page
	int frame = 4;            // grid line width in dots (0: none)
	std::vector<std::vector<RichCell>> rows;

	int GetColumns() const { return static_cast<int>(widths.size()); }
	bool operator==(const RichTable&) const;
};

// A block: a paragraph, or a table when `table` is set (its `para` then only carries the format).
struct RichBlock {
	RichPara para;
	std::shared_ptr<RichTable> table;

	bool IsTable() const { return table != nullptr; }
	int GetLength() const { return IsTable() ? 1 : para.GetLength() + 1; }
	bool operator==(const RichBlock& b) const;
};

class RichText {
public:
	RichText(); // one empty paragraph

	std::vector<RichBlock> blocks; // never empty
	std::vector<RichStyle> styles; // the document's own styles, in its order (not compared)

	void Clear();
	bool IsEmpty() const;
	// Characters including paragraph ends.
	int GetLength() const;
	int GetBlockCount() const { return static_cast<int>(blocks.size()); }
	// Block holding the position and the position within it.
	int FindBlock(int pos, int& offset) const;
	int GetBlockPos(int block) const;

	// Plain text: paragraphs (and table cells) end with `eol` except the last paragraph (unless
	// `last_eol`); pictures leave no text.
	std::string GetPlainText(std::string_view eol = "\r\n", bool last_eol = false) const;
	// A document of one plain paragraph per line of `text` ("\n", "\r\n"); tabs kept, other
	// control characters dropped.
	static RichText FromPlainText(std::string_view text, const RichCharFormat& format = RichCharFormat());

	// Appending while building; the first call on a new, empty document fills its one paragraph.
	RichPara& AddPara(const RichParaFormat& format = RichParaFormat());
	RichTable& AddTable();

	// Editing by position (tables are whole: a range touching one removes it).
	void Insert(int pos, const RichText& text);
	void InsertText(int pos, std::u32string_view text, const RichCharFormat& format);
	void Remove(int pos, int count);
	RichText Copy(int pos, int count) const;
	RichCharFormat GetCharFormat(int pos) const;
	RichParaFormat GetParaFormat(int pos) const;

	bool operator==(const RichText& b) const { return blocks == b.blocks; }
};

struct RichCell {
	RichText text;
	Color paper; // null: none
	bool operator==(const RichCell&) const = default;
};

template <class Fn>
void RichPara::ApplyFormat(int from, int to, Fn fn)
{
	std::vector<RichRun> out;
	int p = 0;
	for(const RichRun& r : runs) {
		int n = static_cast<int>(r.text.size());
		int a = std::max(from - p, 0), b = std::min(to - p, n);
		if(a >= b) {
			out.push_back(r);
		}
		else {
			if(a > 0)
				out.push_back({r.text.substr(0, a), r.format, r.picture});
			RichRun m{r.text.substr(a, b - a), r.format, r.picture};
			fn(m.format);
			out.push_back(std::move(m));
			if(b < n)
				out.push_back({r.text.substr(b), r.format, r.picture});
		}
		p += n;
	}
	runs = std::move(out);
	Normalize();
}

// Heights of the ten QTF size digits "0" to "9", in dots.
int QtfSizeHeight(int digit);

} // namespace tk
