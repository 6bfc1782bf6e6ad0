// Opening and closing the Preferences window: the controls are loaded from the settings when it
// opens; the options and lists named after a key write their setting on every change, and
// "Close" takes over the rest, re-applies the options and writes lang.ini and the web templates.
#include "settings/language_settings.h"
#include "settings/setting_limits.h"
#include "shell/vellumark.h"
#include "shell/unwritten_files.h"
#include "toolkit/core/files.h"
#include "toolkit/core/user_text.h"
#include "toolkit/core/language.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/translate.h"
#include "toolkit/gui/ctrl.h"
#include "toolkit/gui/prompt.h"

#include <algorithm>
#include <cstdlib>

namespace {

using P = vm::PreferencePages;
using S = vm::Settings;
using Handler = void (vellumark::*)();

// One row serves both directions: PreferencesFromSettings copies the value into the control, and
// the handler from BindPreferenceControls copies it back. Pointers to members let the table be
// constant and apply to whichever window's pages and settings are at hand. A new option needs its
// row here, or it is neither loaded nor stored by these loops.
struct OptionSetting {
	tk::Option P::*control;
	int S::*value;
	// Null means that storing the value is enough and nothing has to be refreshed at once.
	Handler then = nullptr;
};

// Every option of the pages with its setting, and the handler that must follow a change at once.
const OptionSetting kOptions[] = {
	{&P::horzgridon, &S::horzgridon},
	{&P::vertgridon, &S::vertgridon},
	{&P::highlightrow, &S::highlightrow},
	{&P::showrownumbers, &S::showrownumbers, &vellumark::RefreshRowNumbers},
	{&P::gridfontbold, &S::gridfontbold},
	{&P::titlescan, &S::titlescan},
	{&P::useconditions, &S::useconditions},
	{&P::navigationbuttons, &S::navigationbuttons, &vellumark::UpdateToolBar},
	{&P::sorting, &S::sorting},
	{&P::clipcopypastebuttons, &S::clipcopypastebuttons, &vellumark::UpdateToolBar},
	{&P::predict, &S::predict, &vellumark::ApplyOptions},
	{&P::charmapbutton, &S::charmapbutton, &vellumark::UpdateToolBar},
	{&P::autocomplete, &S::autocomplete},
	{&P::autoselect, &S::autoselect, &vellumark::ApplyOptions},
	{&P::copybutton, &S::copybutton, &vellumark::UpdateToolBar},
	{&P::cursoratend, &S::cursoratend},
	{&P::inc_button, &S::inc_button, &vellumark::UpdateToolBar},
	{&P::gridsmallbuttons, &S::gridsmallbuttons, &vellumark::UpdateToolBar},
	{&P::enable_imagesync, &S::enable_imagesync, &vellumark::OnImageSync},
	{&P::templateprotect, &S::templateprotect},
	{&P::enable_ctrl_imagesync, &S::enable_ctrl_imagesync, &vellumark::OnCtrlImageSync},
	{&P::enable_ws_imagegonext, &S::enable_ws_imagegonext, &vellumark::OnWsImageGoNext},
	{&P::oneclickedit, &S::oneclickedit},
	{&P::autohyperlink, &S::autohyperlink},
	{&P::fixhyperlink, &S::fixhyperlink},
	{&P::exportxml, &S::exportxml},
	{&P::exportged, &S::exportged},
	{&P::exportqdx, &S::exportqdx},
	{&P::exportbmd, &S::exportbmd},
	{&P::exportcen, &S::exportcen},
	{&P::exportreg, &S::exportreg},
	{&P::exportextra, &S::exportextra},
	{&P::showfsoffsets, &S::showfsoffsets},
	{&P::tdfixwidth, &S::tdfixwidth},
	{&P::tdnowrap, &S::tdnowrap},
	{&P::htmlcssfile, &S::htmlcssfile},
	{&P::usetablesorter, &S::usetablesorter},
	{&P::ukdate, &S::ukdate},
	{&P::htmlheader, &S::htmlheader, &vellumark::ApplyOptions},
	{&P::htmlfooter, &S::htmlfooter, &vellumark::ApplyOptions},
	{&P::exporthtml, &S::exporthtml},
	{&P::imgsmallbuttons, &S::imgsmallbuttons, &vellumark::UpdateToolBar},
	{&P::sidebyside, &S::sidebyside, &vellumark::ApplyLayoutOptions},
	{&P::imageleft, &S::imageleft, &vellumark::ApplyLayoutOptions},
	{&P::filetools, &S::filetools},
	{&P::searchtools, &S::searchtools},
	{&P::enable_tp_imagegonext, &S::enable_tp_imagegonext, &vellumark::OnWsImageGoNext},
	{&P::undoredotools, &S::undoredotools},
	{&P::copypaste, &S::copypaste},
	{&P::showcodes, &S::showcodes},
	{&P::pagebreaks, &S::pagebreaks},
	{&P::textpdf, &S::textpdf},
	{&P::texthtml, &S::texthtml},
	{&P::printtool, &S::printtool},
	{&P::fontface, &S::fontface},
	{&P::fontsize, &S::fontsize},
	{&P::enable_ocr, &S::enable_ocr, &vellumark::ApplyOptions},
	{&P::fontbold, &S::fontbold},
	{&P::fontitalic, &S::fontitalic},
	{&P::fontstrikeout, &S::fontstrikeout},
	{&P::fontunderscore, &S::fontunderscore},
	{&P::fontsubscript, &S::fontsubscript},
	{&P::fontsuperscript, &S::fontsuperscript},
	{&P::fontcolor, &S::fontcolor},
	{&P::justifytools, &S::justifytools},
	{&P::listtools, &S::listtools},
	{&P::fontcapitals, &S::fontcapitals},
	{&P::paratools, &S::paratools},
	{&P::imageinsert, &S::imageinsert},
	{&P::styletools, &S::styletools},
	{&P::strikeoutbutton, &S::strikeoutbutton, &vellumark::UpdateToolBar},
};

// As for the options, but the value is the key of the selected entry, not its position in the
// list.
struct ListSetting {
	tk::DropList P::*control;
	int S::*value;
	Handler then = nullptr;
};
// Just the toolbar positions are written on change. The comma, quote, charset and language lists
// are left out because SavePreferences takes them over when the window closes.
const ListSetting kLists[] = {
	{&P::worktoolbarposition, &S::worktoolbarposition, &vellumark::UpdateToolBar},
	{&P::imagetoolbarposition, &S::imagetoolbarposition, &vellumark::UpdateToolBar},
	{&P::texttoolbarposition, &S::texttoolbarposition, &vellumark::UpdateToolBar},
};

// Text fields have no follow-up handler: a change is stored and nothing else happens.
struct TextSetting {
	tk::EditField P::*control;
	std::string S::*value;
};
const TextSetting kTexts[] = {
	{&P::pdfviewer, &S::pdfviewer},   {&P::pdfswitch, &S::pdfswitch},     {&P::ocr_lang, &S::ocr_lang},
	{&P::ocr_config, &S::ocr_config}, {&P::ocr_options, &S::ocr_options},
};

// The font-size spin is an integer field too; a member pointer cannot name it as one.
struct NumberSetting {
	// A function returning the field takes the place of a member pointer, because a pointer to an
	// EditIntSpin member does not convert to a pointer to an EditInt member even when one class
	// derives from the other. The lambdas in the table capture nothing, so they convert to this
	// plain function pointer.
	tk::EditInt& (*control)(P&);
	int S::*value;
};
const NumberSetting kNumbers[] = {
	{[](P& p) -> tk::EditInt& { return p.htmlrows; }, &S::htmlrows},
	{[](P& p) -> tk::EditInt& { return p.gridfontsize; }, &S::gridfontsize},
};

// A typed number beyond the field's limits is held to them before it becomes the setting, so a
// half-typed "1" on the way to "12" never reaches the grid or user.ini.
int HeldToLimits(const tk::EditInt& e, int v)
{
	// INT_NULL marks a side without a limit and must not be compared as if it were a number, hence
	// the two separate tests. With limits of 6 and 30, say, 1 becomes 6, 99 becomes 30 and 12
	// stays as it is.
	if(e.GetMin() != tk::INT_NULL)
		v = std::max(v, e.GetMin());
	if(e.GetMax() != tk::INT_NULL)
		v = std::min(v, e.GetMax());
	return v;
}

// Loading and saving both build the path here, so a template is written back to the file it was
// read from.
std::string WebTemplatePath(const char* name)
{
	return tk::GetProgramFile(std::string("include/web/") + name);
}

} // namespace

