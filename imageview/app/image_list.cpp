// The image list of the side tab "Images": listing a folder, choosing and returning to the image
// folder, showing a picture, the list's selection, drag and context menu.
#include "shell/vellumark.h"

#include "imageview/image_sources.h"
#include "imageview/zoom_math.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/image_codecs.h"
#include "toolkit/draw/image_draw.h"
#include "toolkit/draw/program_images.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/driver.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/timer.h"

namespace {

// Long enough for a start to have shown its window, well before a user's first click.
constexpr int kPreparePointerMs = 500;

// Entries the list handlers never act on.
bool IsIgnoredName(const std::string& name)
{
	return name == ".." || name == "conditions" || name == "include" || name == "templates" || name == "tmp";
}

} // namespace

void vellumark::ListImageFolder(const std::string& folder)
{
	filepanel.Clear();
	listfolder = folder;
	inzipfolder = false;
	const std::vector<std::string> names = vm::ListImageFiles(folder);
	for(const std::string& name : names)
		filepanel.Add(name);
	filepanel.SortByName();
	// While the user looks at the list, the memory of a picture the size of its first one is made
	// ready (the pictures of a folder are mostly of one size); a PDF's or an archive's picture is
	// known only once it is extracted.
	for(const std::string& name : names) {
		const std::string ext = tk::ToLowerAscii(tk::GetFileExt(name));
		if(ext != ".pdf" && ext != ".zip") {
			tk::PrepareForPictureFile(tk::AppendFileName(folder, name));
			// The wait pointer the picture brings up reads the cursor theme when first made: made
			// once the window is up, before the user's first click.
			tk::SetTimeCallback(kPreparePointerMs, [] {
				if(tk::HasDriver())
					tk::GetDriver().PreparePointer(tk::Pointer::Wait);
			});
			break;
		}
	}
}

void vellumark::SelectImageFolder()
{
	tk::FileSel chooser;
	if(tk::DirectoryExists(imagefolder))
		chooser.ActiveDir(imagefolder);
	if(!chooser.ExecuteSelectDir(tk::t_("Select Image Folder")))
		return;
	std::string folder = chooser.Get();
	ListImageFolder(folder);
	imagefolder = folder;
	inpdffolder = false;
	inzipfolder = false;
	markermsgbox.Hide();
}

void vellumark::RefreshImageList()
{
	if(inzipfolder || inpdffolder) {
		inzipfolder = inpdffolder = false;
		ListImageFolder(returnfolder);
		imagefolder = returnfolder;
	}
	ListImageFolder(imagefolder);
	markermsgbox.Hide();
}

void vellumark::ReturnToImageFolder()
{
	if(inzipfolder || inpdffolder)
		RefreshImageList();
}

void vellumark::ShowZoomState()
{
	shownfile = imageview.imagepath;
	zoompercent = vm::ZoomPercent(imageview.GetZoom());
	UpdateZoomLabel(settings.lastzoom);
	// Every command that shows a picture ends here: the boxes about that picture come once its
	// caption and zoom stand on the screen.
	imageview.TellNotices();
}

void vellumark::ShowImage(const std::string& path)
{
	imageview.LoadImage(path);
	shownfile = imageview.imagepath;
	if(settings.holdzoom == 1)
		SetZoom(settings.lastzoom);
	else
		imageview.FullSize();
	currentimage = path;
	if(!path.empty())
		PlaceCaptionLine();
	// The caption is written with the zoom label, which it must not run into.
	ShowZoomState();
}

void vellumark::OnImageListSelect()
{
	int i = filepanel.GetCursor();
	if(i < 0 || filepanel.IsFolder(i) || IsIgnoredName(filepanel.GetName(i)) || !windowready)
		return;
	ShowImage(tk::AppendFileName(listfolder, filepanel.GetName(i)));
	OnTintChange();
}

void vellumark::OnImageListDrag()
{
	int i = filepanel.GetCursor();
	if(i < 0 || filepanel.IsFolder(i) || IsIgnoredName(filepanel.GetName(i)))
		return;
	const std::string& name = filepanel.GetName(i);
	pickedfilename = tk::GetCtrl() ? tk::AppendFileName(listfolder, name) : tk::GetFileTitle(name);
	dragtext = pickedfilename;
	tk::ImageDraw sample(128, 64);
	sample.DrawText(0, 0, dragtext, tk::Monospace(14), tk::Black());
	std::vector<std::string> formats{"MyAppData", tk::kTextFormat};
	DoDragAndDrop(formats, sample.GetImage());
}

void vellumark::ImageListMenu(tk::Bar& bar)
{
	int i = filepanel.GetCursor();
	if(i < 0 || filepanel.IsFolder(i) || IsIgnoredName(filepanel.GetName(i)))
		return;
	std::string path = tk::AppendFileName(listfolder, filepanel.GetName(i));
	pickedfilename = tk::GetFileTitle(path);
	std::string ext = tk::ToLowerAscii(tk::GetFileExt(path));
	if(ext == ".pdf") {
		bar.Separator();
		bar.Add(tk::t_("List Pdf Images"), [this, path] { OpenPdfAsImages(path); });
	}
	if(ext == ".zip") {
		bar.Separator();
		bar.Add(tk::t_("List Zip Images"), [this, path] { OpenZipAsImages(path); });
		bar.Add(tk::t_("View Single Zip Image"), [this, path] { SelectZipImage(path); });
		bar.Separator();
	}
	if(inzipfolder || inpdffolder) {
		bar.Add(tk::t_("Return to Image Folder"), Images::folder_return_16(), [this] { ReturnToImageFolder(); });
		bar.Separator();
	}
	bar.Add(tk::t_("Refresh Image List"), [this] { RefreshImageList(); });
	if(settings.enable_imageref) {
		std::string name = pickedfilename;
		bar.Separator();
		bar.Add(tk::t_("Copy Image NAME to clipboard"), [this, name] { CopyToClipboard(name); });
		bar.Add(tk::t_("Copy Image PATH to clipboard"), [this, path] { CopyToClipboard(path); });
		if(worksheetgrid.IsEditing()) {
			bar.Separator();
			bar.Add(tk::t_("Paste Image NAME to current cell"), [this] { PasteImageNameToCell(); });
			bar.Add(tk::t_("Paste Image PATH to current cell"), [this] { PasteImagePathToCell(); });
			bar.Separator();
		}
	}
}
