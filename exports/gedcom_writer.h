#pragma once
// The GEDCOM 5.5.1 file of a worksheet: one INDI record per row holding a person, FAM records for
// couples (named on either partner's row, or as a child's father and mother) and single parents,
// one NOTE or SOUR record for each linked ".txt" file, cited by every value that links it, and
// OBJE media links. Every line ends with CR LF.
#include <functional>
#include <string>
#include <vector>

#include "exports/export_table.h"
#include "exports/gedcom_columns.h"
#include "exports/gedcom_ids.h"
#include "toolkit/core/vector_map.h"

namespace vm {

using GedcomMap = tk::VectorMap<std::string, std::string>;

// The working tables: person id to INDI record, parent key to CHIL lines, family key to FAM record.
struct GedcomMaps {
	GedcomMap& famkeys;
	GedcomMap& fammembers;
	GedcomMap& indifams;
	void Clear();
};

struct GedcomHeader {
	std::string version;  // the program's version text
	std::string date;     // "Dec 5 2024"
	std::string filename; // the written file's name, without folders
	std::string language; // "EN-GB"
	int charset = 0;      // the CHARSET setting, by which linked text files are read
};

// Called before every row of each pass: the pass's progress text, the row and the row count.
using GedcomProgress = std::function<void(const std::string& text, int row, int count)>;

// A person id as written: trimmed, "[" and "]" removed, trimmed again; when it then starts with
// "I", every "I" removed. What a pointer cannot hold ("@", blanks, control characters) and "%"
// itself become "%" and two hex digits, so two different ids stay different. Each id is cleaned
// once; its record and every pointer to it are built from the clean form by GedcomPointer.
std::string GedcomCleanId(std::string_view id);
// The pointer to a record: "@", the record kind's letter ('I', 'F', 'N', 'S'), the clean id, "@".
std::string GedcomPointer(char kind, std::string_view clean);
// The media form of a file path: its extension lower-cased ("jpg" -> "jpeg", "tif" -> "tiff", ...).
std::string GedcomMediaForm(std::string_view path);

std::string GedcomHeaderText(const GedcomHeader& header);

// The whole file. Every row holding a person is a person of its own (see CheckGedcomIds), and
// no pointer names an id that no row holds. A marriage typed on a row without a spouse id
// belongs to the family of the one partner whose row names this person as spouse or who has a
// child with them; where there is none, it is a family of the person alone. The maps are cleared first and hold the records afterwards
// (the caller clears them once the file is written). Linked ".txt" files are read from the disk.
// `day_first` reads numeric dates day first (see GedcomDate). `notices` receives what the user
// is to be shown before the file is written.
std::string BuildGedcom(const ExportTable& table, const GedcomColumns& columns, const GedcomHeader& header,
                        GedcomMaps maps, bool day_first, const GedcomProgress& progress = GedcomProgress(),
                        GedcomNotices* notices = nullptr);

} // namespace vm
