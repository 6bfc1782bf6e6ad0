/*
 * Turns template text into rows and header values. Hint values are escaped first, then the text is
 * cut into blocks at "{", each block into key and value entries, and ReadTemplate dispatches each
 * entry by its key. Order in the text matters: FIELD opens a row, and the column keys after it
 * fill that row until the next FIELD. Hooks run during the reading, so they see the result as far
 * as it has got.
 */
#include "templates/template_reader.h"

#include <algorithm>

#include "templates/text_clean.h"
#include "toolkit/core/bytes.h"
#include "toolkit/core/numbers.h"

namespace vm {

namespace {

// Line ends count as blanks (LF is 10, CR is 13), so an entry may start on the line after its
// separator.
bool IsEntryBlank(char c)
{
	return c == ' ' || (c >= 9 && c <= 13);
}

// Whether a template key and its "=" stand at `at`, after blanks: the "{" before it opens a block.
bool KeyEntryAt(std::string_view text, size_t at)
{
	static const char* const kKeys[] = {"FIELD", "VISIBLE", "WIDTH", "PICKLIST", "AUTOINC", "IMAGEREF", "AUTOFILL",
	                                    "AUTOCOPY", "AUTOREPEAT", "AUTOCASE", "HINT", "FIXEDLIST", "MAXCHARS",
	                                    "HYPERLINK", "COLUMNSYNC", "ROWSYNC", "TEMPLATE", "FULLTEXT", "AUTHOR",
	                                    "VERSION", "PICKLISTDROP"};
	while(at < text.size() && IsEntryBlank(text[at]))
		at++;
	for(std::string_view key : kKeys)
		if(text.substr(at, key.size()) == key) {
			size_t eq = at + key.size();
			while(eq < text.size() && IsEntryBlank(text[eq]))
				eq++;
			// A key without its "=" does not end the search: "PICKLISTDROP=" first matches
			// PICKLIST, fails at the "D" and is then found under its full name.
			if(eq < text.size() && text[eq] == '=')
				return true;
		}
	return false;
}

// Where a hint's value ends: its ">>", or npos when the value has none before a block opens or
// closes: a line that starts with a brace, or a "{" before a key and its "=" (a hint that lost its
// ">>", whose braces then stay the file's own).
size_t HintValueEnd(std::string_view text, size_t from)
{
	// This ">>" may belong to a later entry, so the loop below looks for signs of a new or closed
	// block before it.
	const size_t end = text.find(">>", from);
	if(end == std::string_view::npos)
		return end;
	for(size_t i = from; i < end; i++) {
		// "HINT=use {a}>>" passes, as no key follows the brace; "HINT=see {FIELD=x>>" does not.
		if(text[i] == '{' && KeyEntryAt(text, i + 1))
			return std::string_view::npos;
		if(text[i] == '\n') {
			size_t j = i + 1;
			while(j < end && IsEntryBlank(text[j]) && text[j] != '\n')
				j++;
			if(j < end && (text[j] == '{' || text[j] == '}'))
				return std::string_view::npos;
		}
	}
	return end;
}

} // namespace

std::string ProtectHintValues(std::string_view text)
{
	std::string out;
	// Input before `copied` is already in `out`; `next` is where the search resumes, so a rejected
	// HINT is passed over without being copied yet.
	size_t copied = 0, next = 0;
	for(size_t at = text.find("HINT"); at != std::string_view::npos; at = text.find("HINT", next)) {
		next = at + 4;
		// Only a HINT that starts an entry: after the text's start, ">>", "{" or "}" and blanks.
		size_t before = at;
		while(before > copied && IsEntryBlank(text[before - 1]))
			before--;
		const bool starts = before == 0 || text[before - 1] == '{' || text[before - 1] == '}' ||
		                    (before >= 2 && text.substr(before - 2, 2) == ">>");
		size_t eq = at + 4;
		while(eq < text.size() && IsEntryBlank(text[eq]))
			eq++;
		if(!starts || eq >= text.size() || text[eq] != '=')
			continue;
		// A value without its ">>" ends where the file's next brace cuts the entry; only its "="
		// are the hint's then.
		size_t end = HintValueEnd(text, eq + 1);
		const bool braces = end != std::string_view::npos;
		// Without a later brace find_first_of gives npos, which the minimum turns into the end of
		// the text.
		if(!braces)
			end = std::min(text.find_first_of("{}", eq + 1), text.size());
		if(out.empty())
			out.reserve(text.size() + 64);
		out.append(text.substr(copied, eq + 1 - copied));
		// "HINT=a=b{c}>>" becomes "HINT=a&#61;b&#123;c&#125;>>"; the hint's own first "=" was
		// copied unchanged above.
		for(size_t i = eq + 1; i < end; i++)
			if(text[i] == '=')
				out += "&#61;";
			else if(braces && (text[i] == '{' || text[i] == '}'))
				out += text[i] == '{' ? "&#123;" : "&#125;";
			else
				out += text[i];
		// Going on from the value's end keeps a "HINT=" inside the value from being taken for
		// another entry.
		copied = next = end;
	}
	// Still 0 only when no value was rewritten, since each rewrite moves it past an "=".
	if(!copied)
		return std::string(text);
	out.append(text.substr(copied));
	return out;
}

std::vector<std::string> TemplateBlocks(std::string_view text)
{
	// The hints must be protected before the split, or a raw "{" in one would start a new block.
	return tk::Split(ProtectHintValues(text), "{", false);
}

std::vector<TemplateEntry> TemplateBlockEntries(std::string_view block, TemplatePass pass)
{
	const bool reduced = pass == TemplatePass::NewFromTemplate;
	std::string body(block);
	if(reduced) {
		std::erase(body, '\r');
		std::erase(body, '\n');
	}
	// Only the first non-empty stretch before a "}" counts; "{}" has none.
	std::vector<std::string> stretches = tk::Split(body, "}", false);
	std::vector<TemplateEntry> entries;
	if(stretches.empty())
		return entries;
	for(const std::string& entry : tk::Split(stretches.front(), ">>", !reduced)) {
		if(entry.find('=') == std::string::npos)
			continue;
		// For "HINT=" the load keeps the empty second part and reads an empty value; the reduced
		// pass drops it, is left with one part and skips the entry.
		std::vector<std::string> parts = tk::Split(entry, "=", !reduced);
		if(parts.size() < 2)
			continue;
		// Further parts are ignored: "WIDTH=80=90" reads as 80.
		entries.push_back({tk::TrimBoth(parts[0]), tk::TrimBoth(parts[1])});
	}
	return entries;
}

std::string DecodeTemplateHint(std::string_view value)
{
	static const char kReferenced[] = {'=', '>', '{', '}', '&'};
	std::string out;
	size_t i = 0;
	while(i < value.size()) {
		bool done = false;
		for(char c : kReferenced) {
			std::string ref = "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
			if(value.substr(i, ref.size()) == ref) {
				out += c;
				// Moving past the whole reference keeps a decoded "&" from being read again:
				// "&#38;#61;" gives "&#61;", not "=".
				i += ref.size();
				done = true;
				break;
			}
		}
		if(!done)
			out += value[i++];
	}
	return out;
}

namespace {

// Empty values of these keys read as "0".
tk::CellValue IntOrZero(const std::string& value)
{
	return TemplateInt(value.empty() ? std::string_view("0") : std::string_view(value));
}

// Templates of version 1 numbered the case modes from 0 without the strict sentence case.
tk::CellValue AutoCase(const std::string& value, const std::string& version, bool version_rule)
{
	const std::string v = value.empty() ? "0" : value;
	if(version_rule) {
		int ver = tk::StrInt(version);
		int mode = tk::StrInt(v);
		// In a version 1 file mode 3 becomes 4 while mode 2 stays; a version that reads as null
		// counts as old too. The upper bound keeps mode + 1 from overflowing.
		if((ver == tk::INT_NULL || ver <= 1) && mode != tk::INT_NULL && mode > 2 && mode < INT32_MAX)
			return tk::CellValue(mode + 1);
	}
	return TemplateInt(v);
}

} // namespace

TemplateRead ReadTemplate(std::string_view text, TemplatePass pass, bool extended, const TemplateHooks& hooks)
{
	const bool load = pass == TemplatePass::Load;
	TemplateRead out;
	int r = -1;
	std::vector<std::string> blocks = TemplateBlocks(text);
	for(size_t b = 0; b < blocks.size(); b++) {
		for(const TemplateEntry& e : TemplateBlockEntries(blocks[b], pass)) {
			const std::string& k = e.key;
			const std::string& v = e.value;
			if(k == "TEMPLATE") {
				out.templateid = load ? CleanText(v, extended) : v;
				out.templateid_read = true;
				continue;
			}
			if(k == "FULLTEXT") {
				if(load) {
					tk::IntValue n = tk::StrIntValue(v);
					// "FULLTEXT=5" gives 4; a value of 1 or less, or no number, gives -1. A
					// missing key leaves the optional unset instead.
					out.fulltextcol = n.IsNumber() && n.value > 1 ? n.value - 1 : -1;
				}
				continue;
			}
			if(k == "AUTHOR") {
				out.author = v;
				out.author_read = true;
				if(hooks.author)
					hooks.author(out);
				continue;
			}
			// AUTOCASE uses the version read so far, so VERSION has to come before the columns it
			// applies to.
			if(k == "VERSION") {
				if(load)
					out.version = v;
				continue;
			}
			if(k == "PICKLISTDROP") {
				if(v == "0") {
					out.fixedlistslocked = true;
					if(hooks.picklist_drop_locked)
						hooks.picklist_drop_locked();
				}
				continue;
			}
			if(k == "FIELD") {
				r++;
				TemplateRow row;
				row[kTitleCell] = v;
				out.rows.push_back(row);
				// Only the title cell is filled when this hook runs; the row's other keys follow
				// later.
				if(hooks.field)
					hooks.field(out, r);
				continue;
			}
			// Before the first FIELD there is no row, so column keys are dropped here, and ROWSYNC
			// with them.
			if(r < 0)
				continue;
			// Fetched anew for each entry, because a push_back at FIELD may move the rows.
			TemplateRow& row = out.rows[static_cast<size_t>(r)];
			if(k == "VISIBLE") {
				row[kVisibleCell] = TemplateInt(v);
				if(!load && CellIs(row[kVisibleCell], 0))
					out.hidden++;
			}
			else if(k == "WIDTH")
				row[kWidthCell] = TemplateInt(v);
			else if(k == "PICKLIST") {
				row[kPickListCell] = TemplateInt(v);
				if(CellIs(row[kPickListCell], 1))
					out.haspicklists = true;
			}
			else if(k == "AUTOINC")
				row[kAutoIncCell] = IntOrZero(v);
			else if(k == "IMAGEREF")
				row[kImageRefCell] = IntOrZero(v);
			else if(k == "AUTOFILL")
				row[kImageRefCell] = 0;
			else if(k == "AUTOCOPY" || k == "AUTOREPEAT")
				row[kAutoCopyCell] = IntOrZero(v);
			else if(k == "AUTOCASE")
				row[kAutoCaseCell] = AutoCase(v, out.version, load);
			else if(k == "HINT") {
				// Only the load can find line ends here; the reduced pass has removed them from
				// the block.
				row[kHintCell] = DecodeTemplateHint(tk::ReplaceAll(v, "\n", "|"));
				if(!v.empty())
					out.hashints = true;
			}
			else if(k == "FIXEDLIST") {
				row[kFixedListCell] = v;
				if(!v.empty()) {
					out.haspicklists = true;
					// The load leaves the picklist cell alone and passes the name to the hook; the
					// reduced pass switches the cell on itself, though a later PICKLIST in the
					// same column overwrites it.
					if(load) {
						if(hooks.fixed_list)
							hooks.fixed_list(r, v);
					}
					else
						row[kPickListCell] = 1;
				}
			}
			else if(k == "MAXCHARS")
				row[kMaxCharsCell] = TemplateInt(v);
			else if(k == "HYPERLINK")
				row[kHyperlinkCell] = IntOrZero(v);
			else if(k == "COLUMNSYNC")
				row[kColumnSyncCell] = IntOrZero(v);
			else if(k == "ROWSYNC") {
				// A step that is not a whole number of pixels, or a negative one, is ignored.
				tk::IntValue n = tk::StrIntValue(v.empty() ? std::string_view("0") : std::string_view(v));
				if(n.IsNumber() && n.value >= 0)
					out.rowsync = n.value;
			}
		}
		// Runs even for a block without entries; the row is -1 until a FIELD was read.
		if(hooks.block_done)
			hooks.block_done(out, static_cast<int>(b), r);
	}
	return out;
}

} // namespace vm
