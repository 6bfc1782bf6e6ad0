// Controls that are frames of another control, mouse moves during a press, the pointer position
// and keys while a popup runs its loop.
#include <memory>

#include "headless_fixture.h"

using namespace tk;

namespace {

// A strip along the left edge, like a vertical tool bar.
class Strip : public Ctrl, public CtrlFrame {
public:
	void FrameLayout(Rect& r) override
	{
		SetFrameRect(Rect(r.left, r.top, r.left + 20, r.bottom));
		r.left += 20;
	}
	void FrameAddSize(Size& sz) override { sz.cx += 20; }
	void FrameAdd(Ctrl& parent) override { parent.AddFrameCtrl(*this); }
	void FrameRemove() override { Ctrl::Remove(); }
};

// A host that, like an editor with its scroll bar, uses its frame control in Layout.
class Host : public Ctrl {
public:
	Strip* strip = nullptr;
	int layouts = 0;
	void Layout() override
	{
		layouts++;
		if(strip)
			strip->Refresh();
	}
};

// Both as members of one window, in either order of declaration.
struct HostFirst {
	Host host;
	Strip strip;
	HostFirst() { host.strip = &strip; host.AddFrame(strip); }
};
struct StripFirst {
	Strip strip;
	Host host;
	StripFirst() { host.strip = &strip; host.AddFrame(strip); }
	~StripFirst() { host.strip = nullptr; }
};

TEST_F(HeadlessTest, AFrameControlLeavesItsHostWhenItDies)
{
	TopWindow w;
	w.SetRect(0, 0, 300, 200);
	Host host;
	w.Add(host.SizePos());
	w.Open();
	auto strip = std::make_unique<Strip>();
	host.AddFrame(*strip);
	EXPECT_EQ(host.GetView(), Rect(20, 0, 300, 200));
	EXPECT_EQ(strip->GetParent(), &host);
	strip.reset();
	EXPECT_EQ(host.GetFrameCount(), 0);
	EXPECT_EQ(host.GetView(), Rect(0, 0, 300, 200));
	EXPECT_TRUE(host.GetChildren().empty());
	host.RefreshLayout();
	EXPECT_FALSE(screen.Render(w).IsEmpty());
}

TEST_F(HeadlessTest, HostAndFrameControlDieInEitherOrder)
{
	{
		auto host = std::make_unique<Host>();
		Strip strip;
		host->AddFrame(strip);
		host.reset();
		EXPECT_EQ(strip.GetParent(), nullptr);
	}
	{
		Host host;
		auto strip = std::make_unique<Strip>();
		host.AddFrame(*strip);
		host.RemoveFrame(*strip);
		strip.reset(); // no longer a frame: nothing to undo
		EXPECT_EQ(host.GetFrameCount(), 0);
	}
	// As members, destroyed in both orders: the sanitizers see any use of a dead part.
	{
		TopWindow w;
		auto a = std::make_unique<HostFirst>();
		w.Add(a->host.SizePos());
		auto b = std::make_unique<StripFirst>();
		w.Add(b->host.SizePos());
		a.reset();
		b.reset();
		EXPECT_TRUE(w.GetChildren().empty());
	}
}

TEST_F(HeadlessTest, AFrameControlMovesToAnotherHost)
{
	Host a, b;
	Strip strip;
	a.AddFrame(strip);
	b.AddFrame(strip);
	EXPECT_EQ(a.GetFrameCount(), 0);
	EXPECT_EQ(b.GetFrameCount(), 1);
	EXPECT_EQ(strip.GetParent(), &b);
}

class Dragger : public Ctrl {
public:
	std::vector<std::string> log;
	void LeftDown(Point, dword) override { log.push_back("down"); }
	void LeftDrag(Point p, dword) override { log.push_back("drag " + std::to_string(p.x)); }
	void MouseMove(Point p, dword flags) override
	{
		if(flags & K_MOUSELEFT)
			log.push_back("move " + std::to_string(p.x));
	}
	void LeftUp(Point, dword) override { log.push_back("up"); }
};

TEST_F(HeadlessTest, TheMoveThatStartsADragIsAlsoAMove)
{
	TopWindow w;
	w.SetRect(0, 0, 300, 200);
	Dragger d;
	w.Add(d.SizePos());
	w.Open();
	screen.Mouse(d, TopWindow::LEFT_DOWN, Point(10, 10), K_MOUSELEFT);
	screen.Mouse(d, TopWindow::MOUSE_MOVE, Point(12, 10), K_MOUSELEFT); // inside the threshold
	screen.Mouse(d, TopWindow::MOUSE_MOVE, Point(20, 10), K_MOUSELEFT);
	screen.Mouse(d, TopWindow::MOUSE_MOVE, Point(21, 10), K_MOUSELEFT);
	screen.Mouse(d, TopWindow::LEFT_UP, Point(21, 10));
	EXPECT_EQ(d.log, (std::vector<std::string>{"down", "move 12", "drag 10", "move 20", "move 21", "up"}));
}

TEST_F(HeadlessTest, LastMousePositionIsInScreenCoordinates)
{
	TopWindow w;
	w.SetRect(200, 100, 300, 200);
	Ctrl c;
	w.Add(c.LeftPos(30, 100).TopPos(40, 50));
	w.Open();
	screen.Mouse(c, TopWindow::MOUSE_MOVE, Point(5, 6));
	EXPECT_EQ(GetMousePos(), Point(235, 146));
	screen.Mouse(c, TopWindow::LEAVE, Point(0, 0));
	EXPECT_EQ(GetMousePos(), Point(235, 146));
}

TEST_F(HeadlessTest, KeysReachThePopupWhoseLoopRuns)
{
	TopWindow main;
	main.SetRect(0, 0, 300, 200);
	main.Open();
	TopWindow popup;
	popup.Popup().SetRect(10, 10, 100, 100);
	std::vector<std::string> log;
	Probe item("item", &log);
	item.take_keys = true;
	popup.Add(item.SizePos());
	// On the desktop a popup gets no keyboard focus: the keys arrive at the window below.
	screen.Queue([&] { main.EventKey(K_DOWN); });
	screen.Queue([&] { popup.Break(IDOK); });
	popup.Open(&main);
	item.SetFocus();
	popup.Run(true);
	EXPECT_EQ(log, (std::vector<std::string>{"item:got", "item:key Down"}));
}

} // namespace
