#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "bench/jpeg_pictures.h"

#include "cut_pictures.h"
#include "run_tool.h"
#include "tests/support/temp_folder.h"
#include "toolkit/core/files.h"
#include "toolkit/draw/image_codecs.h"

using namespace tk;

namespace {

// A 4 x 3 test card: primaries, greys and mixed colours, all distinct.
const RGBA kCard[3][4] = {
	{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}},
	{{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}},
	{{255, 0, 255, 255}, {64, 32, 16, 255}, {200, 100, 50, 255}, {10, 20, 30, 255}},
};

std::string CardPpm()
{
	std::string s = "P3\n4 3\n255\n";
	for(const auto& row : kCard)
		for(const RGBA& p : row)
			s += std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b) + "\n";
	return s;
}

// A 16 x 8 picture of two flat halves, for lossy formats and 1-bit ones.
std::string HalvesPgm()
{
	std::string s = "P2\n16 8\n255\n";
	for(int y = 0; y < 8; y++)
		for(int x = 0; x < 16; x++)
			s += x < 8 ? "0 " : "255 ";
	return s;
}

class Codecs : public ::testing::Test {
protected:
	testing_support::TempFolder folder;

	struct Job {
		std::string ext;
		std::vector<std::string> options;
	};

	// Converts `source` with ImageMagick once per job, all at the same time; the bytes of each result
	// in job order (empty where convert failed).
	std::vector<std::string> ConvertAll(const std::string& source, const std::vector<Job>& jobs)
	{
		std::string in = folder.File(source.rfind("P2", 0) == 0 ? "in.pgm" : "in.ppm");
		EXPECT_TRUE(SaveFile(in, source));
		std::vector<std::string> outs(jobs.size());
		std::vector<bool> ran(jobs.size());
		std::vector<std::thread> threads;
		for(size_t i = 0; i < jobs.size(); i++)
			threads.emplace_back([&, i] {
				std::vector<std::string> args = {"convert", in};
				args.insert(args.end(), jobs[i].options.begin(), jobs[i].options.end());
				args.push_back(folder.File("out" + std::to_string(i) + "." + jobs[i].ext));
				ran[i] = draw_test::RunTool(args);
			});
		for(std::thread& t : threads)
			t.join();
		for(size_t i = 0; i < jobs.size(); i++) {
			EXPECT_TRUE(ran[i]) << "convert failed for " << jobs[i].ext;
			outs[i] = LoadFile(folder.File("out" + std::to_string(i) + "." + jobs[i].ext));
		}
		return outs;
	}

	std::string Convert(const std::string& source, const std::string& ext, std::vector<std::string> options)
	{
		return ConvertAll(source, {{ext, std::move(options)}})[0];
	}
};

void ExpectCard(const Image& img, const std::string& what)
{
	ASSERT_EQ(img.GetSize(), Size(4, 3)) << what;
	for(int y = 0; y < 3; y++)
		for(int x = 0; x < 4; x++)
			EXPECT_EQ(img.GetPixel(x, y), kCard[y][x]) << what << " at " << x << "," << y;
}

void ExpectHalves(const Image& img, int tolerance, const std::string& what)
{
	ASSERT_EQ(img.GetSize(), Size(16, 8)) << what;
	for(int y = 0; y < 8; y++)
		for(int x = 0; x < 16; x++) {
			RGBA p = img.GetPixel(x, y);
			int want = x < 8 ? 0 : 255;
			EXPECT_NEAR(p.r, want, tolerance) << what << " at " << x << "," << y;
			EXPECT_NEAR(p.g, want, tolerance) << what;
			EXPECT_NEAR(p.b, want, tolerance) << what;
			EXPECT_EQ(p.a, 255) << what;
		}
}

} // namespace

