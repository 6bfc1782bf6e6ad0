#pragma once
// One X selection (CLIPBOARD or PRIMARY): what we offer while we own it, served to other programs
// on request (TARGETS, the usual text names and our own formats by name), and reading what
// another owner offers with a bounded wait.
#include <X11/Xlib.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class X11Selection {
public:
	explicit X11Selection(Atom selection) : selection(selection) {}

	// Forgets our content and gives the selection up.
	void Clear();
	// Adds a format ("text" is UTF-8 text) to what we offer, taking the selection if needed.
	// False when the server would not give us the selection; what we offered is then dropped.
	// The bytes are kept as they came and served to every requestor without a copy.
	bool Put(const std::string& format, std::string data);
	// Offers `formats` (moved) instead of what we offered: the selection is taken anew for them, and
	// the old content is dropped once it is (transfers under way keep theirs to the end). False as Put.
	bool Set(std::vector<std::pair<std::string, std::string>> formats);
	// The content in `format`, empty when there is none or the owner does not answer in time.
	std::string Read(const std::string& format);
	bool Has(const std::string& format);
	enum class Answer { Data, Refused, Silent };
	// The owner's bytes (8-bit items) of one target, asked for at `time` (the server's now when
	// CurrentTime); Silent when the owner did not answer in time.
	Answer ReadTarget(Atom target, std::string& bytes, Time time = CurrentTime);
	bool IsOwned() const { return owned; }
	// Hands what we own to a running clipboard manager, so it outlives the program; waits a
	// bounded time.
	void SaveToManager();

	// Events on our helper window; false when the event is about another selection.
	bool HandleRequest(const XSelectionRequestEvent& e);
	bool HandleClear(const XSelectionClearEvent& e);
	// A requestor took a piece of a large transfer (it deleted the property): the next piece goes.
	// False when the event belongs to no transfer of ours.
	bool HandlePropertyDelete(const XPropertyEvent& e);
	bool IsTransferring() const { return !transfers.empty(); }

	// How long a reader waits for each answer of the owner, in ms.
	static constexpr int kWaitMs = 1000;
	// Content larger than this is not read, so a hostile owner cannot exhaust memory.
	// How long a clipboard manager may take to copy our content, in ms.
	static constexpr int kSaveMs = 2000;
	static constexpr size_t kMaxBytes = 256u << 20;
	// Content larger than one request goes in pieces of this size (the incremental protocol).
	static constexpr size_t kPieceBytes = 256u << 10;
	// A requestor that takes no piece for this long is given up, in ms.
	static constexpr int kTransferIdleMs = 10000;

private:
	Atom selection;
	bool owned = false;
	Time owned_since = CurrentTime;
	// Shared with the transfers under way, so a large text is held once however many read it.
	std::map<std::string, std::shared_ptr<const std::string>> content;
	// Large content being handed over piece by piece, one per requestor and property.
	struct Transfer {
		Window requestor;
		Atom property, type;
		std::shared_ptr<const std::string> data;
		size_t sent = 0;
		int64_t last_ms = 0;
	};
	std::vector<Transfer> transfers;

	Atom TargetOf(const std::string& format) const;
	Answer Targets(std::vector<Atom>& list);
	// Asks the owner for `target`; an owner that does not answer in time is Silent.
	Answer Convert(Atom target, Atom& type, int& format, std::string& bytes, Time time = CurrentTime);
	bool Serve(Window requestor, Atom property, Atom target);
	// Starts handing `data` over in pieces: announces its size, then waits for the requestor.
	void StartTransfer(Window requestor, Atom property, Atom type, std::shared_ptr<const std::string> data);
	void DropIdleTransfers();
};

} // namespace tk
