#pragma once
// Our images as GDK pixbufs (window icons, drag images).
#include "toolkit/draw/image.h"

typedef struct _GdkPixbuf GdkPixbuf;

namespace tk {

// A new pixbuf (the caller unrefs it), or null for an empty image.
GdkPixbuf* ToPixbuf(const Image& img);

} // namespace tk
