#pragma once
// A test window under the headless back end, open and laid out at 400 x 300, and the input
// helpers the control tests share. A modal loop with nothing scripted fails the test.
#include <gtest/gtest.h>

#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/top_window.h"

namespace tk::test {

inline Headless& StartHeadless()
{
	Headless& h = Headless::Get();
	h.Reset();
	h.WhenFailure = [](const std::string& message) { ADD_FAILURE() << message; };
	return h;
}

// Input in window client coordinates (frames included), as a real pointer reports it.
inline void Click(TopWindow& w, Point p, dword flags = 0)
{
	GetDriver().Sleep(1000); // the next click is not a double click
	w.EventMouse(TopWindow::MOUSE_MOVE, p, flags);
	w.EventMouse(TopWindow::LEFT_DOWN, p, flags | K_MOUSELEFT);
	w.EventMouse(TopWindow::LEFT_UP, p, flags);
}

// Input in a control's view coordinates.
inline void ClickCtrl(Ctrl& c, Point in_view) { Headless::Get().Click(c, in_view); }
inline void DoubleClickCtrl(Ctrl& c, Point in_view) { Headless::Get().DoubleClick(c, in_view); }

inline void Press(TopWindow& w, dword key)
{
	w.EventKey(key);
	w.EventKey(key | K_KEYUP);
}

inline void Type(TopWindow& w, const std::string& utf8)
{
	for(char32_t c : ToUtf32(utf8))
		w.EventKey(static_cast<dword>(c));
}

inline Image Render(TopWindow& w) { return Headless::Get().Render(w); }

class ControlTest : public ::testing::Test {
protected:
	Headless& driver = StartHeadless();
	TopWindow win;

	void SetUp() override
	{
		win.SetRect(RectC(100, 100, 400, 300));
		win.Open();
	}
	// Steps run one per modal loop step, each given the innermost modal window.
	void Script(std::initializer_list<std::function<void(TopWindow&)>> steps)
	{
		for(auto& s : steps)
			driver.QueueModal(s);
	}
	static std::function<void(TopWindow&)> Key(dword k)
	{
		return [k](TopWindow& m) { Press(m, k); };
	}
	static std::function<void(TopWindow&)> Char(char32_t c)
	{
		return [c](TopWindow& m) { m.EventKey(static_cast<dword>(c)); };
	}
};

} // namespace tk::test
