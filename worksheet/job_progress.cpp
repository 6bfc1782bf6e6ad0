#include "worksheet/job_progress.h"

namespace vm {

int JobProgress::shown_jobs = 0;

JobProgress::JobProgress(tk::Progress& progress, const std::string& text, long long work, int total, Stopping stopping)
	: progress(progress), total(total), stoppable(stopping == CanStop)
{
	if(work < kShownFromWork)
		return;
	shown = true;
	opened = shown_jobs++ == 0;
	// A job inside another one's window keeps that window's Stop and what it was asked.
	if(opened) {
		progress.Reset();
		progress.CanStop(stoppable);
	}
	progress.SetText(text);
	progress.Set(0, total);
	progress.Create();
}

JobProgress::~JobProgress()
{
	shown_jobs -= shown;
	if(opened)
		progress.Close();
}

} // namespace vm
