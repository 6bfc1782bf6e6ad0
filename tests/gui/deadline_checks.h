#pragma once
// A check shared by the real back ends' tests: the event wait ends at the toolkit's deadlines
// with no input at all, and a tool tip opens after its delay without taking the keyboard.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/gui/gui.h"
#include "toolkit/gui/timer.h"
#include "toolkit/gui/tool_tip.h"

// Returns what failed (nothing when all is well).
inline std::vector<std::string> CheckDeadlinesAndTips()
{
	std::vector<std::string> failed;
	auto Check = [&failed](bool ok, const std::string& what) {
		if(!ok)
			failed.push_back(what);
	};
	tk::TopWindow w;
	w.SetRect(50, 50, 300, 200);
	tk::Ctrl tipped;
	tipped.Tip("Saves the file");
	w.Add(tipped.SizePos());
	w.Open();
	tk::SetToolTipDelay(100);
	int64_t start = tk::Msecs();
	bool seen = false;
	std::function<void()> check = [&] {
		const tk::ToolTip* t = tk::GetShownToolTip();
		seen = t && t->IsOpen() && t->GetText() == "Saves the file";
		w.Break(tk::IDOK);
	};
	// The window's final size comes asynchronously; the pointer arrives once it has it.
	std::function<void()> move = [&] {
		if(tipped.GetSize() != tk::Size(300, 200) && tk::Msecs() - start < 120000) {
			tk::SetTimeCallback(20, move);
			return;
		}
		w.EventMouse(tk::TopWindow::MOUSE_MOVE, tk::Point(40, 40), 0);
		tk::SetTimeCallback(300, check);
	};
	tk::SetTimeCallback(20, move);
	// Nothing else happens: only the deadlines end the waits.
	w.Run();
	int64_t took = tk::Msecs() - start;
	// The upper bound only tells a loop the deadlines ended from one that hung (a busy machine is slow).
	Check(took >= 320 && took < 240000, "modal loop ended by a deadline after " + std::to_string(took) + " ms");
	Check(seen, "tool tip shown after its delay");
	Check(tk::TopWindow::GetActiveWindow() == &w, "the tip took no activation");
	w.EventKey(tk::K_A);
	Check(!tk::GetShownToolTip(), "a key takes the tip away");
	w.Close();
	return failed;
}
