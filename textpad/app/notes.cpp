// Notes and media linked from worksheet cells: choosing or starting a note, linking media files,
// and saving the note editor's text.
#include "shell/vellumark.h"
#include "textpad/note_links.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/user_text.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/save_guard.h"

using tk::t_;

static void NoteType(tk::FileSel& fs)
{
	fs.ClearTypes();
	fs.Type(t_("Note Files") + "\t*.txt");
	fs.ActiveType(0);
	fs.Multi(false);
}

static void StartIn(tk::FileSel& fs, const std::string& folder)
{
	if(!folder.empty())
		fs.ActiveDir(folder);
}

void vellumark::LinkToNote()
{
	NoteType(filesel);
	StartIn(filesel, notefolder);
	filesel.PresetFile(std::string());
	if(!filesel.ExecuteOpen(t_("Open")))
		return;
	notefolder = filesel.GetActiveDir();
	WriteCursorCell(filesel.Get());
}

void vellumark::StartNewNote()
{
	if(!worksheetgrid.IsCursor())
		return;
	int row = worksheetgrid.GetCursorRow();
	NoteType(filesel);
	StartIn(filesel, notefolder);
	filesel.PresetFile(vm::NewNoteName(row));
	// An existing note is linked as it is, never emptied: the question says so.
	filesel.ExistingFileQuestion(t_("already exists. Open it and link it to this cell?"));
	if(!filesel.ExecuteSaveAs(t_("Save as")))
		return;
	notefolder = filesel.GetActiveDir();
	std::string path = vm::NoteFileName(filesel.Get());
	if(path.empty())
		return;
	if(!tk::FileExists(path) && !tk::SaveNewFile(path, "")) {
		tk::ExclaimUnsaved(path, t_("cannot open") + " " + tk::MarkupEscape(path));
		return;
	}
	WriteCursorCell(path);
	EditNote();
}

void vellumark::LinkToMedia()
{
	if(!worksheetgrid.IsCursor())
		return;
	filesel.ClearTypes();
	filesel.Type(t_("Media Files") + "\t*.pdf *.html *.htm *.bmp *.tif *.jpg *.jpeg *.png *.gif");
	filesel.ActiveType(0);
	filesel.Multi(true);
	StartIn(filesel, mediafolder);
	filesel.PresetFile(std::string());
	bool chosen = filesel.ExecuteOpen(t_("Open"));
	filesel.Multi(false);
	if(!chosen)
		return;
	mediafolder = filesel.GetActiveDir();
	WriteCursorCell(vm::MediaLinkText(filesel.GetFiles()));
}

// The editor closes only once its text is stored; a cancelled choice or a failed write keeps it
// open with the text.
void vellumark::OnSaveNote()
{
	if(!SaveNoteFile(notedialog.editor.GetText()))
		return;
	notefile.clear();
	notedialog.Close();
}

// The note goes back in the set it was read in while that holds every letter.
bool vellumark::WriteNote(const std::string& path, const std::string& text)
{
	int unheld = 0;
	if(!tk::SaveUserText(path, text, noteform, &unheld)) {
		tk::ExclaimUnsaved(path, t_("cannot open") + " " + tk::MarkupEscape(path));
		return false;
	}
	if(unheld)
		tk::PromptOK(SavedAsUtf8Notice(path, unheld));
	return true;
}

bool vellumark::SaveNoteFile(const std::string& text)
{
	if(!notefile.empty() && tk::FileExists(notefile)) {
		if(!WriteNote(notefile, text))
			return false;
		notefile.clear();
		return true;
	}
	NoteType(filesel);
	StartIn(filesel, notefolder);
	filesel.PresetFile(std::string());
	if(!notefile.empty())
		filesel.Set(notefile);
	if(!filesel.ExecuteSaveAs(t_("Save as")))
		return false;
	std::string path = vm::NoteFileName(filesel.Get());
	notefolder = filesel.GetActiveDir();
	if(!WriteNote(path, text))
		return false;
	WriteCursorCell(path);
	notefile.clear();
	return true;
}