TEST_F(Codecs, LosslessFormatsGiveExactPixels)
{
	const std::vector<Job> cases = {
		{"png", {}},
		{"png", {"-define", "png:color-type=3"}}, // palette
		{"png", {"-depth", "16"}},
		{"png", {"-interlace", "PNG"}},
		{"tif", {"-compress", "LZW"}},
		{"tif", {"-compress", "None"}},
		{"tif", {"-compress", "Zip"}},
		{"tif", {"-type", "Palette"}},
		{"tif", {"-depth", "16"}},
		{"tif", {"-endian", "MSB", "-compress", "LZW"}},
		{"gif", {}},
		{"bmp", {"-type", "TrueColor", "-define", "bmp:format=bmp3"}},
		{"bmp", {"-type", "Palette", "-define", "bmp:format=bmp3"}},
		{"bmp", {"-type", "TrueColorAlpha", "-define", "bmp:format=bmp4"}},
	};
	std::vector<std::string> files = ConvertAll(CardPpm(), cases);
	for(size_t i = 0; i < cases.size(); i++) {
		const Job& c = cases[i];
		ExpectCard(DecodeImage(files[i]), c.ext + (c.options.empty() ? "" : " " + c.options.back()));
		EXPECT_TRUE(IsPictureHead(files[i].substr(0, 8))) << c.ext;
	}
}

TEST_F(Codecs, LossyAndBilevelFormats)
{
	struct Case {
		Job job;
		int tolerance;
	};
	const Case cases[] = {
		{{"jpg", {"-quality", "95"}}, 8},
		{{"jpg", {"-quality", "95", "-interlace", "JPEG"}}, 8}, // progressive
		{{"jpg", {"-colorspace", "CMYK", "-quality", "95"}}, 12},
		{{"tif", {"-compress", "JPEG", "-type", "TrueColor"}}, 12},
		{{"tif", {"-compress", "Group4", "-monochrome"}}, 0},
		{{"tif", {"-compress", "Fax", "-monochrome"}}, 0},
		{{"png", {"-monochrome"}}, 0},
		{{"bmp", {"-monochrome", "-define", "bmp:format=bmp3"}}, 0},
	};
	std::vector<Job> jobs;
	for(const Case& c : cases)
		jobs.push_back(c.job);
	std::vector<std::string> files = ConvertAll(HalvesPgm(), jobs);
	for(size_t i = 0; i < jobs.size(); i++)
		ExpectHalves(DecodeImage(files[i]), cases[i].tolerance, jobs[i].ext + " " + jobs[i].options.back());
}

TEST_F(Codecs, GifTransparencyAndFirstFrameOnly)
{
	// Two frames: the first has a transparent left half, the second is all blue.
	std::string a = Convert(HalvesPgm(), "png", {"-transparent", "black"});
	std::string pa = folder.File("a.png");
	std::string pb = folder.File("b.png");
	ASSERT_TRUE(SaveFile(pa, a));
	ASSERT_TRUE(draw_test::RunTool({"convert", "-size", "16x8", "xc:blue", pb}));
	std::string gif = folder.File("anim.gif");
	ASSERT_TRUE(draw_test::RunTool({"convert", pa, pb, gif}));
	Image img = LoadImageFile(gif);
	ASSERT_EQ(img.GetSize(), Size(16, 8));
	EXPECT_EQ(img.GetPixel(0, 0).a, 0);
	EXPECT_EQ(img.GetPixel(15, 7), (RGBA{255, 255, 255, 255}));
}

