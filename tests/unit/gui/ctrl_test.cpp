/*
 * Pins down the basic rules of controls: where they are placed, who detaches whom on destruction,
 * and which control gets focus, keys and clicks. Controls are laid out as soon as they are added,
 * moved or resized, so most layout checks need no open window; the input tests open one and drive
 * it through the fixture's screen. Probes and small local types write into a log, and since
 * several of them often share one, the sequence of entries is the sequence of dispatch.
 */
#include <memory>

#include "headless_fixture.h"

using namespace tk;

TEST_F(HeadlessTest, LayoutAnchoringTable)
{
	TopWindow w;
	w.SetRect(0, 0, 1000, 600);
	struct Case {
		const char* name;
		std::function<void(Ctrl&)> place;
		// Given as left, top, right, bottom. RightPos(10, 100) in a width of 1000 ends at 990 and
		// starts at 890. HCenterPos(200, -210) gives (1000 - 200) / 2 - 210 = 190. With margins of
		// 700 on both sides the width stops at 0 and the left edge stays at 700.
		Rect expected;
	} cases[] = {
		{"left/top", [](Ctrl& c) { c.LeftPos(10, 100).TopPos(20, 30); }, Rect(10, 20, 110, 50)},
		{"right/bottom", [](Ctrl& c) { c.RightPos(10, 100).BottomPos(20, 30); }, Rect(890, 550, 990, 580)},
		{"across/down", [](Ctrl& c) { c.HSizePos(5, 15).VSizePos(7, 3); }, Rect(5, 7, 985, 597)},
		{"fill", [](Ctrl& c) { c.SizePos(); }, Rect(0, 0, 1000, 600)},
		{"centred at an offset", [](Ctrl& c) { c.HCenterPos(200, -210).VCenterPos(100); }, Rect(190, 250, 390, 350)},
		{"too small never negative", [](Ctrl& c) { c.HSizePos(700, 700).TopPos(0, 10); }, Rect(700, 0, 700, 10)},
	};
	for(const Case& cs : cases) {
		// Lives for one pass only and leaves the window when it dies, so the cases do not meet.
		Ctrl c;
		w.Add(c);
		cs.place(c);
		EXPECT_EQ(c.GetRect(), cs.expected) << cs.name;
	}
}

TEST_F(HeadlessTest, LayoutIsSynchronousAndFollowsTheParent)
{
	TopWindow w;
	Ctrl panel;
	Probe inner("inner");
	w.SetRect(0, 0, 800, 600);
	w.Add(panel.HSizePos(10, 10).VSizePos(10, 10));
	panel.Add(inner.RightPos(0, 50).VSizePos(0, 0));
	// Read at once, before any window is open or any event has run.
	EXPECT_EQ(panel.GetSize(), Size(780, 580));
	EXPECT_EQ(inner.GetRect(), Rect(730, 0, 780, 580));
	int layouts = inner.layouts;
	w.SetRect(0, 0, 1000, 700);
	// The panel is now 1000 - 20 = 980 wide, and the inner control keeps its 50 pixels at the
	// right: 930 to 980.
	EXPECT_EQ(inner.GetRect(), Rect(930, 0, 980, 680));
	EXPECT_GT(inner.layouts, layouts);
	// Frames take their part before the children are placed.
	panel.SetFrame(InsetFrame());
	// The inset frame takes 2 pixels on each side, leaving 976 by 676. The child is placed inside
	// that view and counts from its corner, so it starts at 976 - 50 = 926.
	EXPECT_EQ(panel.GetView(), Rect(2, 2, 978, 678));
	EXPECT_EQ(inner.GetRect(), Rect(926, 0, 976, 676));
	panel.SetFrame(NullFrame());
	EXPECT_EQ(inner.GetRect(), Rect(930, 0, 980, 680));
}

