#include "headless_fixture.h"

#include "toolkit/gui/button.h"

using namespace tk;

TEST_F(HeadlessTest, ModalLoopEndsWhenTheHandlerReturns)
{
	TopWindow main, dialog;
	main.Title("main").SetRect(0, 0, 600, 400);
	dialog.Title("Find and Replace").SetRect(0, 0, 480, 320);
	std::vector<std::string> log;
	main.Open();
	// A handler of the main window runs the dialog modally, twice; the dialog stays open between.
	screen.Queue([&] {
		screen.OnModal("Find and Replace", [&](TopWindow& d) {
			log.push_back("fill 1");
			d.Break(IDOK);
			log.push_back("after break"); // the handler goes on after Break
		});
		log.push_back("run 1 -> " + std::to_string(dialog.Run()));
		EXPECT_TRUE(dialog.IsOpen());
		EXPECT_TRUE(main.IsInputBlocked() == false);
		screen.OnModal("Find and Replace", [&](TopWindow& d) {
			EXPECT_TRUE(main.IsInputBlocked()) << "the owner is blocked while its dialog runs";
			d.Close();
		});
		log.push_back("run 2 -> " + std::to_string(dialog.Run()));
		EXPECT_FALSE(dialog.IsOpen());
		main.Break(7);
		log.push_back("main break");
	});
	int result = main.Run();
	EXPECT_EQ(result, 7);
	EXPECT_EQ(log, (std::vector<std::string>{"fill 1", "after break", "run 1 -> 1", "run 2 -> -1", "main break"}));
	EXPECT_EQ(dialog.GetOwner(), &main);
}

TEST_F(HeadlessTest, NestedLoopsAndTheCloseBox)
{
	TopWindow outer, inner;
	outer.Title("outer").SetRect(0, 0, 300, 200);
	inner.Title("inner").SetRect(0, 0, 200, 100);
	int closes = 0;
	outer.WhenClose = [&] { closes++; outer.Break(IDCANCEL); };
	screen.OnModal("outer", [&](TopWindow&) {
		screen.OnModal("inner", [&](TopWindow& w) { w.EventCloseRequest(); });
		EXPECT_EQ(inner.Run(), IDCLOSE) << "the default close box ends a modal loop with IDCLOSE";
		outer.EventCloseRequest();
	});
	EXPECT_EQ(outer.Run(), IDCANCEL);
	EXPECT_EQ(closes, 1);
}

TEST_F(HeadlessTest, ALoopWithNothingScriptedFails)
{
	TopWindow w;
	w.Title("stuck").SetRect(0, 0, 100, 100);
	try {
		w.Run();
		FAIL() << "expected a failure";
	}
	catch(const std::runtime_error& e) {
		EXPECT_NE(std::string(e.what()).find("stuck"), std::string::npos);
	}
}

TEST_F(HeadlessTest, ExitRequestFromAConstructorUnwinds)
{
	static int destroyed;
	destroyed = 0;
	struct Member {
		~Member() { destroyed++; }
	};
	struct App : TopWindow {
		Member built;
		Ctrl child;
		App()
		{
			Add(child);
			Open();
			Exit(0);
		}
	};
	SetExitCode(5);
	int code = GuardedExecute([] { App app; app.Run(); });
	EXPECT_EQ(code, 0);
	EXPECT_EQ(destroyed, 1);
	EXPECT_TRUE(TopWindow::GetOpenWindows().empty());
	// Any other exception passes through.
	EXPECT_THROW(GuardedExecute([] { throw std::logic_error("x"); }), std::logic_error);
}

TEST_F(HeadlessTest, CommandLineAndVirtualClock)
{
	const char* argv[] = {"/opt/vm/vellumark", "notes.TXT", "--x"};
	AppInit(3, argv);
	EXPECT_EQ(CommandLine(), (std::vector<std::string>{"notes.TXT", "--x"}));
	int64_t t = Msecs();
	for(int i = 0; i < 119; i++)
		Sleep(3);
	EXPECT_EQ(Msecs() - t, 357);
	EXPECT_EQ(GetWorkArea(), Rect(0, 0, 1920, 1080));
}