// A decode told to report how far it is does so from its first rows on, in rows of every pass,
// and gives the same picture.
TEST_F(Codecs, PngAndJpegTellHowFarTheirDecodeIs)
{
	ImageBuffer tall(7, 600);
	for(int y = 0; y < 600; y++)
		for(int x = 0; x < 7; x++)
			tall[y][x] = {static_cast<uint8_t>(y), static_cast<uint8_t>(x * 30), 9, 255};
	const Image picture(std::move(tall));
	const struct {
		std::string bytes;
		long long passes;
		size_t calls;
	} cases[] = {{EncodePng(picture), 1, 3}, {Convert(CardPpm(), "png", {"-interlace", "PNG"}), 7, 7}, {Convert(CardPpm(), "jpg", {}), 1, 1}};
	for(const auto& c : cases) {
		std::vector<std::pair<long long, long long>> told;
		const Image img = DecodeImage(c.bytes, nullptr, [&](long long done, long long total) { told.emplace_back(done, total); });
		const Image plain = DecodeImage(c.bytes);
		ASSERT_EQ(img.GetSize(), plain.GetSize());
		for(int y = 0; y < img.GetHeight(); y++)
			for(int x = 0; x < img.GetWidth(); x++)
				ASSERT_EQ(img.GetPixel(x, y), plain.GetPixel(x, y));
		const long long total = c.passes * img.GetHeight();
		ASSERT_EQ(told.size(), c.calls) << total;
		for(size_t k = 0; k < told.size(); k++) {
			EXPECT_EQ(told[k].second, total);
			EXPECT_LT(told[k].first, total);
			if(k > 0) {
				EXPECT_GT(told[k].first, told[k - 1].first);
			}
		}
	}
}

TEST_F(Codecs, PngAlphaSurvivesDecoding)
{
	std::string bytes = Convert(HalvesPgm(), "png", {"-alpha", "set", "-channel", "A", "-evaluate", "set", "50%"});
	Image img = DecodePng(bytes);
	ASSERT_EQ(img.GetSize(), Size(16, 8));
	EXPECT_NEAR(img.GetPixel(12, 3).a, 128, 1);
	EXPECT_EQ(img.GetPixel(12, 3).r, 255);
}

TEST(Codec, PngEncoderRoundTripsEveryChannel)
{
	ImageBuffer b(7, 5);
	for(int y = 0; y < 5; y++)
		for(int x = 0; x < 7; x++)
			b[y][x] = {static_cast<uint8_t>(x * 36), static_cast<uint8_t>(y * 60), static_cast<uint8_t>(x * y), static_cast<uint8_t>(255 - x * 20)};
	Image img(std::move(b));
	Image back = DecodePng(EncodePng(img));
	ASSERT_EQ(back.GetSize(), img.GetSize());
	for(int y = 0; y < 5; y++)
		for(int x = 0; x < 7; x++)
			EXPECT_EQ(back.GetPixel(x, y), img.GetPixel(x, y));
	EXPECT_TRUE(EncodePng(Image()).empty());
}

TEST(Codec, SavePngFileWritesAReadableFileAndRefusesEmpty)
{
	testing_support::TempFolder folder;
	Image img(ImageBuffer(3, 2, RGBA{1, 2, 3, 255}));
	ASSERT_TRUE(SavePngFile(folder.File("x.png"), img));
	EXPECT_EQ(LoadImageFile(folder.File("x.png")).GetPixel(2, 1), (RGBA{1, 2, 3, 255}));
	EXPECT_FALSE(SavePngFile(folder.File("empty.png"), Image()));
	EXPECT_FALSE(SavePngFile(folder.File("no/such/folder/x.png"), img));
}

