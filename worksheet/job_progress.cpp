#include "worksheet/job_progress.h"

namespace vm {

int JobProgress::shown_jobs = 0;

JobProgress::JobProgress(tk::Progress& progress, const std::string& text, long long work, int total)
	: progress(progress), total(total)
{
	if(work < kShownFromWork)
		return;
	shown = true;
	opened = shown_jobs++ == 0;
	progress.Reset();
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