TEST_F(HeadlessTest, PlacementRecordRoundTrip)
{
	WindowPlacement p{Rect(1, 2, 1001, 762), Rect(0, 0, 1920, 1080), false, true};
	std::string bytes = p.Encode();
	ASSERT_EQ(bytes.size(), WindowPlacement::kEncodedSize);
	WindowPlacement q;
	ASSERT_TRUE(q.Decode(bytes));
	EXPECT_EQ(q, p);
	WindowPlacement untouched;
	EXPECT_FALSE(untouched.Decode(bytes.substr(0, 20)));
	EXPECT_EQ(untouched, WindowPlacement());
	TopWindow w;
	w.SetPlacement(p);
	EXPECT_TRUE(w.IsMaximized());
	EXPECT_EQ(w.GetPlacement().normal, p.normal);
}

namespace {

// A control that may open a box while pressed, and logs what the mouse does to it.
struct Pressable : Ctrl {
	std::vector<std::string> log;
	std::function<void()> on_down;
	bool capture = false;
	void LeftDown(Point, dword) override
	{
		log.push_back("down");
		if(capture)
			SetCapture();
		if(on_down)
			on_down();
	}
	void LeftUp(Point, dword) override { log.push_back("up"); }
	void LeftDrag(Point, dword) override { log.push_back("drag"); }
	void CancelMode() override { log.push_back("cancel"); }
};

} // namespace

// No drag without a press and a move with the button held: a box opened by the press ends the
// press (and a capture) for the control, and a move whose event says the button is up is no drag.
TEST_F(HeadlessTest, APressEndsWithoutItsRelease)
{
	struct Case {
		const char* what;
		bool box, capture;
		std::vector<std::string> log;
	};
	const std::vector<Case> cases = {
		{"release lost to another window", false, false, {"down"}},
		{"a box opened by the press", true, false, {"down", "cancel"}},
		{"a box opened by a press that captured", true, true, {"down", "cancel"}},
	};
	for(const Case& c : cases) {
		TopWindow main, box;
		Pressable ctrl;
		Button ok;
		main.Title("main").SetRect(0, 0, 400, 300);
		main.Add(ctrl.SizePos());
		box.Title("box").SetRect(0, 0, 200, 100);
		box.Add(ok.LeftPos(10, 80).TopPos(10, 24));
		int clicked = 0;
		ok.WhenAction = [&] { clicked++; box.Break(IDOK); };
		ctrl.capture = c.capture;
		if(c.box)
			ctrl.on_down = [&] {
				// The box takes its first click on OK, with the control's press still unreleased.
				screen.OnModal("box", [&](TopWindow&) { screen.Click(ok, Point(5, 5)); });
				box.Run(true);
				box.Close();
			};
		main.Open();
		main.EventMouse(TopWindow::LEFT_DOWN, Point(20, 20), K_MOUSELEFT);
		EXPECT_FALSE(ctrl.HasCapture()) << c.what;
		main.EventMouse(TopWindow::MOUSE_MOVE, Point(120, 120), 0);
		EXPECT_EQ(ctrl.log, c.log) << c.what;
		EXPECT_EQ(clicked, c.box ? 1 : 0) << c.what;
		// A real press and move with the button held still drags.
		ctrl.on_down = nullptr;
		ctrl.log.clear();
		main.EventMouse(TopWindow::LEFT_DOWN, Point(20, 20), K_MOUSELEFT);
		main.EventMouse(TopWindow::MOUSE_MOVE, Point(120, 120), K_MOUSELEFT);
		main.EventMouse(TopWindow::LEFT_UP, Point(120, 120), 0);
		EXPECT_EQ(ctrl.log, (std::vector<std::string>{"down", "drag", "up"})) << c.what;
		main.Close();
	}
}