TEST_F(HeadlessTest, ChildrenAreNotOwned)
{
	auto parent = std::make_unique<Ctrl>();
	auto child = std::make_unique<Ctrl>();
	Ctrl sibling;
	parent->Add(*child);
	parent->Add(sibling);
	// A dying control takes itself out of its parent's list; otherwise the parent would keep a
	// dangling pointer.
	child.reset(); // the child goes first
	ASSERT_EQ(parent->GetChildren().size(), 1u);
	EXPECT_EQ(parent->GetChildren()[0], &sibling);
	parent->RemoveChild(sibling);
	EXPECT_EQ(sibling.GetParent(), nullptr);
	parent->Add(sibling);
	// The other way round, the parent clears the link in its surviving children and does not
	// delete them, which matters here as sibling lives on the stack.
	parent.reset(); // the parent goes first
	EXPECT_EQ(sibling.GetParent(), nullptr);
}

TEST_F(HeadlessTest, FocusOrderAndChildGotFocus)
{
	struct Window : TopWindow {
		std::vector<std::string> log;
		// Called on the window when a control inside it gets the focus; by then GetFocusChild
		// already returns the new one.
		void ChildGotFocus() override
		{
			Ctrl* f = GetFocusChild();
			log.push_back("child " + (dynamic_cast<Probe*>(f) ? dynamic_cast<Probe*>(f)->name : std::string("?")));
		}
	} w;
	std::vector<std::string> log;
	Probe a("a", &log), b("b", &log), c("c", &log), d("d", &log);
	Ctrl panel;
	w.SetRect(0, 0, 400, 300);
	w.Add(a.LeftPos(0, 10).TopPos(0, 10));
	// The panel takes no focus itself, but Tab goes into it at its place in the order of adding:
	// a, then b and c inside it, then d.
	w.Add(panel.SizePos());
	panel.Add(b.LeftPos(20, 10).TopPos(0, 10));
	panel.Add(c.LeftPos(40, 10).TopPos(0, 10));
	w.Add(d.LeftPos(60, 10).TopPos(0, 10));
	c.NoTabFocus();
	w.Open();
	EXPECT_TRUE(a.HasFocus()); // the first tab stop on opening
	screen.Key(K_TAB);
	EXPECT_TRUE(b.HasFocus());
	screen.Key(K_TAB);
	EXPECT_TRUE(d.HasFocus()) << "c is skipped by Tab";
	screen.Key(K_TAB);
	EXPECT_TRUE(a.HasFocus()) << "wraps around";
	screen.Key(K_SHIFT | K_TAB);
	EXPECT_TRUE(d.HasFocus());
	c.SetFocus(); // the program may still focus it
	EXPECT_TRUE(c.HasFocus());
	EXPECT_EQ(Ctrl::GetFocusCtrl(), &c);
	EXPECT_NE(dynamic_cast<Probe*>(Ctrl::GetFocusCtrl()), nullptr);
	EXPECT_TRUE(panel.HasFocusDeep());
	EXPECT_EQ(w.log.back(), "child c");
	EXPECT_EQ(log.back(), "c:got");
	// A hidden or destroyed focus leaves nothing dangling.
	c.Hide();
	// Hiding the focused control leaves no focus at all; it does not move on to the next tab stop.
	EXPECT_EQ(Ctrl::GetFocusCtrl(), nullptr);
	{
		// Destroyed at the end of this block while it has the focus.
		Probe e("e");
		w.Add(e.LeftPos(80, 10).TopPos(0, 10));
		e.SetFocus();
		EXPECT_TRUE(e.HasFocus());
	}
	EXPECT_EQ(Ctrl::GetFocusCtrl(), nullptr);
	// Disabled controls do not take the focus.
	b.Disable();
	EXPECT_FALSE(b.SetFocus());
}

