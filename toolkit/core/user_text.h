#pragma once
// A user's text file (a note, template, picklist, script, linked note or source, a file of
// settings the user edits) read in its own set and written back by one rule: in the set it was
// read in while that set holds every letter, else in UTF-8, which the caller tells the user of;
// an unedited text goes back byte for byte, and a byte that was not valid where it stood goes
// back as it came unless its line was edited.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/core/charset.h"

namespace tk {

// How the file was read, kept by whoever writes it back.
struct TextForm : TextEncoding {
	// Lines end with CR LF: a text handed back with LF alone gets them again.
	bool crlf = false;
	// Lines end with a lone CR (old Macintosh files, some OCR tools): the text reads with LF in its
	// place, and every line end of a text handed back becomes a CR again.
	bool cr = false;
	// A file whose lines end in more than one way (LF, CR LF, a lone CR): each line's end as read,
	// beside a hash of the line. A line handed back keeps its own end, an edited line the end of
	// the line it took the place of; only a line added takes CR LF. Empty for every other file.
	enum class Eol : unsigned char { Lf, CrLf, Cr };
	struct LineEnd {
		size_t hash;
		Eol eol;
	};
	std::vector<LineEnd> ends;
	// Each line that held bytes not valid where they stood: its number, how it shows (U+FFFD for
	// each such byte, no line end) and its bytes. A line written as it shows goes back with its
	// bytes: at its own place first, else at the first place left that shows it.
	struct KeptLine {
		size_t line;
		std::string shown, bytes;
	};
	std::vector<KeptLine> kept;
};

// The form of a new file: UTF-8, or `charset` when that is a single-byte set that converts.
TextForm NewTextForm(int charset = CHARSET_UTF8);

// The file's bytes as UTF-8 (see DecodeText; `setting` is the CHARSET setting), its form in `form`.
// Stray bytes of a UTF-8 text stay in it as they are; a control shows each as U+FFFD. A lone CR
// is a line end and reads as LF; LF and CR LF stay as they are.
std::string ReadUserText(std::string bytes, int setting, TextForm* form = nullptr);
// The same from a file; a missing or unreadable file reads as empty text, `ok` telling which.
std::string LoadUserText(const std::string& path, int setting, TextForm* form = nullptr, bool* ok = nullptr);
// The form of the file at `path` as reading it gives; `otherwise` when there is no such file.
TextForm UserTextFormOf(const std::string& path, int setting, const TextForm& otherwise = TextForm());

// The bytes that hold `text` in the file's form. When the form's single-byte set lacks a letter
// of it, the text goes in UTF-8 instead: `form` becomes UTF-8 and `unheld` (when given) receives
// the set that could not hold it; otherwise `unheld` is 0.
std::string EncodeUserText(std::string_view text, TextForm& form, int* unheld = nullptr);

// Writes `text` to `path` in the form (through SaveFile); `form` and `unheld` change as in
// EncodeUserText, and only once the file is written. False when it could not be written.
bool SaveUserText(const std::string& path, std::string_view text, TextForm& form, int* unheld = nullptr);
// The same in the form of the file it replaces (see UserTextFormOf), `otherwise` for a new file.
bool SaveUserTextAsFound(const std::string& path, std::string_view text, int setting, int* unheld = nullptr,
                         const TextForm& otherwise = TextForm());

} // namespace tk
