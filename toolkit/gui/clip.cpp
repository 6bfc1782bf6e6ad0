/*
 * Passes clipboard calls to the back end driver and marks text for internal drags. WriteClipboard
 * replaces the contents and tells the user when that fails, while AppendClipboard just returns
 * false. PasteClip fetches bytes only for a format that was offered.
 */
#include "toolkit/gui/clip.h"

#include <algorithm>

#include "toolkit/core/translate.h"
#include "toolkit/gui/driver.h"
#include "toolkit/gui/prompt.h"

namespace tk {

bool PasteClip::IsAvailable(std::string_view format) const
{
	return std::find(formats.begin(), formats.end(), format) != formats.end();
}

std::string PasteClip::Get(const std::string& format) const
{
	// An empty result can also mean an offered format without data; IsAvailable tells the two
	// apart.
	if(!IsAvailable(format) || !fetch)
		return std::string();
	return fetch(format);
}

// The byte FF never occurs in valid UTF-8, so ordinary text cannot begin with this mark. The array
// has no terminator, hence the explicit length 4 wherever it is used.
static const char kInternalMark[4] = {'\xff', '\xff', '\xff', '\xff'};

std::string MakeInternalDragData(std::string_view text)
{
	std::string s(kInternalMark, 4);
	s += text;
	return s;
}

bool ReadInternalDragData(std::string_view data, std::string& text)
{
	// Data of exactly 4 marked bytes is valid and gives an empty text. On false, text is left as
	// it was.
	if(data.size() < 4 || data.substr(0, 4) != std::string_view(kInternalMark, 4))
		return false;
	text = std::string(data.substr(4));
	return true;
}

void ClearClipboard()
{
	GetDriver().ClipboardClear();
}

bool AppendClipboard(const std::string& format, std::string data)
{
	return GetDriver().ClipboardAppend(format, std::move(data));
}

bool AppendClipboardText(std::string text)
{
	return AppendClipboard(kTextFormat, std::move(text));
}

bool WriteClipboard(ClipData data)
{
	if(!GetDriver().ClipboardSet(std::move(data))) {
		// A copy that silently left the clipboard empty would be pasted as nothing later.
		Exclamation(t_("The clipboard could not be taken, so nothing was copied. Please try again."));
		return false;
	}
	return true;
}

bool WriteClipboardText(std::string text)
{
	ClipData data(1);
	data[0].format = kTextFormat;
	data[0].data = std::move(text);
	return WriteClipboard(std::move(data));
}

std::string ReadClipboard(const std::string& format)
{
	return GetDriver().ClipboardRead(format);
}

std::string ReadClipboardText()
{
	return ReadClipboard(kTextFormat);
}

bool IsClipboardAvailable(const std::string& format)
{
	return GetDriver().ClipboardHas(format);
}

bool IsClipboardAvailableText()
{
	return IsClipboardAvailable(kTextFormat);
}

} // namespace tk
