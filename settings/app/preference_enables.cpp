// The Preferences controls that depend on other options, enabled as ApplyOptions worked them out,
// and the controls the coordinator locked, which stay disabled whatever the options say.
#include "shell/vellumark.h"

#include "toolkit/core/translate.h"

#include <initializer_list>

namespace {

tk::Label* FindLabel(std::deque<tk::Label>& labels, const char* text)
{
	const std::string shown = tk::t_(text);
	for(tk::Label& l : labels)
		if(l.GetText() == shown)
			return &l;
	return nullptr;
}

} // namespace

void vellumark::FindOptionLabels()
{
	// Run while the pages are built, in the language their labels were made in.
	std::deque<tk::Label>& labels = prefpages.labels;
	ocrconfiglabel = FindLabel(labels, "OCR Config File");
	ocrpsmlabel = FindLabel(labels, "Page Segmentation Mode");
	ocroptionslabel = FindLabel(labels, "Extra Options");
}

void vellumark::EnablePreferenceControls()
{
	const vm::OptionEnables& on = optionenables;
	vm::PreferencePages& p = prefpages;
	// The rules may have forced these two; their boxes show what is now in force.
	p.cursoratend.Set(settings.cursoratend);
	p.enable_ocr.Set(settings.enable_ocr);

	p.cursoratend.Enable(on.cursoratend);
	p.autocomplete.Enable(on.autocomplete);
	p.imageleft.Enable(on.imageleft);
	p.enable_ocr.Enable(on.enable_ocr);
	// The "OCR Language" label stays as it is.
	for(tk::Ctrl* c : std::initializer_list<tk::Ctrl*>{&p.ocr_config, &p.ocr_lang, &p.ocr_options, &p.ocrpsm,
	                                                   ocrconfiglabel, ocrpsmlabel, ocroptionslabel})
		if(c)
			c->Enable(on.ocr_fields);
	headeredit.Enable(on.headerhtml);
	headerlabel.Enable(on.headerhtml);
	footeredit.Enable(on.footerhtml);
	footerlabel.Enable(on.footerhtml);

	ApplyPreferenceLocks();
}
