// The JPEG decoder on any bytes: an empty picture or a sound one, never a crash.
#include "fuzz/image_fuzz_check.h"
#include "toolkit/draw/image_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	LimitFuzzPictures();
	bool cut = false;
	tk::Image img = tk::DecodeJpeg(FuzzBytes(data, size), nullptr, {}, &cut);
	CheckDecoded(img, cut);
	return 0;
}
