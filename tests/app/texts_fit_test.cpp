// The program's read-only texts wrap inside their boxes and its dialog buttons show their
// outline, as a user sees them in the rendered windows.
#include "app_fixture.h"

namespace {

using TextsFit = AppTest;

// Every shown line of `d` fits its box, and the text needed more than its own line feeds.
void ExpectWrappedInside(const tk::DocEdit& d)
{
	int box = d.GetView().Width();
	ASSERT_GT(box, 0);
	for(int i = 0; i < d.GetLineCount(); i++)
		EXPECT_LE(tk::StdFont().GetTextWidth(d.GetLineText(i)), box) << d.GetLineText(i);
	int feeds = 1;
	for(char c : d.GetText())
		feeds += c == '\n';
	EXPECT_GT(d.GetLineCount(), feeds);
}

TEST_F(TextsFit, CreateNewDocumentWrapsItsInstructionsAndFramesItsButtons)
{
	vellumark& w = Start();
	w.Open();
	w.NewDocument(std::string());
	vm::AddColumnsDialog& d = w.newdocdialog;
	ASSERT_TRUE(d.IsOpen());
	ExpectWrappedInside(d.instructions);
	tk::Image shot = screen.Render(d);
	for(tk::Button* b : {&d.cancel, &d.ok}) {
		tk::Rect r = b->GetScreenRect();
		tk::Point at = r.TopLeft() - d.GetScreenRect().TopLeft() + tk::Point(0, r.Height() / 2);
		tk::RGBA edge = shot.GetPixel(at.x, at.y), face = shot.GetPixel(at.x + 3, at.y);
		EXPECT_EQ(tk::Color(edge.r, edge.g, edge.b), tk::SColorShadow()) << b->GetLabel();
		EXPECT_NE(tk::Color(edge.r, edge.g, edge.b), tk::Color(face.r, face.g, face.b)) << b->GetLabel();
	}
}

TEST_F(TextsFit, PreferenceNotesAndHintsWrap)
{
	vellumark& w = Start();
	w.Open();
	w.ShowPreferences();
	ASSERT_TRUE(w.preferencedialog.IsOpen());
	int long_notes = 0;
	for(tk::DocEdit& note : w.prefpages.notes) {
		if(note.GetView().Width() <= 0)
			continue;
		for(int i = 0; i < note.GetLineCount(); i++)
			EXPECT_LE(tk::StdFont().GetTextWidth(note.GetLineText(i)), note.GetView().Width()) << note.GetLineText(i);
		if(tk::StdFont().GetTextWidth(note.GetText()) > note.GetView().Width())
			long_notes++;
	}
	EXPECT_GT(long_notes, 0);

	w.sidetabs.Add(w.hintpane.SizePos(), "Hints");
	w.sidetabs.Set(w.hintpane);
	w.hintpane.SetText("FatherSurname\n----------------\nThe surname of the father as the register gives it, "
	                   "with the spelling kept as it stands.");
	ASSERT_GT(w.hintpane.GetView().Width(), 0);
	ExpectWrappedInside(w.hintpane);
}

} // namespace
