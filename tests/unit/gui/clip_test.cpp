/*
 * Checks how text and images travel through the clipboard, through drags and into image files, all
 * on the headless screen. In the drag tests a source hands out its data by format name when asked,
 * and a target logs each call it gets, so the log shows both the order of calls and the data
 * delivered. The target accepts text only, and that acceptance is what the source or the outside
 * caller gets back as the result.
 */
#include "toolkit/draw/image_codecs.h"

#include "headless_fixture.h"
#include "tests/support/temp_folder.h"

using namespace tk;

TEST_F(HeadlessTest, ClipboardTextAndImage)
{
	EXPECT_FALSE(IsClipboardAvailableText());
	AppendClipboardText("a,b\r\nc");
	EXPECT_TRUE(IsClipboardAvailableText());
	EXPECT_EQ(ReadClipboardText(), "a,b\r\nc");
	ClearClipboard();
	// Put straight into the headless clipboard: the clipboard is not empty now, yet it must report
	// no text.
	screen.Clipboard().push_back({"image/png", "\x89PNG"});
	EXPECT_FALSE(IsClipboardAvailableText());
	EXPECT_EQ(ReadClipboardText(), "");
	AppendClipboardText("x");
	EXPECT_EQ(ReadClipboardText(), "x");
}

TEST(InternalDragData, Format)
{
	std::string d = MakeInternalDragData("p001.tif");
	// Four 0xFF bytes, then the text unchanged: 4 + 8 = 12 bytes for "p001.tif".
	EXPECT_EQ(d, std::string("\xff\xff\xff\xff" "p001.tif"));
	std::string text;
	EXPECT_TRUE(ReadInternalDragData(d, text));
	EXPECT_EQ(text, "p001.tif");
	// One marker byte short, so it is refused, as is ordinary text without the marker.
	EXPECT_FALSE(ReadInternalDragData("\xff\xff\xff", text));
	EXPECT_FALSE(ReadInternalDragData("plain", text));
}

namespace {

struct Source : Ctrl {
	bool dropped = false;
	void LeftDrag(Point, dword) override { dropped = DoDragAndDrop({"MyAppData", kTextFormat}); }
	std::string GetSelectionData(const std::string& f) const override
	{
		return f == "MyAppData" ? MakeInternalDragData("name.jpg") : f == kTextFormat ? "name.jpg" : "";
	}
};

struct Target : Ctrl {
	std::vector<std::string> log;
	void DragAndDrop(Point p, PasteClip& clip) override
	{
		// Logged before the format check, so a clip that is not accepted still leaves its "over"
		// or "drop" entry.
		log.push_back(std::string(clip.IsPaste() ? "drop " : "over ") + std::to_string(p.x) + "," + std::to_string(p.y));
		if(clip.IsAvailableText()) {
			clip.Accept();
			if(clip.IsPaste())
				log.push_back("text " + clip.GetText());
		}
	}
	void DragLeave() override { log.push_back("leave"); }
};

} // namespace

TEST_F(HeadlessTest, DragAndDropBetweenControls)
{
	TopWindow w;
	Source src;
	Target dst;
	w.SetRect(0, 0, 400, 300);
	w.Add(src.LeftPos(0, 100).TopPos(0, 100));
	w.Add(dst.LeftPos(200, 100).TopPos(0, 100));
	w.Open();
	screen.DragAndDrop(src, Point(10, 10), dst, Point(30, 40));
	EXPECT_TRUE(src.dropped);
	// One hover, then the drop at the same point in dst's own coordinates. No "leave" follows a
	// completed drop.
	EXPECT_EQ(dst.log, (std::vector<std::string>{"over 30,40", "drop 30,40", "text name.jpg"}));
}

TEST_F(HeadlessTest, DropFromOutside)
{
	TopWindow w;
	Target dst;
	w.SetRect(0, 0, 400, 300);
	w.Add(dst.SizePos());
	w.Open();
	EXPECT_TRUE(screen.DropFromOutside(dst, Point(5, 5), {{kTextFormat, "hello"}}));
	EXPECT_EQ(dst.log.back(), "text hello");
	// Target never calls Accept for a clip without text, so the drop is reported as not taken.
	EXPECT_FALSE(screen.DropFromOutside(dst, Point(5, 5), {{"image/png", "x"}}));
}

TEST_F(HeadlessTest, RenderWindowToPng)
{
	struct Painted : Ctrl {
		// Drawing starts at (0, 0) of the control, so the filled area has the size of the view
		// wherever the control lies.
		void Paint(Draw& w) override { w.DrawRect(GetView().GetSize() == Size() ? Rect() : Rect(GetView().GetSize()), Color(0, 0, 255)); }
	};
	TopWindow w;
	Painted p;
	w.SetRect(0, 0, 64, 48);
	// Three pixels from 10 cover columns 10 to 12, and from 20 rows 20 to 22. Column 13 is
	// therefore the first one outside.
	w.Add(p.LeftPos(10, 3).TopPos(20, 3));
	w.Open();
	Image img = screen.Render(w);
	ASSERT_EQ(img.GetSize(), Size(64, 48));
	EXPECT_EQ(img.GetPixel(10, 20), (RGBA{0, 0, 255, 255}));
	EXPECT_EQ(img.GetPixel(12, 22), (RGBA{0, 0, 255, 255}));
	EXPECT_NE(img.GetPixel(13, 22), (RGBA{0, 0, 255, 255}));
	testing_support::TempFolder tmp;
	ASSERT_TRUE(screen.SavePng(w, tmp.File("w.png")));
	EXPECT_EQ(LoadImageFile(tmp.File("w.png")).GetSize(), Size(64, 48));
}
