/*
 * Writes rich text as HTML by appending to one string. Body sends each block to Table or Para, and
 * Table calls Body again for its cells, so tables can nest. Para wraps a run in its link and span
 * and hands the content to Escape or Picture. One HtmlPictures is passed by reference through the
 * recursion, which keeps file numbers unique across cells. Default formatting gets no inline style
 * and relies on the style sheet that EncodeHtml fills.
 */
#include "toolkit/richtext/rich_html.h"

#include <cmath>
#include <cstdio>

#include "toolkit/core/base64.h"
#include "toolkit/core/files.h"
#include "toolkit/core/utf8.h"

namespace tk {

namespace {

std::string Px(int dots, double zoom)
{
	return std::to_string(static_cast<int>(std::lround(dots * zoom))) + "px";
}

std::string Hex(Color c)
{
	// The hash, six digits and the closing zero fill the eight bytes exactly.
	char b[8];
	std::snprintf(b, sizeof(b), "#%02x%02x%02x", c.GetR(), c.GetG(), c.GetB());
	return b;
}

// Blanks after a blank (or at the start) would collapse in HTML, so they become &nbsp;.
void Escape(std::string& out, std::u32string_view text, bool after_blank = false)
{
	for(char32_t c : text) {
		if(c == kRichLineBreak) {
			out += "<br>";
			after_blank = true;
			continue;
		}
		bool blank = c == ' ';
		// Three blanks after a letter become one plain blank and two &nbsp;, as after_blank stays
		// true through the skipped ones.
		if(blank && after_blank) {
			out += "&nbsp;";
			continue;
		}
		after_blank = blank;
		switch(c) {
		case '<': out += "&lt;"; break;
		case '>': out += "&gt;"; break;
		case '&': out += "&amp;"; break;
		case '"': out += "&quot;"; break;
		case '\t': out += "&emsp;"; break;
		default: AppendUtf8(out, c); break;
		}
	}
}

// Goes through the text escaping because a quote in the value would otherwise end the
// double-quoted attribute.
std::string Attr(std::string_view s)
{
	std::string out;
	Escape(out, ToUtf32(s));
	return out;
}

// Returns an empty string for default formatting, by which Para knows to leave out the span.
std::string CharStyle(const RichCharFormat& f, double zoom)
{
	std::string s;
	if(!f.face.empty())
		s += "font-family:'" + Attr(f.face) + "';";
	if(f.height != RichCharFormat().height)
		s += "font-size:" + Px(f.height, zoom) + ";";
	if(f.bold) s += "font-weight:bold;";
	if(f.italic) s += "font-style:italic;";
	// Both marks share one declaration, since a second text-decoration would override the first.
	if(f.underline || f.strikeout)
		s += std::string("text-decoration:") + (f.underline ? "underline" : "") + (f.underline && f.strikeout ? " " : "") + (f.strikeout ? "line-through" : "") + ";";
	if(f.capitals) s += "text-transform:uppercase;";
	if(f.script == RichCharFormat::SUPERSCRIPT) s += "vertical-align:super;font-size:smaller;";
	if(f.script == RichCharFormat::SUBSCRIPT) s += "vertical-align:sub;font-size:smaller;";
	if(!f.ink.IsNull()) s += "color:" + Hex(f.ink) + ";";
	if(!f.paper.IsNull()) s += "background-color:" + Hex(f.paper) + ";";
	return s;
}

std::string ParaStyle(const RichParaFormat& f, double zoom)
{
	// Indexed by the value of f.align, so the order must follow that enum.
	static const char* align[] = {"left", "center", "right", "justify"};
	std::string s;
	if(f.align != RichParaFormat::LEFT) s += std::string("text-align:") + align[f.align] + ";";
	if(f.left) s += "margin-left:" + Px(f.left, zoom) + ";";
	if(f.right) s += "margin-right:" + Px(f.right, zoom) + ";";
	if(f.indent) s += "text-indent:" + Px(f.indent, zoom) + ";";
	if(f.before) s += "margin-top:" + Px(f.before, zoom) + ";";
	if(f.after) s += "margin-bottom:" + Px(f.after, zoom) + ";";
	if(f.newpage) s += "page-break-before:always;";
	return s;
}

// An empty folder means pictures are embedded as data. The count moves on just for pictures that
// go to files, and starts anew with each EncodeHtml call.
struct HtmlPictures {
	std::string folder, prefix;
	std::vector<std::string>* unwritten = nullptr;
	int count = 0;
};

// Declared ahead because Table and Body call each other.
void Body(std::string& out, const RichText& t, double zoom, HtmlPictures& pics);

std::string Picture(const RichPicture& p, double zoom, HtmlPictures& pics)
{
	std::string src;
	if(pics.folder.empty())
		src = "data:image/png;base64," + Encode64(p.png);
	else {
		src = pics.prefix + "picture" + std::to_string(++pics.count) + ".png";
		const std::string path = AppendFileName(pics.folder, src);
		// A failed save still leaves the reference in the page; the caller learns of it through
		// the list, if one was given.
		if(!SaveFile(path, p.png) && pics.unwritten)
			pics.unwritten->push_back(path);
	}
	// At least one pixel: 2 dots at zoom 0.2 are 0.4, which would round to 0 and hide the picture.
	return "<img src=\"" + Attr(src) + "\" width=\"" + std::to_string(std::max(static_cast<int>(std::lround(p.size.cx * zoom)), 1)) +
	       "\" height=\"" + std::to_string(std::max(static_cast<int>(std::lround(p.size.cy * zoom)), 1)) + "\" alt=\"\">";
}

void Para(std::string& out, const RichPara& p, double zoom, HtmlPictures& pics)
{
	// Indexed by the bullet value, with the empty string for no bullet.
	static const char* bullets[] = {"", "&#9632; ", "&#9633; ", "&#9679; ", "&#9675; ", "- "};
	std::string ps = ParaStyle(p.format, zoom);
	out += ps.empty() ? "<p>" : "<p style=\"" + ps + "\">";
	out += bullets[p.format.bullet];
	// Starts true because a blank at the start of a paragraph, or after the bullet's own blank,
	// would collapse.
	bool after_blank = true;
	for(const RichRun& r : p.runs) {
		// The call of back() below needs at least one character, and this holds for picture runs
		// too.
		if(r.text.empty())
			continue;
		std::string cs = CharStyle(r.format, zoom);
		if(!r.format.link.empty())
			out += "<a href=\"" + Attr(r.format.link) + "\">";
		if(!cs.empty())
			out += "<span style=\"" + cs + "\">";
		if(r.picture)
			out += Picture(*r.picture, zoom, pics);
		else
			Escape(out, r.text, after_blank);
		// Carries the state over the run border: "a " followed by a run " b" needs &nbsp; although
		// neither run has two blanks in a row.
		after_blank = !r.picture && r.text.back() == ' ';
		if(!cs.empty())
			out += "</span>";
		if(!r.format.link.empty())
			out += "</a>";
	}
	// A paragraph element without content would have no height, and the empty line would vanish.
	if(p.IsEmpty())
		out += "&nbsp;";
	out += "</p>\r\n";
}

void Table(std::string& out, const RichTable& t, double zoom, HtmlPictures& pics)
{
	// Column widths are shares, not lengths; one of zero or less counts as 1, here and in the
	// percentage below.
	long total = 0;
	for(int w : t.widths)
		total += std::max(w, 1);
	out += "<table class=\"rt\">\r\n";
	for(size_t r = 0; r < t.rows.size(); r++) {
		out += "<tr>";
		for(size_t c = 0; c < t.rows[r].size(); c++) {
			const RichCell& cell = t.rows[r][c];
			const char* tag = static_cast<int>(r) < t.header ? "th" : "td";
			out += std::string("<") + tag;
			std::string st;
			// The first row sets the columns for the whole table. Shares 1 and 2 give 33% and 66%,
			// as the division cuts the fraction.
			if(r == 0 && c < t.widths.size())
				st += "width:" + std::to_string(std::max(t.widths[c], 1) * 100 / std::max(total, 1L)) + "%;";
			if(!cell.paper.IsNull())
				st += "background-color:" + Hex(cell.paper) + ";";
			if(!st.empty())
				out += " style=\"" + st + "\"";
			out += ">";
			Body(out, cell.text, zoom, pics);
			out += std::string("</") + tag + ">";
		}
		out += "</tr>\r\n";
	}
	out += "</table>\r\n";
}

void Body(std::string& out, const RichText& t, double zoom, HtmlPictures& pics)
{
	for(const RichBlock& b : t.blocks) {
		if(b.IsTable())
			Table(out, *b.table, zoom, pics);
		else
			Para(out, b.para, zoom, pics);
	}
}

} // namespace

std::string EncodeHtml(const RichText& text, std::string& css, double zoom, const std::string& picture_folder,
                       const std::string& prefix, std::vector<std::string>* unwritten)
{
	HtmlPictures pics{picture_folder, prefix, unwritten};
	// The zero paragraph margin replaces the browser's own, so spacing comes from the margins
	// ParaStyle writes.
	css = "body { font-family: 'DejaVu Sans', sans-serif; font-size: " + Px(RichCharFormat().height, zoom) + "; }\r\n"
	      "p { margin: 0; }\r\n"
	      "table.rt { border-collapse: collapse; width: 100%; }\r\n"
	      "table.rt td, table.rt th { border: 1px solid black; padding: 2px; vertical-align: top; }";
	std::string out;
	Body(out, text, zoom, pics);
	return out;
}

} // namespace tk
