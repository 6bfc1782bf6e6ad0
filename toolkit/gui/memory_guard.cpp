#include "toolkit/gui/memory_guard.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <vector>

#include "toolkit/core/translate.h"
#include "toolkit/draw/draw.h"
#include "toolkit/draw/font.h"
#include "toolkit/draw/image.h"
#include "toolkit/draw/pixel_allocator.h"
#include "toolkit/gui/progress.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/timer.h"

namespace tk {

namespace {

// Whether the message of a failed paint waits to be shown: paints that fail together tell once.
bool paint_notice_pending = false;

// Content changes so far, and their count when the innermost running command began. Cells may
// be filled on worker threads.
std::atomic<uint64_t> content_changes{0};
uint64_t changes_before_command = 0;

// Draws into another Draw and keeps count of the states opened through it, so that a paint that
// ends early can be undone to where it began.
class CountedDraw : public Draw {
public:
	explicit CountedDraw(Draw& w) : w(w) {}
	using Draw::DrawFrame;
	using Draw::DrawImage;
	using Draw::DrawLine;
	using Draw::DrawRect;
	using Draw::DrawText;
	using Draw::Offset;
	void DrawRect(const Rect& r, Color c) override { w.DrawRect(r, c); }
	void DrawFrame(const Rect& r, int width, Color c) override { w.DrawFrame(r, width, c); }
	void DrawLine(Point a, Point b, int width, Color c) override { w.DrawLine(a, b, width, c); }
	void DrawEllipse(const Rect& r, Color fill, int width, Color pen) override { w.DrawEllipse(r, fill, width, pen); }
	void DrawPolygon(const Point* points, int count, Color fill) override { w.DrawPolygon(points, count, fill); }
	void DrawText(int x, int y, std::string_view utf8, const Font& font, Color ink) override { w.DrawText(x, y, utf8, font, ink); }
	void DrawImage(const Rect& dest, const Image& img, const Rect& src) override { w.DrawImage(dest, img, src); }
	void DrawImage(int x, int y, const Image& img, Color c) override { w.DrawImage(x, y, img, c); }
	void Offset(Point p) override
	{
		w.Offset(p);
		open++;
	}
	void Clip(const Rect& r) override
	{
		w.Clip(r);
		open++;
	}
	void ClipOff(const Rect& r) override
	{
		w.ClipOff(r);
		open++;
	}
	void End() override
	{
		// One more End than it opened would undo the caller's own state.
		if(open > 0) {
			w.End();
			open--;
		}
	}
	Rect GetClip() const override { return w.GetClip(); }
	Size GetPageSize() const override { return w.GetPageSize(); }
	void EndAll()
	{
		while(open > 0)
			End();
	}

private:
	Draw& w;
	int open = 0;
};

// What the program keeps for reuse goes back to the system, so that what the user does next (a
// save) has it: the last picture's buffer and the allocator's free memory.
void GiveBackKeptMemory()
{
	GiveBackKeptPixels();
	malloc_trim(0);
}

// Tells the user with `text` and `outcome`, unless even that cannot get its memory.
void TellShortOfMemory(const char* text, const char* outcome)
{
	try {
		Exclamation(t_(text) + " " + t_(outcome));
	}
	catch(const std::bad_alloc&) {
	}
}

} // namespace

void NoteContentChange()
{
	content_changes.fetch_add(1, std::memory_order_relaxed);
}

void CountChangesSoFarAsBefore()
{
	changes_before_command = content_changes.load(std::memory_order_relaxed);
}

bool RunWithinMemory(const std::function<void()>& action)
{
	std::vector<TopWindow*> before;
	const uint64_t outer_before = changes_before_command;
	CountChangesSoFarAsBefore();
	try {
		before = TopWindow::GetOpenWindows();
		action();
		changes_before_command = outer_before;
		return true;
	}
	catch(const std::bad_alloc&) {
	}
	// The gate may have moved the mark past its own accepting of an edit.
	const bool part_way = content_changes.load(std::memory_order_relaxed) != changes_before_command;
	changes_before_command = outer_before;
	GiveBackKeptMemory();
	// A job that ended early leaves no progress window of its own behind.
	try {
		for(TopWindow* w : TopWindow::GetOpenWindows())
			if(dynamic_cast<Progress*>(w) && std::find(before.begin(), before.end(), w) == before.end())
				w->Close();
	}
	catch(const std::bad_alloc&) {
	}
	TellShortOfMemory(tt_("There is not enough memory to finish this command."),
	                  part_way ? tt_("It ended part-way: what it had done stays, check it before you save.")
	                           : tt_("Nothing was changed."));
	return false;
}

bool PaintWithinMemory(Draw& w, const std::function<void(Draw&)>& paint, bool told)
{
	CountedDraw counted(w);
	try {
		paint(counted);
		return true;
	}
	catch(const std::bad_alloc&) {
	}
	counted.EndAll();
	GiveBackKeptMemory();
	// Told once for a control that keeps failing (each repaint fails again, the one after the
	// box has closed among them), and after the paint: no box may open inside one.
	if(told || paint_notice_pending)
		return false;
	try {
		SetTimeCallback(0, [] {
			paint_notice_pending = false;
			TellShortOfMemory(tt_("There is not enough memory to draw this part of the window."), tt_("Nothing was changed."));
		});
		paint_notice_pending = true;
	}
	catch(const std::bad_alloc&) {
	}
	return false;
}

} // namespace tk
