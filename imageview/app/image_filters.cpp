// The filter commands: the contrast, sharpen and tint sliders, the negate and grayscale toggles
// and the reset. Negative and grey exclude each other; turning either off shows the plain picture.
#include "shell/vellumark.h"

namespace {

tk::Color TintColour(const vm::Rgb& c)
{
	return tk::Color(c.red, c.green, c.blue);
}

} // namespace

// Hands over contrast and sharpen only; a tint change goes through FilterShownImage.
void vellumark::ApplyImageFilters()
{
	if(settings.imagefilters != 1)
		return;
	imageview.SetFocus();
	imageview.AdjustImage(contrastslider.GetData(), sharpenslider.GetData());
}

// Tint first, then contrast and sharpen, as in ResetImageFilters. It leaves the focus alone;
// OnTintChange takes it before calling here.
void vellumark::FilterShownImage()
{
	if(settings.imagefilters != 1)
		return;
	imageview.ColourImage(tintslider.GetData(), TintColour(settings.colourise));
	imageview.AdjustImage(contrastslider.GetData(), sharpenslider.GetData());
}

void vellumark::OnTintChange()
{
	if(settings.imagefilters != 1)
		return;
	imageview.SetFocus();
	FilterShownImage();
}

// Unlike the slider handlers, this acts whatever settings.imagefilters holds.
void vellumark::ResetImageFilters()
{
	contrastslider.SetData(contrastslider.GetMin());
	sharpenslider.SetData(sharpenslider.GetMin());
	tintslider.SetData(tintslider.GetMin());
	imageview.ColourImage(tintslider.GetData(), TintColour(settings.colourise));
	imageview.AdjustImage(contrastslider.GetData(), sharpenslider.GetData());
	// The flags are inverted: true means off, and with both true the Image menu checks "Colour".
	negateoff = true;
	grayscaleoff = true;
}

void vellumark::ToggleNegate()
{
	negateoff = !negateoff;
	imageview.SetFocus();
	if(negateoff)
		imageview.ResetImage();
	else {
		imageview.Negate();
		grayscaleoff = true;
	}
	// Runs after either branch, so the current contrast and sharpen values are handed over again.
	imageview.AdjustImage(contrastslider.GetData(), sharpenslider.GetData());
}

void vellumark::ToggleGrayscale()
{
	grayscaleoff = !grayscaleoff;
	imageview.SetFocus();
	if(grayscaleoff)
		imageview.ResetImage();
	else {
		imageview.Grayscale();
		// Keeps the two exclusive: with negative on (negateoff false, grayscaleoff true), this
		// toggle ends with grayscaleoff false and negateoff true.
		negateoff = true;
	}
	imageview.AdjustImage(contrastslider.GetData(), sharpenslider.GetData());
}

void vellumark::RotateImage()
{
	imageview.SetFocus();
	imageview.Rotate();
}
