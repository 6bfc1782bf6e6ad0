// OCR of the current image into the TextPad through the outside program tesseract.
#include "shell/vellumark.h"
#include "textpad/ocr.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/process.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"

using tk::t_;

// Replaces the TextPad document with the text an outside program reads from the current image. A
// missing image or an unconfirmed replacement ends the run before the editor is touched. The
// result comes back through a fixed text file in the program folder, which is then loaded as plain
// text.
void vellumark::OcrCurrentImage()
{
	if(!tk::FileExists(currentimage))
		return;
	if(!tk::FileExists(tk::TrimBoth(settings.tesseract_path)))
		settings.tesseract_path.clear();
	if(!ConfirmTextPadReplace())
		return;
	textpad.Clear();
	textpad.ClearUndo();
	ShowMessage(t_("Scanning..."));
	tk::ProcessEvents();
	tk::Pointer old = tk::OverridePointer(tk::Pointer::Wait);
	vm::OcrRequest request;
	request.outbase = tk::GetProgramFile("include/tmp/ocr_out");
	std::string outfile = request.outbase + ".txt";
	// The output name is the same for every run. A file left by an earlier image would otherwise
	// be loaded as this one's text if the program wrote nothing.
	if(tk::FileExists(outfile))
		tk::DeleteFile(outfile);
	std::string ext = tk::GetFileExt(currentimage);
	request.language = settings.ocr_lang;
	int psm = prefpages.ocrpsm.GetKeyInt();
	// Values from 0 to 13 pass through; anything else, such as 14 or -1, becomes 3.
	request.psm = psm >= 0 && psm <= 13 ? psm : 3;
	request.options = settings.ocr_options;
	request.config = settings.ocr_config;
	request.image = currentimage;
	tk::RunProcess(vm::OcrArguments(request));
	tk::Sleep(10);
	if(!vm::IsOcrImageType(ext)) {
		tk::OverridePointer(old);
		messagerect.Hide();
		tk::PromptOK(t_("Cannot scan ") + tk::MarkupEscape(ext));
	}
	textpad.SetPlainText(tk::LoadFile(outfile));
	tk::OverridePointer(old);
	messagerect.Hide();
}
