#pragma once
// The template file grammar and the reading of its keys into column-control rows. The same
// grammar serves both readers: the template load and the reduced pass that a new worksheet from
// a template makes first, which drops empty pieces and removes line ends inside blocks.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "templates/template_row.h"

namespace vm {

enum class TemplatePass { Load, NewFromTemplate };

// The file cut into blocks at "{", empty pieces dropped; the text before the first "{" is one.
// Braces and "=" typed by hand inside a hint's value (up to its ">>") are part of the hint.
std::vector<std::string> TemplateBlocks(std::string_view text);

// The text with each raw "{", "}" and "=" inside a HINT value turned into the reference that
// DecodeTemplateHint reads back, so that no hint is cut at them. Every other key keeps its rule.
std::string ProtectHintValues(std::string_view text);

struct TemplateEntry {
	std::string key;
	std::string value;
};
// The entries of one block as the pass reads them (entries without "=" left out).
std::vector<TemplateEntry> TemplateBlockEntries(std::string_view block, TemplatePass pass);

// What a pass read. Members set only by the keys that were present keep their start values.
struct TemplateRead {
	std::vector<TemplateRow> rows;
	std::string templateid;        // the load cleans it; the reduced pass keeps it as written
	bool templateid_read = false;
	std::string author;
	bool author_read = false;
	std::string version = "1";     // the load only
	std::optional<int> fulltextcol; // the load only: FULLTEXT - 1, -1 for none
	std::optional<int> rowsync;     // a ROWSYNC after the first FIELD
	bool haspicklists = false;
	bool hashints = false;
	bool fixedlistslocked = false;  // PICKLISTDROP "0"
	int hidden = 0;                 // the reduced pass: columns with VISIBLE 0
};

struct TemplateHooks {
	std::function<void(const TemplateRead& read, int row)> field; // a FIELD opened row `row`
	std::function<void(int row, const std::string& name)> fixed_list; // the load: FIXEDLIST
	std::function<void(const TemplateRead&)> author;               // AUTHOR was read
	std::function<void()> picklist_drop_locked;                    // PICKLISTDROP "0"
	std::function<void(const TemplateRead& read, int block, int row)> block_done; // after each block
};

// A hint as written by TemplateHintText: "&#NN;" references of "=", ">", "{", "}" and "&" back to
// their characters; everything else, as files written before held it, stays as it is.
std::string DecodeTemplateHint(std::string_view value);

// Reads the whole text; `extended` is the EXTENDEDCHARS option for cleaning the template id.
TemplateRead ReadTemplate(std::string_view text, TemplatePass pass, bool extended, const TemplateHooks& hooks = {});

} // namespace vm