// Gives the controls their change handlers. These run long after this method has returned, so they
// capture `this` and a copy of their table row and look the control up in `prefpages` again
// instead of using the local `p`.
void vellumark::BindPreferenceControls()
{
	vm::PreferencePages& p = prefpages;
	// Calls the row's handler on this window, or does nothing if the row has none. The handlers
	// below hold their own copy of this lambda.
	auto then = [this](Handler h) {
		if(h)
			(this->*h)();
	};
	for(const OptionSetting& o : kOptions)
		(p.*o.control).WhenAction = [this, o, then] {
			// The setting is stored before the handler is called, because handlers such as
			// ApplyOptions work from the settings and would otherwise apply the old value.
			settings.*o.value = (prefpages.*o.control).Get();
			then(o.then);
		};
	for(const ListSetting& l : kLists)
		(p.*l.control).WhenAction = [this, l, then] {
			settings.*l.value = (prefpages.*l.control).GetKeyInt();
			then(l.then);
		};
	for(const TextSetting& t : kTexts)
		(p.*t.control).WhenAction = [this, t] { settings.*t.value = (prefpages.*t.control).GetText(); };
	for(const NumberSetting& n : kNumbers)
		n.control(p).WhenAction = [this, n] {
			// An emptied field yields INT_NULL and leaves the last setting in force. The held
			// value goes to the setting but not back into the field, so typing is not disturbed;
			// SavePreferences brings the field into line at the end.
			int v = n.control(prefpages).GetData();
			if(v != tk::INT_NULL)
				settings.*n.value = HeldToLimits(n.control(prefpages), v);
		};
	p.ctrlkeys.WhenAction = [this] { settings.ctrlkeys = std::atoi(prefpages.ctrlkeys.GetKeyString().c_str()); };
	// The type is stored at once, but the tabs already built stay as they are; the label beside
	// the list tells the user to restart.
	worktype.WhenAction = [this] { settings.worktype = worktype.GetKeyString(); };
	pdfimagetype.WhenAction = [this] { pdfimagetypevalue = pdfimagetype.GetKeyString(); };
	p.pythonsearchbutton.WhenAction = [this] { FindPythonPath(); };
	p.pythonbrowsebutton.WhenAction = [this] { SelectPythonPath(); };
	p.charmapbrowsebutton.WhenAction = [this] { SelectCharmapPath(); };
	p.desktopentrybutton.WhenAction = [this] { CreateDesktopEntry(); };
	FindOptionLabels();
}

