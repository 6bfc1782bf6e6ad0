#pragma once
// A multi-line editor that commits its text through its action at most once per editing episode:
// on Enter, on acceptance of its dialog or when it loses the focus. Typing never fires the action.
#include <functional>

#include "toolkit/gui/keys.h"

namespace vm {

template <class Editor>
class WithEnterAction : public Editor {
public:
	bool actiondone = false;

	bool Accept() override
	{
		if(!Editor::Accept())
			return false;
		if(!actiondone) {
			actiondone = true;
			this->Action();
		}
		return true;
	}

	void Reject() override
	{
		actiondone = true;
		Editor::Reject();
	}

	bool Key(tk::dword key, int count) override
	{
		std::function<void()> owner = std::move(this->WhenAction);
		if(tk::KeyPress(key) == tk::K_ENTER) {
			bool called = false;
			this->WhenAction = [&called] { called = true; };
			Editor::Key(key, count);
			this->WhenAction = std::move(owner);
			if(actiondone)
				return false;
			if(key & tk::K_KEYUP)
				return true;
			actiondone = true;
			if(!called)
				this->Action();
			return true;
		}
		this->WhenAction = nullptr;
		bool handled = Editor::Key(key, count);
		this->WhenAction = std::move(owner);
		if(handled && !(key & tk::K_KEYUP))
			actiondone = false;
		return handled;
	}

	void LostFocus() override
	{
		Editor::LostFocus();
		if(!actiondone) {
			actiondone = true;
			this->Action();
		}
	}
};

} // namespace vm
