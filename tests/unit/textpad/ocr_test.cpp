// The OCR program's argument vector and the image types it is given.
#include <gtest/gtest.h>

#include "textpad/ocr.h"

namespace vm {

TEST(OcrArguments, Forms)
{
	OcrRequest r;
	r.language = "eng+deu";
	// The blank, quotes and "$(x)" must arrive unchanged as part of one argument.
	r.image = "/data/p 1 \"$(x)\".jpg";
	r.outbase = "/opt/app/include/tmp/ocr_out";
	using V = std::vector<std::string>;
	// Of "eng+deu" the first language is passed, and the page mode is 3 unless set.
	EXPECT_EQ(OcrArguments(r), (V{"tesseract", "-l", "eng", "--psm", "3", r.image, r.outbase}));
	r.language = " de ";
	r.psm = 6;
	r.options = "-c preserve_interword_spaces=1";
	r.config = " my config ";
	// Options are split at blanks, while the config is trimmed and stays one argument.
	EXPECT_EQ(OcrArguments(r), (V{"tesseract", "-l", "de", "--psm", "6", "-c", "preserve_interword_spaces=1",
	                              "my config", r.image, r.outbase}));
	r.language = "";
	r.options = r.config = "";
	r.image = "-x.png";
	// An image name that starts with a dash gets "./" so that it is not read as an option.
	EXPECT_EQ(OcrArguments(r), (V{"tesseract", "--psm", "6", "./-x.png", r.outbase}));
}

TEST(OcrArguments, ImageTypes)
{
	for(const char* e : {".jpg", ".JPG", ".jpeg", ".tif", ".TIFF", ".png"})
		EXPECT_TRUE(IsOcrImageType(e)) << e;
	// The whole ending must match; a part such as ".jp" is refused.
	for(const char* e : {"", ".pdf", ".gif", ".jp", ".pn"})
		EXPECT_FALSE(IsOcrImageType(e)) << e;
}

} // namespace vm