// The reverse of the handlers, for the controls that store on change. The fields taken over at
// closing are loaded separately in ShowPreferences, so a new control of that kind belongs there.
void vellumark::PreferencesFromSettings()
{
	vm::PreferencePages& p = prefpages;
	for(const OptionSetting& o : kOptions)
		(p.*o.control).Set(settings.*o.value);
	for(const ListSetting& l : kLists)
		(p.*l.control).SetKey(settings.*l.value);
	for(const TextSetting& t : kTexts)
		(p.*t.control).SetText(settings.*t.value);
	for(const NumberSetting& n : kNumbers)
		n.control(p).SetData(settings.*n.value);
	// The keys of this list are texts, so a setting of 1 must be looked up as "1".
	p.ctrlkeys.SetKey(std::to_string(settings.ctrlkeys));
	worktype.SetKey(settings.worktype);
	pdfimagetype.SetKey(pdfimagetypevalue);
}

// Despite the name, a true flag leaves the control usable and a false one greys it out. It changes
// neither the control's value nor its setting.
void vellumark::ApplyPreferenceLocks()
{
	const vm::PreferenceLocks& k = preferencelocks;
	vm::PreferencePages& p = prefpages;
	p.useconditions.Enable(k.useconditions);
	p.charset_edit.Enable(k.charset);
	worktype.Enable(k.worktype);
	p.clipcopypastebuttons.Enable(k.clipcopypastebuttons);
	p.showfsoffsets.Enable(k.showfsoffsets);
	p.quote_edit.Enable(k.quote);
	p.comma_edit.Enable(k.comma);
	p.titlescan.Enable(k.titlescan);
	p.exportbmd.Enable(k.exportbmd);
	p.exportcen.Enable(k.exportcen);
	p.exportreg.Enable(k.exportreg);
	p.exportqdx.Enable(k.exportqdx);
	p.exporthtml.Enable(k.exporthtml);
	p.exportxml.Enable(k.exportxml);
	p.exportged.Enable(k.exportged);
	p.exportextra.Enable(k.exportextra);
	// One flag governs the label, the path field and the search button together.
	p.pythonlabel.Enable(k.pythonpath);
	p.pythonpath_edit.Enable(k.pythonpath);
	p.pythonsearchbutton.Enable(k.pythonpath);
	p.sorting.Enable(k.sorting);
	p.templateprotect.Enable(k.templateprotect);
	tk::TabCtrl& tabs = preferencedialog.tabs;
	// The result is negative if AddPreferencePages left the Html page out, as it does for
	// "TEXTPAD"; there is then no tab to enable.
	int html = tabs.Find(p.htmlsettingspage);
	if(html >= 0)
		tabs.EnableTab(html, settings.enable_htm);
}

