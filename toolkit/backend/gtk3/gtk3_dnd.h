#pragma once
// GTK drag and drop for our windows: drops from other programs (and our own drags) reach the
// TopWindow through EventDrag and EventDragLeave; drags from our windows go out through GTK, so
// they reach other programs too, with the drag image beside the pointer.
#include <optional>

#include "toolkit/gui/top_window.h"

typedef struct _GtkWidget GtkWidget;

namespace tk {

// Makes `area`, the drawing area of `top`, a drop target.
void AttachGtkDropTarget(GtkWidget* area, TopWindow& top);
void DetachGtkDropTarget(GtkWidget* area, TopWindow& top);

// Runs a drag from `area` (the drag starts with the event being handled) until the drop or Esc;
// nothing when GTK does not start it.
std::optional<bool> RunGtkDrag(GtkWidget* area, const DragRequest& request);

// How long a drop target waits for another program's data, in ms.
constexpr int kGtkDropDataMs = 2000;

} // namespace tk
