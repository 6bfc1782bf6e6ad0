// The BMP decoder on any bytes: an empty picture or a sound one, never a crash.
#include "fuzz/image_fuzz_check.h"
#include "toolkit/draw/image_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	LimitFuzzPictures();
	tk::Image img = tk::DecodeBmp(FuzzBytes(data, size));
	CheckDecoded(img);
	return 0;
}