// Loads the controls before the window opens and applies the options after it. The order matters
// for the tooltip delay, which is read before ApplyOptions and shown after it.
void vellumark::ShowPreferences()
{
	vm::PreferencePages& p = prefpages;
	// Records the layout as it is on opening, before the two layout options can change the
	// settings on a click.
	lastsidebyside = settings.sidebyside != 0;
	lastimageleft = settings.imageleft != 0;
	// A window that is still open is closed first, so the same path reloads and opens it.
	if(preferencedialog.IsOpen())
		preferencedialog.Close();
	preferencedialog.SetRect(tk::RectC(0, 0, 940, 640));
	preferencedialog.Title(tk::t_("Preferences"));
	PreferencesFromSettings();
	ApplyPreferenceLocks();

	// From here on come the fields that have no row in the tables, because their values are taken
	// over only by SavePreferences.
	p.charset_edit.SetKey(settings.charset);
	p.language_edit.SetKey(tk::GetCurrentLanguage());
	p.comma_edit.SetKey(settings.comma);
	p.quote_edit.SetKey(settings.quote);
	p.cellwidth_edit.SetData(settings.cellwidth);
	preferencedialog.close.SetLabel(tk::t_("Close"));
	p.pythonpath_edit.SetText(settings.pythonpath);
	p.charmap_path_edit.SetText(settings.charmap_path);
	if(settings.charmap_path.empty())
		FindCharmap();

	// A missing template leaves the editor as it was.
	bool ok = false;
	// Read with the charset setting, which is also what SavePreferences passes when it writes the
	// template back. The result in `ok` decides whether the editor is touched.
	std::string header = tk::LoadUserText(WebTemplatePath("header.html"), settings.charset, nullptr, &ok);
	if(ok)
		headeredit.SetText(header);
	std::string footer = tk::LoadUserText(WebTemplatePath("footer.html"), settings.charset, nullptr, &ok);
	if(ok)
		footeredit.SetText(footer);

	// The delay is in thousandths of a second: 1500 shows as 1.5. The value 99999 shows as 0,
	// meaning tooltips are off, and must be tested first because it is also above 10000; a
	// negative delay or another one above 10000 shows as 0.5.
	int d = tk::GetToolTipDelay();
	preferencedialog.Open(this);
	preferencedialog.close.SetFocus();
	ApplyOptions();
	// After ApplyOptions, which sets the fields from the settings: the field shows the delay in force.
	tooltipdelay_edit.SetData(d == 99999 ? 0.0 : d < 0 || d > 10000 ? 0.5 : d / 1000.0);
}

