// A small window with a text field and a button, for the smoke tests of the real back ends:
// Ctrl+Q or the button ends it; the field's text is printed on the way out.
#include <cstdio>

#include "toolkit/gui/gui.h"
#include "toolkit/gui/line_edit.h"

namespace {

class DemoWindow : public tk::TopWindow {
public:
	DemoWindow()
	{
		Title("Vellumark demo").Sizeable();
		SetRect(40, 40, 420, 160);
		caption.SetText("Type into the field, then press [* Ctrl+Q].");
		Add(caption.HSizePos(12, 12).TopPos(12, 20));
		Add(field.HSizePos(12, 12).TopPos(40, 24));
		quit.SetLabel("Quit");
		quit.WhenAction = [this] { Break(tk::IDOK); };
		Add(quit.RightPos(12, 90).BottomPos(12, 28));
		WhenClose = [this] { Break(tk::IDCLOSE); };
	}

	bool Key(tk::dword key, int) override
	{
		if(key == (tk::K_CTRL | tk::K_Q)) {
			Break(tk::IDOK);
			return true;
		}
		return false;
	}

	void Paint(tk::Draw& w) override { w.DrawRect(tk::Rect(GetView().GetSize()), tk::Color(210, 225, 245)); }

	tk::MarkupView caption;
	tk::LineEdit field;
	tk::Button quit;
};

} // namespace

int main(int argc, char** argv)
{
	tk::AppInit(argc, argv);
	tk::StartBackend(argc, argv);
	int code = tk::GuardedExecute([] {
		DemoWindow w;
		w.Open();
		w.field.SetFocus();
		w.Run();
		std::printf("text: %s\n", w.field.GetText().c_str());
		std::fflush(stdout);
	});
	tk::StopBackend();
	return code;
}
