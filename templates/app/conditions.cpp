// Condition scripts: loading a template's script and running the function of a column.
#include "shell/vellumark.h"

#include "templates/condition_script.h"
#include "toolkit/core/files.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"

// The status segment of a loaded script.
static std::string ConditionsSegment(bool active)
{
	return " [" + tk::t_("conditions") + ":" + "1" + "/" + tk::t_("active") + ":" + (active ? "1" : "0") + "] ";
}

std::string vellumark::ScriptName(const std::string& title)
{
	return vm::ScriptName(title);
}

void vellumark::LoadConditions(std::string path)
{
	if(!scriptready)
		return;
	path = tk::UnixPath(path);
	if(!tk::FileExists(path)) {
		settings.useconditions = 0;
		scriptready = false;
		tk::PromptOK(tk::t_("Conditions file missing!") + " (" + tk::MarkupEscape(tk::GetFileName(path)) + ")");
		return;
	}
	// Each load starts from an empty map: functions of an earlier template's script must not run
	// in this template's columns, and a script that does not load runs nothing at all.
	scriptglobals = tk::EscGlobals();
	try {
		tk::EscGlobals globals;
		tk::Scan(globals, tk::LoadUserText(path, settings.charset), "");
		scriptglobals = std::move(globals);
		RegisterScriptFunctions();
		tk::StdLib(scriptglobals);
	}
	catch(const tk::CParser::Error& e) {
		scriptglobals = tk::EscGlobals();
		// Where and why, so the author can find the fault in the file.
		tk::PromptOK(tk::t_("ERROR in conditions file") + " (" + tk::MarkupEscape(tk::GetFileName(path)) + ")&" +
		             tk::MarkupEscape(tk::t_("line") + " " + std::to_string(e.line) + ": " + e.message));
		return;
	}
	scriptready = true;
	conditionsfile = tk::GetFileName(path);
	statusconditions = ConditionsSegment(settings.useconditions == 1);
	UpdateStatusLabel();
}

void vellumark::RegisterScriptFunctions()
{
	using Handler = void (vellumark::*)(tk::EscEscape&);
	const std::pair<const char*, Handler> table[] = {
		{"prompt", &vellumark::ScriptPrompt},         {"message", &vellumark::ScriptMessage},
		{"copy", &vellumark::ScriptCopy},             {"caps", &vellumark::ScriptToUpper},
		{"setcaps", &vellumark::ScriptToUpper},       {"toupper", &vellumark::ScriptToUpper},
		{"capfirst", &vellumark::ScriptCapFirst},     {"tocapfirst", &vellumark::ScriptCapFirst},
		{"tosentence", &vellumark::ScriptCapFirst},   {"capall", &vellumark::ScriptCapAll},
		{"tocamel", &vellumark::ScriptCapAll},        {"totitle", &vellumark::ScriptCapAll},
		{"tolower", &vellumark::ScriptToLower},       {"copydown", &vellumark::ScriptCopyDown},
		{"incdown", &vellumark::ScriptIncDown},       {"columnfill", &vellumark::ScriptColumnFill},
		{"columninc", &vellumark::ScriptColumnInc},   {"backcolor", &vellumark::ScriptBackColor},
		{"textcolor", &vellumark::ScriptTextColor},   {"write", &vellumark::ScriptWrite},
		{"print", &vellumark::ScriptWrite},           {"fill", &vellumark::ScriptColumnFill},
		{"getvalue", &vellumark::ScriptGetValue},     {"getrownum", &vellumark::ScriptGetRowNum},
		{"getcolnum", &vellumark::ScriptGetColNum},   {"getrowcount", &vellumark::ScriptGetRowCount},
		{"getcolcount", &vellumark::ScriptGetColCount}, {"find", &vellumark::ScriptFind},
		// Held in its place until the standard library's replace(str, find, replace) takes it.
		{"replace", nullptr},                         {"totext", &vellumark::ScriptToText},
	};
	for(const auto& [name, handler] : table) {
		Handler h = handler;
		tk::Escape(scriptglobals, std::string(name) + "(e)", [this, h](tk::EscEscape& e) {
			if(h)
				(this->*h)(e);
		});
	}
}

void vellumark::RunColumnCondition()
{
	if(settings.useconditions != 1 || !cellentered || !scriptready)
		return;
	const int c = worksheetgrid.GetCursorColumn();
	if(c < 0 || c >= worksheetgrid.GetColumnCount())
		return;
	const std::string name = "_" + ScriptName(worksheetgrid.GetHeader(c));
	scriptboxes = 0;
	try {
		tk::Execute(scriptglobals, name, 50000);
	}
	catch(const tk::CParser::Error& e) {
		tk::PromptOK(tk::t_("Script error") + " " + tk::MarkupEscape(e.what()) + "\n");
	}
	catch(const tk::EscStopped& stop) {
		// The user ended the run from one of its boxes: the cells stay as the script left them,
		// and the status line tells which script stopped where.
		NoteJobEnd(tk::t_("Script stopped") + ": " + name + " (" + conditionsfile + ", " + tk::t_("line") + " " +
		           std::to_string(stop.line) + ")");
	}
}
