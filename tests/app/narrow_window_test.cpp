// The program in French, Dutch and Spanish in a window 800 px wide, as a user meets it: the status
// line under a worksheet with a long file name, the save question of New From Template and the
// long entries of a drop list in Preferences.
#include "app_fixture.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/cairo_draw.h"
#include "toolkit/gui/popup_menu.h"
#include "toolkit/gui/popup_list.h"

namespace {

bool Inside(const tk::Rect& outer, const tk::Rect& inner)
{
	return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

class NarrowWindow : public AppTest, public testing::WithParamInterface<const char*> {
protected:
	void TearDown() override
	{
		tk::SetDrawnTextObserver(nullptr);
		AppTest::TearDown();
		tk::SetLanguage("EN-GB");
	}

	// Started in the language on `sheet` (a worksheet file of the program folder, or none), shown
	// 800 px wide.
	vellumark& StartNarrow(const std::string& sheet = std::string())
	{
		Write("include/language/lang.ini", "LANGUAGE=" + std::string(GetParam()) + "\r\n");
		Write("include/vellumark.ini", "");
		Write("include/templates/sheet.tpl", "{TEMPLATE=sheet>>FULLTEXT=0>>VERSION=3>>}{FIELD=Name>>WIDTH=90>>}");
		if(!sheet.empty())
			SetArgs({Path(sheet)});
		vellumark& w = Start();
		w.Open();
		w.SetRect(tk::RectC(0, 0, 800, 600));
		screen.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
		return w;
	}

	// The lines of text drawn inside `c` when its window is rendered, in window coordinates.
	std::vector<tk::DrawnText> DrawnIn(tk::TopWindow& window, const tk::Ctrl& c)
	{
		std::vector<tk::DrawnText> drawn;
		tk::Point origin = window.GetScreenView().TopLeft();
		tk::Rect box = c.GetScreenView().Offseted(tk::Point(-origin.x, -origin.y));
		tk::SetDrawnTextObserver([&](const tk::DrawnText& d) {
			if(!d.text.empty() && box.Contains(d.box.CenterPoint()))
				drawn.push_back(d);
		});
		screen.Render(window);
		tk::SetDrawnTextObserver(nullptr);
		for(tk::DrawnText& d : drawn)
			d.box = box;
		return drawn;
	}
};

TEST_P(NarrowWindow, StatusLineIsOneLineThatFitsWithTheWholeTextInItsTip)
{
	const std::string name = "parish-register-of-st-mary-the-virgin-baptisms-1813-1837-second-copy.csv";
	Write(name, "\"Surname\",\"Given\",\"Place\"\n\"Ash\",\"Ann\",\"Leeds\"\n\"Bell\",\"Bob\",\"York\"\n");
	vellumark& w = StartNarrow(name);
	const std::string full = w.statuslabel.GetText();
	ASSERT_NE(full.find(name), std::string::npos) << full;
	ASSERT_NE(full.find(tk::t_("records")), std::string::npos) << full;
	for(int width : {668, 800, 1000, 1900}) {
		SCOPED_TRACE(width);
		w.SetRect(tk::RectC(0, 0, width, 600));
		std::vector<tk::DrawnText> lines = DrawnIn(w, w.statuslabel);
		ASSERT_EQ(lines.size(), 1u);
		EXPECT_TRUE(Inside(lines[0].box, lines[0].rect)) << lines[0].text;
		EXPECT_EQ(w.statuslabel.GetText(), full);
		const tk::Point inside(10, w.statuslabel.GetSize().cy / 2);
		if(lines[0].text == full) {
			EXPECT_EQ(w.statuslabel.GetTipAt(inside), "");
		}
		else {
			EXPECT_EQ(w.statuslabel.GetTipAt(inside), tk::TrimBoth(full));
			// What stays names the file, by its start and its extension.
			EXPECT_NE(lines[0].text.find(tk::t_("datafile") + ":p"), std::string::npos) << lines[0].text;
			EXPECT_NE(lines[0].text.find(".csv]"), std::string::npos) << lines[0].text;
		}
		if(width == 800) {
			EXPECT_NE(lines[0].text, full);
		}
		// The narrowest window leaves the column counts out before the record count.
		if(width == 668) {
			EXPECT_EQ(lines[0].text.find(tk::t_("columns")), std::string::npos) << lines[0].text;
			EXPECT_NE(lines[0].text.find(tk::t_("records")), std::string::npos) << lines[0].text;
		}
		if(width == 1900) {
			EXPECT_EQ(lines[0].text, full);
		}
	}
}

TEST_P(NarrowWindow, NewFromTemplateAsksWithABlankBetweenItsSentences)
{
	Write("sheet.csv", "\"Name\",\"Place\"\n\"Ann\",\"\"\n");
	vellumark& w = StartNarrow("sheet.csv");
	screen.Click(w.worksheetgrid, w.worksheetgrid.GetCellRect(0, 1).CenterPoint());
	screen.Type("Leeds");
	screen.Key(tk::K_ENTER);
	ASSERT_TRUE(w.worksheetgrid.IsModified());
	// The two sentences as the box shows them: a blank after the stop.
	const std::string sentences =
		tk::TrimBoth(tk::t_("The current worksheet was modified. ")) + " " + tk::t_("Do you want to save it?");
	screen.AnswerPrompt(sentences, tk::t_("No"));
	// File, New Document From Template, the template: each clicked in its menu.
	for(const std::string& item : {tk::t_("New Document From Template"), std::string("sheet.tpl")})
		screen.QueueModal([this, item](tk::TopWindow& m) {
			auto* menu = dynamic_cast<tk::PopupMenu*>(&m);
			ASSERT_NE(menu, nullptr) << item;
			const std::vector<tk::BarItem>& items = menu->GetBar().GetItems();
			for(size_t k = 0; k < items.size(); k++)
				if(items[k].kind != tk::BarItem::SEPARATOR && items[k].text == item) {
					screen.Click(*menu, menu->GetItemRect(static_cast<int>(k)).CenterPoint());
					return;
				}
			ADD_FAILURE() << item << " is not in the menu";
			m.EventKey(tk::K_ESCAPE);
		});
	screen.Click(w, w.menu.GetTitleRect(0).Offseted(w.menu.GetRect().TopLeft()).CenterPoint());
	EXPECT_TRUE(screen.AllAnswersUsed());
	ASSERT_FALSE(screen.GetPrompts().empty());
	EXPECT_NE(screen.GetPrompts().back().text.find(tk::t_("You are creating a new worksheet from a template")),
	          std::string::npos);
}

TEST_P(NarrowWindow, DropListOpensAsWideAsItsLongestEntry)
{
	vellumark& w = StartNarrow();
	w.ShowPreferences();
	ASSERT_TRUE(w.preferencedialog.IsOpen());
	tk::TabCtrl& tabs = w.preferencedialog.tabs;
	int page = tabs.Find(w.prefpages.textpadprefpage);
	ASSERT_GE(page, 0);
	screen.Click(tabs, tabs.GetTabRect(page).CenterPoint());
	tk::DropList& list = w.prefpages.ocrpsm;
	screen.Click(w.prefpages.enable_ocr);
	ASSERT_TRUE(list.IsVisible());
	ASSERT_TRUE(list.IsEnabled());
	int longest = 0;
	for(int i = 0; i < list.GetCount(); i++)
		longest = std::max(longest, tk::StdFont().GetTextWidth(list.GetTextAt(i)));
	ASSERT_GT(longest, list.GetRect().Width()) << "the entries must be longer than the closed list";
	bool opened = false;
	screen.QueueModal([&](tk::TopWindow& m) {
		auto* popup = dynamic_cast<tk::PopupList*>(&m);
		ASSERT_NE(popup, nullptr);
		opened = true;
		tk::Rect work = screen.GetWorkArea();
		EXPECT_TRUE(Inside(work, popup->GetScreenRect()));
		EXPECT_GE(popup->GetScreenView().Width(), longest);
		std::vector<tk::DrawnText> drawn = DrawnIn(*popup, *popup);
		EXPECT_FALSE(drawn.empty());
		for(const tk::DrawnText& d : drawn)
			EXPECT_TRUE(Inside(d.box, d.rect)) << d.text;
		m.EventKey(tk::K_ESCAPE);
	});
	screen.Click(list);
	EXPECT_TRUE(opened);
}

INSTANTIATE_TEST_SUITE_P(BuiltInLanguages, NarrowWindow, testing::Values("FR-FR", "NL-NL", "ES-ES"),
                         [](const testing::TestParamInfo<const char*>& info) {
	                         return std::string(info.param).substr(0, 2);
                         });

} // namespace
