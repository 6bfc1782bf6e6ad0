// TextPad documents: the rich-text mode, opening RTF and plain-text files, saving, a new document,
// and the Edit-menu commands of the TextPad tab.
#include "shell/vellumark.h"

#include <optional>

#include "textpad/document_text.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/clip.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/save_guard.h"
#include "toolkit/gui/read_guard.h"

using tk::t_;

// Decides between rich-text and plain-text mode from the settings, and carries one document from
// file to editor and back. Opening settles on a path, asks about unsaved changes, reads the file
// whole, then clears the editor and fills it as RTF or plain text. Saving chooses the format,
// writes, and only then takes over the new path. The shared state is textpadfile, the path tied to
// the editor, and the editor's modified flag, which is cleared after each successful load or save
// so that the next replacement asks no needless question.
bool vellumark::AnyTextPadOption() const
{
	const vm::Settings& s = settings;
	// Only the value 1 counts as on. Settings such as printtool or styletools are not in this
	// list, so a bar showing nothing but those still works in plain-text mode.
	for(int v : {s.fontcolor, s.justifytools, s.fontbold, s.fontface, s.fontsize, s.fontitalic, s.fontunderscore,
	             s.fontstrikeout, s.fontcapitals, s.listtools, s.fontsubscript, s.paratools, s.imageinsert,
	             s.fontsuperscript})
		if(v == 1)
			return true;
	return false;
}

bool vellumark::IsRtfFile(const std::string& path)
{
	return vm::IsRtfFile(path);
}

bool vellumark::ConfirmTextPadReplace()
{
	// An unmodified document may go at once, so callers can ask this before every replacement
	// without bothering the user.
	if(!textpad.IsModified())
		return true;
	int answer = tk::PromptYesNoCancel(t_("Save current document?"));
	if(answer == tk::IDYES)
		return SaveTextPadDocument(); // a cancelled or failed save keeps the document
	// Cancel gives false, just as a failed save does, and the callers then return before touching
	// the editor.
	return answer == tk::IDNO;
}

void vellumark::OpenTextPadFile(const std::string& arg)
{
	// The branches below overwrite textpadfile before the file has been read. This copy puts the
	// old path back when the read fails or the user declines the RTF options.
	std::string previous = textpadfile;
	// The sources are tried in order: command line, pending file, the "#" request for a selector,
	// then a plain path. The first two are emptied once taken, so a later call does not open them
	// again.
	if(!commandlinefile.empty()) {
		textpadfile = commandlinefile;
		commandlinefile.clear();
	}
	else if(!pendingtextfile.empty()) {
		if(!ConfirmTextPadReplace())
			return;
		textpadfile = pendingtextfile;
		pendingtextfile.clear();
	}
	else if(arg == "#") {
		if(!ConfirmTextPadReplace())
			return;
		filesel.ClearTypes();
		// In plain-text mode the selector offers only *.txt, so type 0 is the text type there and
		// the combined type otherwise.
		if(AnyTextPadOption()) {
			filesel.Type(t_("All textpad files"), "*.rtf *.txt");
			filesel.Type(t_("RTF files"), "*.rtf");
		}
		filesel.Type(t_("TEXT files"), "*.txt");
		filesel.ActiveType(0);
		filesel.Multi(false);
		if(!textpadfolder.empty())
			filesel.ActiveDir(textpadfolder);
		filesel.PresetFile(std::string());
		if(!textpadfile.empty())
			filesel.Set(textpadfile);
		if(!filesel.ExecuteOpen(t_("Open")))
			return;
		textpadfile = filesel.Get();
	}
	else {
		// A modified document is not replaced without the question.
		if(!ConfirmTextPadReplace())
			return;
		textpadfile = arg;
	}
	std::optional<std::string> text = tk::LoadFileOrTell(textpadfile, tk::MarkupEscape(textpadfile) + " " + t_("cannot be opened."));
	if(!text) {
		textpadfile = previous;
		return;
	}
	// The editor is cleared only after the file's bytes are in memory, so an unreadable file
	// leaves the present document as it was.
	textpad.Clear();
	if(!inzipfolder)
		textpadfolder = tk::GetFileFolder(textpadfile);
	// Memory that runs out while the document is made leaves an empty editor tied to no file.
	tk::ReadWithinMemory([&] { LoadTextPadDocument(std::move(*text), previous); },
	                     [&] {
		                     const std::string name = tk::GetFileName(textpadfile);
		                     text.reset();
		                     textpad.Clear();
		                     textpad.ClearModified();
		                     textpadfile.clear();
		                     return name;
	                     });
}

