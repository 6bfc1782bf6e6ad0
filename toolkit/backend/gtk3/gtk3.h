#pragma once
// The GTK 3 back end: a GtkWindow per top window, painted by our code through cairo, GDK input
// with input-method text, the GTK clipboard and the monitor's work area.
#include <map>

#include "toolkit/gui/driver.h"

namespace tk {

class Gtk3Screen : public ScreenDriver {
public:
	std::unique_ptr<WindowDriver> CreateWindow(TopWindow& window, TopWindow* owner) override;
	Rect GetWorkArea() override;
	void ModalStep(TopWindow& modal) override;
	void ProcessEvents() override;
	void DropPendingInput() override;
	int64_t Now() override;
	void Sleep(int ms) override;
	void ClipboardClear() override;
	bool ClipboardAppend(const std::string& format, std::string data) override;
	bool ClipboardSet(ClipData data) override;
	std::string ClipboardRead(const std::string& format) override;
	bool ClipboardHas(const std::string& format) override;
	void PreparePointer(Pointer p) override;
	std::optional<bool> RunDrag(TopWindow& source, const DragRequest& request) override;

	// What we offer while the clipboard is ours ("text" included); emptied when another
	// program takes the clipboard, so none of our formats outlives our ownership.
	const std::map<std::string, std::string>& GetOwnFormats() const { return own_formats; }
	void LostClipboard();

private:
	std::map<std::string, std::string> own_formats;
	bool publishing = false;

	bool Publish();
};

} // namespace tk
