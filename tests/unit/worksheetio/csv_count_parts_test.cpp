// The count of a text's line ends, records, widest record and damaged quotes read in parts on several
// threads against the count in one reading, with parts small enough for cuts to fall everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "worksheetio/csv_damage.h"
#include "worksheetio/csv_parts.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/sheet_rows.h"

namespace {

// Records carried over line ends are asked whether they were folded, under titles of three fields.
const vm::RecordTest kWider = [](std::string_view text, size_t start, size_t stop) {
	return vm::RecordFolded(text, start, stop, vm::FoldTest{',', true, 3, 0});
};

// Records of short and long fields, quoted ones carried over line ends, doubled quotes, records
// past any width; now and then a quote that is never closed, early or late.
std::string Generate(unsigned seed, const std::string& end)
{
	std::mt19937 random(seed);
	const std::vector<std::string> pieces = {
		"a", "bc", ",", ",,,,", "\"q\"", "\"x,y\"", "\"\"", "\"a\"\"b\"", "\"two" + end + "lines\"", "\"a," + end + end + ",b\"",
		std::string(70, ','), "\"" + std::string(50, ',') + end + "x\"", std::string(30, 'z'), "\xC3\xA9",
	};
	std::string text;
	const int records = 20 + static_cast<int>(random() % 40);
	const int unclosed = random() % 3 == 0 ? static_cast<int>(random() % static_cast<unsigned>(records)) : -1;
	for(int r = 0; r < records; r++) {
		for(int p = static_cast<int>(random() % 5); p > 0; p--)
			text += pieces[random() % pieces.size()];
		if(r == unclosed)
			text += "\"open,";
		text += end;
	}
	if(random() % 2)
		text += "last,without,end";
	return text;
}

TEST(CountLinesInParts, CountsAsOneReadingDoes)
{
	for(const std::string end : {"\n", "\r\n", "\r"})
		for(unsigned seed = 0; seed < 60; seed++) {
			const std::string text = Generate(seed, end);
			const char lineend = end == "\r" ? '\r' : '\n';
			// The records counted are the rows the reader of the rows cuts.
			size_t rows = 0;
			vm::StreamCsvRows(text, ',', true, [&](vm::CsvFields, bool) { rows++; });
			EXPECT_EQ(vm::CountLines(text, lineend, ',', 1).records, rows) << "seed " << seed << " end " << end.size();
			for(size_t longest : {size_t(1), size_t(10), size_t(45), size_t(100)}) {
				const vm::LineCount one = vm::CountLines(text, lineend, ',', longest, kWider);
				for(size_t partsize : {size_t(1), size_t(2), size_t(3), size_t(7), size_t(16), size_t(64), size_t(200)}) {
					const vm::LineCount parts = vm::CountLinesInParts(text, lineend, ',', longest, partsize, 3, nullptr, kWider);
					const std::string what = "seed " + std::to_string(seed) + " longest " + std::to_string(longest) +
					                         " parts of " + std::to_string(partsize) + " end " + std::to_string(end.size());
					EXPECT_EQ(parts.ends, one.ends) << what;
					EXPECT_EQ(parts.records, one.records) << what;
					EXPECT_EQ(parts.most, one.most) << what;
					EXPECT_EQ(parts.openquote, one.openquote) << what;
					EXPECT_EQ(parts.spanquote, one.spanquote) << what;
					EXPECT_EQ(parts.foldquote, one.foldquote) << what;
					EXPECT_EQ(parts.foldend, one.foldend) << what;
				}
			}
		}
}

TEST(CountLinesInParts, FindsTheDamageOneReadingFinds)
{
	// A quote never closed, a quote carrying a record past the limit and a record folded wider
	// than the rows (short, and long enough to run over several parts), each alone and at either
	// end of a text long enough for many parts.
	const std::string rows = [] {
		std::string s;
		for(int r = 0; r < 50; r++)
			s += "\"a\",\"b\nc\",d\n";
		return s;
	}();
	const std::string wide = "\"x\n" + std::string(120, ',') + "\"\n";
	const std::string fold = "1,\"lost\n2,\"x\",y\n3,z\"\n";
	const std::string longfold = [] {
		std::string s = "\"7\",\"lost\n";
		for(int r = 0; r < 30; r++)
			s += "\"8\",\"x\"\n";
		return s + "\"9\",stray\"\n";
	}();
	const std::string texts[] = {"\"open\n" + rows, rows + "\"open\n", rows + wide + rows, wide + rows, rows + wide,
	                             rows + std::string(120, ',') + "\n" + rows, fold + rows, rows + fold + rows, rows + fold,
	                             rows + longfold + rows + fold};
	for(const std::string& text : texts) {
		const vm::LineCount one = vm::CountLines(text, '\n', ',', 100, kWider);
		EXPECT_TRUE(one.openquote != std::string_view::npos || one.most >= 120 || one.foldquote != std::string_view::npos)
			<< text.substr(0, 20);
		for(size_t partsize : {size_t(5), size_t(33), size_t(100)}) {
			const vm::LineCount parts = vm::CountLinesInParts(text, '\n', ',', 100, partsize, 4, nullptr, kWider);
			EXPECT_EQ(parts.ends, one.ends);
			EXPECT_EQ(parts.most, one.most);
			EXPECT_EQ(parts.openquote, one.openquote);
			EXPECT_EQ(parts.spanquote, one.spanquote);
			EXPECT_EQ(parts.foldquote, one.foldquote);
			EXPECT_EQ(parts.foldend, one.foldend);
		}
	}
	// The long one is named, not the short one after it.
	const std::string text = rows + longfold + rows + fold;
	const vm::LineCount count = vm::CountLinesInParts(text, '\n', ',', 100, 33, 4, nullptr, kWider);
	EXPECT_EQ(count.foldquote, rows.size() + longfold.find("lost") - 1);
	EXPECT_EQ(count.foldend, rows.size() + longfold.size() - 1);
}

// A count the user may stop asks once for each megabyte its threads read, and a yes at any ask
// stops it at once: it then tells nothing and gives no parts. Asked and never stopped, it counts
// as a count that is not asked. Many short records, and one huge line (counted whole).
TEST(CountLinesInParts, StopsAtAnyAsk)
{
	const std::string records = [] {
		std::string s;
		while(s.size() < (size_t(6) << 20))
			s += "\"a\",\"b\nc\",d\n1,2,3\n";
		return s;
	}();
	const std::string oneline(size_t(6) << 20, 'x');
	for(const std::string* text : {&records, &oneline})
		for(const int threads : {1, 3}) {
			const size_t partsize = threads == 1 ? 0 : text->size() / 3;
			const std::string what = (text == &records ? "records" : "one line") + std::string(" threads ") +
			                         std::to_string(threads);
			std::vector<vm::CsvPart> plainparts, parts;
			const vm::LineCount plain = vm::CountLinesInParts(*text, '\n', ',', 100, partsize, threads, &plainparts, kWider);
			int asks = 0;
			const vm::LineCount asked = vm::CountLinesInParts(*text, '\n', ',', 100, partsize, threads, &parts, kWider, [&] {
				++asks;
				return false;
			});
			EXPECT_FALSE(asked.stopped) << what;
			EXPECT_EQ(asked.ends, plain.ends) << what;
			EXPECT_EQ(asked.most, plain.most) << what;
			EXPECT_EQ(asked.openquote, plain.openquote) << what;
			EXPECT_EQ(asked.foldquote, plain.foldquote) << what;
			EXPECT_EQ(parts.size(), plainparts.size()) << what;
			EXPECT_GE(asks, 5) << what;
			for(const int n : {1, asks / 2, asks}) {
				int k = 0;
				const vm::LineCount stopped = vm::CountLinesInParts(*text, '\n', ',', 100, partsize, threads, &parts, kWider,
				                                                    [&] { return ++k == n; });
				EXPECT_TRUE(stopped.stopped) << what << " " << n;
				EXPECT_EQ(k, n) << what;
				EXPECT_TRUE(parts.empty()) << what;
				EXPECT_EQ(stopped.ends, 0u) << what;
			}
		}
}

TEST(PartsFrom, CutTheBodyWhereTheWholeTextWasCut)
{
	for(const std::string end : {"\n", "\r\n", "\r"})
		for(unsigned seed = 0; seed < 40; seed++) {
			const std::string text = "\"title\",\"two" + end + "lines\"" + end + Generate(seed, end);
			const char lineend = end == "\r" ? '\r' : '\n';
			const size_t start = text.find(end, text.find("lines")) + end.size();
			const std::string_view body = std::string_view(text).substr(start);
			const size_t rows = vm::CutCsvText(body, lineend, body.size(), 1).at(0).rows;
			for(size_t partsize : {size_t(1), size_t(5), size_t(16), size_t(64)}) {
				std::vector<vm::CsvPart> whole;
				vm::CountLinesInParts(text, lineend, ',', 100, partsize, 3, &whole);
				const std::vector<vm::CsvPart> parts = vm::PartsFrom(text, whole, start);
				const std::string what = "seed " + std::to_string(seed) + " parts of " + std::to_string(partsize);
				// A text read whole (a quote left open early allows no cut) has no parts to give.
				ASSERT_EQ(parts.empty(), whole.empty()) << what;
				if(whole.empty())
					continue;
				// One after another over the whole body, each after a record end outside quotes.
				size_t at = 0, counted = 0;
				for(const vm::CsvPart& p : parts) {
					EXPECT_EQ(p.begin, at) << what;
					if(p.begin > 0) {
						EXPECT_EQ(body[p.begin - 1], lineend) << what;
						EXPECT_EQ(std::count(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(p.begin), '"') % 2, 0) << what;
					}
					at = p.end;
					counted += p.rows;
				}
				EXPECT_EQ(at, body.size()) << what;
				EXPECT_EQ(counted, rows) << what;
				// A start inside quotes has no parts: the body is cut on its own then.
				EXPECT_TRUE(vm::PartsFrom(text, whole, text.find("lines")).empty()) << what;
			}
		}
}

} // namespace

// A big text is opened in one part a thread, whatever its size: none of the threads is left idle.
TEST(OpenPartBytes, GiveOnePartAThread)
{
	const std::string line = "\"RG9/400\",\"1\",\"Queen Street\",\"Brown\",\"Mary\",\"27\",\"Carpenter\",\"img00000.jpg\"\n";
	for(size_t extra : {size_t(0), size_t(1), size_t(37), line.size() - 1}) {
		std::string text;
		while(text.size() < (size_t(5) << 20))
			text += line;
		text += line.substr(0, extra);
		for(int threads : {2, 3, 4}) {
			const size_t bytes = vm::OpenPartBytes(text.size(), threads);
			ASSERT_GT(bytes, 0u);
			const std::vector<vm::CsvPart> parts = vm::CutCsvText(text, '\n', bytes, threads);
			EXPECT_EQ(parts.size(), static_cast<size_t>(threads)) << text.size() << " bytes, " << threads << " threads";
			std::vector<vm::CsvPart> counted;
			vm::CountLinesInParts(text, '\n', ',', 100, bytes, threads, &counted);
			EXPECT_EQ(counted.size(), static_cast<size_t>(threads)) << text.size() << " bytes, " << threads << " threads";
		}
	}
}