// Takes over what the handlers have not stored, applies it, writes the files and closes the
// window. Failures are collected on the way and do not stop the remaining steps, so one template
// that cannot be written does not keep the other from being saved.
void vellumark::SavePreferences()
{
	vm::PreferencePages& p = prefpages;
	// ApplyOptions works from the settings: the two fields it shows are taken over first.
	int height = rowheight_edit.GetData();
	// An emptied field keeps the row height in force.
	if(height != tk::INT_NULL)
		settings.rowheight = height;
	double delay = tooltipdelay_edit.GetData();
	// A delay outside the range is dropped, not clamped, and the previous setting stays.
	if(delay >= 0 && delay <= 10)
		settings.tooltipdelay = delay;
	ApplyGridStyle();
	ApplyOptions();
	ApplyGridSwitches();
	ApplyLayoutOptions();

	// A list without a selection has no key to offer, so the setting is kept. The charset is taken
	// over before the templates are saved below, so they are written with the new choice.
	if(p.charset_edit.HasSelection())
		settings.charset = p.charset_edit.GetKeyInt();
	if(p.comma_edit.HasSelection())
		settings.comma = p.comma_edit.GetKeyInt();
	if(p.quote_edit.HasSelection())
		settings.quote = p.quote_edit.GetKeyInt();
	// An emptied field keeps the width in force rather than storing no number.
	int width = p.cellwidth_edit.GetData();
	// A width beyond the limits is stored as the nearest limit.
	if(width != tk::INT_NULL)
		settings.cellwidth = std::clamp(width, vm::kCellWidthMin, vm::kCellWidthMax);
	// Shows what was really stored, whether the typed width was clamped or the field had been
	// emptied. The number fields after it are refreshed for the same reason.
	p.cellwidth_edit.SetData(settings.cellwidth);
	for(const NumberSetting& n : kNumbers)
		n.control(p).SetData(settings.*n.value);
	if(p.language_edit.HasSelection()) {
		// The language is switched before SaveLanguageFile runs, so the new choice is in force
		// when that file is written.
		tk::SetLanguage(p.language_edit.GetKeyString());
		languagename = tk::GetLanguageEnglishName(p.language_edit.GetKeyString());
	}
	// Both paths are taken as they stand, so clearing a field clears its setting.
	settings.pythonpath = p.pythonpath_edit.GetText();
	settings.charmap_path = p.charmap_path_edit.GetText();

	// Kept apart from the template failures because the two lists go to different reports at the
	// end.
	std::vector<tk::UnsavedFile> settingsunwritten = vm::SaveLanguageFile(vm::LanguageFolder());
	std::vector<tk::UnsavedFile> unwritten;
	// The page templates go back in the set they are in while that holds every letter.
	std::vector<std::string> utf8now;
	// The pairs hold the address of each editor, so the loop reads the live controls. There are
	// three outcomes: a failed save is noted with its reason, fetched before the next save can
	// replace it; a save with `unheld` above 0, say 3 letters the charset lacks, produces a notice
	// that the file is now UTF-8; a count of 0 passes silently.
	for(auto [name, edit] : {std::pair{"header.html", &headeredit}, std::pair{"footer.html", &footeredit}}) {
		int unheld = 0;
		if(!tk::SaveUserTextAsFound(WebTemplatePath(name), edit->GetText(), settings.charset, &unheld))
			unwritten.push_back({WebTemplatePath(name), tk::LastSaveFailure()});
		else if(unheld)
			utf8now.push_back(SavedAsUtf8Notice(WebTemplatePath(name), unheld));
	}
	// The window closes before the reports, so the messages do not appear while it is still open.
	preferencedialog.Close();
	vm::ReportUnsavedSettings(settingsunwritten, vm::SettingsWrite::OfThisSession);
	vm::ReportUnwrittenFiles(unwritten);
	for(const std::string& notice : utf8now)
		tk::PromptOK(notice);
}
