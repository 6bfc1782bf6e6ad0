/*
 * Plays the part of screen, user and clock for tests, all in memory. Input methods turn control
 * positions into window positions and call the TopWindow directly, while prompts, modal loops and
 * event polling consume what the test scripted beforehand. Time moves only when a method here
 * moves the clock, and deadlines run from AdvanceTime, ProcessEvents and ModalStep. Whatever has
 * no script ends in Fail, which throws unless the test set a handler.
 */
#include "toolkit/backend/headless/headless.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/backend/headless/headless_window.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/image_draw.h"
#include "toolkit/gui/timer.h"

namespace tk {

// Installs itself only when no driver is set yet, but returns this one object in either case.
Headless& Headless::Get()
{
	static Headless screen;
	if(!HasDriver())
		SetDriver(&screen);
	return screen;
}

void StartBackend(int, char**)
{
	Headless::Get();
}

void StopBackend()
{
	CloseTopWindows();
}

void Headless::Reset()
{
	answers.clear();
	prompts.clear();
	fills.clear();
	queue.clear();
	events.clear();
	clipboard.clear();
	refuse_clipboard = false;
	launches.clear();
	slept = 0;
	paint_count = 0;
	// The test's failure handler goes too, so failures throw again until a new one is set.
	WhenFailure = nullptr;
}

// A handler may return, so callers must still leave by a valid path afterwards.
void Headless::Fail(const std::string& message)
{
	if(WhenFailure)
		WhenFailure(message);
	else
		throw std::runtime_error("headless: " + message);
}

void Headless::AnswerPrompt(const std::string& text_part, const std::string& button)
{
	answers.push_back({text_part, button, false, "", false});
}

void Headless::AnswerEditText(const std::string& text_part, const std::string& value)
{
	answers.push_back({text_part, "", true, value, false});
}

// The entry is not an edit one, so it matches only prompts without an edit field.
void Headless::ShowPrompt(const std::string& text_part)
{
	answers.push_back({text_part, "", false, "", false, true});
}

bool Headless::AllAnswersUsed() const
{
	for(const Answer& a : answers)
		if(!a.used)
			return false;
	return true;
}

// Entries are tried in the order they were added, and each serves once: with "Delete" answered Yes
// and then "Delete" answered No, the first such prompt gets Yes and the second No. An entry must
// also agree with the prompt on having an edit field.
std::optional<int> Headless::ScriptedPrompt(PromptRequest& req)
{
	HeadlessPrompt record{req.title, MarkupToPlain(req.text), req.text, req.buttons, ""};
	// An edit prompt without a message is matched, and recorded, by its label.
	if(req.has_edit && record.text.empty())
		record.text = req.label;
	for(Answer& a : answers) {
		if(a.used || a.edit != req.has_edit || record.text.find(a.text) == std::string::npos)
			continue;
		// Spent before the button is looked up, so an entry naming a button the prompt lacks is
		// not tried again.
		a.used = true;
		if(a.window) {
			record.answer = "(window)";
			prompts.push_back(record);
			return std::nullopt;
		}
		// The typed value is confirmed with the prompt's first button and its result.
		if(a.edit) {
			if(req.edit_value)
				*req.edit_value = a.value;
			record.answer = req.buttons.empty() ? "OK" : req.buttons.front();
			prompts.push_back(record);
			return req.results.empty() ? IDOK : req.results.front();
		}
		record.answer = a.button;
		prompts.push_back(record);
		if(a.button == "close")
			return req.close_result;
		// Buttons and results pair up by index; with two buttons and one result, the second button
		// returns IDOK.
		for(size_t i = 0; i < req.buttons.size(); i++)
			if(req.buttons[i] == a.button)
				return i < req.results.size() ? req.results[i] : IDOK;
		Fail("prompt \"" + record.text + "\" has no button \"" + a.button + "\"");
		return req.close_result;
	}
	record.answer = "(unexpected)";
	prompts.push_back(record);
	Fail("unexpected prompt: \"" + record.text + "\"");
	return req.close_result;
}

void Headless::OnModal(const std::string& title, std::function<void(TopWindow&)> fill)
{
	fills.push_back({title, std::move(fill)});
}

void Headless::Queue(std::function<void()> action)
{
	// Wrapped to ignore the modal window, so both kinds of action share one queue and keep their
	// order.
	queue.push_back([action = std::move(action)](TopWindow&) { action(); });
}

void Headless::QueueModal(std::function<void(TopWindow& modal)> action)
{
	queue.push_back(std::move(action));
}

void Headless::QueueEvent(std::function<void()> action)
{
	events.push_back(std::move(action));
}

void Headless::AdvanceTime(int ms)
{
	int64_t end = clock + std::max(0, ms);
	// The next deadline is asked for afresh on each turn, so one set by a callback still runs if
	// it falls within the span. From 1000000, advancing 500 with a repeat every 200 ms runs it at
	// 1000200 and 1000400, then leaves the clock at 1000500.
	for(std::optional<int64_t> next = NextTimeCallback(); next && *next <= end; next = NextTimeCallback()) {
		// An overdue deadline runs at the current time; the clock is not turned back to it.
		clock = std::max(clock, *next);
		RunDueTimeCallbacks();
	}
	clock = end;
}

void Headless::ProcessEvents()
{
	RunDueTimeCallbacks();
	if(events.empty())
		return;
	// Taken off the list before it runs, so an action that polls again gets the next one, and may
	// queue more.
	auto action = std::move(events.front());
	events.erase(events.begin());
	action();
}

// Does one thing per step, in this order: due deadlines, the handler for this window's title, the
// next queued action. With none of them, the loop is ended and reported.
void Headless::ModalStep(TopWindow& modal)
{
	if(RunDueTimeCallbacks())
		return;
	for(auto it = fills.begin(); it != fills.end(); ++it)
		if(it->title == modal.GetTitle()) {
			// Moved out and erased first: the handler may open another modal loop or register more
			// handlers, which would invalidate the iterator.
			auto fill = std::move(it->fill);
			fills.erase(it);
			fill(modal);
			return;
		}
	if(!queue.empty()) {
		auto action = std::move(queue.front());
		queue.erase(queue.begin());
		action(modal);
		return;
	}
	std::string title = modal.GetTitle();
	// Leave the loop first, so a failure handler that returns does not leave the test spinning.
	modal.Break(IDCANCEL);
	Fail("modal loop of \"" + title + "\" has nothing scripted");
}

void Headless::Sleep(int ms)
{
	clock += ms;
	slept += ms;
}

bool Headless::ClipboardAppend(const std::string& format, std::string data)
{
	if(refuse_clipboard) {
		clipboard.clear();
		return false;
	}
	// A format already present is replaced where it stands, so the order of formats does not
	// change.
	for(ClipFormat& f : clipboard)
		if(f.format == format) {
			f.data = std::move(data);
			return true;
		}
	clipboard.push_back({format, std::move(data)});
	return true;
}

std::string Headless::ClipboardRead(const std::string& format)
{
	for(const ClipFormat& f : clipboard)
		if(f.format == format)
			return f.data;
	return std::string();
}

bool Headless::ClipboardHas(const std::string& format)
{
	for(const ClipFormat& f : clipboard)
		if(f.format == format)
			return true;
	return false;
}

// Starts nothing; the call is recorded even when the argument list is empty, which is the case
// that reports failure.
bool Headless::Launch(const std::vector<std::string>& argv)
{
	launches.push_back(argv);
	return !argv.empty();
}

std::unique_ptr<WindowDriver> Headless::CreateWindow(TopWindow& window, TopWindow*)
{
	return std::make_unique<HeadlessWindow>(*this, window);
}

void Headless::Key(dword key, int count)
{
	if(TopWindow* w = TopWindow::GetActiveWindow())
		w->EventKey(key, count);
	else
		Fail("key with no window open");
}

// Decodes UTF-8 and sends each code point as a key. The lead byte gives the length n, and 0x7F >>
// n strips its marker: C3 A9 has n = 2, C3 & 1F is 3, and (3 << 6) | 29 gives E9. A sequence cut
// off by the end of the string stops there.
void Headless::Type(const std::string& utf8)
{
	for(size_t i = 0; i < utf8.size();) {
		size_t start = i;
		unsigned char c = static_cast<unsigned char>(utf8[i]);
		int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
		char32_t cp = n == 1 ? c : c & (0x7F >> n);
		for(i++; i < utf8.size() && i < start + static_cast<size_t>(n); i++)
			cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
		Key(static_cast<dword>(cp));
	}
}

void Headless::Deliver(Ctrl& c, TopWindow::MouseKind kind, Point p, dword flags, int zdelta)
{
	TopWindow* w = c.GetTopWindow();
	if(!w || !w->IsOpen()) {
		Fail("mouse input for a control that is not in an open window");
		return;
	}
	w->EventMouse(kind, p + c.GetViewOffsetInWindow(), flags, zdelta);
}

void Headless::Mouse(Ctrl& c, TopWindow::MouseKind kind, Point p, dword flags, int zdelta)
{
	Deliver(c, kind, p, flags, zdelta);
}

void Headless::Click(Ctrl& c, Point p, dword flags)
{
	clock += 1000; // separate clicks never make a double click
	Deliver(c, TopWindow::MOUSE_MOVE, p, flags, 0);
	Deliver(c, TopWindow::LEFT_DOWN, p, flags | K_MOUSELEFT, 0);
	Deliver(c, TopWindow::LEFT_UP, p, flags, 0);
}

// Sends no special event: the second press simply comes 100 ms of virtual time after the first
// click.
void Headless::DoubleClick(Ctrl& c, Point p, dword flags)
{
	Click(c, p, flags);
	clock += 100;
	Deliver(c, TopWindow::LEFT_DOWN, p, flags | K_MOUSELEFT, 0);
	Deliver(c, TopWindow::LEFT_UP, p, flags, 0);
}

void Headless::RightClick(Ctrl& c, Point p, dword flags)
{
	Deliver(c, TopWindow::MOUSE_MOVE, p, flags, 0);
	Deliver(c, TopWindow::RIGHT_DOWN, p, flags | K_MOUSERIGHT, 0);
	Deliver(c, TopWindow::RIGHT_UP, p, flags, 0);
}

void Headless::DragAndDrop(Ctrl& source, Point from, Ctrl& target, Point to)
{
	TopWindow* sw = source.GetTopWindow();
	TopWindow* tw = target.GetTopWindow();
	if(!sw || !tw || !sw->IsOpen() || !tw->IsOpen()) {
		Fail("drag between controls that are not in open windows");
		return;
	}
	// Positions in the source window's coordinates, as a real pointer grab reports them.
	Point start = from + source.GetViewOffsetInWindow();
	// The release point is moved from the target window into the source's coordinates. With the
	// source window at (100, 100), the target window at (500, 300) and the point at (20, 30) in
	// the target, end is (420, 230).
	Point end = to + target.GetViewOffsetInWindow() + tw->GetRect().TopLeft() - sw->GetRect().TopLeft();
	clock += 1000;
	// The source's drag loop (if it starts one) takes the moves and the release from the queue.
	Queue([sw, end] { sw->EventMouse(TopWindow::MOUSE_MOVE, end, K_MOUSELEFT); });
	// Both actions go behind whatever the test queued earlier, which therefore runs first.
	Queue([sw, end] { sw->EventMouse(TopWindow::LEFT_UP, end, 0); });
	sw->EventMouse(TopWindow::MOUSE_MOVE, start, 0);
	sw->EventMouse(TopWindow::LEFT_DOWN, start, K_MOUSELEFT);
	// The move of 10 pixels each way with the button held is what gives the source its chance to
	// start a drag.
	sw->EventMouse(TopWindow::MOUSE_MOVE, start + Point(10, 10), K_MOUSELEFT);
	// No drag loop ran: deliver what is left as plain mouse input.
	while(!queue.empty()) {
		auto action = std::move(queue.front());
		queue.erase(queue.begin());
		action(*sw);
	}
}

bool Headless::DropFromOutside(Ctrl& target, Point to, const ClipData& data)
{
	TopWindow* w = target.GetTopWindow();
	if(!w || !w->IsOpen()) {
		Fail("drop on a control that is not in an open window");
		return false;
	}
	std::vector<std::string> formats;
	for(const ClipFormat& f : data)
		formats.push_back(f.format);
	// Keeps its own copy of the data; a format that is not in it reads as an empty string.
	auto fetch = [data](const std::string& format) {
		for(const ClipFormat& f : data)
			if(f.format == format)
				return f.data;
		return std::string();
	};
	Point p = to + target.GetViewOffsetInWindow();
	// Drag-over and drop each get their own clip, so acceptance of the first does not count as
	// acceptance of the drop.
	PasteClip over(formats, fetch, false);
	w->EventDrag(p, over);
	PasteClip drop(formats, fetch, true);
	w->EventDrag(p, drop);
	return drop.IsAccepted();
}

// Paints the whole window into a fresh image, apart from the picture that Painted returns. An
// empty window gives an empty image and is not counted as a paint.
Image Headless::Render(TopWindow& w)
{
	Size sz = w.GetSize();
	if(sz.IsEmpty())
		return Image();
	ImageDraw d(sz);
	w.EventPaint(d, Rect(sz));
	paint_count++;
	return d.GetImage();
}

Image Headless::Painted(const TopWindow& w) const
{
	// A window without a driver, or with one of another kind, gives null here and so an empty
	// image.
	const HeadlessWindow* hw = dynamic_cast<const HeadlessWindow*>(w.GetWindowDriver());
	return hw ? hw->GetPicture() : Image();
}

bool Headless::SavePng(TopWindow& w, const std::string& path)
{
	return SavePngFile(path, Render(w));
}

} // namespace tk
