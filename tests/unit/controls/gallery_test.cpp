// Renders one window holding every control and keeps it as tests/gui/gallery.png for review.
#include "tests/support/test_paths.h"
#include "tests/unit/controls/fixture.h"
#include "toolkit/core/files.h"
#include "toolkit/gui/button.h"
#include "toolkit/gui/color_ctrl.h"
#include "toolkit/gui/ctrl_img.h"
#include "toolkit/gui/doc_edit.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/edit_double_spin.h"
#include "toolkit/gui/edit_int_spin.h"
#include "toolkit/gui/edit_string.h"
#include "toolkit/gui/file_list.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/menu_bar.h"
#include "toolkit/gui/option.h"
#include "toolkit/gui/parent_ctrl.h"
#include "toolkit/gui/scroll_bar.h"
#include "toolkit/gui/slider_ctrl.h"
#include "toolkit/gui/splitter.h"
#include "toolkit/gui/static_rectangle.h"
#include "toolkit/gui/tab_ctrl.h"
#include "toolkit/gui/tool_bar.h"
#include "toolkit/draw/image_draw.h"

namespace tk::test {

// Builds a window with a menu, a tool bar and a tab page full of controls, renders it once and
// saves the picture. No pixel is compared: the checks cover the image size and the saving, so a
// change in looks does not fail here and has to be seen in the file.
TEST(Gallery, RendersEveryControl)
{
	// A plain TEST has no ControlTest base to do this, and the back end has to be reset before the
	// window is made.
	StartHeadless();
	TopWindow win;
	win.SetRect(RectC(0, 0, 640, 420));
	MenuBar menu;
	ToolBar tools;
	win.AddFrame(menu);
	win.AddFrame(tools);
	menu.Set([](Bar& b) { for(const char* t : {"File", "Edit", "Image", "Tools", "Help"}) b.Sub(t, [](Bar&) {}); });
	DropList zoom;
	zoom.Add(100, "100%").Add(200, "200%").SetIndex(0);
	tools.Set([&](Bar& b) {
		b.Add("", CtrlImg::open(), [] {}).Tip("Open");
		b.Add("", CtrlImg::save(), [] {}).Tip("Save");
		b.Add("", CtrlImg::save_as(), [] {}).Tip("Save as");
		b.Add("Bold", Image(), [] {}).Check(true);
		b.Separator();
		b.Add(zoom, 80);
		b.Gap(8);
		b.Add("", CtrlImg::print(), [] {}).Tip("Print");
		b.Add("", CtrlImg::smallreporticon(), [] {}).Tip("Report");
		b.Add(false, "Print", [] {});
	});
	TabCtrl tabs;
	ParentCtrl page, page2;
	tabs.Add(page, "Controls");
	tabs.Add(page2, "More");
	win.Add(tabs.HSizePos(8, 8).VSizePos(8, 8));
	Label name("Name:"), count("Rows:"), zoomlabel("Zoom:"), note("Disabled note");
	EditString edit;
	edit.SetText("Smith, John");
	EditString pass;
	pass.Password().SetText("secret");
	EditIntSpin rows(16, 46);
	rows.SetData(26);
	EditDoubleSpin dz(0, 10, 0.25);
	dz.SetData(1.5);
	Option sort("Allow sorting"), plain("Read only");
	sort.Set(1);
	DropList type;
	// SetKey finds only entries already in the list, so it comes after both Add calls.
	type.Add("BOTH", "Worksheet and TextPad").Add("WORKSHEET", "Worksheet").SetKey("BOTH");
	SliderCtrl slider;
	slider.Range(0, 100).SetData(40);
	ColorCtrl colour;
	colour.SetData(Color(28, 170, 0));
	ColorPusher none;
	Button ok, cancel;
	ok.SetLabel("OK");
	cancel.SetLabel("Cancel");
	DocEdit doc;
	doc.SetText("Line one\nLine two of the note\nLine three");
	StaticRectangle marker;
	marker.SetWidth(2).SetColor(Color(28, 170, 0)).Fill(Color(255, 255, 192));
	Label in_marker("Marker");
	ScrollBar sb;
	sb.Horz().Set(100, 100, 600);
	FileList files;
	files.Columns(2);
	for(const char* n : {"scans", "1851 census.png", "baptisms.jpg", "parish p1.tif", "parish p2.tif", "will.pdf"})
		files.Add(n, std::string(n) == "scans");
	files.SetCursor(2);
	note.SetInk(Color(255, 0, 0));
	note.Disable();

	int y = 10;
	// Places a label and its control side by side and moves y on by 30, which leaves 8 pixels
	// between rows 22 high. It holds y by reference, so the code below carries on from there:
	// three calls take y from 10 to 100, where the password field goes, and the scroll bar ends up
	// at 250.
	auto row = [&](Label& l, Ctrl& c, int w) {
		page.Add(l.LeftPos(10, 70).TopPos(y, 22));
		page.Add(c.LeftPos(85, w).TopPos(y, 22));
		y += 30;
	};
	row(name, edit, 180);
	row(count, rows, 70);
	row(zoomlabel, dz, 70);
	page.Add(pass.LeftPos(85, 180).TopPos(y, 22));
	y += 30;
	page.Add(sort.LeftPos(85, 110).TopPos(y, 20));
	page.Add(plain.LeftPos(200, 95).TopPos(y, 20));
	y += 30;
	page.Add(type.LeftPos(85, 205).TopPos(y, 22));
	y += 30;
	page.Add(slider.LeftPos(85, 180).TopPos(y, 20));
	y += 30;
	page.Add(colour.LeftPos(85, 110).TopPos(y, 22));
	page.Add(none.LeftPos(200, 90).TopPos(y, 22));
	y += 30;
	page.Add(sb.LeftPos(85, 180).TopPos(y, 16));
	page.Add(doc.LeftPos(300, 300).TopPos(10, 110));
	page.Add(marker.LeftPos(300, 140).TopPos(130, 50));
	// Same rectangle as the marker, so that the text stands in the middle of the coloured frame.
	page.Add(in_marker.AlignCenter().LeftPos(300, 140).TopPos(130, 50));
	page.Add(note.LeftPos(460, 140).TopPos(140, 22));
	// Six names in two columns need three rows, hence three item heights.
	page.Add(files.LeftPos(300, 300).TopPos(188, 3 * files.GetItemHeight() + 4));
	// Both buttons are placed from the right edge: Cancel covers 10 to 90 and OK starts at 100, a
	// gap of 10.
	page.Add(ok.RightPos(100, 80).BottomPos(10, 26));
	page.Add(cancel.RightPos(10, 80).BottomPos(10, 26));
	win.Open();
	edit.SetFocus();

	Image img = Render(win);
	// An ASSERT, so that a picture of the wrong size ends the test before the file is written.
	ASSERT_EQ(img.GetSize(), Size(640, 420));
	std::string path = testing_support::SourceDir() + "/tests/gui/gallery.png";
	// The folder is made before SavePng writes into it.
	RealizeDirectory(testing_support::SourceDir() + "/tests/gui");
	ImageDraw d(img.GetSize());
	d.DrawImage(0, 0, img);
	EXPECT_TRUE(d.SavePng(path));
	EXPECT_TRUE(FileExists(path));
}

} // namespace tk::test