// A file cut short by a copy that failed part way shows the rows it holds, white (or, in a GIF
// or a run-length BMP, transparent) where it lost them, and says so; a whole file, or one that
// lost only its end marker, says nothing; one cut inside its header gives nothing.
TEST_F(Codecs, FilesCutShortShowTheirPartAndSaySo)
{
	const Image bands = cut_test::Bands(64, 128);
	const std::string png = EncodePng(bands);
	ASSERT_TRUE(SaveFile(folder.File("bands.png"), png));
	struct Case {
		std::string name;
		std::string file;
		int kept, lost;      // a row the cut file holds, and one it lost (-1: none whitened)
		int tolerance;       // for lossy formats and those of 256 colours, beyond the pictures' grain
		size_t end_marker;   // bytes of the end marker a whole file may lose unseen (0: none)
	};
	auto convert = [&](const std::string& ext, std::vector<std::string> options, const std::string& format = "") {
		std::vector<std::string> args = {"convert", folder.File("bands.png")};
		args.insert(args.end(), options.begin(), options.end());
		args.push_back(format + folder.File("out." + ext));
		EXPECT_TRUE(draw_test::RunTool(args)) << ext;
		return LoadFile(folder.File("out." + ext));
	};
	const Case cases[] = {
		{"png", png, 0, 127, 0, 12},
		{"interlaced png", convert("png", {"-interlace", "PNG"}), 0, 127, 0, 12},
		{"jpeg", convert("jpg", {"-quality", "95"}), 0, 127, 12, 2},
		{"progressive jpeg", convert("jpg", {"-quality", "95", "-interlace", "JPEG"}), 0, -1, 40, 2},
		{"gif", convert("gif", {}), 0, 127, 10, 1},
		{"bmp", cut_test::Bmp(bands), 127, 0, 0, 0},
		{"run-length bmp", convert("bmp", {"-type", "Palette", "-compress", "RLE"}, "BMP3:"), 127, 0, 10, 0},
		{"tiff", cut_test::StripTiff(bands, 8, false), 0, 127, 0, 0},
		{"16-bit cmyk tiff", cut_test::StripTiff(bands, 8, true), 0, 127, 0, 0},
	};
	auto near = [](RGBA a, RGBA b, int tolerance) {
		tolerance += cut_test::kGrain / 2;
		return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
		       a.a == b.a;
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		bool cut = true;
		Image whole = DecodeImage(c.file, nullptr, {}, &cut);
		ASSERT_EQ(whole.GetSize(), Size(64, 128));
		EXPECT_FALSE(cut);
		EXPECT_TRUE(near(whole.GetPixel(5, 127), cut_test::BandOf(127), c.tolerance));
		if(c.end_marker) {
			cut = true;
			Image unended = DecodeImage(c.file.substr(0, c.file.size() - c.end_marker), nullptr, {}, &cut);
			EXPECT_FALSE(cut) << "without its end marker";
			EXPECT_TRUE(near(unended.GetPixel(5, 127), cut_test::BandOf(127), c.tolerance)) << "without its end marker";
		}

		Image part = DecodeImage(cut_test::Cut(c.file, 0.6), nullptr, {}, &cut);
		ASSERT_EQ(part.GetSize(), Size(64, 128));
		EXPECT_TRUE(cut);
		EXPECT_TRUE(near(part.GetPixel(5, c.kept), cut_test::BandOf(c.kept), c.tolerance)) << "row " << c.kept;
		if(c.lost >= 0) {
			const RGBA lost = part.GetPixel(5, c.lost);
			EXPECT_TRUE(lost == cut_test::kWhite || lost.a == 0) << "row " << c.lost;
		}
		// Through the file reader too, as the viewer reads.
		ASSERT_TRUE(SaveFile(folder.File("cut"), cut_test::Cut(c.file, 0.6)));
		cut = false;
		EXPECT_EQ(LoadImageFile(folder.File("cut"), nullptr, {}, nullptr, &cut).GetSize(), Size(64, 128));
		EXPECT_TRUE(cut);

		cut = true;
		EXPECT_TRUE(DecodeImage(c.file.substr(0, 24), nullptr, {}, &cut).IsEmpty());
		EXPECT_FALSE(cut);
	}
}

