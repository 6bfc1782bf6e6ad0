#pragma once
// The headers of the worksheet formats: the QDX information block (also ahead of a ".csv"), the
// FreeBMD "+INFO"/"+FORMAT" lines, the FreeCEN header and field-format lines and the FreeREG
// header lines. Each reading may replace the title line, move the data position, fill its header
// list and name the file's structure, or refuse the file with a message.
#include <string>
#include <vector>

#include "worksheetio/file_layout.h"

namespace vm {

struct HeaderResult {
	std::string filetype = "UNKNOWN"; // "QDX", "BMD", "CEN", "FRG" or "UNKNOWN"
	// The lists the reading filled; a list stays empty (and `has...` false) when not read.
	bool hasbmd = false, hascen = false, hasreg = false;
	std::vector<std::string> bmdinfo, ceninfo, reginfo;
	std::vector<std::string> qdxvalues; // at most ten, in order
	// Settings the reading switches on.
	bool exportqdx = false, exportbmd = false, exportcen = false, exportreg = false;
	// A refusal: the translated message, shown after the file name.
	std::string failure;
	bool Failed() const { return !failure.empty(); }
};

// Reads the header of the format that `ext` (lower case, with its dot) names. Extensions without
// a header leave everything as it is.
HeaderResult ReadHeader(FileLayout& layout, const std::string& ext);

// ".csv" and ".qdx" (`qdx`): a ".csv" may carry the QDX block but need not.
HeaderResult ReadQdxHeader(FileLayout& layout, bool qdx);
HeaderResult ReadFreeBmdHeader(FileLayout& layout);
HeaderResult ReadFreeCenHeader(FileLayout& layout);
HeaderResult ReadFreeRegHeader(FileLayout& layout);

} // namespace vm
