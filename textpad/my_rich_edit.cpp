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

std::string MyRichEdit::GetDocumentText() const
{
	return Get().GetPlainText("\r\n", true);
}

void MyRichEdit::SetPlainText(const std::string& text)
{
	Pick(tk::RichText::FromPlainText(text));
}

void MyRichEdit::SetRtf(const std::string& rtf)
{
	Pick(tk::ParseRTF(rtf));
}

std::string MyRichEdit::GetRtf() const
{
	return tk::EncodeRTF(Get());
}

} // namespace vm
