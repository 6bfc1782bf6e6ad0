// The PNG decoder on any bytes: an empty picture or a sound one, never a crash; what it gives survives the encoder.
#include "fuzz/image_fuzz_check.h"
#include "toolkit/draw/image_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	LimitFuzzPictures();
	bool cut = false;
	tk::Image img = tk::DecodePng(FuzzBytes(data, size), nullptr, {}, &cut);
	CheckDecoded(img, cut);
	if(!img.IsEmpty() && tk::DecodePng(tk::EncodePng(img)).GetSize() != img.GetSize())
		std::abort();
	return 0;
}
