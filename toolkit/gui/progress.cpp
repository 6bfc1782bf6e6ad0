#include "toolkit/gui/progress.h"
#include "toolkit/core/translate.h"

#include "toolkit/gui/app.h"

namespace tk {

Progress::Progress()
{
	Ctrl::SetRect(RectC(0, 0, 360, 96));
	stop_button.SetLabel(t_("Stop"));
	stop_button.WhenAction = [this] { stop = true; };
	stop_button.RightPos(12, 80).BottomPos(10, 24);
	stop_button.Hide();
	Add(stop_button);
	WhenClose = [this] { stop = true; };
}

Progress::Progress(const std::string& t, int n) : Progress()
{
	text = t;
	total = n;
}

Progress& Progress::SetText(const std::string& t)
{
	text = t;
	Show();
	return *this;
}

void Progress::Set(int p, int n)
{
	pos = p;
	total = n;
	ShowBar();
}

void Progress::SetPos(int p)
{
	pos = p;
	ShowBar();
}

void Progress::SetTotal(int n)
{
	total = n;
	ShowBar();
}

void Progress::Reset()
{
	pos = total = 0;
	stop = false;
	CanStop(false);
	ShowBar();
}

Progress& Progress::CanStop(bool on)
{
	if(on == stoppable)
		return *this;
	stoppable = on;
	stop_button.Show(on);
	Show();
	return *this;
}

void Progress::Create()
{
	if(!IsOpen()) {
		CenterScreen();
		Open();
	}
	if(!hold) {
		TakeInputFromOthers();
		hold = std::make_unique<InputHold>(*this);
	}
	Show();
}

void Progress::Finish()
{
	if(!hold)
		return;
	// Input given during the job that the program has not looked at yet goes too, unseen.
	if(HasDriver())
		GetDriver().DropPendingInput();
	hold.reset();
}

void Progress::Close()
{
	Finish();
	shown_whole = nullptr;
	TopWindow::Close();
}

void Progress::Show()
{
	if(!IsOpen())
		return;
	Refresh();
	if(GetWindowDriver()) {
		GetWindowDriver()->PaintNow();
		shown_whole = GetWindowDriver();
	}
}

// Only the bar shows the position: a job that steps it many times repaints just that.
void Progress::ShowBar()
{
	if(!IsOpen()) {
		shown_whole = nullptr;
		return;
	}
	if(!GetWindowDriver() || GetWindowDriver() != shown_whole) {
		Show();
		return;
	}
	Refresh(BarRect());
	if(GetWindowDriver())
		GetWindowDriver()->PaintNow();
}

Rect Progress::BarRect() const
{
	return Rect(12, 32, GetView().Width() - 12, 50);
}

bool Progress::Canceled()
{
	if(IsOpen() && HasDriver()) {
		// The events are looked at for the Stop alone: the job is still at work on what the other
		// windows show (on other threads too), so their clicks, keys and close boxes are not taken.
		const InputHold held(*this);
		ProcessEvents();
	}
	return stop;
}

void Progress::Paint(Draw& w)
{
	Rect r(GetView().GetSize());
	w.DrawRect(r, SColorFace());
	Rect bar = BarRect();
	// The bar is drawn over whatever part of the text reaches into it.
	const Rect clip = w.GetClip();
	if(clip.Intersected(bar) != clip)
		w.DrawText(12, 10, text, StdFont(), SColorText());
	w.DrawRect(bar, SColorPaper());
	w.DrawFrame(bar, SColorShadow());
	if(total > 0 && pos > 0) {
		long long filled = static_cast<long long>(bar.Width() - 2) * std::min(pos, total) / total;
		w.DrawRect(RectC(bar.left + 1, bar.top + 1, static_cast<int>(filled), bar.Height() - 2), SColorHighlight());
	}
}

} // namespace tk
