// The TextPad document written as an HTML page, as a PDF file and printed.
#include "shell/vellumark.h"
#include "textpad/links.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/html_escape.h"
#include "toolkit/core/paths.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/save_guard.h"
#include "toolkit/richtext/qtf.h"
#include "toolkit/richtext/rich_html.h"
#include "textpad/textpad_report.h"
#include "toolkit/report/pdf_draw.h"
#include "toolkit/report/printing.h"

using tk::t_;


// An export's own file selector: one type, the proposal from the document's name. The question
// before replacing a file is the export's own.
static bool ChooseExportFile(const std::string& folder, const std::string& document, const std::string& label,
                             const std::string& ext, const std::string& title, std::string& path)
{
	tk::FileSel fs;
	fs.Type(label, "*." + ext).DefaultExt(ext).Multi(false).NoAsking();
	if(!folder.empty())
		fs.ActiveDir(folder);
	// The document's name is proposed with the export's extension: "memo.rtf" with ext "html"
	// becomes "memo.html".
	if(!document.empty())
		fs.Set(tk::ForceExt(document, "." + ext));
	if(!fs.ExecuteSaveAs(title))
		return false;
	// The extension is forced here, before the caller looks for an existing file, so the path that
	// is checked is exactly the path that is written.
	path = tk::ForceExt(fs.Get(), "." + ext);
	return true;
}

// True means the export may write: either nothing stands at the path or the user agreed to replace
// it. Otherwise the caller's own cancel message is shown and the caller must stop.
static bool AllowOverwrite(const std::string& path, const std::string& cancelled)
{
	if(!tk::FileExists(path))
		return true;
	if(tk::PromptYesNo(t_("File exists. Do you want to OVERWRITE it?")) == tk::IDYES)
		return true;
	tk::PromptOK(cancelled);
	return false;
}

static void ReportExport(const std::string& path, bool written)
{
	// The message is escaped as a whole, since a path may hold characters that the prompt would
	// read as markup.
	if(written)
		tk::PromptOK(tk::MarkupEscape(t_("Textpad document was exported to") + " " + path));
	else
		tk::ExclaimUnsaved(path, tk::MarkupEscape(t_("cannot open") + " " + path));
}

void vellumark::ExportTextPadHtml()
{
	textpadfolder = tk::ReplaceAll(textpadfolder, "\"", "");
	textpadfile = tk::ReplaceAll(textpadfile, "\"", "");
	std::string path;
	if(!ChooseExportFile(textpadfolder, textpadfile, t_("Html files"), "html", t_("Export to Html file"), path))
		return;
	if(!AllowOverwrite(path, t_("Html export CANCELED.")))
		return;
	std::string css;
	// The document passes through QTF on its way to HTML. EncodeHtml also fills css, so this has
	// to run before the page is put together.
	std::string body = tk::EncodeHtml(tk::ParseQTF(tk::AsQTF(textpad.Get())), css, 8.0 / 40.0);
	// Link markers are replaced in the finished HTML, and only when both an opening and a closing
	// mark occur somewhere in it.
	if(body.find("[[") != std::string::npos && body.find("]]") != std::string::npos)
		body = vm::ReplaceLinkMarkersInHtml(body, !settings.pdfswitch.empty());
	// The title is plain text and is escaped here; the body is HTML already and goes in as it is,
	// because escaping it again would show its tags.
	std::string page = "<html>\r\n<head>\r\n"
	                   "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
	                   "<meta name=\"Generator\" content=\"Vellumark " + versionstring + "\">\r\n"
	                   "<title>" + tk::HtmlEscape(tk::GetFileTitle(path)) + "</title>\r\n"
	                   "<style type=\"text/css\"><!--\r\n" + css + "\r\n-->\r\n</style>\r\n"
	                   "</head>\r\n"
	                   "<body>\r\n" + body + "</body>\r\n</html>\r\n";
	ReportExport(path, tk::SaveFile(path, page));
}

void vellumark::PrintTextPad()
{
	progress.Close();
	// Printing passes the print area for both sizes, where the PDF export gives a page size of its
	// own first.
	tk::Report report = vm::TextPadReport(textpad.Get(), vm::kTextPadPrintArea, vm::kTextPadPrintArea);
	tk::PrintReport(report, t_("Print Document"), 1);
}

void vellumark::ExportTextPadPdf()
{
	std::string path;
	if(!ChooseExportFile(textpadfolder, textpadfile, t_("PDF files"), "pdf", t_("Export to PDF file"), path))
		return;
	// The question comes before the report is built, so a refusal costs no layout work and leaves
	// the old file alone.
	if(!AllowOverwrite(path, t_("PDF export CANCELED.")))
		return;
	tk::Report report = vm::TextPadReport(textpad.Get(), vm::kTextPadPdfPage, vm::kTextPadPrintArea);
	ReportExport(path, tk::SaveReportPdf(report, path));
}
