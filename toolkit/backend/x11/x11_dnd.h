#pragma once
// Drag and drop with other X programs over XDND: drops from them onto our windows, and drags
// from our windows that reach theirs as well as ours. Our headers come before Xlib's.
#include <functional>
#include <optional>

#include "toolkit/gui/top_window.h"

#include "toolkit/backend/x11/xdnd_message.h"

namespace tk {

class X11Selection;

const XdndAtoms& GetXdndAtoms();

// Tells other programs that `w` takes drops.
void MakeXdndAware(Window w);

// An XDND message to our window `win` of `top`; false when the message is of another kind.
// The window may be gone afterwards.
bool HandleXdndMessage(TopWindow& top, Window win, const XClientMessageEvent& e, X11Selection& selection);

// The drag behind TopWindow's drags on X: the pointer and keyboard are ours until the button is
// released (or Esc), `dispatch` serves every other event meanwhile. Nothing when the pointer
// cannot be grabbed.
std::optional<bool> RunX11Drag(TopWindow& source, const DragRequest& request, X11Selection& selection,
                               const std::function<void(XEvent&)>& dispatch);

// How long a target may take to answer a position, and to finish a drop, in ms.
constexpr int kXdndStatusMs = 1000;
constexpr int kXdndFinishMs = 5000;

} // namespace tk
