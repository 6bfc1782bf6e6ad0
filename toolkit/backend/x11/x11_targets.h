#pragma once
// Between the toolkit's format names ("text", "MyAppData") and the selection targets other X
// programs offer and ask for, for the clipboard and for drag and drop alike.
#include <memory>
#include <string>
#include <vector>

namespace tk {

// Targets offered for our formats, in order of preference ("text" becomes the usual text names).
std::vector<std::string> TargetsForFormats(const std::vector<std::string>& formats);
// The toolkit format of a target ("text" for every text name).
std::string FormatOfTarget(const std::string& target);
// The offered target best serving `format`, empty when there is none.
std::string PickTarget(const std::string& format, const std::vector<std::string>& offered);
// Received bytes of `target` as the toolkit's data: text in UTF-8 without trailing NULs (Latin-1
// for STRING, and for plain text that is no valid UTF-8); other formats as they came.
std::string DecodeTarget(const std::string& target, std::string bytes);
// Our bytes of a format as `target` asks for them (text as Latin-1 for STRING).
std::string EncodeTarget(const std::string& target, const std::string& data);
// The same for bytes held shared: the very bytes, uncopied, where the target takes them as they are.
std::shared_ptr<const std::string> EncodeTarget(const std::string& target, std::shared_ptr<const std::string> data);

std::string Latin1ToUtf8(const std::string& s);
std::string Utf8ToLatin1(const std::string& s); // '?' for what Latin-1 lacks

} // namespace tk
