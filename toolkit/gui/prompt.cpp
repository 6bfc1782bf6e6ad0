/*
 * Builds message and question boxes and a one-line text input, all from a PromptRequest passed to
 * Show. Show shortens the text, lets the driver answer the request by itself, and opens a
 * PromptWindow only if it does not. Prompt turns the options into a request, and the Yes/No and OK
 * helpers are fixed sets of options for it; EditText fills its own request because it needs an
 * edit field. The default title is shared state, read at each Prompt call whose own title is
 * empty.
 */
#include "toolkit/gui/prompt.h"

#include "toolkit/core/translate.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt_window.h"

namespace tk {

namespace {

std::string prompt_title;
// The standard buttons are looked up at each prompt, so they follow a change of language at once.
std::string TextOk() { return t_("OK"); }
std::string TextCancel() { return t_("Cancel"); }
std::string TextYes() { return t_("Yes"); }
std::string TextNo() { return t_("No"); }

std::string Grouped(size_t n)
{
	std::string digits = std::to_string(n), out;
	for(size_t i = 0; i < digits.size(); i++) {
		// A comma goes in wherever a multiple of three digits remains, except at the start:
		// 1234567 becomes 1,234,567 and 123 stays as it is.
		if(i && (digits.size() - i) % 3 == 0)
			out += ',';
		out += digits[i];
	}
	return out;
}

int Show(PromptRequest& req, const Image& icon)
{
	// Shortened before the driver is asked, so a scripted answer sees the same text as the window
	// would show.
	req.text = BoundPromptText(req.text);
	if(std::optional<int> scripted = GetDriver().ScriptedPrompt(req))
		return *scripted;
	PromptWindow w(req, icon);
	return w.Execute();
}

} // namespace

std::string BoundPromptText(const std::string& markup, size_t maxlines, size_t maxbytes)
{
	// Line breaks are counted only outside brackets, so that the cut never splits a format.
	size_t lines = 1, depth = 0, cut = std::string::npos;
	for(size_t i = 0; i < markup.size(); i++) {
		char c = markup[i];
		// A backtick and the character after it are passed over together, so an escaped bracket or
		// & neither nests nor breaks a line, and the cut never falls between the two.
		if(c == '`') {
			i++;
			continue;
		}
		if(c == '[')
			depth++;
		else if(c == ']' && depth > 0)
			depth--;
		else if(depth == 0 && (c == '&' || c == '\n')) {
			// With maxlines 3, "a&b&c&d" is cut at the third &, which keeps three lines and
			// reports one hidden.
			if(lines == maxlines && cut == std::string::npos)
				cut = i;
			lines++;
		}
		else if(depth == 0 && cut == std::string::npos && i >= maxbytes &&
		        (static_cast<unsigned char>(c) & 0xC0) != 0x80)
			cut = i;
	}
	if(cut == std::string::npos)
		return markup;
	// The rest of the cut line counts as one of the lines not shown.
	size_t hidden = 0;
	for(size_t i = cut, d = 0; i < markup.size(); i++) {
		char c = markup[i];
		if(c == '`') { i++; continue; }
		if(c == '[') d++;
		else if(c == ']' && d > 0) d--;
		else if(d == 0 && (c == '&' || c == '\n')) hidden++;
	}
	// A cut inside a line has no break of its own to count: "abcdef&g" cut at byte 3 hides "def"
	// and "g", one break plus this one making 2.
	if(markup[cut] != '&' && markup[cut] != '\n')
		hidden++;
	std::string out = markup.substr(0, cut);
	out += "&\xE2\x80\xA6 " + t_("and") + " " + Grouped(hidden) + " " + t_("more lines");
	return out;
}

void SetPromptTitle(const std::string& title)
{
	prompt_title = title;
}

const std::string& GetPromptTitle()
{
	return prompt_title;
}

int Prompt(const PromptOptions& o)
{
	PromptRequest req;
	req.title = o.title.empty() ? prompt_title : o.title;
	req.text = o.plain ? MarkupEscape(o.text) : o.text;
	for(const PromptButton& b : o.buttons) {
		req.buttons.push_back(b.label);
		req.results.push_back(b.result);
	}
	// A prompt without buttons would offer no answer, so it gets an OK. Labels and results must
	// stay the same length, as they are matched by position.
	if(req.buttons.empty()) {
		req.buttons.push_back(TextOk());
		req.results.push_back(IDOK);
	}
	req.close_result = o.close_result;
	return Show(req, o.icon);
}

void PromptOK(const std::string& text)
{
	Prompt({"", text, false, Image(), {{TextOk(), IDOK}}, IDOK});
}

void Exclamation(const std::string& text)
{
	Prompt({"", text, false, Image(), {{TextOk(), IDOK}}, IDOK});
}

int PromptYesNo(const std::string& text)
{
	return PromptYesNo("", text, TextYes(), TextNo());
}

int PromptYesNoCancel(const std::string& text)
{
	return PromptYesNoCancel("", text, TextYes(), TextNo(), TextCancel());
}

int PromptYesNo(const std::string& title, const std::string& text, const std::string& yes, const std::string& no)
{
	// Closing the window gives IDCLOSE, not IDNO, so callers have to treat it as a separate
	// answer. The text is taken as markup; literal text needs escaping first.
	return Prompt({title, text, false, Image(), {{yes, IDYES}, {no, IDNO}}, IDCLOSE});
}

int PromptYesNoCancel(const std::string& title, const std::string& text, const std::string& yes,
                      const std::string& no, const std::string& cancel)
{
	return Prompt({title, text, false, Image(), {{yes, IDYES}, {no, IDNO}, {cancel, IDCANCEL}}, IDCLOSE});
}

bool EditText(std::string& value, const std::string& title, const std::string& label, int max_length)
{
	PromptRequest req;
	req.title = title;
	req.text = MarkupEscape(label);
	req.label = label;
	req.buttons = {TextOk(), TextCancel()};
	req.results = {IDOK, IDCANCEL};
	req.close_result = IDCLOSE;
	req.has_edit = true;
	// Editing works on a copy that lives until Show returns, so value is untouched unless the
	// answer is IDOK.
	std::string edited = value;
	req.edit_value = &edited;
	req.max_length = max_length;
	if(Show(req, Image()) != IDOK)
		return false;
	// Applied to the returned text whether it came from the window or a scripted answer. A
	// max_length of zero or less means no cut here.
	if(max_length > 0)
		edited = Utf8Mid(edited, 0, static_cast<size_t>(max_length));
	value = edited;
	return true;
}

} // namespace tk
