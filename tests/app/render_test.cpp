#include "app_fixture.h"

namespace {

using Render = AppTest;

// The main window as a user sees it after start: not blank, and (with VM_SHELL_SHOT set) saved for
// a look.
TEST_F(Render, MainWindowPaints)
{
	vellumark& w = Start();
	w.Open();
	tk::Image shot = screen.Render(w);
	ASSERT_FALSE(shot.IsEmpty());
	EXPECT_EQ(shot.GetSize(), tk::Size(1000, 760));
	if(const char* path = std::getenv("VM_SHELL_SHOT"))
		screen.SavePng(w, path);
}

} // namespace
