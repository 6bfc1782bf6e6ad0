#pragma once
// Clipboard and drag-and-drop data. Data travels as named formats: "text" is UTF-8 plain text;
// anything else (e.g. "MyAppData") is the program's own bytes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

inline constexpr const char* kTextFormat = "text";

// Formats in order of preference with their bytes.
struct ClipFormat {
	std::string format;
	std::string data;
};
using ClipData = std::vector<ClipFormat>;

// What a drop target sees during a drag: the offered formats, with the bytes fetched only when asked.
class PasteClip {
public:
	PasteClip() = default;
	PasteClip(std::vector<std::string> formats, std::function<std::string(const std::string&)> fetch, bool paste)
		: formats(std::move(formats)), fetch(std::move(fetch)), paste(paste) {}

	bool IsAvailable(std::string_view format) const;
	bool IsAvailableText() const { return IsAvailable(kTextFormat); }
	std::string Get(const std::string& format) const;
	std::string GetText() const { return Get(kTextFormat); }
	const std::vector<std::string>& GetFormats() const { return formats; }

	// The target takes the data (during drag-over: would take it; on the drop: has taken it).
	void Accept() { accepted = true; }
	void Reject() { accepted = false; }
	bool IsAccepted() const { return accepted; }
	// True for the drop itself, false for the drag-over calls before it.
	bool IsPaste() const { return paste; }

private:
	std::vector<std::string> formats;
	std::function<std::string(const std::string&)> fetch;
	bool paste = false;
	bool accepted = false;
};

// The program's internal drag format: FF FF FF FF then the text, no terminator.
std::string MakeInternalDragData(std::string_view text);
// The text of internal drag data; false when `data` is not in that form.
bool ReadInternalDragData(std::string_view data, std::string& text);

// The system clipboard, through the back end.
void ClearClipboard();
// False when the program could not take the clipboard (another program or the system refused it).
// The bytes are handed over as they are: a text moved in is not copied on its way (a whole sheet's
// copy is hundreds of megabytes).
bool AppendClipboard(const std::string& format, std::string data);
bool AppendClipboardText(std::string text);
// What a copy command uses: `data` replaces what the clipboard held. When the clipboard cannot be
// taken the user is told that nothing was copied, and the result is false.
bool WriteClipboard(ClipData data);
bool WriteClipboardText(std::string text);
std::string ReadClipboard(const std::string& format);
// The clipboard's text; empty when it holds none (for example only an image).
std::string ReadClipboardText();
bool IsClipboardAvailable(const std::string& format);
bool IsClipboardAvailableText();

} // namespace tk
