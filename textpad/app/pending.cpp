// Services of this subsystem that the shell binds or calls and that are not built yet: each does
// the least its callers need. A service moves out of this file when it is built.
#include "shell/vellumark.h"

void vellumark::SetupTextPadBar() {}
void vellumark::OpenTextPadFile(const std::string&) { commandlinefile.clear(); }
void vellumark::OpenRecentTextPadFile(const std::string& path)
{
	pendingtextfile = path;
	OpenTextPadFile("#");
}
void vellumark::SaveTextPadAs() {}
void vellumark::SaveTextPadPickList() {}
void vellumark::NewTextPadDocument() {}
void vellumark::PrintTextPad() {}
void vellumark::ExportTextPadPdf() {}
void vellumark::ExportTextPadHtml() {}
void vellumark::TextPadSelectAll() {}
void vellumark::TextPadCopy() {}
void vellumark::TextPadPaste() {}
void vellumark::TextPadCut() {}
void vellumark::PasteImageName() {}
void vellumark::PasteImagePath() {}
void vellumark::OcrCurrentImage() {}
void vellumark::TextPadPicklistMenu(tk::Bar&) {}
void vellumark::ShowCreatePickList() {}
void vellumark::OpenTextPadLinks() {}
void vellumark::OpenTextPadPickList(const std::string&) {}
void vellumark::SmartPaste() {}
void vellumark::LoadFilterList() {}
