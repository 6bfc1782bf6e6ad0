#pragma once
// A sheet being opened, made away from the one on the screen: its columns and rows, the file it
// is the sheet of, the set it was read in and its header lists. The open fills it while it reads
// its files and gives it to the window only at its end, so that a refusal, a Stop or memory that
// runs out on the way leaves the sheet shown as it was, with nothing to put back.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/charset.h"
#include "toolkit/grid/grid_model.h"
#include "worksheetio/header_readers.h"

namespace vm {

struct OpenedSheet {
	// The worksheet grid's fixed columns, the data columns made from the title line (and the
	// "error" ones a wide row adds), the rows.
	std::unique_ptr<tk::GridModel> grid;
	// The sheet's file: the first file's (".csv" for an import), or a merge's name.
	std::string path;
	// The first file as read, which names the sheet's own template.
	std::string firstfile;
	// The set the first file was read in (0: the setting's own) and the setting then, its mark,
	// and the bytes of its files that form no UTF-8 letter.
	int charset = 0, charsetsetting = 0;
	tk::TextMark mark = tk::TextMark::None;
	size_t badbytes = 0;
	// The header of the last file taken in: its structure tag, lists, QDX values and switches.
	HeaderResult header;
	int fulltextcol = -1;
	size_t titlecount = 0; // fields of the title line
};

} // namespace vm
