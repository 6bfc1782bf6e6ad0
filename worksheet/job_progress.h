#pragma once
// The progress window of a whole-sheet job on the GUI thread (a copy, a sort): shown only when the
// job is large enough to be waited for, about a second on a busy machine, so that a small sheet's
// command does not flash a window. A job inside another one's window moves that window's bar and
// leaves it open. A job that can stop shows Stop and looks at it as it steps; a job inside another
// one's window looks at that window's Stop when the window has one.
#include <string>

#include "toolkit/gui/progress.h"

namespace vm {

class JobProgress {
public:
	// The cell visits from which a job shows its window: a sort visits a row's key some 16 times.
	static constexpr long long kShownFromWork = 4'000'000;
	static constexpr long long kSortVisitsPerRow = 16;
	// A pasted row, moved into as a typed one is, costs as much as some 64 cell visits.
	static constexpr long long kPasteVisitsPerRow = 64;

	enum Stopping { CannotStop, CanStop };

	// `work` is the cell visits the job makes, `total` the steps its bar counts.
	JobProgress(tk::Progress& progress, const std::string& text, long long work, int total, Stopping stopping = CannotStop);
	~JobProgress();
	JobProgress(const JobProgress&) = delete;
	JobProgress& operator=(const JobProgress&) = delete;

	// Step `pos` of the total; the window is repainted, and its Stop looked at, every 4096th step
	// only. False once the user stopped the job: it then leaves everything as it was.
	bool Step(int pos)
	{
		if(shown && (pos & 4095) == 0) {
			progress.Set(pos, total);
			if(stoppable && progress.IsStoppable() && progress.Canceled())
				stopped = true;
		}
		return !stopped;
	}
	bool IsShown() const { return shown; }
	bool IsStopped() const { return stopped; }

private:
	tk::Progress& progress;
	int total;
	bool shown = false;
	bool stoppable = false;
	bool stopped = false;
	bool opened = false; // the first job shown opens the window and closes it
	static int shown_jobs;
};

} // namespace vm
