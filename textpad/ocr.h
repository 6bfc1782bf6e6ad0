#pragma once
// The OCR program's run for one image: its argument vector, the image types it is given, and the
// text read back from its output file.
#include <string>
#include <vector>

namespace vm {

struct OcrRequest {
	std::string language; // OCR_LANG as set
	int psm = 3;          // page-segmentation mode
	std::string options;  // OCR_OPTIONS: further arguments, split into words
	std::string config;   // OCR_CONFIG: one configuration name
	std::string image;
	std::string outbase;  // the program adds ".txt"
};

// The language passed: trimmed, and of a combination such as "eng+deu" only the first 3 bytes.
std::string OcrLanguage(const std::string& setting);

// tesseract [-l lang] --psm N [options...] [config] image outbase. A relative image path that
// begins with "-" is given as "./path" so it is never read as an option.
std::vector<std::string> OcrArguments(const OcrRequest& request);

// True for the extensions .jpg .jpeg .tif .tiff .png, in any letter case.
bool IsOcrImageType(const std::string& ext);

} // namespace vm
