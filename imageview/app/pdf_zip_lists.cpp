// A PDF's pages or a ZIP archive's pictures as the image list, and one picture of an archive
// picked from a small window. The extraction folders live below include/tmp and are renewed by
// each listing; a file whose title could name the parent folder gets a folder name of its own.
#include "shell/vellumark.h"

#include "imageview/image_sources.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/progress.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"

void vellumark::OpenPdfAsImages(const std::string& pdf)
{
	ShowMessage(tk::t_("Extracting..."));
	std::string format = vm::PdfFormat(pdfimagetypevalue);
	std::string title = vm::ListFolderTitle(pdf);
	std::string root = vm::PdfImagesFolder();
	vm::RenewFolder(root);
	std::string folder = root + "/" + title;
	tk::RealizeDirectory(folder);
	bool started = vm::RenderPdf(pdf, format, folder + "/" + title, true);
	inpdffolder = true;
	ListImageFolder(folder);
	returnfolder = imagefolder;
	imagefolder = folder;
	messagerect.Hide();
	if(!started)
		tk::Exclamation(tk::t_("The program pdftoppm, which shows the pages of PDF files, could not be started."));
	ShowZoomState();
}

void vellumark::OpenZipAsImages(const std::string& zip)
{
	tk::Progress extracting(tk::t_("Extracting..."), 100);
	extracting.CanStop();
	extracting.Create();
	std::string title = vm::ListFolderTitle(zip);
	std::string root = vm::ZipImagesFolder();
	vm::RenewFolder(root);
	std::string folder = root + "/" + title;
	vm::RenewFolder(folder);
	bool counted = false;
	std::vector<vm::ZipSkipped> skipped;
	// The bar in thousandths of the whole: it moves within a long entry too.
	constexpr int kBar = 1000;
	int written = vm::ExtractZipImages(
		zip, folder,
		[&](const vm::ZipProgress& at) {
			if(!counted)
				extracting.SetText(tk::t_("Extracting ") + std::to_string(at.total) + " " + tk::t_("files"));
			counted = true;
			extracting.Set(static_cast<int>(at.Part() * kBar), kBar);
			return !extracting.Canceled();
		},
		&skipped);
	if(written == vm::kZipExtractionStopped) {
		// The list goes on showing what it showed: a part of the archive would pass for all of it.
		// Nothing of the part extracted is kept.
		tk::DeleteFolderDeep(folder);
		extracting.Close();
		NoteJobEnd(tk::t_("List Zip Images stopped: the image list is as it was"));
		return;
	}
	NoteJobEnd(std::string());
	if(written < 0) {
		// The image list stays as it was: an empty list would say nothing of why.
		extracting.Close();
		tk::Exclamation("[* " + tk::MarkupEscape(tk::GetFileName(zip)) + "] " +
		                tk::t_("is damaged or cut short: no picture could be listed."));
		return;
	}
	ListImageFolder(folder);
	returnfolder = imagefolder;
	imagefolder = folder;
	extracting.Close();
	inzipfolder = true;
	ShowZoomState();
	if(!skipped.empty()) {
		std::string text = tk::t_("These entries of the archive could not be read and are not listed:");
		for(const vm::ZipSkipped& entry : skipped)
			text += "\n" + entry.name + ": " + tk::t_(entry.reason);
		tk::Exclamation(tk::MarkupEscape(text));
	}
}

void vellumark::SelectZipImage(const std::string& zip)
{
	if(ziplistdialog.IsOpen())
		ziplistdialog.Close();
	ziplistdialog.Title(tk::t_("Select Zip Image"));
	ziplistdialog.Open(this);
	ziplistdialog.list.ClearList();
	ziplistdialog.list.DropLines(20);
	std::vector<std::string> names = vm::ZipPictureNames(zip);
	for(const std::string& name : names)
		ziplistdialog.list.Add(name, name);
	if(names.empty()) {
		tk::PromptOK(tk::t_("Zip file does not contain images"));
		ziplistdialog.Close();
		return;
	}
	ziplistdialog.list.SetIndex(0);
	ziplistdialog.open.WhenAction = [this, zip] { OnZipImageSelect(zip); };
	ziplistdialog.cancel.WhenAction = [this] { CloseZipListDialog(); };
}

void vellumark::OnZipImageSelect(const std::string& zip)
{
	std::string name = ziplistdialog.list.GetKeyString();
	ziplistdialog.Close();
	imageview.LoadZipEntry(zip, name);
	if(settings.holdzoom == 1)
		SetZoom(settings.lastzoom);
	else
		imageview.FullSize();
	ShowZoomState();
}
