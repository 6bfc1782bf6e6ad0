#include "imageview/reduced_copies.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sys/resource.h>
#include <unistd.h>

#include "imageview/view_render.h"
#include "toolkit/draw/image_ops.h"

namespace vm {

namespace {

// Pictures smaller than this are scaled from themselves at every zoom.
constexpr size_t kReduceFrom = 4u << 20;
// Rows per piece of work: about 128 rows of the picture, so that a stop or a helping hand never
// waits long for a piece in progress.
constexpr int kBandRows = 16;

} // namespace

// The making of the copies, shared by the workers and the viewer, in two stages: first the
// quarter and the eighth in one pass (the fit of a scan to the view and the smallest zooms read
// them), then the half. The picture is only read; each band of rows is written by the one thread
// that took its number, and a copy is handed over only after all of its bands are counted done
// under the lock.
struct ReducedCopies::Job {
	enum Stage { Small, Half, Stages };

	tk::Image picture;
	tk::ImageBuffer half, quarter, eighth;
	int rows[Stages]; // rows of the quarter, rows of the half
	int bands[Stages];
	std::atomic<int> next[Stages] = {0, 0};
	std::atomic<bool> stopped{false};
	std::mutex lock;
	std::condition_variable finished;
	int done[Stages] = {0, 0}; // under lock

	explicit Job(const tk::Image& p)
	    : picture(p), half(tk::ShrunkSize(p.GetSize(), 2), tk::NoFill()), quarter(tk::ShrunkSize(p.GetSize(), 4), tk::NoFill()),
	      eighth(tk::ShrunkSize(p.GetSize(), 8), tk::NoFill())
	{
		rows[Small] = quarter.GetHeight();
		rows[Half] = half.GetHeight();
		for(int s = 0; s < Stages; s++)
			bands[s] = (rows[s] + kBandRows - 1) / kBandRows;
	}

	void Work(int stage)
	{
		while(!stopped.load(std::memory_order_relaxed)) {
			int band = next[stage].fetch_add(1);
			if(band >= bands[stage])
				return;
			int from = band * kBandRows, to = std::min(rows[stage], from + kBandRows);
			if(stage == Small) {
				// Bands start at even rows, so each eighth row halves two quarter rows of its band.
				tk::ShrinkRows(picture, 4, from, to, quarter);
				tk::HalveRows(quarter, from / 2, (to + 1) / 2, eighth);
			}
			else
				tk::ShrinkRows(picture, 2, from, to, half);
			std::lock_guard<std::mutex> hold(lock);
			if(++done[stage] == bands[stage])
				finished.notify_all();
		}
	}

	void WaitDone(int stage)
	{
		std::unique_lock<std::mutex> hold(lock);
		finished.wait(hold, [this, stage] { return done[stage] == bands[stage]; });
	}

	bool Done(int stage)
	{
		std::lock_guard<std::mutex> hold(lock);
		return done[stage] == bands[stage];
	}
};

ReducedCopies::~ReducedCopies()
{
	Stop();
}

void ReducedCopies::Stop()
{
	if(job)
		job->stopped = true;
	for(std::thread& t : workers)
		t.join();
	workers.clear();
	job.reset();
}

void ReducedCopies::Reset(const tk::Image& p)
{
	// The copies of a replaced picture are of no use: their making stops after the bands in
	// progress, and that picture is let go before the next one is decoded.
	Stop();
	copies.assign(3, tk::Image());
	picture = p;
	if(picture.GetLength() < kReduceFrom)
		return;
	job = std::make_shared<Job>(picture);
	// Leave a core to the viewer; a few workers make the copies of a camera scan within a
	// fraction of a second, well before anyone zooms out.
	int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 2);
	for(int i = 0; i < count; i++)
		workers.emplace_back([j = job] {
			// Below the viewer's own thread: they use the time that painting and decoding leave.
			setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
			j->Work(Job::Small);
			j->Work(Job::Half);
		});
}

bool ReducedCopies::Ready() const
{
	return !job || job->Done(Job::Half);
}

void ReducedCopies::Take(size_t index)
{
	if(!copies[index].IsEmpty() || !job)
		return;
	// The viewer needs it now: it makes bands of it too, then waits for those in progress.
	job->Work(Job::Small);
	job->WaitDone(Job::Small);
	// No worker touches these two once their bands are done.
	if(copies[1].IsEmpty()) {
		copies[1] = tk::Image(std::move(job->quarter));
		copies[2] = tk::Image(std::move(job->eighth));
	}
	if(index != 0)
		return;
	job->Work(Job::Half);
	job->WaitDone(Job::Half);
	for(std::thread& t : workers)
		t.join();
	workers.clear();
	copies[0] = tk::Image(std::move(job->half));
	job.reset();
}

const tk::Image& ReducedCopies::For(tk::Size shown, int turns)
{
	tk::Size size = TurnedSize(picture.GetSize(), turns);
	if(picture.GetLength() < kReduceFrom || shown.IsEmpty() || size.IsEmpty())
		return picture;
	// Below half size only; the copy is picked so that it still has at least one pixel per
	// drawn pixel.
	if(2 * static_cast<long long>(shown.cx) >= size.cx || 2 * static_cast<long long>(shown.cy) >= size.cy)
		return picture;
	size_t best = 0;
	for(size_t i = 1; i < copies.size(); i++) {
		tk::Size cs = TurnedSize(tk::ShrunkSize(picture.GetSize(), 2 << i), turns);
		if(cs.cx < shown.cx || cs.cy < shown.cy)
			break;
		best = i;
	}
	Take(best);
	return copies[best];
}

} // namespace vm
