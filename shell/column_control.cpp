// The column control's fifteen columns with their editors and display converters.
#include "shell/vellumark.h"

#include "toolkit/core/translate.h"

namespace {

std::string Pick(const tk::CellValue& v, std::initializer_list<const char*> texts)
{
	int64_t i = v.ToInt(-1);
	const char* const* t = texts.begin();
	if(i >= 1 && i < static_cast<int64_t>(texts.size()))
		return tk::t_(t[i]);
	return tk::t_(t[0]);
}

} // namespace

std::string vellumark::BoolConvert::Format(const tk::CellValue& v) const { return Pick(v, {"no", "yes"}); }
std::string vellumark::ShowConvert::Format(const tk::CellValue& v) const { return Pick(v, {"Hide", "Show"}); }
std::string vellumark::IncConvert::Format(const tk::CellValue& v) const
{
	return Pick(v, {"no", "yes", "yes (overwrite)"});
}
std::string vellumark::RepeatConvert::Format(const tk::CellValue& v) const
{
	return Pick(v, {"no", "yes", "yes (overwrite)"});
}
std::string vellumark::ImageRefConvert::Format(const tk::CellValue& v) const
{
	return Pick(v, {"no", "yes (name)", "yes (path)"});
}
std::string vellumark::CapsConvert::Format(const tk::CellValue& v) const
{
	return Pick(v, {"no", "SentenceCase (strict)", "SentenceCase", "TitleCase (strict)", "TitleCase", "UpperCase",
	                "LowerCase"});
}

void vellumark::SetupColumnControl()
{
	static const BoolConvert bool_convert;
	static const ShowConvert show_convert;
	static const IncConvert inc_convert;
	static const ImageRefConvert imageref_convert;
	static const RepeatConvert repeat_convert;
	static const CapsConvert caps_convert;

	auto entries = [](tk::DropList& d, std::initializer_list<const char*> texts) {
		int key = 0;
		for(const char* t : texts)
			d.Add(key++, tk::t_(t));
	};
	entries(colvisibledrop, {"Hide", "Show"});
	entries(colpicklistdrop, {"no", "yes"});
	entries(colautoincdrop, {"no", "yes", "yes(overwrite)"});
	entries(colimagerefdrop, {"no", "yes(name)", "yes(path)"});
	entries(colautocopydrop, {"no", "yes", "yes(overwrite)"});
	entries(colautocasedrop, {"no", "SentenceCase(strict)", "SentenceCase", "TitleCase(strict", "TitleCase",
	                          "UpperCase", "LowerCase"});
	entries(colhyperlinkdrop, {"no", "yes"});
	LoadPickListNames();

	columncontrol.Inserting(false).Appending(false).Duplicating(false).Removing(false).Editing(true);
	columncontrol.Indicator(true);
	columncontrol.SetDefaultRowHeight(30);
	struct Col {
		const char* caption;
		int width;
		const tk::Convert* convert;
		tk::DropList* drop;
	};
	const Col cols[15] = {
		{"Column Title", 180, nullptr, nullptr},
		{"Column Visible", 120, &show_convert, &colvisibledrop},
		{"Width", 80, nullptr, nullptr},
		{"PickList", 80, &bool_convert, &colpicklistdrop},
		{"AutoInc", 80, &inc_convert, &colautoincdrop},
		{"ImageRef", 80, &imageref_convert, &colimagerefdrop},
		{"AutoCopy", 80, &repeat_convert, &colautocopydrop},
		{"AutoCase", 100, &caps_convert, &colautocasedrop},
		{"Hint", 2, nullptr, nullptr},
		{"FixedList", 100, nullptr, &colfixedlistdrop},
		{"Hint", 100, nullptr, nullptr},
		{"MaxChars", 80, nullptr, nullptr},
		{"Hyperlink", 80, &bool_convert, &colhyperlinkdrop},
		{"", 50, nullptr, nullptr},
		{"Sync", 0, nullptr, nullptr},
	};
	for(int i = 0; i < 15; i++) {
		const Col& c = cols[i];
		columncontrol.AddColumn(*c.caption ? tk::t_(c.caption) : std::string(), c.width);
		if(c.convert)
			columncontrol.SetConvert(i, c.convert);
		if(tk::DropList* d = c.drop)
			columncontrol.Edit(i, *d, [d](const tk::CellValue& v) {
				if(v.IsText())
					d->SetKey(v.ToString());
				else
					d->SetKey(static_cast<int>(v.ToInt()));
			}, [d]() -> tk::CellValue {
				if(d->GetIndex() < 0)
					return tk::CellValue();
				const tk::DropList::KeyValue& key = d->GetKeyAt(d->GetIndex());
				if(const int* i = std::get_if<int>(&key))
					return tk::CellValue(*i);
				return tk::CellValue(std::get<std::string>(key));
			});
	}
	columncontrol.Edit(0, coltitleedit);
	columncontrol.Edit(2, colwidthedit);
	columncontrol.Edit(11, colmaxcharsedit);
	columncontrol.HideColumn(8);
	columncontrol.HideColumn(13);
	edithintbutton.SetLabel(tk::t_("Edit Hint")).NoFrame();
	edithintbutton.WhenAction = [this] { EditHint(); };
	// The button edits nothing: the cell keeps its value.
	columncontrol.Edit(10, edithintbutton, [](const tk::CellValue&) {}, [this]() -> tk::CellValue {
		int row = columncontrol.GetCursorRow();
		return columncontrol.IsRow(row) ? columncontrol.Get(row, 10) : tk::CellValue();
	});
}
