/*
 * Takes an export from the choice of a path to the saved file, leaving the order of the steps to
 * the caller. The overwrite question belongs after the path has its final extension, and text is
 * converted before it is saved. A failed save must be reported at once, because the message is
 * drawn from the last save failure.
 */
#include "exports/app/export_steps.h"

#include "toolkit/core/charset.h"
#include "toolkit/core/files.h"
#include "toolkit/core/translate.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/file_sel.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/save_guard.h"

namespace vm {

using tk::t_;

std::optional<std::string> ChooseSaveFile(const SaveChoice& c)
{
	tk::FileSel fs;
	fs.Type(c.type_label, c.pattern);
	if(c.all_files)
		fs.Type(t_("All files"), "*.*");
	fs.DefaultExt(c.ext).NoAsking();
	// A preset wins over a folder; with both empty the selector keeps its own start.
	if(!c.preset.empty())
		fs.Set(c.preset);
	else if(!c.folder.empty())
		fs.ActiveDir(c.folder);
	if(!fs.ExecuteSaveAs(c.title))
		return std::nullopt;
	return fs.Get();
}

bool AskOverwrite(const std::string& path, const std::string& second_sentence)
{
	if(!tk::FileExists(path))
		return true;
	tk::PromptOptions o;
	o.plain = true;
	o.text = t_("Overwrite existing file(s)!") + " \n\n" + t_(second_sentence) + "\n" + t_("Do you want to overwrite?");
	o.buttons = {{t_("Yes"), 1}, {t_("No"), 0}};
	// Closing the prompt counts as No, so the existing file stays.
	o.close_result = 0;
	return tk::Prompt(o) == 1;
}

std::string DeclaredText(std::string_view utf8, int charset)
{
	std::string text = tk::ReplaceInvalidUtf8(utf8);
	return charset > 0 ? tk::Utf8ToCharset(text, charset) : text;
}

std::string DeclaredMarkup(std::string_view utf8, int charset)
{
	std::string text = tk::ReplaceInvalidUtf8(utf8);
	return charset > 0 ? tk::Utf8ToCharsetMarkup(text, charset) : text;
}

bool WriteExportFile(const std::string& path, const std::string& data)
{
	if(tk::SaveFile(path, data))
		return true;
	ReportUnwrittenExport(path);
	return false;
}

void ReportUnwrittenExport(const std::string& path)
{
	tk::PromptOptions o;
	// This prompt is not plain, so the path is escaped lest its characters be read as markup.
	o.text = tk::LastSaveFailureMessage(path, tk::MarkupEscape(t_("cannot open") + " " + path));
	o.buttons = {{t_("OK"), 1}};
	tk::Prompt(o);
}

} // namespace vm
