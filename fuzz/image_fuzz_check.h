#pragma once
// Shared by the picture decoder fuzz targets: what every decoded picture must satisfy.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "toolkit/draw/image.h"
#include "toolkit/draw/image_codecs.h"

// A few kilobytes can describe a legitimately huge picture (deflate of one colour); decoding it and
// the encoder round trip would pass the fuzzer's memory limit without showing any fault. The
// targets hold pictures to 4 million pixels, so the bounds are still exercised, only lower.
inline void LimitFuzzPictures()
{
	tk::SetMaxImagePixels(1LL << 22);
}

inline std::string_view FuzzBytes(const uint8_t* data, size_t size)
{
	return size ? std::string_view(reinterpret_cast<const char*>(data), size) : std::string_view();
}

// An empty picture, or one whose pixel count matches its size; every pixel is read once. A
// picture said to be cut short is the part shown, never nothing.
inline void CheckDecoded(const tk::Image& img, bool cut_short)
{
	if(cut_short && img.IsEmpty())
		std::abort();
	if(img.IsEmpty())
		return;
	if(img.GetWidth() <= 0 || img.GetHeight() <= 0 ||
	   img.GetLength() != static_cast<size_t>(img.GetWidth()) * static_cast<size_t>(img.GetHeight()))
		std::abort();
	unsigned sum = 0;
	for(size_t i = 0; i < img.GetLength(); i++)
		sum += img.Begin()[i].a;
	if(sum == 0xFFFFFFFFu)
		std::abort(); // keeps the read from being optimised away
}