void vellumark::LoadTextPadDocument(std::string text, const std::string& previous)
{
	// A plain text is read as every user's text file is, and saved back the same way.
	tk::TextForm file;
	// RTF is passed on as read, without going through the character-set reading that plain text
	// gets.
	if(!IsRtfFile(textpadfile))
		text = tk::ReadUserText(std::move(text), settings.charset, &file);
	if(settings.pagebreaks == 1)
		text = vm::RemovePageBreaks(text);
	if(IsRtfFile(textpadfile)) {
		bool borders = true;
		if(!AnyTextPadOption()) {
			std::string q = t_("Your TextPad options are set to plain text only.") + "&" +
			                t_("To open RTF files you must set some richtext options.") + "&&" + "[* " +
			                t_("Shall I do that for you?") + " ]\n";
			if(tk::PromptYesNo(q) != tk::IDYES) {
				progress.Close();
				textpadfile = previous; // the empty editor must not be saved over the RTF file
				return;
			}
			// The controls and the settings are both set: AnyTextPadOption reads the settings,
			// while the preferences page shows the controls.
			for(tk::Option* o : {&prefpages.fontbold, &prefpages.fontitalic, &prefpages.fontunderscore,
			                     &prefpages.fontcolor, &prefpages.justifytools})
				o->Set(1);
			settings.fontbold = settings.fontitalic = settings.fontunderscore = settings.fontcolor =
				settings.justifytools = 1;
			RefreshTextPad();
			borders = false;
		}
		textpad.SetRtf(vm::CleanRtf(text, borders));
	}
	else {
		// The form is taken before the cell markers are decoded, so it describes the text as the
		// file had it. It travels into the editor together with the file's own form, and a plain
		// save asks for that back through FileForm.
		vm::PlainTextForm form = vm::PlainTextFormOf(text);
		form.file = std::move(file);
		textpad.SetPlainFileText(vm::DecodeCellMarkersForDocument(text), form);
	}
	AddRecentTextPadDocument();
	// Filling the editor is not a change by the user. Without this, ConfirmTextPadReplace could
	// offer to save a document just opened.
	textpad.ClearModified();
}

bool vellumark::SaveTextPadDocument()
{
	bool rich = AnyTextPadOption();
	filesel.ClearTypes();
	if(!textpadfolder.empty())
		filesel.ActiveDir(textpadfolder);
	if(rich) {
		filesel.Type(t_("RTF files"), "*.rtf");
		filesel.Type(t_("TEXT files"), "*.txt");
		if(!textpadfile.empty()) {
			// The comparison ignores case: "notes.TXT" proposes a .txt name and selects type 1,
			// the text type added second above. Another extension proposes .rtf and type 0.
			bool txt = tk::ToLowerAscii(tk::GetFileExt(textpadfile)) == ".txt";
			textpadfile = vm::ProposedTextPadName(textpadfile, txt ? ".txt" : ".rtf");
			filesel.DefaultExt(txt ? "txt" : "rtf");
			filesel.ActiveType(txt ? 1 : 0);
		}
	}
	else {
		filesel.Type(t_("TEXT files"), "*.txt");
		filesel.DefaultExt("txt");
		filesel.ActiveType(0);
		if(!textpadfile.empty())
			textpadfile = vm::ProposedTextPadName(textpadfile, ".txt");
	}
	filesel.Multi(false);
	filesel.PresetFile(std::string());
	if(!textpadfile.empty())
		filesel.Set(textpadfile);
	if(!filesel.ExecuteSaveAs(t_("Save as")))
		return false;
	std::string path = filesel.Get();
	// Type 0 means RTF only in rich mode; in plain mode the same index is the text type, hence the
	// test of both.
	bool asrtf = rich && filesel.GetActiveType() == 0;
	path = tk::ReplaceAll(tk::ForceExt(path, asrtf ? ".rtf" : ".txt"), "\\", "/");
	textpadfolder = filesel.GetActiveDir();
	int unheld = 0; // the file's own set, when it cannot hold the text
	tk::TextForm rtf;
	// RTF is written with a default form, plain text with the form the editor holds for its file.
	if(!tk::SaveUserText(path, asrtf ? textpad.GetRtf() : textpad.GetDocumentText(), asrtf ? rtf : textpad.FileForm(),
	                     &unheld)) {
		tk::ExclaimUnsaved(path, t_("cannot open") + " " + tk::MarkupEscape(path));
		return false;
	}
	// The text is already stored at this point; the notice only tells that the file's own
	// character set could not hold it.
	if(unheld)
		tk::PromptOK(SavedAsUtf8Notice(path, unheld));
	// Reached only after a successful write, so a cancelled or failed save never marks the
	// document as unmodified.
	textpadfile = path;
	AddRecentTextPadDocument();
	textpad.ClearModified();
	return true;
}

void vellumark::SaveTextPadAs()
{
	SaveTextPadDocument();
}

void vellumark::NewTextPadDocument()
{
	if(!ConfirmTextPadReplace())
		return;
	textpad.Clear();
	textpad.ClearModified();
	// With no path tied to the editor, the next save proposes no name and cannot point at the
	// earlier file.
	textpadfile.clear();
}

void vellumark::TextPadSelectAll()
{
	textpad.SelectAll();
}

void vellumark::TextPadCopy()
{
	textpad.Copy();
}

void vellumark::TextPadPaste()
{
	textpad.Paste();
}

void vellumark::TextPadCut()
{
	textpad.Cut();
}

// Through the clipboard, as the editor's own paste: only when the clipboard holds text.
void vellumark::PasteIntoTextPad(const std::string& text)
{
	if(tk::IsClipboardAvailableText() && !tk::WriteClipboardText(text))
		return;
	tk::Sleep(10);
	if(tk::IsClipboardAvailableText())
		textpad.Paste();
}

void vellumark::PasteImagePath()
{
	PasteIntoTextPad(currentimage);
}

void vellumark::PasteImageName()
{
	PasteIntoTextPad(tk::GetFileTitle(currentimage));
}

void vellumark::OpenRecentTextPadFile(const std::string& path)
{
	// This must be set before the call: a pending file is looked at ahead of "#", so the recent
	// document opens without the selector. The question about unsaved changes is still asked.
	pendingtextfile = path;
	OpenTextPadFile("#");
}
