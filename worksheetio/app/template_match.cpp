// Finding the template of an opened worksheet by its column titles: master, user, both or none.
#include "shell/vellumark.h"

#include "toolkit/core/translate.h"

// A key found in both indexes loads both templates, and one found in a single index loads that
// one. Without a match the last template's id is used and no template is loaded here.
void vellumark::MatchTemplate()
{
	// An index of 0 is a match; a negative one means not found.
	int m = templateindex.Find(titlekey);
	int u = usertemplateindex.Find(titlekey);
	masterpath.clear();
	usertemplate = mastertemplate = fixedlistslocked = false;
	auto master = [&] {
		matchedtemplate = templateindex[m];
		mastertemplate = true;
		settings.templateprotect = 1;
		templatekind = tk::t_("Master");
	};
	if(m >= 0 && u >= 0) {
		master();
		// The master goes first so that the user's template is loaded after it; both flags stay
		// set, and matchedtemplate ends as the user's.
		LoadTemplate(matchedtemplate);
		matchedtemplate = usertemplateindex[u];
		usertemplate = true;
		templatekind = "User";
		LoadTemplate(matchedtemplate);
		statustemplate = " [" + tk::t_("template") + ":" + templateid + ", " + tk::t_("with your options") + "] ";
	}
	else if(m >= 0) {
		master();
		// Set for a lone master only: with a user template beside it, masterpath stays empty.
		masterpath = matchedtemplate;
		LoadTemplate(matchedtemplate);
		statustemplate = " [" + tk::t_("template") + ":" + templateid + "] ";
	}
	else if(u >= 0) {
		matchedtemplate = usertemplateindex[u];
		usertemplate = true;
		templatekind = tk::t_("User");
		LoadTemplate(matchedtemplate);
		statustemplate.clear();
	}
	else {
		templateid = lasttemplateid;
		templatefile = lasttemplateid + ".tpl";
		InitColumnSettings();
		mastertemplate = usertemplate = false;
		templatekind = tk::t_("User");
		statustemplate.clear();
		UpdateStatusLabel();
		ToggleAdvancedColumnOptions();
		return;
	}
	UpdateStatusLabel();
}
