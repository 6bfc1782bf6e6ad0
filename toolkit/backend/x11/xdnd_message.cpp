/*
 * Converts between XDND client messages and plain values; nothing here sends an event or needs a
 * display connection. Each builder starts from Message, which stores the sender's window in
 * data.l[0], and then fills the slots its own message uses. Each reader first checks the event
 * with Is and leaves its outputs untouched when the event is of another kind. Both directions rely
 * on the caller's atoms.
 */
#include "toolkit/backend/x11/xdnd_message.h"

#include <cstdint>

namespace tk {

namespace {

XClientMessageEvent Message(Atom type, Window to, Window from)
{
	// Zeroed first, so a slot that a builder does not set goes out as 0.
	XClientMessageEvent e{};
	e.type = ClientMessage;
	e.window = to;
	e.message_type = type;
	e.format = 32;
	e.data.l[0] = static_cast<long>(from);
	return e;
}

bool Is(const XClientMessageEvent& e, Atom type)
{
	// An atom left at None must not match an event whose message_type is 0 as well.
	return e.type == ClientMessage && e.format == 32 && e.message_type == type && type != None;
}

Window From(const XClientMessageEvent& e)
{
	return static_cast<Window>(e.data.l[0]);
}

} // namespace

XClientMessageEvent XdndEnter(const XdndAtoms& a, Window to, Window from, int version, const std::vector<Atom>& types)
{
	XClientMessageEvent e = Message(a.enter, to, from);
	// The version sits in bits 24 to 31 and bit 0 announces more than three types: version 5 with
	// four types gives 0x05000001.
	e.data.l[1] = (static_cast<long>(version) << 24) | (types.size() > 3 ? 1 : 0);
	for(size_t i = 0; i < 3 && i < types.size(); i++)
		e.data.l[2 + i] = static_cast<long>(types[i]);
	return e;
}

XClientMessageEvent XdndPosition(const XdndAtoms& a, Window to, Window from, Point root, Time time, Atom action)
{
	XClientMessageEvent e = Message(a.position, to, from);
	// The masks keep a negative coordinate within its 16 bits; an unmasked negative y would
	// overwrite x. The point (-10, 20) gives 0xfff60014.
	e.data.l[2] = (static_cast<long>(root.x & 0xffff) << 16) | (root.y & 0xffff);
	e.data.l[3] = static_cast<long>(time);
	e.data.l[4] = static_cast<long>(action);
	return e;
}

XClientMessageEvent XdndStatus(const XdndAtoms& a, Window to, Window from, bool accept, Atom action)
{
	XClientMessageEvent e = Message(a.status, to, from);
	// Bit 1: send positions also while the pointer stays inside one rectangle (we give none), as
	// the control under the pointer decides anew at every position.
	e.data.l[1] = (accept ? 1 : 0) | 2;
	e.data.l[4] = accept ? static_cast<long>(action) : 0;
	return e;
}

XClientMessageEvent XdndLeave(const XdndAtoms& a, Window to, Window from)
{
	return Message(a.leave, to, from);
}

XClientMessageEvent XdndDrop(const XdndAtoms& a, Window to, Window from, Time time)
{
	XClientMessageEvent e = Message(a.drop, to, from);
	e.data.l[2] = static_cast<long>(time);
	return e;
}

XClientMessageEvent XdndFinished(const XdndAtoms& a, Window to, Window from, bool accepted, Atom action)
{
	XClientMessageEvent e = Message(a.finished, to, from);
	e.data.l[1] = accepted ? 1 : 0;
	e.data.l[2] = accepted ? static_cast<long>(action) : 0;
	return e;
}

bool ReadXdndEnter(const XdndAtoms& a, const XClientMessageEvent& e, XdndEnterInfo& out)
{
	if(!Is(e, a.enter))
		return false;
	// Types are appended below, so a structure used before must be emptied or it would keep the
	// old ones.
	out = XdndEnterInfo();
	out.source = From(e);
	unsigned long flags = static_cast<unsigned long>(e.data.l[1]);
	out.version = static_cast<int>((flags >> 24) & 0xff);
	out.type_list = flags & 1;
	for(int i = 2; i < 5; i++)
		if(Atom t = static_cast<Atom>(e.data.l[i]); t != None)
			out.types.push_back(t);
	return true;
}

bool ReadXdndPosition(const XdndAtoms& a, const XClientMessageEvent& e, XdndPositionInfo& out)
{
	if(!Is(e, a.position))
		return false;
	out.source = From(e);
	unsigned long xy = static_cast<unsigned long>(e.data.l[2]);
	// Each coordinate is a signed 16-bit value: windows left of or above the first monitor.
	out.root = Point(static_cast<int16_t>((xy >> 16) & 0xffff), static_cast<int16_t>(xy & 0xffff));
	out.time = static_cast<Time>(e.data.l[3]);
	out.action = static_cast<Atom>(e.data.l[4]);
	return true;
}

bool ReadXdndStatus(const XdndAtoms& a, const XClientMessageEvent& e, XdndReply& out)
{
	if(!Is(e, a.status))
		return false;
	out.target = From(e);
	out.accept = e.data.l[1] & 1;
	// The action of a refusal is ignored, whatever the target put there.
	out.action = out.accept ? static_cast<Atom>(e.data.l[4]) : None;
	return true;
}

bool ReadXdndFinished(const XdndAtoms& a, const XClientMessageEvent& e, int version, XdndReply& out)
{
	if(!Is(e, a.finished))
		return false;
	out.target = From(e);
	// Before version 5 the message carried no result; a target that sent it took the drop.
	out.accept = version >= 5 ? (e.data.l[1] & 1) != 0 : true;
	// Copied as sent even when accept is false, unlike in ReadXdndStatus.
	out.action = static_cast<Atom>(e.data.l[2]);
	return true;
}

bool ReadXdndSource(Atom type, const XClientMessageEvent& e, Window& source, Time* time)
{
	if(!Is(e, type))
		return false;
	source = From(e);
	// This slot holds a time only in a drop message; for a leave message the caller passes no
	// pointer.
	if(time)
		*time = static_cast<Time>(e.data.l[2]);
	return true;
}

} // namespace tk
