/*
 * Copies an image pixel by pixel into a new 8-bit RGBA pixbuf.
 */
#include "toolkit/backend/gtk3/gtk3_pixbuf.h"

#include <gtk/gtk.h>

namespace tk {

GdkPixbuf* ToPixbuf(const Image& img)
{
	if(img.IsEmpty())
		return nullptr;
	GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, img.GetWidth(), img.GetHeight());
	int stride = gdk_pixbuf_get_rowstride(pb);
	guchar* px = gdk_pixbuf_get_pixels(pb);
	for(int y = 0; y < img.GetHeight(); y++)
		for(int x = 0; x < img.GetWidth(); x++) {
			RGBA c = img.GetPixel(x, y);
			// Rows are found by the pixbuf's own stride, which need not equal the width times 4.
			guchar* p = px + y * stride + x * 4;
			p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
		}
	return pb;
}

} // namespace tk
