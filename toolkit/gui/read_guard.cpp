/*
 * Turns a failed read into a message for the user. LoadFileOrTell handles a failure that LoadFile
 * reports, ReadWithinMemory one that arrives as std::bad_alloc; both take their wording for an
 * oversized file from ReadFailureMessage.
 */
#include "toolkit/gui/read_guard.h"

#include <new>

#include "toolkit/core/translate.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"

namespace tk {

std::string ReadFailureMessage(const std::string& name, ReadFailure why)
{
	const std::string reason = why == ReadFailure::NotRegular ? t_("is not a regular file")
	                           : why == ReadFailure::TooLarge ? t_("is too large for the memory left")
	                                                          : t_("cannot be read");
	return MarkupEscape(name) + " " + reason + ".";
}

std::string UnreadMessage(const std::string& path, ReadFailure why, const std::string& unreadable)
{
	// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
	return why == ReadFailure::Unreadable ? unreadable : ReadFailureMessage(path.substr(path.rfind('/') + 1), why);
}

std::optional<std::string> LoadFileOrTell(const std::string& path, const std::string& unreadable)
{
	bool ok = false;
	ReadFailure why = ReadFailure::Unreadable;
	std::string text = LoadFile(path, &ok, &why);
	if(ok)
		return text;
	Exclamation(UnreadMessage(path, why, unreadable));
	return std::nullopt;
}

bool ReadWithinMemory(const std::function<void()>& read, const std::function<std::string()>& undo,
                      std::string* message)
{
	try {
		read();
		return true;
	}
	catch(const std::bad_alloc&) {
	}
	// Built after the handler, once unwinding has released the read's local objects, so these
	// strings have memory to use. Exceptions of other types pass through and `undo` does not run.
	const std::string told = ReadFailureMessage(undo(), ReadFailure::TooLarge);
	if(message)
		*message = told;
	else
		Exclamation(told);
	return false;
}

} // namespace tk
