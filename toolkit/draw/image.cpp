/*
 * Converts pixels between writable and shared form: an Image takes over a buffer's storage by
 * move, while ToBuffer copies it out, so edits never reach images sharing those pixels.
 */
#include "toolkit/draw/image.h"

namespace tk {

ImageBuffer::ImageBuffer(Size s, RGBA fill)
{
	if(s.cx > 0 && s.cy > 0) {
		size = s;
		pixels.assign(static_cast<size_t>(s.cx) * static_cast<size_t>(s.cy), fill);
	}
}

ImageBuffer::ImageBuffer(Size s, NoFill)
{
	if(s.cx > 0 && s.cy > 0) {
		size = s;
		pixels.resize(static_cast<size_t>(s.cx) * static_cast<size_t>(s.cy));
	}
}

Image::Image(ImageBuffer&& buffer)
{
	hotspot = buffer.hotspot;
	if(buffer.IsEmpty())
		return;
	auto d = std::make_shared<Data>();
	static_cast<ImageBuffer&>(*d) = std::move(buffer);
	data = std::move(d);
}

ImageBuffer Image::ToBuffer() const
{
	ImageBuffer b;
	if(data)
		b = *data;
	b.SetHotSpot(hotspot);
	return b;
}

std::shared_ptr<void>& Image::DrawCache() const
{
	static std::shared_ptr<void> none;
	if(!data) {
		// All empty images share this slot, so it is cleared on every call.
		none.reset();
		return none;
	}
	return data->cache;
}

} // namespace tk
