#pragma once
// The TextPad editor: the toolkit's rich-text editor showing its document as one continuous page
// as wide as the window, so the text wraps at the window's width.
#include <string>

#include "toolkit/richtext/rich_edit.h"

namespace vm {

class MyRichEdit : public tk::RichEdit {
public:
	// Page width 6 dots a pixel of the control's width, unbounded height.
	void Layout() override;

	// The document as plain text: each paragraph (and table cell) ends with CR LF, the last too.
	std::string GetDocumentText() const;
	// A text taken literally, never as markup: each line a paragraph, tabs kept, other control
	// characters dropped.
	void SetPlainText(const std::string& text);
	// The document from RTF bytes, and as an RTF document.
	void SetRtf(const std::string& rtf);
	std::string GetRtf() const;
};

} // namespace vm
