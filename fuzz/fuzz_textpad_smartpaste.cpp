// Smart Paste on any pasted text, as a table and as a record, with and without a title line:
// whatever rows come out are whole quoted lines.
#include "textpad/smart_paste.h"
#include "toolkit/grid/grid_model.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view input(reinterpret_cast<const char*>(data), size);
	(void)vm::IsBlankText(input);
	(void)vm::ChooseTableSeparator(input.substr(0, input.find('\n')));
	for(bool header : {false, true}) {
		// A table converted with its preview gives the rows it gives without one.
		tk::GridModel preview;
		const vm::SmartPasteRows table = vm::ConvertTable(input, header, "off", &preview);
		if(table.csv != vm::ConvertTable(input, header, "off").csv)
			std::abort();
		if(table.previewed && preview.GetRowCount() != static_cast<int>(std::count(table.csv.begin(), table.csv.end(), '\n')) + 20)
			std::abort();
		for(const vm::SmartPasteRows& rows : {table, vm::ConvertRecord(input, header, "off")}) {
			if(rows.usable && !rows.csv.empty() && rows.csv.back() != '\n')
				std::abort();
			if(rows.ignored < 0)
				std::abort();
		}
	}
	for(bool extended : {false, true})
		(void)vm::NewDocumentTitles(input, extended);
	return 0;
}