// A CMYK TIFF of 16 bits a sample shows as one of 8 bits does, in every layout: compressed or not,
// planes apart, tiles.
TEST_F(Codecs, SixteenBitCmykTiffShows)
{
	const std::vector<Job> cases = {
		{"tif", {"-colorspace", "CMYK", "-depth", "16", "-compress", "None"}},
		{"tif", {"-colorspace", "CMYK", "-depth", "16", "-compress", "LZW"}},
		{"tif", {"-colorspace", "CMYK", "-depth", "16", "-compress", "Zip"}},
		{"tif", {"-colorspace", "CMYK", "-depth", "16", "-interlace", "Plane"}},
		{"tif", {"-colorspace", "CMYK", "-depth", "16", "-define", "tiff:tile-geometry=16x16"}},
		{"tif", {"-colorspace", "CMYK", "-depth", "8"}},
	};
	std::vector<std::string> files = ConvertAll(CardPpm(), cases);
	for(size_t i = 0; i < cases.size(); i++) {
		SCOPED_TRACE(cases[i].options[3] + " " + cases[i].options.back());
		const Image img = DecodeImage(files[i]);
		ASSERT_EQ(img.GetSize(), Size(4, 3));
		for(int y = 0; y < 3; y++)
			for(int x = 0; x < 4; x++) {
				const RGBA p = img.GetPixel(x, y), want = kCard[y][x];
				EXPECT_NEAR(p.r, want.r, 2) << x << "," << y;
				EXPECT_NEAR(p.g, want.g, 2) << x << "," << y;
				EXPECT_NEAR(p.b, want.b, 2) << x << "," << y;
				EXPECT_EQ(p.a, 255);
			}
	}
}

TEST_F(Codecs, DamagedFilesGiveEmptyPictures)
{
	std::vector<std::string> files = ConvertAll(CardPpm(), {{"png", {}}, {"jpg", {}}, {"tif", {}}, {"gif", {}}, {"bmp", {}}});
	for(const std::string& full : files) {
		// Every cut length must come back cleanly (a picture or nothing), never crash.
		for(size_t n = 0; n < full.size(); n += std::max<size_t>(1, full.size() / 40))
			(void)DecodeImage(full.substr(0, n));
		EXPECT_TRUE(DecodeImage(full.substr(0, 8)).IsEmpty());
	}
	const std::string bad[] = {"", "hello", "\x89PNG\r\n\x1a\n", "\xFF\xD8\xFF", "II*\0garbage", "GIF89a", "BM"};
	for(const std::string& b : bad)
		EXPECT_TRUE(DecodeImage(b).IsEmpty()) << b;
	for(const std::string& head : {std::string(), std::string("hello"), std::string("PK\x03\x04"), std::string(8, '\0')})
		EXPECT_FALSE(IsPictureHead(head)) << head;
	EXPECT_TRUE(LoadImageFile("/no/such/file.png").IsEmpty());
}

