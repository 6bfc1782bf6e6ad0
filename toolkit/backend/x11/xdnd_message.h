#pragma once
// The client messages of the XDND drag-and-drop protocol, built and read as plain structures so
// they are checked without a server.
#include <vector>

#include "toolkit/draw/geometry.h"

#include <X11/Xlib.h>

namespace tk {

// The protocol version we speak; we also take drops from sources of version 3 and 4.
constexpr int kXdndVersion = 5;
constexpr int kXdndMinVersion = 3;

struct XdndAtoms {
	Atom aware, enter, position, status, leave, drop, finished, selection, type_list, action_copy;
};

// Every message names the window it goes to (`to`) and the sender's window (`from`).
XClientMessageEvent XdndEnter(const XdndAtoms& a, Window to, Window from, int version, const std::vector<Atom>& types);
XClientMessageEvent XdndPosition(const XdndAtoms& a, Window to, Window from, Point root, Time time, Atom action);
XClientMessageEvent XdndStatus(const XdndAtoms& a, Window to, Window from, bool accept, Atom action);
XClientMessageEvent XdndLeave(const XdndAtoms& a, Window to, Window from);
XClientMessageEvent XdndDrop(const XdndAtoms& a, Window to, Window from, Time time);
XClientMessageEvent XdndFinished(const XdndAtoms& a, Window to, Window from, bool accepted, Atom action);

// What a received message says. Each reader returns false for a message of another kind.
struct XdndEnterInfo {
	Window source = 0;
	int version = 0;
	bool type_list = false; // more than three types: the full list is the source's XdndTypeList
	std::vector<Atom> types; // the first three (None left out)
};
bool ReadXdndEnter(const XdndAtoms& a, const XClientMessageEvent& e, XdndEnterInfo& out);

struct XdndPositionInfo {
	Window source = 0;
	Point root; // pointer position on the screen
	Time time = CurrentTime;
	Atom action = None;
};
bool ReadXdndPosition(const XdndAtoms& a, const XClientMessageEvent& e, XdndPositionInfo& out);

struct XdndReply {
	Window target = 0;
	bool accept = false;
	Atom action = None;
};
bool ReadXdndStatus(const XdndAtoms& a, const XClientMessageEvent& e, XdndReply& out);
// From a target of protocol `version`: before 5 the message has no result and means accepted.
bool ReadXdndFinished(const XdndAtoms& a, const XClientMessageEvent& e, int version, XdndReply& out);

// Sender of XdndLeave or XdndDrop; `time` of the drop.
bool ReadXdndSource(Atom type, const XClientMessageEvent& e, Window& source, Time* time = nullptr);

} // namespace tk
