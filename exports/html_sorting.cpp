/*
 * Chooses a sort type per worksheet column from sampled cell texts and writes the script block
 * that hands the types to the browser plug-in. DetectSortTypes counts the ranks that SortRankOf
 * gives and keeps one per column, SortHeaders turns these into options text, and SortingBlock
 * places that text in a page's script. The rank ties the steps together: it indexes both the
 * counters and the type names.
 */
#include "exports/html_sorting.h"

#include <memory>

#include "toolkit/core/regex.h"

namespace vm {

namespace {

constexpr int kSampledRows = 999;
constexpr int kRanks = 7;

struct SortPattern {
	const char* pattern;
	int rank;
};

// Order matters, as the first match decides. "2024-12-05" also contains "24-12-05", which the
// short date pattern accepts, so the year-first pattern has to stand before it; likewise a date
// with a time must be tried before plain dates and times.
const SortPattern kPatterns[] = {
	{R"([A-Za-z]{3,10}\.? [0-9]{1,2}, ([0-9]{4}|'?[0-9]{2}) (([0-2]?[0-9]:[0-5][0-9])|([0-1]?[0-9]:[0-5][0-9]\s(AM|PM|am|pm))))", 1},
	{R"([0-9]{1,2}[,]{0,1}\s[A-Za-z]{3,10}[,]{0,1}\s([0-9]{2,4}))", 2},
	{R"([A-Za-z]{3,10}[,]{0,1}\s[0-9]{1,2}[,]{0,1}\s([0-9]{2,4}))", 2},
	{R"(\d{4}[\/-]\d{1,2}[\/-]\d{1,2})", 2},
	{R"(\d{1,2}[\/\-]\d{1,2}[\/\-]\d{2,4})", 3},
	{R"(\d{1,3}[\.]\d{1,3}[\.]\d{1,3}[\.]\d{1,3})", 4},
	{R"((([0-2]?[0-9]:[0-5][0-9])|([0-1]?[0-9]:[0-5][0-9]\s(AM|PM|am|pm))))", 5},
	{R"((http|https|ftp|file|pal):\/\/)", 6},
};

// Compiled once; the matcher's limits keep every search bounded.
std::vector<std::unique_ptr<tk::RegExp>>& Compiled()
{
	static std::vector<std::unique_ptr<tk::RegExp>> list = [] {
		std::vector<std::unique_ptr<tk::RegExp>> l;
		for(const SortPattern& p : kPatterns)
			l.push_back(std::make_unique<tk::RegExp>(p.pattern));
		return l;
	}();
	return list;
}

} // namespace

const char* SortTypeName(int rank)
{
	static const char* const names[kRanks] = {"", "usLongDate", "isoDate", "shortDate", "ipAddress", "time", "url"};
	return rank > 0 && rank < kRanks ? names[rank] : "";
}

int SortRankOf(const std::string& text)
{
	std::vector<std::unique_ptr<tk::RegExp>>& compiled = Compiled();
	for(size_t i = 0; i < compiled.size(); i++)
		if(compiled[i]->Match(text))
			return kPatterns[i].rank;
	return 0;
}

SortDetection DetectSortTypes(const ExportTable& table)
{
	SortDetection d;
	int rows = std::min(table.GetRowCount(), kSampledRows);
	for(int c = 0; c < table.GetColumnCount(); c++) {
		int counts[kRanks] = {};
		for(int r = 0; r < rows; r++) {
			std::string t = TrimCell(table.Cell(r, c));
			// Blank cells count for nothing, so a sparsely filled column can still get a type.
			if(t.empty())
				continue;
			int rank = SortRankOf(t);
			counts[rank]++;
			d.any_match = d.any_match || rank > 0;
		}
		// A type wins only with more matches than the texts without a shape, and at least two.
		int best = std::max(counts[0], 1);
		int choice = 0;
		// The comparison is strict: 3 dates against 3 plain texts leave rank 0, and of two types
		// with equal counts the lower rank wins.
		for(int rank = 1; rank < kRanks; rank++)
			if(counts[rank] > best) {
				best = counts[rank];
				choice = rank;
			}
		d.ranks.push_back(choice);
	}
	return d;
}

std::string SortHeaders(const SortDetection& d, const std::vector<int>& shown, bool row_numbers, bool ukdate)
{
	if(!d.any_match)
		return std::string();
	std::string entries;
	// Keys are positions in the HTML table, not worksheet columns: with row numbers, shown columns
	// 0 and 2 get keys 1 and 2. A column without a type writes no entry but still advances the
	// key.
	int key = row_numbers ? 1 : 0;
	for(int col : shown) {
		int rank = col < static_cast<int>(d.ranks.size()) ? d.ranks[static_cast<size_t>(col)] : 0;
		if(rank > 0) {
			if(!entries.empty())
				entries += ", ";
			entries += " " + std::to_string(key) + ": {sorter:\"" + SortTypeName(rank) + "\"";
			if(rank == 3 && ukdate)
				entries += ", dateFormat:\"ddmmyy\"";
			entries += "}";
		}
		key++;
	}
	return "{ headers: { " + entries + "} }";
}

std::string SortingBlock(int page, const std::string& headers)
{
	// jQuery has to load before the plug-in that builds on it, and the call waits for the ready
	// event because this block stands in the head, before the table exists.
	return "<link rel=\"stylesheet\" href=\"./tablesorter/tablesorter.css\" media=\"screen\" type=\"text/css\" />\n\n"
	       "<script type=\"text/javascript\" src=\"./tablesorter/jquery.js\"></script>\n"
	       "<script type=\"text/javascript\" src=\"./tablesorter/tablesorter.js\"></script>\n"
	       "<script type=\"text/javascript\">\n"
	       "   $(document).ready(function()\n"
	       "     { \n"
	       "      $(\"#vmindex" + std::to_string(page) + "\").tablesorter(" + headers + "); \n"
	       "     } \n"
	       "   );\n"
	       "</script>\n\n";
}

const std::vector<std::string>& SortingFiles()
{
	static const std::vector<std::string> files = {"tablesorter.css", "jquery.js", "tablesorter.js",
	                                               "asc.gif", "dec.gif", "bg.gif"};
	return files;
}

} // namespace vm
