#pragma once
// The template files the program writes: the temporary and master layouts of the column
// control, and the layout of Create New Document. Lines end CR LF; values go out unescaped, except
// hints, whose markup characters are written as character references (TemplateHintText).
#include <string>
#include <vector>

#include "templates/template_row.h"

namespace vm {

enum class TemplateLayout { Temporary, Master };

struct TemplateHeader {
	std::string templateid;
	int fulltextcol = -1; // 0-based, -1 for none
	int rowsync = 0;
	std::string version;
	std::string author;
};

// A hint as the files carry it: "=", ">", "{", "}" and an "&" that starts "&#" become "&#NN;",
// so the reader's splitting keeps the hint whole. DecodeTemplateHint (template_reader.h) undoes it.
std::string TemplateHintText(std::string_view hint);

std::string WriteTemplate(const TemplateHeader& header, const std::vector<TemplateRow>& rows, TemplateLayout layout);

// Create New Document's file: `fulltext` is the FULLTEXT value (the column count), 0 for none.
std::string WriteNewDocumentTemplate(const std::string& templateid, const std::string& version, int fulltext,
                                     int rowsync, const std::vector<TemplateRow>& rows);

// Learns the first word of a column title as a title keyword of the worksheet opener: lower
// case, cleaned, longer than one byte, not holding "error" and not yet anywhere in `titlewords`
// (a "|"-separated list) gives "|" + word appended.
void LearnTitleWord(std::string& titlewords, const std::string& title, bool extended);

} // namespace vm
