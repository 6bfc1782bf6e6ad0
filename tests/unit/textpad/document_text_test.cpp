// TextPad document text: RTF clean-up, page breaks, cell markers, names proposed for saving.
#include <gtest/gtest.h>

#include "textpad/document_text.h"
#include "textpad/note_links.h"

namespace vm {

TEST(TextPadDocumentText, RtfFiles)
{
	EXPECT_TRUE(IsRtfFile("/a/B.RTF"));
	EXPECT_TRUE(IsRtfFile("x.rtf"));
	EXPECT_FALSE(IsRtfFile("x.rtf.txt"));
	EXPECT_FALSE(IsRtfFile("x.text"));
	// The name alone is not enough; the ending needs its dot.
	EXPECT_FALSE(IsRtfFile("rtf"));
}

TEST(TextPadDocumentText, PageBreaksLeaveNoStrayLetters)
{
	// The longer \pagebb has to go as a whole, since removing just \page from it would leave "bb"
	// in the text.
	EXPECT_EQ(RemovePageBreaks("a\\pagebb b\\page c"), "a b c");
}

TEST(TextPadDocumentText, RtfCleanUp)
{
	// With the flag set, the border style \brdrs moves in front of its width; without it the order
	// stays.
	EXPECT_EQ(CleanRtf("\\brdrw10\\brdrs x\\brdrw1\\brdrs", true), "\\brdrs\\brdrw10 x\\brdrs\\brdrw1");
	EXPECT_EQ(CleanRtf("\\brdrw10\\brdrs", false), "\\brdrw10\\brdrs");
	EXPECT_EQ(CleanRtf("a\tb\\tab c", false), "a\\tab b\\tab c");
}

TEST(TextPadDocumentText, CellMarkers)
{
	// The literal is split before b because a hex escape would take that letter as another digit.
	// A marker for a line feed becomes CR LF.
	EXPECT_EQ(DecodeCellMarkersForDocument("a\xC2\xACn\xC2\xAC" "b\xC2\xACt\xC2\xAC" "c"), "a\r\nb\tc");
	EXPECT_EQ(DecodeCellMarkersForDocument("x\\ny\\tz"), "x\r\ny\tz");
}

TEST(TextPadDocumentText, ProposedNames)
{
	EXPECT_EQ(ProposedTextPadName("/d/\"my\" doc.rtf", ".txt"), "/d/my doc.txt");
}

TEST(NoteLinks, NamesAndMediaForms)
{
	EXPECT_EQ(NewNoteName(3), "note3.txt");
	EXPECT_EQ(NoteFileName("/n/first"), "/n/first.txt");
	EXPECT_EQ(NoteFileName("/n/first.text"), "/n/first.txt");
	EXPECT_EQ(MediaLinkText({"/scans/1881/a.jpg"}), "/scans/1881/a.jpg");
	// Files of one folder share its path, written once before "#", and their names follow after
	// commas.
	EXPECT_EQ(MediaLinkText({"/scans/1881/a.jpg", "/scans/1881/b.jpg", "/scans/1881/c.pdf"}),
	          "/scans/1881/#,a.jpg,b.jpg,c.pdf");
}

} // namespace vm
