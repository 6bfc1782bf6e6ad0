// The main window's layout items, its panel tree, and the routines that keep the panels in shape.
#include "shell/vellumark.h"

#include <algorithm>

#include "settings/user_settings.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/program_images.h"
#include "toolkit/gui/fit_text.h"

namespace {

tk::Font BoldFont(int height)
{
	tk::Font f = tk::StdFont();
	f.Height(height);
	f.Bold();
	return f;
}

} // namespace

void vellumark::InitMainLayout()
{
	Add(menu.LeftPos(0, 284).TopPos(0, 24));
	Add(tabview.HSizePos(8, 12).BottomPos(52, 156));
	statuslabel.SetFrame(tk::ThinInsetFrame());
	Add(statuslabel.LeftPos(8, 504).VSizePos(276, 8));
	rowpos.AlignCenter().SetFrame(tk::ThinInsetFrame());
	Add(rowpos.RightPos(10, 130).VSizePos(32, 252));
	stepmarker.SetWidth(2).SetColor(tk::Color(28, 170, 0));
	Add(stepmarker.HCenterPos(200, -210).TopPos(56, 24));
	imagemarker.SetWidth(2).SetColor(tk::Color(255, 0, 0));
	Add(imagemarker.RightPos(384, 200).TopPos(44, 24));
	imginfo_label.AlignRight().SetFont(BoldFont(16)).SetInk(tk::Color(255, 0, 0));
	Add(imginfo_label.LeftPos(320, 80).TopPos(52, 20));
	// On the menu bar's row, after its titles; a cut text shows whole in its tip.
	zoomlevel.SetText(tk::t_("Default Zoom: 100%")).AlignRight();
	Add(zoomlevel.HSizePos(360, 44).TopPos(4, 20));
	markermsglabel.AlignCenter().SetFont(BoldFont(16));
	Add(markermsglabel.LeftPos(20, 132).TopPos(36, 19));
	markermsgbox.SetColor(tk::Color(28, 0, 255)).SetWidth(1).Fill(tk::Color(255, 255, 192));
	Add(markermsgbox.RightPos(116, 256).BottomPos(220, 16));
	messagelabel.SetFont(BoldFont(16));
	Add(messagelabel.LeftPos(276, 140).TopPos(84, 24));
	messagerect.SetWidth(2).SetColor(tk::Color(28, 170, 0)).Fill(tk::Color(255, 255, 192));
	Add(messagerect.HCenterPos(200, -210).TopPos(56, 24));
}

