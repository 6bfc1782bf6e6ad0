/*
 * Sizes and places a modal message window once, in the constructor, then shows it in Execute,
 * which returns the code that ended the loop. Buttons, close box and Escape each end it through
 * Break, while Enter outside a focused button pushes the first one. The request is held by
 * reference and must outlive the window: keys and the close box read their results from it, and
 * the edited text goes back into it.
 */
#include "toolkit/gui/prompt_window.h"

#include <algorithm>

#include "toolkit/gui/app.h"
#include "toolkit/gui/line_edit.h"

namespace tk {

PromptWindow::PromptWindow(PromptRequest& req, const Image& img) : request(req), icon(img)
{
	Title(req.title);
	message.SetText(req.text);
	Rect wa = HasDriver() ? GetDriver().GetWorkArea() : Rect(0, 0, 1920, 1080);
	int icon_w = icon.IsEmpty() ? 0 : icon.GetWidth() + 12;
	// The inner max keeps the clamp's bounds in order on a narrow screen: a work area 400 wide
	// gives 250 for both.
	int text_w = std::clamp(message.GetWidestLine() + 4, 250, std::max(250, wa.Width() / 2));
	int text_h = message.GetHeight(text_w);
	// Whatever the text, the window and its buttons stay on the screen; the text is clipped.
	const int room = wa.Height() - 12 - (req.has_edit ? 28 : 0) - 12 - 26 - 12 - 60;
	// At least 40 pixels stay for the text, even where `room` comes out negative.
	text_h = std::min(text_h, std::max(room, 40));
	int button_w = 0;
	for(size_t i = 0; i < req.buttons.size(); i++) {
		auto b = std::make_unique<Button>();
		b->SetLabel(req.buttons[i]);
		// A button without a matching entry in `results` gives IDOK.
		int result = i < req.results.size() ? req.results[i] : IDOK;
		b->WhenAction = [this, result] { Break(result); };
		button_w += std::max(80, b->GetMinSize().cx) + 8;
		buttons.push_back(std::move(b));
	}
	int edit_h = req.has_edit ? 28 : 0;
	int cx = std::max(icon_w + text_w, button_w) + 24;
	int cy = 12 + std::max(text_h, icon.GetHeight()) + edit_h + 12 + 26 + 12;
	Ctrl::SetRect(RectC(0, 0, cx, cy));
	message.LeftPos(12 + icon_w, text_w).TopPos(12, text_h);
	Add(message);
	if(req.has_edit) {
		edit = std::make_unique<LineEdit>();
		edit->MaxChars(req.max_length);
		edit->SetText(req.edit_value ? *req.edit_value : std::string());
		edit->HSizePos(12, 12).TopPos(12 + std::max(text_h, icon.GetHeight()) + 4, 22);
		Add(*edit);
	}
	int x = cx - 12;
	// Placed from the right edge inwards, so walking backwards keeps the first button leftmost.
	for(auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
		int w = std::max(80, (*it)->GetMinSize().cx);
		x -= w;
		(*it)->LeftPos(x, w).BottomPos(12, 26);
		x -= 8;
	}
	for(auto& b : buttons)
		Add(*b);
	WhenClose = [this] { Break(request.close_result); };
	CenterScreen();
}

PromptWindow::~PromptWindow() = default;

int PromptWindow::Execute()
{
	Open();
	if(edit)
		edit->SetFocus();
	else if(!buttons.empty())
		buttons.front()->SetFocus();
	int result = Run(true);
	if(edit && request.edit_value && result == IDOK)
		*request.edit_value = edit->GetText();
	Close();
	return result;
}

bool PromptWindow::Key(dword key, int)
{
	if(key == K_ENTER && !buttons.empty()) {
		// Enter on a focused button presses that one; elsewhere the first (default) button.
		for(auto& b : buttons)
			if(b->HasFocus())
				return false;
		buttons.front()->PseudoPush();
		return true;
	}
	if(key == K_ESCAPE) {
		// Results 1, 0, -1 make Escape give -1, the last; with a single result it acts as the
		// close box.
		Break(request.results.size() > 1 ? request.results.back() : request.close_result);
		return true;
	}
	return false;
}

void PromptWindow::Paint(Draw& w)
{
	w.DrawRect(Rect(GetView().GetSize()), SColorFace());
	if(!icon.IsEmpty())
		w.DrawImage(12, 12, icon);
}

} // namespace tk