// The size read from a header alone is the decoded one, in every layout a header comes in; a
// damaged or cut header tells none, and the reading never runs past what it was given.
TEST_F(Codecs, PictureSidesComeFromTheHeaderAlone)
{
	const std::vector<Job> cases = {
		{"png", {}},
		{"jpg", {}},
		{"jpg", {"-interlace", "JPEG"}}, // progressive: another frame marker
		{"tif", {"-compress", "LZW"}},
		{"tif", {"-endian", "MSB"}},
		{"gif", {}},
		{"bmp", {"-define", "bmp:format=bmp3"}},
		{"bmp", {"-define", "bmp:format=bmp2"}}, // the old 12-byte header
	};
	std::vector<std::string> files = ConvertAll(CardPpm(), cases);
	// A camera's EXIF block ahead of the frame header, nearly as long as a segment can be.
	std::string exif = files[1];
	const std::string app1 = std::string("\xFF\xE1\xFF\xF0", 4) + std::string(0xFFF0 - 2, 'x');
	exif.insert(2, app1);
	files.push_back(exif);
	for(size_t i = 0; i < files.size(); i++) {
		const std::string what = i < cases.size() ? cases[i].ext + " " + std::to_string(i) : "jpg with EXIF";
		EXPECT_EQ(DecodeImage(files[i]).GetSize(), Size(4, 3)) << what;
		EXPECT_EQ(PictureSidesFromHead(files[i].substr(0, kPictureHeadBytes)), Size(4, 3)) << what;
		for(size_t n = 0; n < std::min<size_t>(files[i].size(), 40); n++)
			(void)PictureSidesFromHead(files[i].substr(0, n));
	}
	EXPECT_EQ(PictureSidesFromHead(exif.substr(0, 1000)), Size()) << "the frame header lies beyond the head";
	const std::string bad[] = {"", "hello", std::string("\xFF\xD8\xFF\xE0\x00\x00", 6), std::string("\xFF\xD8\xFF\xDA\x00\x08", 6),
	                           std::string("II*\0\xFF\xFF\xFF\xFF", 8), std::string("MM\0*\0\0\0\x08\xFF\xFF", 10),
	                           std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\xFF\xFF\xFF\xFF\0\0\0\1", 24)};
	for(const std::string& b : bad)
		EXPECT_EQ(PictureSidesFromHead(b), Size()) << b;
}

TEST(Codec, BmpHeaderClaimingAHugePictureIsRefused)
{
	std::string bmp(54, '\0');
	auto put32 = [&](size_t at, uint32_t v) { for(int i = 0; i < 4; i++) bmp[at + i] = static_cast<char>(v >> (8 * i)); };
	bmp[0] = 'B';
	bmp[1] = 'M';
	put32(10, 54);
	put32(14, 40);
	put32(18, 0x7fffffff);
	put32(22, 0x7fffffff);
	bmp[26] = 1;
	bmp[28] = 24;
	EXPECT_TRUE(DecodeBmp(bmp).IsEmpty());
	put32(18, 2);
	put32(22, 2); // 2 x 2 but no pixel bytes follow
	EXPECT_TRUE(DecodeBmp(bmp).IsEmpty());
	bmp += std::string(16, '\x7f');
	EXPECT_EQ(DecodeBmp(bmp).GetPixel(1, 1), (RGBA{127, 127, 127, 255}));
}

namespace {

uint32_t Crc32(std::string_view bytes)
{
	uint32_t crc = 0xFFFFFFFFu;
	for(unsigned char c : bytes) {
		crc ^= c;
		for(int k = 0; k < 8; k++)
			crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
	}
	return ~crc;
}

void PutBig(std::string& s, size_t at, uint32_t v, int bytes)
{
	for(int i = 0; i < bytes; i++)
		s[at + i] = static_cast<char>(v >> (8 * (bytes - 1 - i)));
}

void PutLittle(std::string& s, size_t at, uint32_t v, int bytes)
{
	for(int i = 0; i < bytes; i++)
		s[at + i] = static_cast<char>(v >> (8 * i));
}

unsigned Little(const std::string& s, size_t at, int bytes)
{
	unsigned v = 0;
	for(int i = bytes - 1; i >= 0; i--)
		v = v << 8 | static_cast<unsigned char>(s.at(at + i));
	return v;
}

// Rewrites the picture size a file declares, leaving its pixel data as it was.
std::string ClaimSize(std::string file, const std::string& ext, uint32_t cx, uint32_t cy)
{
	if(ext == "png") { // IHDR, then its checksum
		PutBig(file, 16, cx, 4);
		PutBig(file, 20, cy, 4);
		PutBig(file, 29, Crc32(std::string_view(file).substr(12, 17)), 4);
	}
	else if(ext == "jpg") { // the frame header, baseline or progressive
		size_t sof = file.find("\xFF\xC0");
		if(sof == std::string::npos)
			sof = file.find("\xFF\xC2");
		PutBig(file, sof + 5, cy, 2);
		PutBig(file, sof + 7, cx, 2);
	}
	else if(ext == "gif") { // the screen and the first frame's descriptor
		PutLittle(file, 6, cx, 2);
		PutLittle(file, 8, cy, 2);
		unsigned flags = static_cast<unsigned char>(file[10]);
		size_t at = 13 + ((flags & 0x80) ? 3u << ((flags & 7) + 1) : 0);
		while(file.at(at) == '!') { // extensions: label, then sized blocks up to an empty one
			at += 2;
			while(file.at(at) != 0)
				at += 1 + static_cast<unsigned char>(file[at]);
			at++;
		}
		EXPECT_EQ(file.at(at), ',');
		PutLittle(file, at + 5, cx, 2);
		PutLittle(file, at + 7, cy, 2);
	}
	else if(ext == "tif") { // little-endian: the width and length entries of the first directory
		size_t ifd = Little(file, 4, 4);
		for(unsigned i = 0, n = Little(file, ifd, 2); i < n; i++) {
			size_t entry = ifd + 2 + 12 * i;
			unsigned tag = Little(file, entry, 2), type = Little(file, entry + 2, 2);
			if(tag == 256 || tag == 257)
				PutLittle(file, entry + 8, tag == 256 ? cx : cy, type == 3 ? 2 : 4);
		}
	}
	return file;
}

} // namespace

// A small file cannot hold a page-sized picture: what it claims is refused before any pixel is
// allocated, while a large flat picture, which compresses to little, still decodes.
TEST_F(Codecs, PicturesLargerThanTheirDataAreRefused)
{
	const std::vector<Job> small = {{"png", {}}, {"jpg", {}}, {"jpg", {"-interlace", "JPEG"}}, {"gif", {}},
	                                {"tif", {"-compress", "LZW"}}, {"tif", {"-compress", "None"}}};
	std::vector<std::string> files = ConvertAll(CardPpm(), small);
	for(size_t i = 0; i < small.size(); i++) {
		std::string what = small[i].ext + (small[i].options.empty() ? "" : " " + small[i].options.back());
		ASSERT_FALSE(DecodeImage(files[i]).IsEmpty()) << what;
		for(auto [cx, cy] : {std::pair<uint32_t, uint32_t>{60000, 2000}, {11000, 11000}, {2000, 60000}}) {
			Size too_large;
			EXPECT_TRUE(DecodeImage(ClaimSize(files[i], small[i].ext, cx, cy), &too_large).IsEmpty()) << what << " " << cx << "x" << cy;
			// Damage, not size: the file could never hold such a picture.
			EXPECT_TRUE(too_large.IsEmpty()) << what;
		}
	}
	const int side = 3000;
	std::string flat = "P5\n" + std::to_string(side) + " " + std::to_string(side) + "\n255\n" +
	                   std::string(static_cast<size_t>(side) * side, '\xff');
	const std::vector<Job> large = {{"png", {}}, {"jpg", {}}, {"gif", {}}, {"tif", {"-compress", "LZW"}},
	                                {"tif", {"-compress", "Zip"}}, {"tif", {"-monochrome", "-compress", "Group4"}}};
	files = ConvertAll(flat, large);
	for(size_t i = 0; i < large.size(); i++) {
		Image img = DecodeImage(files[i]);
		EXPECT_EQ(img.GetSize(), Size(side, side)) << large[i].ext << " " << large[i].options.back() << ", " << files[i].size() << " bytes";
		if(!img.IsEmpty()) {
			EXPECT_EQ(img.GetPixel(side - 1, side - 1), (RGBA{255, 255, 255, 255}));
		}
	}
}

// A picture its file holds soundly but that is above the limit in force is refused with its size.
TEST_F(Codecs, PicturesAboveTheLimitAreRefusedWithTheirSize)
{
	std::string flat = "P5\n3000 2000\n255\n" + std::string(3000 * 2000, '\x80');
	const std::vector<Job> jobs = {{"png", {}}, {"jpg", {}}, {"gif", {}}, {"tif", {"-compress", "LZW"}}, {"bmp", {}}};
	std::vector<std::string> files = ConvertAll(flat, jobs);
	SetMaxImagePixels(1000000);
	for(size_t i = 0; i < jobs.size(); i++) {
		Size too_large;
		EXPECT_TRUE(DecodeImage(files[i], &too_large).IsEmpty()) << jobs[i].ext;
		EXPECT_EQ(too_large, Size(3000, 2000)) << jobs[i].ext;
	}
	SetMaxImagePixels(PixelLimitForMemory(~0ULL));
	for(size_t i = 0; i < jobs.size(); i++) {
		Size too_large;
		EXPECT_EQ(DecodeImage(files[i], &too_large).GetSize(), Size(3000, 2000)) << jobs[i].ext;
		EXPECT_TRUE(too_large.IsEmpty()) << jobs[i].ext;
	}
}

TEST(Codec, PixelLimitFollowsTheMachinesMemory)
{
	const unsigned long long gib = 1ULL << 30;
	// An A1 map scanned at 600 dpi is about 277 million pixels.
	EXPECT_GE(PixelLimitForMemory(24 * gib), 300000000);
	EXPECT_LT(PixelLimitForMemory(4 * gib), PixelLimitForMemory(24 * gib));
	EXPECT_GT(PixelLimitForMemory(0), 0);
	EXPECT_LE(PixelLimitForMemory(~0ULL), 0x7FFFFFFF);
	EXPECT_LE(MaxImagePixels(), PixelLimitForMemory(~0ULL));
}

// A sound JPEG above 134 million pixels (2^27, a limit once fixed) decodes whole where the
// machine's memory holds it, and is refused with its size where it does not.
TEST(Codec, JpegAboveOneHundredThirtyFourMegapixels)
{
	const int cx = 12000, cy = 11700;
	std::string file = bench::EncodeJpeg(cx, cy, [](int, unsigned char* row) { std::fill_n(row, cx * 3, 200); });
	Size too_large;
	Image img = DecodeImage(file, &too_large);
	if(MaxImagePixels() < static_cast<long long>(cx) * cy) {
		EXPECT_TRUE(img.IsEmpty());
		EXPECT_EQ(too_large, Size(cx, cy));
		return;
	}
	ASSERT_EQ(img.GetSize(), Size(cx, cy));
	EXPECT_TRUE(too_large.IsEmpty());
	EXPECT_NEAR(img.GetPixel(cx - 1, cy - 1).r, 200, 2);
}

// Text chunks are not needed to show a picture: sound ones are passed over, and one declaring
// gigabytes in a small file is refused without being allocated (the fuzz replays hold every
// allocation to a gigabyte).
TEST(Codec, PngTextChunksArePassedOver)
{
	ImageBuffer card(4, 3);
	for(int y = 0; y < 3; y++)
		for(int x = 0; x < 4; x++)
			card[y][x] = kCard[y][x];
	const std::string png = EncodePng(Image(std::move(card)));
	auto chunk = [](const std::string& type, const std::string& body, uint32_t declared) {
		std::string c(4, '\0');
		PutBig(c, 0, declared, 4);
		c += type + body;
		std::string crc(4, '\0');
		PutBig(crc, 0, Crc32(type + body), 4);
		return c + crc;
	};
	const size_t after_header = 8 + 25;
	const std::pair<std::string, std::string> texts[] = {
	    {"tEXt", std::string("Comment\0a scan", 14)},
	    {"zTXt", std::string("Comment\0\0x\x9c\x4b\x04\x00\x00\x62\x00\x62", 19)},
	    {"iTXt", std::string("Comment\0\0\0en\0Kommentar\0a scan", 30)},
	};
	for(const auto& [type, body] : texts) {
		std::string sound = png;
		sound.insert(after_header, chunk(type, body, static_cast<uint32_t>(body.size())));
		ExpectCard(DecodePng(sound), type);
		std::string declared = png.substr(0, after_header) + chunk(type, body, 0x66666666u);
		EXPECT_TRUE(DecodePng(declared).IsEmpty()) << type;
	}
}
