/*
 * Builds a list of small pictures once, at the first call that asks for it, and registers the
 * function that returns it during static initialization.
 */
#include "toolkit/gui/ctrl_img.h"

#include <mutex>

#include "toolkit/draw/image_draw.h"
#include "toolkit/draw/program_icons.h"

namespace {

const tk::Size kSize(16, 16);

// The save picture with a pen stroke across its corner, so "Save as" reads apart from "Save".
tk::Image SaveAs()
{
	tk::ImageDraw d(kSize);
	d.DrawImage(0, 0, tk::PaintProgramIcon("filesave_16", kSize));
	d.DrawLine(8, 15, 15, 8, 3, tk::Color(255, 255, 255));
	d.DrawLine(9, 14, 14, 9, 2, tk::Color(200, 60, 30));
	return d.GetImage();
}

} // namespace

tk::Iml& CtrlImg::Iml()
{
	static tk::Iml list;
	static std::once_flag filled;
	// The order of the Add calls must match the enum in the header, since Get passes those values
	// as indexes; a picture put in the middle would shift the ones after it.
	std::call_once(filled, [] {
		auto icon = [](const char* motif) { return [motif] { return tk::PaintProgramIcon(motif, kSize); }; };
		list.Add("open", icon("document_open_16"));
		list.Add("save", icon("filesave_16"));
		list.Add("save_as", SaveAs);
		list.Add("print", icon("print16"));
		list.Add("smallreporticon", icon("document_16"));
	});
	return list;
}

static const bool registered = (tk::RegisterIml("CtrlImg", CtrlImg::Iml), true);
