#pragma once
// The window behind every prompt: an optional icon, the message, an optional edit line and a row
// of buttons, sized to the message. Used when the back end does not answer the prompt itself.
#include <memory>
#include <vector>

#include "toolkit/gui/button.h"
#include "toolkit/gui/driver.h"
#include "toolkit/gui/markup_view.h"
#include "toolkit/gui/top_window.h"

namespace tk {

class LineEdit;

class PromptWindow : public TopWindow {
public:
	PromptWindow(PromptRequest& request, const Image& icon);
	~PromptWindow() override;
	int Execute();

	bool Key(dword key, int count) override;
	void Paint(Draw& w) override;

private:
	PromptRequest& request;
	Image icon;
	MarkupView message;
	std::vector<std::unique_ptr<Button>> buttons;
	std::unique_ptr<LineEdit> edit;
};

} // namespace tk
