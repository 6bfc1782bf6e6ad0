// The image caption and the zoom label share the menu bar's row. In every built-in language and
// at every width the window allows, a click on each menu title opens that menu, and neither
// caption is drawn over a title.
#include "app_fixture.h"

#include "settings/builtin_translations.h"
#include "tests/unit/imageview/fixtures.h"
#include "toolkit/core/utf8.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/cairo_draw.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/gui/popup_menu.h"

namespace {

class CaptionLine : public AppTest, public testing::WithParamInterface<const char*> {
protected:
	void TearDown() override
	{
		tk::SetDrawnTextObserver(nullptr);
		AppTest::TearDown();
		tk::SetLanguage("EN-GB");
	}

	// The program started in the language, the window open, a picture with a long name shown.
	vellumark& StartWithPicture()
	{
		std::string code = GetParam();
		tk::RealizeDirectory(Path("include/language"));
		tk::SaveFile(Path("include/language/lang.ini"), "LANGUAGE=" + code + "\r\n");
		tk::SetLanguage(code);
		vm::AddBuiltinTranslations();
		screen.AnswerPrompt(tk::t_("The vellumark.ini file is missing! A new one will be created."), tk::t_("OK"));
		tk::SetLanguage("EN-GB");
		app = std::make_unique<vellumark>();
		app->Open();
		tk::RealizeDirectory(Path("scans"));
		picture = Path("scans/parish-register-1841-page-0001.png");
		tk::SaveFile(picture, tk::EncodePng(tk::Image(tk::ImageBuffer(40, 30, tk::RGBA{200, 0, 0, 255}))));
		app->ShowImage(picture);
		return *app;
	}

	static tk::Rect TitleInWindow(vellumark& w, int i)
	{
		return w.menu.GetTitleRect(i).Offseted(w.menu.GetRect().TopLeft());
	}

	// The first item of each menu as its builder makes it now.
	static std::vector<std::string> FirstItems(vellumark& w)
	{
		std::vector<std::string> first;
		tk::BarCollector top = tk::BuildBar([&w](tk::Bar& b) { w.MainMenu(b); });
		for(const tk::BarItem& m : top.GetItems())
			if(m.kind == tk::BarItem::SUBMENU)
				first.push_back(tk::BuildBar(m.submenu).GetItems().at(0).text);
		return first;
	}

	// The one line of text `label` shows when the window is drawn.
	std::string DrawnIn(vellumark& w, const tk::Label& label)
	{
		std::string text;
		tk::Point origin = w.GetScreenView().TopLeft();
		tk::Rect box = label.GetScreenView().Offseted(tk::Point(-origin.x, -origin.y));
		tk::SetDrawnTextObserver([&](const tk::DrawnText& d) {
			if(!d.text.empty() && box.Contains(d.rect.CenterPoint()))
				text += d.text;
		});
		screen.Render(w);
		tk::SetDrawnTextObserver(nullptr);
		return text;
	}

