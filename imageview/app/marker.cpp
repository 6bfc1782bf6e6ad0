// The row marker over the image: its layout, the nine marker commands and the image increment,
// the share of the marker height by which the key steps move the picture.
#include "shell/vellumark.h"

#include "imageview/marker_geometry.h"
#include "toolkit/core/translate.h"

namespace {

vm::MarkerGeometry Geometry(const vm::Settings& s)
{
	vm::MarkerGeometry g;
	g.top = s.markertop;
	g.left = s.markerleft;
	g.height = s.markerheight;
	g.width = s.markerwidth;
	g.autowidth = s.markerwidth_auto;
	return g;
}

void Store(vm::Settings& s, const vm::MarkerGeometry& g)
{
	s.markertop = g.top;
	s.markerleft = g.left;
	s.markerheight = g.height;
	s.markerwidth = g.width;
	s.markerwidth_auto = g.autowidth;
}

// Runs one marker command on the geometry and places the marker and its label again.
template <class Change>
void ChangeMarker(vellumark& w, Change change)
{
	vm::MarkerGeometry g = Geometry(w.settings);
	change(g, w.imagearea.GetSize());
	Store(w.settings, g);
	w.PlaceMarker(80);
}

} // namespace

void vellumark::PlaceMarker(int label_shift)
{
	vm::MarkerGeometry g = Geometry(settings);
	if(g.autowidth)
		imagemarker.HSizePos(2, 2);
	else
		imagemarker.LeftPos(g.left, g.width);
	imagemarker.TopPos(g.top, g.height);
	tk::Rect label = g.LabelRect(label_shift);
	imginfo_label.LeftPos(label.left, label.Width()).TopPos(label.top, label.Height());
}

void vellumark::LayoutMarker()
{
	if(!settings.enable_marker) {
		imagemarker.Hide();
		imginfo_label.Hide();
		return;
	}
	imagemarker.Show();
	if(imageview.insync)
		imginfo_label.Show();
	if(settings.markerwidth < 2)
		settings.markerwidth = 2;
	PlaceMarker(82);
	imginfo_label.SetText("");
}

void vellumark::MarkerUp() { ChangeMarker(*this, [](vm::MarkerGeometry& g, tk::Size) { g.Up(); }); }
void vellumark::MarkerDown() { ChangeMarker(*this, [](vm::MarkerGeometry& g, tk::Size a) { g.Down(a); }); }
void vellumark::MarkerLeft() { ChangeMarker(*this, [](vm::MarkerGeometry& g, tk::Size) { g.Left(); }); }
void vellumark::MarkerRight() { ChangeMarker(*this, [](vm::MarkerGeometry& g, tk::Size a) { g.Right(a); }); }
void vellumark::MarkerShorter() { ChangeMarker(*this, [](vm::MarkerGeometry& g, tk::Size) { g.Shorter(); }); }
void vellumark::MarkerTaller() { ChangeMarker(*this, [](vm::MarkerGeometry& g, tk::Size a) { g.Taller(a); }); }
void vellumark::MarkerNarrower() { ChangeMarker(*this, [](vm::MarkerGeometry& g, tk::Size) { g.Narrower(); }); }
void vellumark::MarkerWider() { ChangeMarker(*this, [](vm::MarkerGeometry& g, tk::Size a) { g.Wider(a); }); }
void vellumark::MarkerAutoWidth() { ChangeMarker(*this, [](vm::MarkerGeometry& g, tk::Size) { g.autowidth = true; }); }

void vellumark::SetImageInc(int percent)
{
	imageinc = percent;
}

void vellumark::ImageIncMenu(tk::Bar& bar)
{
	for(int percent = 10; percent <= 100; percent += 10)
		bar.Add(tk::t_("Inc " + std::to_string(percent) + "%"), [this, percent] { SetImageInc(percent); });
}

// The key handler's picture steps: the offset moves by (dx, dy).
void vellumark::MoveImage(int dx, int dy)
{
	imageview.ScrollRight(dx);
	imageview.ScrollDown(dy);
}
