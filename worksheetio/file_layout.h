#pragma once
// Where a worksheet file's title line and data lines are: the rules for the whole file (search
// result text, offset files, plain files) and the separator, before any format's header is read.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct FileLayout {
	std::vector<std::string> lines; // the file's non-empty lines
	std::string title;              // the title line, cleaned
	size_t data = 0;                // index into `lines` where the collection of data lines starts
	char separator = ',';
	bool searchresult = false;      // FreeBMD search-result text: the collection skips the line at `data`
	bool offset = false;            // offset file; `offsetline` is its line 2
	std::string offsetline;
	bool stopped = false;           // the user stopped the reading: nothing above is complete

	// The line at `i`, or the empty text past the end (short files never read beyond their lines).
	const std::string& Line(size_t i) const
	{
		static const std::string none;
		return i < lines.size() ? lines[i] : none;
	}
};

// Asked after each megabyte or so of work while a big text's first lines are cut and tested;
// true stops the reading (the layout comes back with `stopped` set).
using StopAsked = std::function<bool()>;

// The rules above on the first `count` non-empty lines only, for files too big to cut whole; the
// byte offset in `text` where line i starts is offsets[i], and offsets holds one more entry: where
// the line after the last one taken starts (the text's size when the text ended first).
// Each line is copied once, however long: a file of one huge line costs that line, not its copies.
FileLayout ReadFileLayoutHead(std::string_view text, const std::string& ext, bool extended, size_t count,
                              std::vector<size_t>& offsets, const StopAsked& stopasked = {});

// A line's key for the line rules: leading white space removed, lower-cased, double quotes removed.
std::string LineKey(std::string_view line);

// Normalises `text`, cuts it into its non-empty lines and finds title line, data position and
// separator. `ext` is the lower-cased extension with its dot; `extended` the EXTENDEDCHARS option.
FileLayout ReadFileLayout(std::string_view text, const std::string& ext, bool extended, const StopAsked& stopasked = {});

// The separator of a ".csv" title line: a semicolon when it holds one but neither comma nor tab,
// a tab when it holds one but no comma, else a comma.
char ChooseSeparator(std::string_view title);

} // namespace vm
