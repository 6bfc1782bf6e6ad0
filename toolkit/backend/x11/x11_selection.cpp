#include "toolkit/core/utf8.h"

#include "toolkit/backend/x11/x11_selection.h"

#include <X11/Xatom.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <poll.h>

#include "toolkit/backend/x11/x11_display.h"
#include "toolkit/backend/x11/x11_targets.h"

namespace tk {

namespace {

int64_t NowMs()
{
	using namespace std::chrono;
	return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct Match {
	int type;
	Atom atom;
};

Bool IsAnswer(Display*, XEvent* e, XPointer arg)
{
	const Match& m = *reinterpret_cast<const Match*>(arg);
	Window helper = X11().helper;
	if(e->type != m.type)
		return False;
	if(m.type == SelectionNotify)
		return e->xselection.requestor == helper && e->xselection.selection == m.atom;
	return e->xproperty.window == helper && e->xproperty.atom == m.atom && e->xproperty.state == PropertyNewValue;
}

// Takes the first event matching `m` out of the queue, waiting at most X11Selection::kWaitMs;
// other events stay queued for the normal dispatch.
bool WaitFor(Match m, XEvent& out)
{
	Display* dpy = X11().dpy;
	int64_t deadline = NowMs() + X11Selection::kWaitMs;
	for(;;) {
		if(XCheckIfEvent(dpy, &out, IsAnswer, reinterpret_cast<XPointer>(&m)))
			return true;
		int64_t left = deadline - NowMs();
		if(left <= 0)
			return false;
		pollfd p{ConnectionNumber(dpy), POLLIN, 0};
		poll(&p, 1, static_cast<int>(left));
		XEventsQueued(dpy, QueuedAfterReading);
	}
}

// Reads and deletes a property of the helper window; format-32 items come as the longs Xlib uses.
bool TakeProperty(Atom property, Atom& type, int& format, std::string& bytes)
{
	X11Display& x = X11();
	unsigned long count = 0, after = 0;
	unsigned char* data = nullptr;
	if(XGetWindowProperty(x.dpy, x.helper, property, 0, static_cast<long>(X11Selection::kMaxBytes / 4), True,
	                      AnyPropertyType, &type, &format, &count, &after, &data) != Success)
		return false;
	size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
	bytes.assign(reinterpret_cast<const char*>(data), data ? count * unit : 0);
	if(data)
		XFree(data);
	return type != None;
}

size_t MaxPropertyBytes(Display* dpy)
{
	long units = XExtendedMaxRequestSize(dpy);
	if(units <= 0)
		units = XMaxRequestSize(dpy);
	return static_cast<size_t>(units) * 4 - 256;
}

} // namespace

Atom X11Selection::TargetOf(const std::string& format) const
{
	return format == "text" ? X11().atom.utf8_string : X11Atom(format.c_str());
}

void X11Selection::Clear()
{
	content.clear();
	if(owned) {
		XSetSelectionOwner(X11().dpy, selection, None, X11ServerTime());
		owned = false;
	}
}

bool X11Selection::Put(const std::string& format, std::string data)
{
	X11Display& x = X11();
	content[format] = std::make_shared<const std::string>(std::move(data));
	if(!owned || XGetSelectionOwner(x.dpy, selection) != x.helper) {
		Time now = X11ServerTime();
		XSetSelectionOwner(x.dpy, selection, x.helper, now);
		owned = XGetSelectionOwner(x.dpy, selection) == x.helper;
		if(owned)
			owned_since = now;
		else {
			std::fprintf(stderr, "X11: could not take the %s selection\n", X11AtomName(selection).c_str());
			content.clear();
		}
	}
	return owned;
}

bool X11Selection::Set(std::vector<std::pair<std::string, std::string>> formats)
{
	if(formats.empty()) {
		Clear();
		return true;
	}
	std::map<std::string, std::shared_ptr<const std::string>> fresh;
	for(auto& [format, data] : formats)
		fresh[format] = std::make_shared<const std::string>(std::move(data));
	X11Display& x = X11();
	// Taken again even when we own it, so that the new content has its own time.
	const Time now = X11ServerTime();
	XSetSelectionOwner(x.dpy, selection, x.helper, now);
	owned = XGetSelectionOwner(x.dpy, selection) == x.helper;
	if(!owned) {
		std::fprintf(stderr, "X11: could not take the %s selection\n", X11AtomName(selection).c_str());
		content.clear();
		return false;
	}
	owned_since = now;
	content = std::move(fresh);
	return true;
}

X11Selection::Answer X11Selection::Convert(Atom target, Atom& type, int& format, std::string& bytes, Time time)
{
	X11Display& x = X11();
	Atom property = x.atom.selection_property;
	XDeleteProperty(x.dpy, x.helper, property);
	XConvertSelection(x.dpy, selection, target, property, x.helper, time == CurrentTime ? X11ServerTime() : time);
	XEvent e;
	if(!WaitFor({SelectionNotify, selection}, e))
		return Answer::Silent;
	if(e.xselection.property == None || !TakeProperty(property, type, format, bytes))
		return Answer::Refused;
	if(type != x.atom.incr)
		return Answer::Data;
	// Large content comes in pieces: each new value of the property is the next one, an empty
	// value ends it.
	std::string all;
	for(;;) {
		if(!WaitFor({PropertyNotify, property}, e))
			return Answer::Silent;
		std::string piece;
		// A notice of a value already taken (the announcement's own, say) finds no property.
		if(!TakeProperty(property, type, format, piece))
			continue;
		if(piece.empty())
			break;
		if(all.size() + piece.size() > kMaxBytes)
			return Answer::Refused;
		all += piece;
	}
	bytes = std::move(all);
	return Answer::Data;
}

X11Selection::Answer X11Selection::Targets(std::vector<Atom>& list)
{
	Atom type;
	int format = 0;
	std::string bytes;
	Answer a = Convert(X11().atom.targets, type, format, bytes);
	if(a == Answer::Data && format == 32) {
		const long* p = reinterpret_cast<const long*>(bytes.data());
		for(size_t i = 0; i < bytes.size() / sizeof(long); i++)
			list.push_back(static_cast<Atom>(p[i]));
	}
	return a;
}

std::string X11Selection::Read(const std::string& format)
{
	// Asking ourselves through the server would wait for an answer we cannot give while waiting.
	// The server decides who owns it: another program may have taken it before we saw the notice.
	if(XGetSelectionOwner(X11().dpy, selection) == X11().helper) {
		auto it = content.find(format);
		return it == content.end() ? std::string() : *it->second;
	}
	std::string bytes;
	Answer answer = ReadTarget(TargetOf(format), bytes);
	if(answer == Answer::Data)
		return format == "text" ? DecodeTarget("UTF8_STRING", std::move(bytes)) : bytes;
	// Older programs offer only Latin-1 text; an owner that did not answer is not asked again.
	if(format == "text" && answer != Answer::Silent && ReadTarget(XA_STRING, bytes) == Answer::Data)
		return DecodeTarget("STRING", std::move(bytes));
	return std::string();
}

X11Selection::Answer X11Selection::ReadTarget(Atom target, std::string& bytes, Time time)
{
	Atom type;
	int format = 0;
	Answer answer = Convert(target, type, format, bytes, time);
	if(answer == Answer::Data && format != 8)
		return Answer::Refused;
	return answer;
}

bool X11Selection::Has(const std::string& format)
{
	if(XGetSelectionOwner(X11().dpy, selection) == X11().helper)
		return content.count(format) > 0;
	std::vector<Atom> targets;
	Answer answer = Targets(targets);
	if(answer == Answer::Silent)
		return false;
	if(targets.empty())
		return !Read(format).empty(); // an owner that does not list its targets
	for(Atom t : targets)
		if(FormatOfTarget(X11AtomName(t)) == format)
			return true;
	return false;
}

bool X11Selection::Serve(Window requestor, Atom property, Atom target)
{
	X11Display& x = X11();
	X11Atoms& a = x.atom;
	if(target == a.targets) {
		std::vector<std::string> formats;
		for(const auto& [format, data] : content)
			formats.push_back(format);
		std::vector<Atom> list{a.targets};
		for(const std::string& t : TargetsForFormats(formats))
			list.push_back(X11Atom(t.c_str()));
		XChangeProperty(x.dpy, requestor, property, XA_ATOM, 32, PropModeReplace,
		                reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
		return true;
	}
	std::string name = X11AtomName(target);
	auto it = content.find(FormatOfTarget(name));
	if(it == content.end())
		return false;
	std::shared_ptr<const std::string> data = EncodeTarget(name, it->second);
	Atom type = target == a.text ? a.utf8_string : target;
	if(data->size() > std::min(MaxPropertyBytes(x.dpy), kPieceBytes * 16)) {
		StartTransfer(requestor, property, type, std::move(data));
		return true;
	}
	XChangeProperty(x.dpy, requestor, property, type, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(data->data()),
	                static_cast<int>(data->size()));
	return true;
}

void X11Selection::SaveToManager()
{
	X11Display& x = X11();
	Atom manager = X11Atom("CLIPBOARD_MANAGER");
	if(!owned || content.empty() || XGetSelectionOwner(x.dpy, manager) == None)
		return;
	// No property: the manager is to save every target we list.
	XConvertSelection(x.dpy, manager, X11Atom("SAVE_TARGETS"), None, x.helper, X11ServerTime());
	XFlush(x.dpy);
	int64_t deadline = NowMs() + kSaveMs;
	for(;;) {
		XEvent e;
		if(XCheckTypedWindowEvent(x.dpy, x.helper, SelectionRequest, &e)) {
			HandleRequest(e.xselectionrequest);
			XFlush(x.dpy);
			continue;
		}
		if(XCheckTypedEvent(x.dpy, PropertyNotify, &e)) {
			HandlePropertyDelete(e.xproperty);
			continue;
		}
		if(XCheckTypedWindowEvent(x.dpy, x.helper, SelectionNotify, &e) && e.xselection.selection == manager)
			return;
		int64_t left = deadline - NowMs();
		if(left <= 0)
			return;
		pollfd p{ConnectionNumber(x.dpy), POLLIN, 0};
		poll(&p, 1, static_cast<int>(std::min<int64_t>(left, 50)));
	}
}

void X11Selection::StartTransfer(Window requestor, Atom property, Atom type, std::shared_ptr<const std::string> data)
{
	X11Display& x = X11();
	DropIdleTransfers();
	// A new request on the same property replaces one the requestor gave up.
	std::erase_if(transfers, [&](const Transfer& t) { return t.requestor == requestor && t.property == property; });
	// The requestor's deletions of the property are our cue for each piece.
	XSelectInput(x.dpy, requestor, PropertyChangeMask);
	long size = static_cast<long>(std::min<size_t>(data->size(), 0x7fffffff));
	XChangeProperty(x.dpy, requestor, property, x.atom.incr, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
	transfers.push_back({requestor, property, type, std::move(data), 0, NowMs()});
}

void X11Selection::DropIdleTransfers()
{
	int64_t now = NowMs();
	std::erase_if(transfers, [&](const Transfer& t) {
		if(now - t.last_ms < kTransferIdleMs)
			return false;
		std::fprintf(stderr, "X11: a program stopped reading the %s selection; its transfer is dropped\n",
		             X11AtomName(selection).c_str());
		XSelectInput(X11().dpy, t.requestor, NoEventMask);
		return true;
	});
}

bool X11Selection::HandlePropertyDelete(const XPropertyEvent& e)
{
	if(e.state != PropertyDelete)
		return false;
	auto it = std::find_if(transfers.begin(), transfers.end(),
	                       [&](const Transfer& t) { return t.requestor == e.window && t.property == e.atom; });
	if(it == transfers.end())
		return false;
	Display* dpy = X11().dpy;
	size_t n = std::min(kPieceBytes, it->data->size() - it->sent);
	// The last, empty piece tells the requestor that all has come.
	XChangeProperty(dpy, it->requestor, it->property, it->type, 8, PropModeReplace,
	                reinterpret_cast<const unsigned char*>(it->data->data() + it->sent), static_cast<int>(n));
	it->sent += n;
	it->last_ms = NowMs();
	if(n == 0) {
		XSelectInput(dpy, it->requestor, NoEventMask);
		transfers.erase(it);
	}
	XFlush(dpy);
	return true;
}

bool X11Selection::HandleRequest(const XSelectionRequestEvent& e)
{
	if(e.selection != selection)
		return false;
	// Very old requestors name no property; the target then doubles as one.
	Atom property = e.property == None ? e.target : e.property;
	XEvent reply{};
	reply.xselection.type = SelectionNotify;
	reply.xselection.display = e.display;
	reply.xselection.requestor = e.requestor;
	reply.xselection.selection = e.selection;
	reply.xselection.target = e.target;
	reply.xselection.time = e.time;
	reply.xselection.property = owned && Serve(e.requestor, property, e.target) ? property : None;
	XSendEvent(e.display, e.requestor, False, NoEventMask, &reply);
	return true;
}

bool X11Selection::HandleClear(const XSelectionClearEvent& e)
{
	if(e.selection != selection)
		return false;
	// The notice of a change we made ourselves (giving the selection up just before taking it
	// again for new content) arrives after the new content is in place and must leave it alone.
	if(owned && (e.time < owned_since || XGetSelectionOwner(X11().dpy, selection) == X11().helper))
		return true;
	// Another program took the selection: our formats went with it.
	owned = false;
	content.clear();
	return true;
}

} // namespace tk