TEST_F(HeadlessTest, KeyDispatchOrderAndExactModifiers)
{
	std::vector<std::string> log;
	struct Window : TopWindow {
		std::vector<std::string>* log = nullptr;
		dword wanted = K_CTRL | K_S;
		bool Key(dword key, int) override
		{
			log->push_back("window " + GetKeyDesc(key));
			// Compares the whole code, modifiers included, so an added Shift makes it a different
			// key.
			return key == wanted;
		}
	} w;
	w.log = &log;
	struct Accel : Ctrl {
		std::vector<std::string>* log = nullptr;
		bool HotKey(dword key) override
		{
			log->push_back("accelerator " + GetKeyDesc(key));
			return key == (K_CTRL | K_SHIFT | K_S);
		}
	} menu;
	menu.log = &log;
	Ctrl panel;
	Probe edit("edit", &log);
	w.SetRect(0, 0, 400, 300);
	w.Add(menu);
	w.Add(panel.SizePos());
	panel.Add(edit.LeftPos(0, 100).TopPos(0, 20));
	w.Open();
	edit.SetFocus();
	// Drops the "edit:got" entry that SetFocus has just caused.
	log.clear();

	screen.Key(K_CTRL | K_S);
	// The focused control is asked first and declines, then the window takes the key, so the
	// accelerator is never asked.
	EXPECT_EQ(log, (std::vector<std::string>{"edit:key Ctrl+S", "window Ctrl+S"}));
	log.clear();
	// Ctrl+Shift+S is not Ctrl+S: the window passes it, the accelerator takes it.
	screen.Key(K_CTRL | K_SHIFT | K_S);
	EXPECT_EQ(log, (std::vector<std::string>{"edit:key Ctrl+Shift+S", "window Ctrl+Shift+S", "accelerator Ctrl+Shift+S"}));
	log.clear();
	// The focused control that takes a key stops it there.
	edit.take_keys = true;
	screen.Key(K_CTRL | K_S);
	EXPECT_EQ(log, (std::vector<std::string>{"edit:key Ctrl+S"}));
	log.clear();
	edit.take_keys = false;
	// Releases are marked and never reach accelerators.
	screen.Key(K_CTRL | K_S | K_KEYUP);
	// The two entries are the control and the window. The release flag makes the code differ from
	// wanted, so the window passes it too, and still no accelerator is asked.
	EXPECT_EQ(log.size(), 2u);
	// Ctrl came with the release and still reads as held; Shift from the earlier key does not
	// linger.
	EXPECT_EQ(GetCtrl(), true);
	EXPECT_EQ(GetShift(), false);
	log.clear();
	// Typed characters arrive as code points.
	screen.Type("é");
	EXPECT_EQ(log.front(), "edit:key ?");
}

TEST_F(HeadlessTest, MouseHitTestFocusAndPassThrough)
{
	std::vector<std::string> log;
	TopWindow w;
	Probe below("below", &log), marker("marker", &log);
	w.SetRect(0, 0, 400, 300);
	w.Add(below.LeftPos(10, 100).TopPos(10, 100));
	below.Add(marker.SizePos());
	// The marker covers all of its parent, so without this it would be the control under the
	// mouse.
	marker.IgnoreMouse();
	w.Open();
	screen.Click(below, Point(5, 6));
	// Focus comes before the press, the point is in the parent's coordinates, and the marker logs
	// nothing.
	EXPECT_EQ(log, (std::vector<std::string>{"below:got", "below:down 5,6"}));
}

TEST_F(HeadlessTest, PointerOverrideAndToolTipDelay)
{
	// Returns the override that was in force before, where Default means none.
	EXPECT_EQ(OverridePointer(Pointer::Wait), Pointer::Default);
	EXPECT_EQ(GetPointerOverride(), Pointer::Wait);
	ResetPointer();
	EXPECT_EQ(GetPointerOverride(), Pointer::Default);
	SetToolTipDelay(99999);
	EXPECT_EQ(GetToolTipDelay(), 99999);
	// The delay belongs to no window, so the huge value is not left set after the test.
	SetToolTipDelay(500);
}