void vellumark::SetupPanels()
{
	// Special Paste.
	clippastedialog.Title(tk::t_("Special Paste from clipboard"));
	clippastedialog.filtertype.Add("TABLE", tk::t_("TABLE"));
	clippastedialog.filtertype.Add("RECORD", tk::t_("RECORD"));
	LoadFilterList();
	clippastedialog.filtertype.SetKey(clippastedialog.filtertypevalue);
	clippastedialog.filterlabel.SetText(tk::t_(":Filter Type"));
	clippastedialog.paste.SetLabel(tk::t_("Paste"));
	clippastedialog.cancel.SetLabel(tk::t_("Cancel"));
	clippastedialog.newdocument.SetLabel(tk::t_("Create New Document"));
	clippastedialog.smartpastebutton.SetLabel(tk::t_("Smart Paste"));
	clippastedialog.smartpaste.SetLabel(tk::t_("Smart Paste"));

	// Worksheet and image view.
	gridpane.SetFrame(tk::InsetFrame());
	tabview.SetFrame(tk::InsetFrame());
	imageview.Add(imagemarker.HSizePos(30, 10).TopPos(100, 50));
	imageview.Add(imginfo_label);
	imageview.Add(markermsgbox.RightPos(5, 240).BottomPos(5, 26));
	markermsgbox.Add(markermsglabel.SizePos());
	imageview.Add(messagerect);
	messagerect.Add(messagelabel.SizePos());
	imageview.Add(stepmarker.HSizePos().TopPos(80, rowsync));
	markermsgbox.Hide();
	stepmarker.Hide();
	imageview.insync = false;
	imageview.syncbase = tk::Point(0, 0);

	// The Sync Editor shows members of the main window.
	syncrowlabel.SetText(tk::t_("Row Sync"));
	syncheightlabel.SetText(tk::t_("Row Height"));
	synccolumnlabel.SetText(tk::t_("Column Sync"));
	syncdialog.Add(syncrowlabel.HSizePos(10, 10).TopPos(2, 26));
	syncindicatorbutton.SetImage(Images::Get(Images::I_step_height_24)).Tip(tk::t_("Show/Hide row height indicator"));
	syncdialog.Add(syncindicatorbutton.LeftPos(10, 32).TopPos(42, 32));
	syncdialog.Add(syncheightlabel.LeftPos(68, 140).TopPos(30, 26));
	syncrowheight.Tip(tk::t_("Set row height. Click button on left to see row height indicator."));
	syncdialog.Add(syncrowheight.LeftPos(68, 80).TopPos(53, 26));
	syncdialog.Add(synccolumnlabel.HSizePos(10, 10).TopPos(84, 26));
	syncremoveallbutton.SetImage(Images::Get(Images::I_reset_sync_24)).Tip(tk::t_("Remove sync from ALL columns"));
	syncdialog.Add(syncremoveallbutton.RightPos(10, 32).TopPos(115, 32));
	syncremovebutton.SetImage(Images::Get(Images::I_cut_24)).Tip(tk::t_("Remove sync from current column"));
	syncdialog.Add(syncremovebutton.LeftPos(50, 32).TopPos(115, 32));
	syncaddbutton.SetImage(Images::Get(Images::I_ok_24)).Tip(tk::t_("Add sync to current column"));
	syncdialog.Add(syncaddbutton.LeftPos(10, 32).TopPos(115, 32));
	syncdialog.Add(synccolumnlist.HSizePos(5, 5).VSizePos(155, 50));
	syncexitbutton.SetImage(Images::Get(Images::I_exit_24)).NoFrame().Tip(tk::t_("Exit sync editor"));
	syncdialog.Add(syncexitbutton.RightPos(10, 32).BottomPos(10, 32));

	// Image view and the splitters, arranged by the user's layout choices.
	imageview.SetFrame(tk::InsetFrame());
	imagearea.Add(imageview.SizePos());
	vm::LoadWorkTypeSettings(settings, vm::UserSettingsPath());
	imagearea.AddFrame(imagebar);
	Add(mainsplitter);
	if(settings.sidebyside && settings.imageleft)
		mainsplitter.Horz(imagesplitter, tabview);
	else if(settings.sidebyside)
		mainsplitter.Horz(tabview, imagesplitter);
	else
		mainsplitter.Vert(imagesplitter, tabview);

	// The side panel and the image filters.
	imagespage.Add(filterpanel);
	imagespage.Add(filepanel);
	filepanel.SizePos();
	filterpanel.Add(contrastslider.HSizePos(80, 10).TopPos(40, 30));
	filterpanel.Add(sharpenslider.HSizePos(100, 10).TopPos(68, 30));
	filterpanel.Add(tintslider.HSizePos(80, 10).TopPos(96, 30));
	contrastlabel.SetText(tk::t_("Contrast"));
	sharpenlabel.SetText(tk::t_("Sharpen"));
	tintlabel.SetText(tk::t_("Tint"));
	filterpanel.Add(contrastlabel.LeftPos(4, 70).TopPos(5, 30));
	filterpanel.Add(sharpenlabel.LeftPos(4, 70).TopPos(30, 30));
	filterpanel.Add(tintlabel.LeftPos(4, 70).TopPos(55, 30));
	contrastslider.Range(256, 500).SetData(256);
	contrastslider.Tip(tk::t_("Adjust image contrast"));
	sharpenslider.Range(100, 500).SetData(100);
	sharpenslider.Tip(tk::t_("Adjust image sharpness"));
	tintslider.Range(0, 100).SetData(0);
	tintslider.Tip(tk::t_("Colourise Image"));
	sidetabs.Add(imagespage, tk::t_("Images"));
	sidetabs.Add(hintpane, tk::t_("Hints"));
	sidetabs.Add(picklistview, tk::t_("Picklist"));
	// The list keeps its own inset frame and scroll bar.
	filepanel.HSizePos(10, 10).VSizePos(5, 10);
	hintpane.SetText(tk::t_("This is the hints panel.& Hints for columns will be shown here. & The information is taken from the template"));
	if(settings.sidebyside && settings.imageleft)
		imagesplitter.Horz(sidetabs, imagearea).SetPos(3000);
	else if(settings.sidebyside)
		imagesplitter.Horz(imagearea, sidetabs).SetPos(7000);
	else
		imagesplitter.Horz(sidetabs, imagearea).SetPos(2000);
	imagesplitter.WhenAction = [this] { LayoutPickList(); };
	mainsplitter.WhenAction = [this] { LayoutImageCaption(); };

	// Window frame.
	mainsplitter.HSizePos(2, 2).VSizePos(tk::MenuBar::GetStdHeight() + 5, 28);
	menu.HSizePos().TopPos(0, tk::MenuBar::GetStdHeight());
	sidetabs.Set(0);
	sidetabs.Remove(2);
	sidetabs.Remove(1);
	Add(currentimagelabel);
	PlaceCaptionLine();
	// Titles of another language or font take another width: the captions make way.
	menu.WhenTitles = [this] { LayoutImageCaption(); };

	// Tab pages: the worksheet beside its closed full-text pane, the column options, the TextPad.
	gridpane.Add(worksheetgrid.HSizePos(5, 5).VSizePos(5, 5));
	fulltextpanel.SetFrame(tk::InsetFrame());
	fulltextlabel.SetText(tk::t_("Full Text Edit"));
	fulltextpanel.Add(fulltextlabel.HSizePos(5, 5).TopPos(5, 26));
	fulltextpanel.Add(fulltextedit.HSizePos(5, 5).VSizePos(35, 5));
	fulltextedit.Hide();
	fulltextlabel.Hide();
	fulltextpanel.Hide();
	worksheetsplitter.Horz(gridpane, fulltextpanel).SetPos(10000);
	columnoptionspage.SetFrame(tk::InsetFrame());
	columnoptionspage.Add(columncontrol.HSizePos(1, 1).VSizePos(36, 1));
	textpadpage.Add(textpad.HSizePos(5, 5).VSizePos(5, 5));

	// Tool bars without a border: the worksheet's and the TextPad's as frames of their pages.
	gridpane.AddFrame(worksheetbar);
	textpadpage.AddFrame(textbar);
	columnoptionspage.Add(columnoptionsbar.LeftPos(20, 300).TopPos(10, 26));
}

