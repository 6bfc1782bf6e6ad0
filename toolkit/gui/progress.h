#pragma once
// The progress window of long jobs on the GUI thread: a text, a bar at position pos of total, and
// a Stop button for the jobs that look at it (CanStop): a job that cannot stop shows none. Set/Step repaint the window at once without running the event loop, so a job
// that never returns to the loop still shows its progress. A position past the total shows a full
// bar; 0 of 0 shows an empty one.
// While the window is up for its job (from Create to Close or Finish) every other window takes no
// input: keys, clicks, wheel turns, drops and close boxes given them meanwhile are dropped, also
// those that reach the program only after the job, so no command runs inside a job or after it
// on input the user gave while it ran.
#include <memory>
#include <string>

#include "toolkit/gui/button.h"
#include "toolkit/gui/top_window.h"

namespace tk {

class Progress : public TopWindow {
public:
	Progress();
	explicit Progress(const std::string& text, int total = 0);

	Progress& SetText(const std::string& text);
	const std::string& GetText() const { return text; }
	void Set(int pos, int total);
	void SetPos(int pos);
	void SetTotal(int total);
	void Step(int n = 1) { SetPos(pos + n); }
	int GetPos() const { return pos; }
	int GetTotal() const { return total; }
	void Reset(); // position and total 0, stop request cleared, no Stop button
	// The job asks Canceled and undoes its work when stopped: the Stop button shows.
	Progress& CanStop(bool on = true);
	bool IsStoppable() const { return stoppable; }
	// Opens the window if needed, holds the other windows' input and shows the current state now.
	void Create();
	void Close() override;
	// The job is over while its window stays up a while to show how it ended: the other windows
	// take input again from here on.
	void Finish();
	bool IsJobWindow() const override { return true; }
	// True once the user asked to stop (Stop button or close box); events are looked at here,
	// and other windows take no input meanwhile.
	bool Canceled();
	void RequestStop() { stop = true; }
	// Where the Stop button is in the window's view (empty while it is hidden).
	Rect GetStopRect() const { return stop_button.IsShown() ? stop_button.GetRect() : Rect(); }

	void Paint(Draw& w) override;

private:
	std::string text;
	int pos = 0;
	int total = 0;
	bool stop = false;
	bool stoppable = false;
	Button stop_button;
	std::unique_ptr<InputHold> hold; // while the job runs
	// The window (its driver) last painted whole; while it is the one open, a new position repaints
	// the bar only.
	const WindowDriver* shown_whole = nullptr;

	void Show();
	void ShowBar();
	Rect BarRect() const;
};

} // namespace tk
