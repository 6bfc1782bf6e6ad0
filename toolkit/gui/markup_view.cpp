#include "toolkit/gui/markup_view.h"

#include <string_view>
#include <vector>

#include "toolkit/gui/app.h"

namespace tk {

MarkupView::MarkupView()
{
	NoWantFocus();
}

MarkupView& MarkupView::SetText(const std::string& m)
{
	markup = m;
	runs = ParseMarkup(m);
	Refresh();
	return *this;
}

Font MarkupView::RunFont(const MarkupStyle& st) const
{
	Font f = font;
	f.Bold(st.bold).Italic(st.italic).Underline(st.underline || !st.link.empty());
	return f;
}

namespace {

// The bytes of the longest start of `s` (whole UTF-8 letters, at least one) no wider than `width`;
// cut after its last slash when it has one, so that a long path goes on at a folder.
size_t FittingStart(std::string_view s, int width, const Font& f)
{
	std::vector<size_t> ends; // of each letter
	for(size_t i = 1; i <= s.size(); i++)
		if(i == s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
			ends.push_back(i);
	size_t lo = 0, hi = ends.size() - 1; // ends[lo] always taken
	while(lo < hi) {
		const size_t mid = (lo + hi + 1) / 2;
		if(f.GetTextWidth(s.substr(0, ends[mid])) <= width)
			lo = mid;
		else
			hi = mid - 1;
	}
	const size_t fit = ends[lo];
	const size_t slash = s.substr(0, fit).find_last_of("/\\");
	return slash != std::string_view::npos && slash > 0 ? slash + 1 : fit;
}

} // namespace

int MarkupView::Flow(int width, const std::function<void(int, int, const std::string&, const MarkupStyle&, const Font&)>& put) const
{
	int line_h = font.GetLineHeight();
	int x = 0, y = 0;
	for(const MarkupRun& r : runs) {
		if(r.line_break) {
			x = 0;
			y += line_h;
			continue;
		}
		Font f = RunFont(r.style);
		size_t i = 0;
		while(i < r.text.size()) {
			// A word with the blanks after it.
			size_t j = r.text.find(' ', i);
			j = j == std::string::npos ? r.text.size() : r.text.find_first_not_of(' ', j);
			if(j == std::string::npos)
				j = r.text.size();
			std::string word = r.text.substr(i, j - i);
			int ww = f.GetTextWidth(word);
			size_t end = word.find_last_not_of(' ');
			int visible = end == std::string::npos ? 0 : f.GetTextWidth(word.substr(0, end + 1));
			if(x > 0 && x + visible > width) {
				x = 0;
				y += line_h;
			}
			// A word wider than a whole line is cut where it would leave the line.
			while(x == 0 && width > 0 && visible > width && end != std::string::npos && end > 0) {
				const size_t cut = FittingStart(std::string_view(word).substr(0, end + 1), width, f);
				if(cut > end)
					break;
				put(x, y, word.substr(0, cut), r.style, f);
				y += line_h;
				word.erase(0, cut);
				end -= cut;
				ww = f.GetTextWidth(word);
				visible = f.GetTextWidth(word.substr(0, end + 1));
			}
			put(x, y, word, r.style, f);
			x += ww;
			i = j;
		}
	}
	return y + (x > 0 || runs.empty() || runs.back().line_break ? line_h : 0);
}

int MarkupView::GetHeight(int width) const
{
	return Flow(width, [](int, int, const std::string&, const MarkupStyle&, const Font&) {});
}

int MarkupView::GetWidestLine() const
{
	int widest = 0;
	Flow(1 << 30, [&](int x, int, const std::string& word, const MarkupStyle&, const Font& f) {
		widest = std::max(widest, x + f.GetTextWidth(word));
	});
	return widest;
}

void MarkupView::Paint(Draw& w)
{
	links.clear();
	Color default_ink = IsEnabled() ? SColorText() : SColorDisabled();
	Flow(GetView().Width(), [&](int x, int y, const std::string& word, const MarkupStyle& st, const Font& f) {
		Color ink = !st.link.empty() ? LtBlue() : st.ink.IsNull() ? default_ink : st.ink;
		w.DrawText(x, y, word, f, ink);
		if(!st.link.empty())
			links.push_back({RectC(x, y, f.GetTextWidth(word), f.GetLineHeight()), st.link});
	});
}

const MarkupView::Link* MarkupView::LinkAt(Point p) const
{
	for(const Link& l : links)
		if(l.rect.Contains(p))
			return &l;
	return nullptr;
}

void MarkupView::LeftDown(Point p, dword)
{
	if(links.empty()) {
		// Not painted yet (headless tests click without painting): place the words now.
		Flow(GetView().Width(), [&](int x, int y, const std::string& word, const MarkupStyle& st, const Font& f) {
			if(!st.link.empty())
				links.push_back({RectC(x, y, f.GetTextWidth(word), f.GetLineHeight()), st.link});
		});
	}
	const Link* l = LinkAt(p);
	if(!l)
		return;
	std::string target = l->target;
	if(WhenLink)
		WhenLink(target);
	else
		LaunchWebBrowser(target);
}

Pointer MarkupView::CursorImage(Point p, dword)
{
	return LinkAt(p) ? Pointer::Finger : Pointer::Arrow;
}

} // namespace tk