	std::string picture;
};

TEST_P(CaptionLine, CaptionsLeaveEveryTitleToTheMenuBar)
{
	vellumark& w = StartWithPicture();
	ASSERT_EQ(w.menu.GetMenuCount(), 6);
	for(int width = 668; width <= 1400; width++) {
		w.SetRect(tk::RectC(0, 0, width, 760));
		ASSERT_EQ(w.GetView().Width(), width);
		for(tk::Label* caption : {&w.currentimagelabel, &w.zoomlevel})
			ASSERT_GE(caption->GetRect().left, TitleInWindow(w, 5).right) << width;
		for(int i = 0; i < 6; i++) {
			tk::Point local;
			ASSERT_EQ(w.ChildFromPoint(TitleInWindow(w, i).CenterPoint(), local), &w.menu) << width << " " << i;
		}
	}
}

TEST_P(CaptionLine, EachTitleClickedOpensItsMenuAndNoCaptionCoversATitle)
{
	vellumark& w = StartWithPicture();
	std::vector<std::string> want = FirstItems(w);
	std::vector<tk::DrawnText> drawn;
	tk::SetDrawnTextObserver([&drawn](const tk::DrawnText& d) { drawn.push_back(d); });
	// The narrowest window, half a laptop screen, and the first start's width.
	for(int width : {668, 683, 800, 1000}) {
		w.SetRect(tk::RectC(0, 0, width, 760));
		for(int i = 0; i < 6; i++) {
			std::string seen;
			int left = -1;
			screen.QueueModal([&](tk::TopWindow& m) {
				auto* menu = dynamic_cast<tk::PopupMenu*>(&m);
				ASSERT_NE(menu, nullptr);
				seen = menu->GetBar().GetItems().at(0).text;
				left = m.GetRect().left;
				m.EventKey(tk::K_ESCAPE);
			});
			screen.Click(w, TitleInWindow(w, i).CenterPoint());
			EXPECT_EQ(seen, want[static_cast<size_t>(i)]) << width << " " << w.menu.GetMenuTitle(i);
			EXPECT_EQ(left, w.GetScreenView().left + TitleInWindow(w, i).left) << width;
		}
		drawn.clear();
		screen.Render(w);
		tk::Rect titles(0, 0, TitleInWindow(w, 5).right, w.menu.GetRect().bottom);
		int captions = 0;
		tk::Point origin = w.GetScreenView().TopLeft();
		auto inside = [&](const tk::Label& l, const tk::DrawnText& d) {
			return l.GetScreenView().Offseted(tk::Point(-origin.x, -origin.y)).Contains(d.rect.CenterPoint());
		};
		for(const tk::DrawnText& d : drawn)
			if(!d.text.empty() && (inside(w.zoomlevel, d) || inside(w.currentimagelabel, d))) {
				captions++;
				tk::Rect shown = d.rect.Intersected(d.clip);
				EXPECT_TRUE(shown.IsEmpty() || !shown.Intersects(titles)) << width << " \"" << d.text << "\"";
			}
		// Both are there to read at the first start's width.
		if(width == 1000) {
			EXPECT_EQ(captions, 2);
			EXPECT_NE(w.currentimagelabel.GetText().find("parish"), std::string::npos) << w.currentimagelabel.GetText();
			EXPECT_NE(w.zoomlevel.GetText().find("%"), std::string::npos) << w.zoomlevel.GetText();
		}
	}
}

// At every width the window allows, a zoom label that must be cut keeps the zoom and a PDF's page
// whole: its copy of the name the caption shows goes first, then its default; the caption keeps a
// few letters of its name while the default gives way.
TEST_P(CaptionLine, ZoomLabelKeepsTheZoomAndThePageWholeAtEveryWidth)
{
	vellumark& w = StartWithPicture();
	const std::string pdf = Path("scans/parish-register-1841-volume.pdf");
	ASSERT_TRUE(imageview_test::WritePdf(pdf, 2));
	const std::string page = tk::t_("Page") + " 1";
	struct Shown {
		std::string path;
		int mode;
		std::string page;
	};
	const Shown shown[] = {{picture, -2, ""}, {picture, -1, ""}, {pdf, 30, page}};
	for(const Shown& s : shown) {
		w.settings.lastzoom = s.mode;
		w.ShowImage(s.path);
		w.OnZoomIn();
		ASSERT_TRUE(w.imageview.HasPicture()) << s.path;
		const std::string zoom = " @ " + tk::t_("Zoom") + ": " + std::to_string(w.zoompercent) + "%";
		const std::string whole = w.zoomlevel.GetText();
		const std::string fallback = whole.substr(whole.find(zoom) + zoom.size() + 1);
		const std::string head = tk::t_("Current Image:");
		// Each width of the narrowest windows, then a step that meets each place the cut changes.
		for(int width = 668; width <= 1400; width += width < 720 ? 1 : 9) {
			SCOPED_TRACE(std::to_string(width) + " px, " + whole);
			w.SetRect(tk::RectC(0, 0, width, 760));
			const std::string label = DrawnIn(w, w.zoomlevel), caption = DrawnIn(w, w.currentimagelabel);
			ASSERT_NE(label.find(s.page + zoom + " "), std::string::npos) << label;
			if(label.find(fallback) == std::string::npos) {
				// The default is cut only once the name is down to a few letters: to "…" or less
				// beside a caption that shows it, down to a few letters itself.
				const std::string name = label.substr(0, label.find(s.page + zoom));
				EXPECT_LE(tk::Utf8Length(name), caption.empty() ? 6u : 1u) << label;
				EXPECT_TRUE(caption.empty() || tk::Utf8Length(caption) <= tk::Utf8Length(head) + 6) << caption << " | " << label;
			}
		}
	}
}

INSTANTIATE_TEST_SUITE_P(BuiltInLanguages, CaptionLine, testing::Values("EN-GB", "FR-FR", "NL-NL", "ES-ES"),
                         [](const testing::TestParamInfo<const char*>& info) {
	                         return std::string(info.param).substr(0, 2);
                         });

} // namespace