void vellumark::Layout()
{
	if(!windowready)
		return;
	LayoutImageCaption();
	CheckImageSplitter();
}

void vellumark::LayoutImageCaption()
{
	if(!windowready)
		return;
	float window_height = static_cast<float>(GetSize().cy);
	float s = static_cast<float>(imagesplitter.GetSize().cy);
	float m = static_cast<float>(mainsplitter.GetSize().cy);
	bool collapsed = s == 0.0f || m - 10000.0f / s <= 0.0f;
	// Both texts fitted again to the room the new width leaves them.
	PlaceCaptionLine();
	UpdateZoomLabel(settings.lastzoom);
	if(collapsed)
		currentimagelabel.SetText("");
	bool show = !(s > window_height - 100) && tabview.Get() <= 0 && tabview.GetCount() != 1;
	statuslabel.Show(show);
	opensearchbutton.Show(show);
	LayoutMarker();
}

void vellumark::PlaceCaptionLine()
{
	// The caption and the zoom label share the row of the menu bar from the end of its titles
	// (none is covered, whatever the language and the window's width) to 44 px from the right
	// edge, where the zoom text ends: the caption stands before it, up to 550 px from the right
	// while that is room enough, and both take the room the names need. When the row is too short
	// the zoom label keeps its zoom and its page whole: its name gives way first (where it repeats
	// the caption's name, down to "…"; else half of what is missing), then the caption's name down
	// to a few letters, then the zoom label's default. A row too short for a caption that says
	// anything leaves the caption out and the zoom label, its name shown nowhere else, the row.
	// Two texts, not one: a blank as wide as two letters between them.
	const int gap = 12, between = 16;
	int width = GetView().Width();
	int start = menu.GetRect().left + menu.GetTitlesRight() + gap;
	int right = width - 44;
	int line = std::max(right - start, 0);
	tk::Font font = zoomlevel.GetFont();
	const std::string& zoomtext = zoomlevel.GetText();
	int zoom = font.GetTextWidth(zoomtext);
	const std::string& text = currentimagelabel.GetText();
	int caption = text.empty() ? 0 : currentimagelabel.GetFont().GetTextWidth(text);
	int zw = std::min(zoom, line);
	tk::TextCut cut = zoomlevel.GetCut();
	cut.part_may_go = false;
	if(caption > 0 && zoom + between + caption > line) {
		const bool repeated = imageview.ShownFile() == tk::GetFileName(currentimage);
		cut.part_may_go = repeated;
		int over = zoom + between + caption - line;
		int soft = std::min(tk::LeastWidth(zoomtext, font, cut, true), line);
		zw = std::clamp(zoom - (repeated ? over : over / 2), soft, line);
		int least = tk::LeastWidth(text, currentimagelabel.GetFont(), currentimagelabel.GetCut());
		if(line - zw - between < least)
			zw = std::clamp(line - between - least, std::min(tk::LeastWidth(zoomtext, font, cut), line), zw);
		if(line - zw - between < least) {
			cut.part_may_go = false;
			zw = std::min(zoom, line);
			caption = 0;
		}
	}
	zoomlevel.SetCut(cut);
	int cw = caption > 0 ? std::clamp(line - zw - between, 0, caption) : 0;
	zoomlevel.HSizePos(right - zw, 44).TopPos(4, 20);
	// A caption with no room left stands empty at the titles' end, never over them.
	int caption_right = std::max(start, right - zw - between);
	int caption_left = std::max(start, std::min(width - 570, caption_right - cw));
	currentimagelabel.HSizePos(std::min(caption_left, caption_right), width - caption_right).TopPos(1, 26);
}

