// Services of this subsystem that the shell binds or calls and that are not built yet: each does
// the least its callers need. A service moves out of this file when it is built.
#include "shell/vellumark.h"

#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/program_folder.h"

void vellumark::LayoutPickList() {}
void vellumark::SaveTempTemplate() {}
void vellumark::NewDocument(const std::string&) {}
void vellumark::TemplateMenu(tk::Bar&) {}
void vellumark::ChooseTemplate() {}
void vellumark::ShowSaveTemplateDialog() {}
void vellumark::CreateConditionsScript() {}
void vellumark::ImportTemplates() {}
void vellumark::ImportConditionScripts() {}
void vellumark::CheckColumnNames() {}
void vellumark::UpdateColumnControl() {}
void vellumark::ToggleTemplateProtection() {}
void vellumark::LoadPickListNames()
{
	colfixedlistdrop.ClearList();
	colfixedlistdrop.Add(std::string(), std::string());
	for(const std::string& name : tk::FindFiles(tk::GetProgramFile("include/picklists"), "*.txt"))
		colfixedlistdrop.Add(tk::GetFileName(name), tk::GetFileName(name));
}
void vellumark::EditHint() {}
void vellumark::InsertPickListItem() {}
void vellumark::DeletePickListItem() {}
bool vellumark::IsPickListItemSelected() const { return false; }
