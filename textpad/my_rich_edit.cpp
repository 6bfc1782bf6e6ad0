/*
 * Loads and returns the editor's document as plain text or RTF, and remembers the line ends of a
 * plain-text file. Each way of replacing the document also sets the form, since GetDocumentText
 * writes with whatever form is current.
 */
#include "textpad/my_rich_edit.h"

#include <algorithm>
#include <climits>

#include "toolkit/richtext/rtf.h"

namespace vm {

void MyRichEdit::Layout()
{
	tk::RichEdit::Layout();
	// A hidden page has no width: the page keeps at least one pixel's worth of dots.
	SetPage(tk::Size(6 * std::max(GetSize().cx, 1), INT_MAX));
}

PlainTextForm PlainTextFormOf(std::string_view file_text)
{
	PlainTextForm f;
	// One CR LF anywhere decides for CR LF, even among bare LFs.
	if(file_text.find("\r\n") == std::string_view::npos && file_text.find('\n') != std::string_view::npos)
		f.eol = "\n";
	f.final_eol = file_text.ends_with('\n');
	return f;
}

std::string MyRichEdit::GetDocumentText() const
{
	return Get().GetPlainText(form.eol, form.final_eol);
}

void MyRichEdit::SetPlainText(const std::string& text)
{
	Pick(tk::RichText::FromPlainText(text));
	form = PlainTextForm();
}

void MyRichEdit::SetPlainFileText(const std::string& text, const PlainTextForm& f)
{
	std::string_view body = text;
	// Only one line end is taken off: "a\n\n" leaves "a\n", and the form's final line end stands
	// for the one removed.
	if(f.final_eol && body.ends_with('\n'))
		body.remove_suffix(body.ends_with("\r\n") ? 2 : 1);
	Pick(tk::RichText::FromPlainText(body));
	form = f;
}

void MyRichEdit::SetRtf(const std::string& rtf)
{
	Pick(tk::ParseRTF(rtf));
	form = PlainTextForm();
}

void MyRichEdit::Clear()
{
	// The form goes back to its defaults too, or the next text would be written with the old
	// file's line ends.
	tk::RichEdit::Clear();
	form = PlainTextForm();
}

std::string MyRichEdit::GetRtf() const
{
	return tk::EncodeRTF(Get());
}

} // namespace vm