void vellumark::CheckImageSplitter()
{
	if(!windowready || imagesplitter.GetPaneCount() == 0)
		return;
	int p = imagesplitter.GetPos();
	if(settings.sidebyside) {
		if(p > 9770)
			imagesplitter.SetPos(settings.imageleft ? 3000 : 7000);
	}
	else if((p >= 3 && p <= 299) || (p >= 9001 && p <= 9997))
		imagesplitter.SetPos(1500);
}

void vellumark::UpdateFullTextPane()
{
	if(fulltextcol > 0) {
		if(worksheetsplitter.GetPaneCount() == 1)
			worksheetsplitter.AddPane(fulltextpanel);
		worksheetsplitter.SetPos(5000);
		// The pane starts hidden with its caption and editor: all three come with it.
		fulltextpanel.Show();
		fulltextlabel.Show();
		fulltextedit.Show();
		// The full-text column is edited only in the pane.
		if(fulltextcol < static_cast<int>(celleditors.size()) && celleditors[static_cast<size_t>(fulltextcol)] &&
		   celleditors[static_cast<size_t>(fulltextcol)]->IsEnabled())
			celleditors[static_cast<size_t>(fulltextcol)]->Disable();
	}
	else if(fulltextcol == -1) {
		if(worksheetsplitter.GetPaneCount() == 2)
			worksheetsplitter.RemovePane(fulltextpanel);
		worksheetsplitter.SetPos(10000);
		fulltextpanel.Hide();
	}
}
