#pragma once
// The test back end: windows live off-screen with the fixed 1920 x 1080 work area; nothing
// happens unless the test makes it happen. Prompts are answered from a scripted list by their
// text (an unexpected one is a failure) and recorded; modal loops run the handlers the test
// registered for their window title, then the queued actions; clipboard and launches stay in
// memory; Sleep advances a virtual clock; any window renders to a picture.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/gui/gui.h"

namespace tk {

struct HeadlessPrompt {
	std::string title;
	std::string text;   // plain text of the message
	std::string markup; // the message as given
	std::vector<std::string> buttons;
	std::string answer; // the button chosen
};

class Headless : public ScreenDriver {
public:
	// The back end StartBackend installed (started on first use).
	static Headless& Get();

	// Clears scripts, records, clipboard and clock; closes nothing.
	void Reset();

	// Prompts. The first unused entry whose text occurs in the prompt's text answers it with the
	// button of that caption ("close" for the close box).
	void AnswerPrompt(const std::string& text_part, const std::string& button);
	// A one-line text prompt: `value` typed, then OK.
	void AnswerEditText(const std::string& text_part, const std::string& value);
	// The prompt is not answered but opens its own window, recorded with the answer "(window)":
	// the test answers it with keys and clicks in a modal step (OnModal, QueueModal).
	void ShowPrompt(const std::string& text_part);
	const std::vector<HeadlessPrompt>& GetPrompts() const { return prompts; }
	bool AllAnswersUsed() const;

	// Modal loops: `fill` runs once inside the next loop of a window with this title; it may set
	// controls, Break or Close. Actions queued run one per loop step, in order.
	void OnModal(const std::string& title, std::function<void(TopWindow&)> fill);
	void Queue(std::function<void()> action);
	// As Queue, the action given the modal window of the loop step that runs it.
	void QueueModal(std::function<void(TopWindow& modal)> action);
	// Actions run one per ProcessEvents call: the input a polling loop (a held button) sees.
	void QueueEvent(std::function<void()> action);
	// Failures (unexpected prompt, a loop with nothing left to do). The default throws
	// std::runtime_error with the message.
	std::function<void(const std::string&)> WhenFailure;

	// Input, delivered to the window of the control, positions in the control's view.
	void Key(dword key, int count = 1); // to the active window
	void Type(const std::string& utf8);  // each character as a typed character
	void Click(Ctrl& c, Point p, dword flags = 0);
	void Click(Ctrl& c) { Click(c, c.GetView().CenterPoint() - c.GetView().TopLeft()); }
	void DoubleClick(Ctrl& c, Point p, dword flags = 0);
	void RightClick(Ctrl& c, Point p, dword flags = 0);
	void Mouse(Ctrl& c, TopWindow::MouseKind kind, Point p, dword flags = 0, int zdelta = 0);
	void Wheel(Ctrl& c, Point p, int zdelta, dword flags = 0) { Mouse(c, TopWindow::WHEEL, p, flags, zdelta); }
	// Presses on `source`, drags and releases over `target`: the source's LeftDrag may start a drag.
	void DragAndDrop(Ctrl& source, Point from, Ctrl& target, Point to);
	// A drag from another program: drag-over at `to`, then the drop. True when accepted.
	bool DropFromOutside(Ctrl& target, Point to, const ClipData& data);

	// Clipboard contents (formats in order); an image-only clipboard is a non-text format.
	ClipData& Clipboard() { return clipboard; }
	// While set, the clipboard cannot be taken, as when the system refuses it: writes fail and
	// leave it empty.
	void RefuseClipboard(bool refuse) { refuse_clipboard = refuse; }
	// Process and URL launches, as argument vectors.
	const std::vector<std::vector<std::string>>& GetLaunches() const { return launches; }
	// Moves the virtual clock on by `ms`, running the toolkit's deadlines (tool tips, repeats) at
	// their due times on the way. Sleep moves the clock too but runs nothing.
	void AdvanceTime(int ms);
	// Sum of all Sleep calls (virtual milliseconds).
	int64_t GetSleptMs() const { return slept; }

	Image Render(TopWindow& w);
	// What the window's own paints (PaintNow) have left in its picture; empty before the first.
	Image Painted(const TopWindow& w) const;
	bool SavePng(TopWindow& w, const std::string& path);
	int GetPaintCount() const { return paint_count; }

	// ScreenDriver.
	std::unique_ptr<WindowDriver> CreateWindow(TopWindow& window, TopWindow* owner) override;
	Rect GetWorkArea() override { return Rect(0, 0, 1920, 1080); }
	void ModalStep(TopWindow& modal) override;
	void ProcessEvents() override;
	int64_t Now() override { return clock; }
	void Sleep(int ms) override;
	void ClipboardClear() override { clipboard.clear(); }
	bool ClipboardAppend(const std::string& format, std::string data) override;
	std::string ClipboardRead(const std::string& format) override;
	bool ClipboardHas(const std::string& format) override;
	bool Launch(const std::vector<std::string>& argv) override;
	std::optional<int> ScriptedPrompt(PromptRequest& request) override;

private:
	friend class HeadlessWindow;
	struct Answer {
		std::string text;
		std::string button;
		bool edit = false;
		std::string value;
		bool used = false;
		bool window = false;
	};
	struct ModalFill {
		std::string title;
		std::function<void(TopWindow&)> fill;
	};
	std::vector<Answer> answers;
	std::vector<HeadlessPrompt> prompts;
	std::vector<ModalFill> fills;
	std::vector<std::function<void(TopWindow&)>> queue;
	std::vector<std::function<void()>> events;
	ClipData clipboard;
	bool refuse_clipboard = false;
	std::vector<std::vector<std::string>> launches;
	int64_t clock = 1000000;
	int64_t slept = 0;
	int paint_count = 0;

	void Fail(const std::string& message);
	void Deliver(Ctrl& c, TopWindow::MouseKind kind, Point p, dword flags, int zdelta);
};

} // namespace tk
