// Link texts of TextPad documents: the three forms, their renderings and the markers of a text.
#include <gtest/gtest.h>

#include "textpad/links.h"
#include "toolkit/core/bytes.h"
#include "toolkit/gui/markup.h"

namespace vm {

TEST(TextPadLinks, HtmlRenderings)
{
	struct Case {
		const char* text;
		bool pdfswitch;
		std::string html;
	} cases[] = {
		{"https://example.org", false, "<a href=\"https://example.org\">https://example.org</a>"},
		{" https://x.org|The X ", false, "<a href=\"https://x.org\">The X</a>"},
		{"/scans/#,a.jpg,b.jpg", false, "<a href=\"/scans/a.jpg\">a.jpg</a> <a href=\"/scans/b.jpg\">b.jpg</a> "},
		{"/d/#,doc.pdf{3}", true, "<a href=\"/d/doc.pdf\">doc.pdf</a> "},
		{"/d/#,doc.pdf{3}", false, "<a href=\"/d/doc.pdf{3}\">doc.pdf{3}</a> "},
		{"a,b,c", false, "<a href=\"a,b,c\">a,b,c</a>"},          // "," without "#": one link
		{"#,a,b", false, "<a href=\"#,a,b\">#,a,b</a>"},          // "#" only first: not a list
		{"notes|a.txt", false, "<a href=\"notes|a.txt\">notes|a.txt</a>"}, // .txt used whole
		{"http://x|", false, "<a href=\"http://x|\">http://x|</a>"},        // nothing after "|"
		{"pal:/MM9.1.1/AB", false, std::string("<a href=\"") + kFamilySearchRoot + "pal:/MM9.1.1/AB\">pal:/MM9.1.1/AB</a>"},
		{"x\"><script>|y", false, "<a href=\"x&quot;&gt;&lt;script&gt;\">y</a>"},
		{"   ", false, ""},
	};
	for(const Case& c : cases)
		EXPECT_EQ(LinksToHtml(c.text, c.pdfswitch), c.html) << c.text;
}

TEST(TextPadLinks, ListBaseWithPalRootAndHashInLabel)
{
	std::vector<TextLink> links = ParseLinkText("pal:/F/#,1,2", false);
	ASSERT_EQ(links.size(), 2u);
	EXPECT_EQ(links[0].target, std::string(kFamilySearchRoot) + "pal:/F/1");
	EXPECT_EQ(links[1].label, "2");
}

TEST(TextPadLinks, MarkupRenderingCountsAndEscapes)
{
	int count = 0;
	std::string m = LinksToMarkup("/s/#,a[1].jpg,b.jpg", false, count);
	EXPECT_EQ(count, 2);
	// Read back through the markup, brackets in names stay text and each link keeps its target.
	std::vector<std::pair<std::string, std::string>> shown;
	for(const tk::MarkupRun& run : tk::ParseMarkup(m))
		if(!run.style.link.empty())
			shown.emplace_back(run.style.link, tk::TrimBoth(run.text));
	EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"/s/a[1].jpg", "a[1].jpg"}, {"/s/b.jpg", "b.jpg"}}));
	LinksToMarkup("https://x.org", false, count);
	EXPECT_EQ(count, 3);
}

TEST(TextPadLinks, MarkersOfAText)
{
	EXPECT_EQ(FindLinkMarkers("<p>see [[a]] and [[b|B]]</p>"), (std::vector<std::string>{"a", "b|B"}));
	// Nothing between the first marker's end and the second's start: only the first counts.
	EXPECT_EQ(FindLinkMarkers("x [[a]][[b]]"), (std::vector<std::string>{"a"}));
	EXPECT_TRUE(FindLinkMarkers("no [[ marker").empty());
}

TEST(TextPadLinks, MarkersReplacedInHtml)
{
	std::string body = "<p>[[https://x.org|X]] and [[&lt;b&gt;/s/#,a.jpg]]</p>";
	EXPECT_EQ(ReplaceLinkMarkersInHtml(body, false),
	          "<p><a href=\"https://x.org\">X</a> and <a href=\"/s/a.jpg\">a.jpg</a> </p>");
}

TEST(TextPadLinks, StripHtml)
{
	EXPECT_EQ(StripHtml("a<span class=\"x\">b</span>c"), "abc");
	EXPECT_EQ(StripHtml("x&lt;b&gt;y"), "xy");
	EXPECT_EQ(StripHtml("keep <unclosed"), "keep ");
}

TEST(TextPadLinks, LaunchTargets)
{
	EXPECT_EQ(LinkLaunchTarget("C:\\scans\\a.jpg"), "C:/scans/a.jpg");
	EXPECT_EQ(LinkLaunchTarget("-rf.jpg"), "./-rf.jpg");
	EXPECT_EQ(LinkLaunchTarget("https://x.org/a\\b"), "https://x.org/a\\b");
}

} // namespace vm
