#pragma once
// Message boxes and the one-line text prompt. Texts are message markup (markup.h); use
// MarkupEscape for values inserted into them, or `plain` for a text shown exactly as given.
// Results: IDOK / IDYES (1), IDNO (0), IDCANCEL (-1) and IDCLOSE (-2) for the window's close box.
#include <string>
#include <vector>

#include "toolkit/draw/image.h"

namespace tk {

struct PromptButton {
	std::string label;
	int result = 1;
};

struct PromptOptions {
	std::string title;  // empty: the default title
	std::string text;
	bool plain = false; // text shown literally
	Image icon;
	std::vector<PromptButton> buttons; // left to right; the first is the default (Enter)
	int close_result = -2;             // what the close box gives
};

int Prompt(const PromptOptions& options);

void PromptOK(const std::string& text);
void Exclamation(const std::string& text);
// IDYES or IDNO; the close box gives IDCLOSE.
int PromptYesNo(const std::string& text);
// IDYES, IDNO, IDCANCEL, or IDCLOSE for the close box.
int PromptYesNoCancel(const std::string& text);
// The same with a title and button texts of the caller's choosing.
int PromptYesNo(const std::string& title, const std::string& text, const std::string& yes, const std::string& no);
int PromptYesNoCancel(const std::string& title, const std::string& text, const std::string& yes,
                      const std::string& no, const std::string& cancel);

// One-line text prompt: `value` is shown for editing and receives the text on OK; at most
// max_length characters (0: no limit). False (value unchanged) on Cancel or close.
bool EditText(std::string& value, const std::string& title, const std::string& label, int max_length = 0);

// A message longer than `maxlines` lines or `maxbytes` bytes cut there, with a last line telling
// how many lines were left out ("… and 99,980 more lines"); every prompt shows its text so.
std::string BoundPromptText(const std::string& markup, size_t maxlines = 30, size_t maxbytes = 6000);

// Title of prompts that give none (the program's name). The standard buttons (OK, Cancel, Yes, No)
// come in the current language.

void SetPromptTitle(const std::string& title);
const std::string& GetPromptTitle();

} // namespace tk
