#pragma once
// The TextPad editor: the toolkit's rich-text editor showing its document as one continuous page
// as wide as the window, so the text wraps at the window's width.
#include <string>
#include <string_view>

#include "toolkit/core/user_text.h"
#include "toolkit/richtext/rich_edit.h"

namespace vm {

// How a plain-text file ends its lines, so that saving an unchanged document gives its bytes back.
struct PlainTextForm {
	std::string eol = "\r\n";
	bool final_eol = true; // the last line ends with a line end too
	tk::TextForm file; // how the file was read, so that saving writes it back the same way
};
// CR LF when the text holds one, else LF when it holds one, else CR LF; the final line end as found.
PlainTextForm PlainTextFormOf(std::string_view file_text);

class MyRichEdit : public tk::RichEdit {
public:
	// Page width 6 dots a pixel of the control's width, unbounded height.
	void Layout() override;

	// The document as plain text: paragraphs (and table cells) end with CR LF, the last too; for a
	// document opened from a plain-text file, with the line ends of that file.
	std::string GetDocumentText() const;
	// A text taken literally, never as markup: each line a paragraph, tabs kept, other control
	// characters dropped.
	void SetPlainText(const std::string& text);
	// The same for the text of a file of that form: the line end that closes the text closes its
	// last paragraph instead of opening an empty one, and the form is kept for GetDocumentText.
	void SetPlainFileText(const std::string& text, const PlainTextForm& form);
	// How the plain-text file was read (UTF-8 for every other document); a save updates it.
	tk::TextForm& FileForm() { return form.file; }
	// The document from RTF bytes, and as an RTF document.
	void SetRtf(const std::string& rtf);
	std::string GetRtf() const;
	void Clear();

private:
	PlainTextForm form;
};

} // namespace vm
