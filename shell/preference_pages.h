#pragma once
// The controls of the six Preferences pages that the main window does not hold elsewhere. The
// options and drop lists named after a settings key write their setting as soon as they change;
// the `_edit` controls are taken over only by "Close".
#include <deque>

#include "toolkit/gui/button.h"
#include "toolkit/gui/doc_edit.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/edit_field.h"
#include "toolkit/gui/edit_int.h"
#include "toolkit/gui/edit_int_spin.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/option.h"
#include "toolkit/gui/static_rect.h"

namespace vm {

struct PreferencePages {
	tk::StaticRect gridlayoutpage, worksheetprefpage, importexportpage, htmlsettingspage, globalprefpage,
		textpadprefpage;

	// Grid Layout.
	tk::Option horzgridon, vertgridon, highlightrow, showrownumbers, gridfontbold;
	tk::EditInt cellwidth_edit;
	tk::EditIntSpin gridfontsize;

	// Worksheet.
	tk::Option titlescan, useconditions, navigationbuttons, sorting, clipcopypastebuttons, predict,
		charmapbutton, autocomplete, autoselect, copybutton, cursoratend, inc_button, gridsmallbuttons,
		enable_imagesync, templateprotect, enable_ctrl_imagesync, enable_ws_imagegonext, oneclickedit,
		autohyperlink, fixhyperlink;
	tk::DropList worktoolbarposition, comma_edit, quote_edit;

	// Import/Export.
	tk::Option exportxml, exportged, exportqdx, exportbmd, exportcen, exportreg, exportextra, showfsoffsets;
	tk::Label pythonlabel;
	tk::Button pythonbrowsebutton, pythonsearchbutton;
	tk::EditField pythonpath_edit;

	// Html Settings; `exporthtml` is on no page.
	tk::EditInt htmlrows;
	tk::Option tdfixwidth, tdnowrap, htmlcssfile, usetablesorter, ukdate, htmlheader, htmlfooter, exporthtml;

	// Global.
	tk::EditField pdfviewer, pdfswitch, charmap_path_edit;
	tk::Option imgsmallbuttons, sidebyside, imageleft;
	tk::DropList charset_edit, imagetoolbarposition, language_edit, ctrlkeys;
	tk::Button charmapbrowsebutton, desktopentrybutton;

	// Textpad; `styletools` has no place, `strikeoutbutton` and `ocr_langdrop` are on no page.
	tk::Option filetools, searchtools, enable_tp_imagegonext, undoredotools, copypaste, showcodes, pagebreaks,
		textpdf, texthtml, printtool, fontface, fontsize, enable_ocr, fontbold, fontitalic, fontstrikeout,
		fontunderscore, fontsubscript, fontsuperscript, fontcolor, justifytools, listtools, fontcapitals,
		paratools, imageinsert, styletools, strikeoutbutton;
	tk::DropList texttoolbarposition, ocrpsm, ocr_langdrop;
	tk::EditField ocr_lang, ocr_config, ocr_options;

	// Captions, labels and notes that only show text.
	std::deque<tk::Label> labels;
	std::deque<tk::DocEdit> notes;
};

} // namespace vm
