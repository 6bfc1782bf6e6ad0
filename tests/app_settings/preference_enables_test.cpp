// The Preferences controls that other options enable, switched as the user ticks them, and the
// controls the coordinator locked, which no option enables again.
#include "tests/app/app_fixture.h"

namespace {

using PreferenceEnables = AppTest;

// The user's click: the new value, then the control's action.
void Tick(tk::Option& option, int value)
{
	option.Set(value);
	option.WhenAction();
}

const tk::Label* LabelOf(vellumark& w, const std::string& text)
{
	for(const tk::Label& l : w.prefpages.labels)
		if(l.GetText() == text)
			return &l;
	return nullptr;
}

TEST_F(PreferenceEnables, DependentControlsFollowTheirOptionAtOnce)
{
	vellumark& w = Start();
	vm::PreferencePages& p = w.prefpages;
	w.ShowPreferences();

	Tick(p.predict, 1);
	EXPECT_TRUE(p.autocomplete.IsEnabled());
	p.autocomplete.Set(1);
	Tick(p.predict, 0);
	EXPECT_FALSE(p.autocomplete.IsEnabled());
	EXPECT_EQ(p.autocomplete.Get(), 1);

	p.cursoratend.Set(0);
	Tick(p.autoselect, 1);
	EXPECT_FALSE(p.cursoratend.IsEnabled());
	EXPECT_EQ(p.cursoratend.Get(), 1);
	Tick(p.autoselect, 0);
	EXPECT_TRUE(p.cursoratend.IsEnabled());
	EXPECT_EQ(p.cursoratend.Get(), 1);

	Tick(p.htmlheader, 0);
	Tick(p.htmlfooter, 1);
	EXPECT_FALSE(w.headeredit.IsEnabled());
	EXPECT_FALSE(w.headerlabel.IsEnabled());
	EXPECT_TRUE(w.footeredit.IsEnabled());
	EXPECT_TRUE(w.footerlabel.IsEnabled());
	Tick(p.htmlheader, 1);
	EXPECT_TRUE(w.headeredit.IsEnabled());

	// Side by side is applied by the layout step; the next apply greys "Image on left.".
	w.settings.sidebyside = 0;
	w.ApplyOptions();
	EXPECT_FALSE(p.imageleft.IsEnabled());
	w.settings.sidebyside = 1;
	w.ApplyOptions();
	EXPECT_TRUE(p.imageleft.IsEnabled());
}

// A click on "Use alternative layout." greys or enables "Image on left." at once.
TEST_F(PreferenceEnables, ImageOnLeftFollowsTheAlternativeLayoutClick)
{
	vellumark& w = Start();
	vm::PreferencePages& p = w.prefpages;
	w.ShowPreferences();
	tk::TabCtrl& tabs = w.preferencedialog.tabs;
	for(int i = 0; i < tabs.GetCount(); i++)
		if(tabs.GetText(i) == "Global")
			tabs.Set(i);
	const bool start = p.sidebyside.Get() != 0;
	EXPECT_EQ(p.imageleft.IsEnabled(), start);
	for(bool side : {!start, start, !start}) {
		SCOPED_TRACE(side);
		screen.Click(p.sidebyside);
		EXPECT_EQ(p.sidebyside.Get() != 0, side);
		EXPECT_EQ(w.settings.sidebyside != 0, side);
		EXPECT_EQ(p.imageleft.IsEnabled(), side);
	}
	// Enabled, it takes its own click and the layout follows.
	if(!p.imageleft.IsEnabled())
		screen.Click(p.sidebyside);
	const int left = p.imageleft.Get();
	screen.Click(p.imageleft);
	EXPECT_NE(p.imageleft.Get(), left);
	EXPECT_EQ(w.lastimageleft, p.imageleft.Get() != 0);
}

TEST_F(PreferenceEnables, OcrFieldsFollowEnableOcrAndItsPermission)
{
	vellumark& w = Start();
	vm::PreferencePages& p = w.prefpages;
	const tk::Label* language = LabelOf(w, "OCR Language");
	ASSERT_NE(language, nullptr);
	std::vector<const tk::Ctrl*> fields = {&p.ocr_config, &p.ocr_lang, &p.ocr_options, &p.ocrpsm,
	                                       LabelOf(w, "OCR Config File"), LabelOf(w, "Page Segmentation Mode"),
	                                       LabelOf(w, "Extra Options")};
	w.settings.allow_ocr = true;
	w.ShowPreferences();
	for(int on : {1, 0, 1}) {
		SCOPED_TRACE(on);
		Tick(p.enable_ocr, on);
		for(const tk::Ctrl* c : fields) {
			ASSERT_NE(c, nullptr);
			EXPECT_EQ(c->IsEnabled(), on == 1);
		}
		EXPECT_TRUE(p.enable_ocr.IsEnabled());
	}

	// Not allowed: unticked and greyed, the fields greyed, the language label left alone.
	w.settings.allow_ocr = false;
	w.ApplyOptions();
	EXPECT_EQ(p.enable_ocr.Get(), 0);
	EXPECT_EQ(w.settings.enable_ocr, 0);
	EXPECT_FALSE(p.enable_ocr.IsEnabled());
	for(const tk::Ctrl* c : fields)
		EXPECT_FALSE(c->IsEnabled());
	EXPECT_TRUE(language->IsEnabled());
}

TEST_F(PreferenceEnables, LockedControlsStayDisabledThroughEveryApply)
{
	vellumark& w = Start();
	vm::PreferencePages& p = w.prefpages;
	w.preferencelocks.sorting = false;
	w.preferencelocks.pythonpath = false;
	w.ShowPreferences();
	for(int on : {1, 0, 1}) {
		SCOPED_TRACE(on);
		Tick(p.predict, on);
		Tick(p.enable_ocr, on);
		EXPECT_FALSE(p.sorting.IsEnabled());
		EXPECT_FALSE(p.pythonpath_edit.IsEnabled());
		EXPECT_FALSE(p.pythonsearchbutton.IsEnabled());
		EXPECT_TRUE(p.exportbmd.IsEnabled());
	}
	// Unlocked again, the next apply enables them.
	w.preferencelocks = vm::PreferenceLocks();
	w.ApplyOptions();
	EXPECT_TRUE(p.sorting.IsEnabled());
	EXPECT_TRUE(p.pythonpath_edit.IsEnabled());
}

} // namespace
