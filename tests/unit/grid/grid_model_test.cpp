#include "toolkit/grid/grid_model.h"
#include "toolkit/core/bytes.h"

#include <gtest/gtest.h>

#include <thread>

#include <atomic>
#include <string>
#include <vector>

using tk::CellValue;
using tk::GridModel;

namespace {

// A model with one fixed column and data columns "name", "age", filled in storage order.
struct Fixture : GridModel {
	std::vector<std::pair<int, int>> appended;
	void RowsAppended(int first, int count) override { appended.push_back({first, count}); }

	Fixture()
	{
		AddFixedColumn("", 50);
		AddColumn("Name", 100, "name");
		AddColumn("Age", 60, "age");
	}
	void Fill(const std::vector<std::pair<std::string, CellValue>>& rows_)
	{
		for(auto& [name, age] : rows_) {
			int r = AppendRow();
			Set(r, 0, name);
			Set(r, 1, age);
		}
	}
	std::string Names() const
	{
		std::string s;
		for(int r = 0; r < GetRowCount(); r++)
			s += (s.empty() ? "" : ",") + GetText(r, 0);
		return s;
	}
};

} // namespace

TEST(CellValue, KindsAndTexts)
{
	CellValue null;
	EXPECT_TRUE(null.IsNull());
	EXPECT_EQ(null.ToString(), "");
	EXPECT_EQ(CellValue(42).ToString(), "42");
	EXPECT_EQ(CellValue(" 17 ").ToInt(-1), 17);
	EXPECT_EQ(CellValue("12a").ToInt(-1), -1);
	EXPECT_EQ(CellValue("").ToInt(-1), -1);
	EXPECT_EQ(CellValue(tk::Color(1, 2, 255)).ToString(), "#0102ff");
	CellValue err = CellValue::Error("bad value");
	EXPECT_TRUE(err.IsError());
	EXPECT_EQ(err.ToString(), "bad value");
	EXPECT_FALSE(err == CellValue("bad value"));
	// Inline and heap texts, copies and moves keep their text.
	for(std::string text : {std::string("short"), std::string(15, 'x'), std::string(16, 'y'), std::string(1000, 'z')}) {
		CellValue a(text);
		CellValue b = a;
		CellValue c = std::move(a);
		b = b;
		EXPECT_EQ(b.GetText(), text);
		EXPECT_EQ(c.GetText(), text);
		EXPECT_TRUE(b == c);
		c = CellValue(5);
		EXPECT_EQ(c.ToInt(), 5);
	}
	// Every length around the inline limit, cut from the middle of a longer text: exactly its
	// bytes, none of their neighbours.
	const std::string source = "0123456789abcdefghijklmnopqrstuvwxyz,\"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
	for(size_t n = 0; n <= 40; n++) {
		const std::string_view text = std::string_view(source).substr(3, n);
		CellValue a(text);
		EXPECT_EQ(a.GetText(), text) << n;
		EXPECT_TRUE(CellValue(std::move(a)) == CellValue(std::string(text))) << n;
	}
}

// Whatever a cell held, it is then the empty text a reader makes, and nothing it held is lost track of.
TEST(CellValue, EmptyTextsMadeAtOnce)
{
	CellValue cells[] = {CellValue(), CellValue(7), CellValue("short"), CellValue(std::string(40, 'x')),
	                     CellValue::Error("bad value"), CellValue(tk::Color(1, 2, 3)), CellValue("")};
	CellValue::MakeEmptyTexts(cells);
	for(const CellValue& c : cells) {
		EXPECT_TRUE(c.IsEmptyText());
		EXPECT_TRUE(c == CellValue(std::string_view()));
		EXPECT_EQ(c.GetText(), "");
	}
	EXPECT_FALSE(CellValue().IsEmptyText());
	EXPECT_FALSE(CellValue(" ").IsEmptyText());
	EXPECT_FALSE(CellValue::Error("").IsEmptyText());
}

// Copies of a long text share it; each keeps it whatever becomes of the others, on any thread.
TEST(CellValue, CopiesKeepTheirTextOnEveryThread)
{
	const std::string text = "Agricultural Labourer, Canterbury, Kent";
	const CellValue error = CellValue::Error(text), empty = CellValue::Error("");
	std::vector<std::thread> threads;
	std::vector<std::vector<CellValue>> copies(4);
	{
		const CellValue original(text);
		for(auto& mine : copies)
			threads.emplace_back([&] {
				for(int i = 0; i < 2000; i++) {
					mine.push_back(original);
					mine.push_back(error);
					if(i % 3 == 0)
						mine.erase(mine.begin());
				}
			});
		for(std::thread& t : threads)
			t.join();
	}
	threads.clear();
	for(auto& mine : copies)
		threads.emplace_back([&] {
			for(CellValue& v : mine) {
				EXPECT_EQ(v.GetText(), text);
				CellValue moved = std::move(v);
				v = moved;
			}
			mine.clear();
		});
	for(std::thread& t : threads)
		t.join();
	EXPECT_TRUE(error.IsError());
	EXPECT_EQ(error.GetText(), text);
	EXPECT_TRUE(CellValue(empty).IsError());
	EXPECT_EQ(CellValue(empty).GetText(), "");
}

TEST(CellValue, ScanIntLimits)
{
	int64_t v = 0;
	EXPECT_TRUE(tk::ScanInt("-9223372036854775808", v));
	EXPECT_EQ(v, INT64_MIN);
	EXPECT_FALSE(tk::ScanInt("9223372036854775808", v));
	EXPECT_FALSE(tk::ScanInt("+", v));
	EXPECT_FALSE(tk::ScanInt("1 2", v));
	EXPECT_TRUE(tk::ScanInt("\t+7\n", v));
	EXPECT_EQ(v, 7);
}

TEST(GridModel, SortKeepsStorageAndUnsortRestores)
{
	Fixture m;
	m.Fill({{"carol", 30}, {"Alice", 25}, {"bob", 41}, {"alice", 25}});
	for(int s = 0; s < m.GetRowCount(); s++)
		m.SetStored(s, -1, s + 1); // row numbers by storage order
	m.Sort(0);
	EXPECT_EQ(m.Names(), "Alice,alice,bob,carol");
	// Row numbers travel with their rows.
	EXPECT_EQ(m.GetText(0, -1), "2");
	EXPECT_EQ(m.GetText(3, -1), "1");
	EXPECT_EQ(m.ToStored(3), 0);
	EXPECT_EQ(m.ToDisplay(0), 3);
	EXPECT_EQ(m.GetStored(0, 0).ToString(), "carol");
	m.Sort(1, true);
	EXPECT_EQ(m.Names(), "bob,carol,Alice,alice");
	// Multi-column: age ascending, then name descending within equal ages.
	m.Sort({{1, false}, {0, true}});
	EXPECT_EQ(m.Names(), "alice,Alice,carol,bob");
	m.UnSort();
	EXPECT_FALSE(m.IsSorted());
	EXPECT_EQ(m.Names(), "carol,Alice,bob,alice");
}

TEST(GridModel, SortByKeysOrdersAsAKeyColumnWouldAndKeepsNoSortColumn)
{
	Fixture m;
	m.Fill({{"d", 1}, {"e", 2}, {"a", 3}, {"b", 4}, {"c", 5}, {"f", 6}});
	// Null first, numbers before texts, texts without regard to case and then by bytes; rows of
	// equal keys stay in stored order.
	const std::vector<CellValue> keys = {CellValue("b"), CellValue(7), CellValue(), CellValue("B"), CellValue("b"), CellValue(-2)};
	m.SortByKeys(keys);
	EXPECT_EQ(m.Names(), "a,f,e,b,d,c");
	EXPECT_FALSE(m.IsSorted());
	// A sort on a column compares the same way, on its own values.
	for(int s = 0; s < m.GetRowCount(); s++)
		m.SetStored(s, 1, keys[static_cast<size_t>(s)]);
	m.Sort(1);
	EXPECT_EQ(m.Names(), "a,f,e,b,d,c");
	m.Sort(1, true);
	EXPECT_EQ(m.Names(), "d,c,b,e,f,a");
	m.UnSort();
	EXPECT_EQ(m.Names(), "d,e,a,b,c,f");
}

// A sort whose step handler refuses leaves the rows in their order and the sort its columns, for
// a column sort and a sort on keys alike; the handler still hears that the sort has ended.
TEST(GridModel, ASortStoppedByItsStepLeavesTheOrderAsItWas)
{
	Fixture m;
	m.Fill({{"d", 1}, {"e", 2}, {"a", 3}, {"b", 4}, {"c", 5}, {"f", 6}});
	m.Sort(1, true);
	ASSERT_EQ(m.Names(), "f,c,b,a,e,d");
	std::vector<std::pair<int, int>> steps;
	m.WhenSortStep = [&](int done, int rows) {
		steps.emplace_back(done, rows);
		return false;
	};
	EXPECT_FALSE(m.Sort(0));
	EXPECT_FALSE(m.SortByKeys(std::vector<CellValue>(6, CellValue("k"))));
	EXPECT_EQ(m.Names(), "f,c,b,a,e,d");
	ASSERT_EQ(m.GetSortOrder().size(), 1u);
	EXPECT_EQ(m.GetSortOrder()[0].column, 1);
	EXPECT_TRUE(m.GetSortOrder()[0].descending);
	EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 6}, {6, 6}, {0, 6}, {6, 6}}));
	m.WhenSortStep = [](int, int) { return true; };
	EXPECT_TRUE(m.Sort(0));
	EXPECT_EQ(m.Names(), "a,b,c,d,e,f");
}

TEST(GridModel, RemovedColumnLeavesSortButKeepsOrder)
{
	Fixture m;
	m.Fill({{"b", 1}, {"a", 2}, {"c", 0}});
	int key = m.AddColumn("key", 0, "lw_sort");
	for(int r = 0; r < m.GetRowCount(); r++)
		m.Set(r, key, std::string(1, char('z' - m.Get(r, 1).ToInt())));
	m.Sort(key);
	m.Sort(0, false, true);
	ASSERT_EQ(m.GetSortOrder().size(), 2u);
	EXPECT_TRUE(m.RemoveColumn("lw_sort"));
	EXPECT_EQ(m.GetColumnCount(), 2);
	ASSERT_EQ(m.GetSortOrder().size(), 1u);
	EXPECT_EQ(m.GetSortOrder()[0].column, 0);
	EXPECT_EQ(m.Names(), "a,b,c");
	m.RemoveColumn(0);
	EXPECT_FALSE(m.IsSorted());
	EXPECT_EQ(m.GetText(0, 0), "2"); // order kept, age now column 0
}

TEST(GridModel, InsertAndRemoveWhileSorted)
{
	Fixture m;
	m.Fill({{"c", 0}, {"a", 0}, {"b", 0}});
	m.Sort(0);
	int r = m.InsertRow(1); // before "b", which is stored last
	m.Set(r, 0, "new");
	EXPECT_EQ(m.Names(), "a,new,b,c");
	EXPECT_EQ(m.ToStored(1), 2);
	EXPECT_EQ(m.GetStored(3, 0).ToString(), "b");
	m.RemoveRows({0, 3, 3});
	EXPECT_EQ(m.Names(), "new,b");
	m.UnSort();
	EXPECT_EQ(m.Names(), "new,b");
}

// Rows made at once stand and are stored where as many single inserts would put them, sorted or
// not; taking back the last of them leaves the others and the rows around them in their places.
TEST(GridModel, RowsInsertedAtOnceAreTheSingleInsertsAndComeOutAgain)
{
	struct Case {
		bool sorted;
		int at, count;
	};
	const Case cases[] = {{false, 0, 3}, {false, 2, 2}, {false, 4, 5}, {true, 1, 3}, {true, 0, 1}, {true, 4, 2}};
	for(const Case& k : cases) {
		SCOPED_TRACE(testing::Message() << "sorted " << k.sorted << " at " << k.at << " count " << k.count);
		Fixture one, many;
		for(Fixture* m : {&one, &many}) {
			m->Fill({{"d", 0}, {"a", 1}, {"c", 2}, {"b", 3}});
			if(k.sorted)
				m->Sort(0);
		}
		for(int i = 0; i < k.count; i++)
			one.InsertRow(k.at + i);
		EXPECT_EQ(many.InsertRows(k.at, k.count), k.at);
		ASSERT_EQ(many.GetRowCount(), one.GetRowCount());
		for(int r = 0; r < one.GetRowCount(); r++)
			ASSERT_EQ(many.ToStored(r), one.ToStored(r)) << r;
		EXPECT_TRUE(many.IsModified());
		for(int i = 0; i < k.count; i++)
			many.Set(k.at + i, 0, "n" + std::to_string(i));
		// The first row made is kept, the others go.
		many.RemoveInsertedRows(k.at + 1, k.count - 1);
		std::vector<std::string> names = k.sorted ? std::vector<std::string>{"a", "b", "c", "d"}
		                                          : std::vector<std::string>{"d", "a", "c", "b"};
		names.insert(names.begin() + k.at, "n0");
		EXPECT_EQ(tk::Split(many.Names(), ",", true), names);
		EXPECT_EQ(many.GetStored(many.ToStored(k.at), 0).ToString(), "n0");
		many.UnSort();
		EXPECT_EQ(many.GetRowCount(), 5);
	}
}

TEST(GridModel, SetBelowLastRowAppendsAndReports)
{
	Fixture m;
	m.SetRowCount(2);
	m.Set(4, 1, 7);
	EXPECT_EQ(m.GetRowCount(), 5);
	ASSERT_EQ(m.appended.size(), 1u);
	EXPECT_EQ(m.appended[0], std::make_pair(2, 3));
	EXPECT_EQ(m.Get(4, 1).ToInt(), 7);
	EXPECT_TRUE(m.Get(9, 0).IsNull());
	EXPECT_TRUE(m.Get(0, 5).IsNull());
}

TEST(GridModel, HiddenRowsKeepPositionsAndTakeNoHeight)
{
	Fixture m;
	m.SetDefaultRowHeight(20);
	m.SetRowCount(5);
	m.SetRowHeight(3, 40);
	m.HideRow(1);
	EXPECT_EQ(m.GetRowCount(), 5);
	EXPECT_EQ(m.GetRowTop(2), 20);
	EXPECT_EQ(m.GetRowsHeight(), 20 * 3 + 40);
	struct Case { int y, row; };
	for(Case c : {Case{0, 0}, {19, 0}, {20, 2}, {39, 2}, {40, 3}, {79, 3}, {80, 4}, {99, 4}, {100, -1}, {-1, -1}})
		EXPECT_EQ(m.RowAtY(c.y), c.row) << c.y;
	m.ShowAllRows();
	EXPECT_EQ(m.RowAtY(20), 1);
}

TEST(GridModel, MoveRowAndColumns)
{
	Fixture m;
	m.Fill({{"a", 0}, {"b", 0}, {"c", 0}});
	m.MoveRow(0, 2);
	EXPECT_EQ(m.Names(), "b,c,a");
	EXPECT_EQ(m.GetStored(2, 0).ToString(), "a"); // unsorted: storage follows
	m.Indicator();
	EXPECT_EQ(m.GetFixedColumnCount(), 2);
	EXPECT_TRUE(m.Column(-2).indicator);
	EXPECT_EQ(m.GetText(0, 0), "b");
	m.ClearModified();
	m.ClearRows();
	EXPECT_TRUE(m.IsModified());
	EXPECT_EQ(m.GetColumnCount(), 2);
	EXPECT_EQ(m.FindColumn("age"), 1);
	EXPECT_EQ(m.FindColumn("nope"), -1000);
	m.SetColumnWidth(0, 0);
	EXPECT_EQ(m.GetColumnWidths(), "0 60 ");
}

TEST(GridModel, CellsKeepTheirPlacesThroughColumnAndRowChanges)
{
	// Enough rows for several cell blocks, with long texts (held apart from the cells) among them.
	Fixture m;
	const int n = 3000;
	auto name = [](int r) { return (r % 7 ? "n" : "a name longer than any inline text ") + std::to_string(r); };
	for(int r = 0; r < n; r++) {
		m.Set(r, 1, r);
		m.Set(r, 0, name(r));
	}
	m.AddColumn("Place", 80, "place");
	m.Set(5, 2, "Leeds"); // a row grows past the slots it was given
	m.AddFixedColumn("No", 30); // every row's cells shift by one
	m.Set(6, -1, "six");
	m.Indicator(); // holds no value and takes no slot
	m.Set(7, -3, "ignored");
	EXPECT_TRUE(m.Get(7, -3).IsNull());
	EXPECT_EQ(m.GetText(6, -1), "six");
	EXPECT_EQ(m.GetText(5, 2), "Leeds");
	for(int r : {0, 5, 6, 7, 1999, n - 1}) {
		EXPECT_EQ(m.GetText(r, 0), name(r)) << r;
		EXPECT_EQ(m.Get(r, 1).ToInt(), r) << r;
	}
	m.RemoveColumn(0);
	EXPECT_EQ(m.Get(n - 1, 0).ToInt(), n - 1);
	EXPECT_EQ(m.GetText(5, 1), "Leeds");
	EXPECT_TRUE(m.Get(5, 2).IsNull());
	m.Indicator(false);
	EXPECT_EQ(m.GetText(6, -1), "six");

	std::vector<int> odd;
	for(int r = 1; r < n; r += 2)
		odd.push_back(r);
	m.RemoveRows(odd);
	m.MoveRow(0, 10);
	ASSERT_EQ(m.GetRowCount(), n / 2);
	EXPECT_EQ(m.Get(10, 0).ToInt(), 0);
	EXPECT_EQ(m.Get(0, 0).ToInt(), 2);
	EXPECT_EQ(m.Get(n / 2 - 1, 0).ToInt(), n - 2);
	m.InsertRow(3);
	EXPECT_TRUE(m.Get(3, 0).IsNull());
	m.Set(3, 0, "new");
	EXPECT_EQ(m.GetText(3, 0), "new");

	m.ClearRows(); // the cell blocks go with the last row; new rows start afresh
	m.Set(0, 1, "again");
	EXPECT_EQ(m.GetRowCount(), 1);
	EXPECT_EQ(m.GetText(0, 1), "again");
	EXPECT_TRUE(m.Get(0, 0).IsNull());
}

TEST(GridModel, ABigSheetKeepsEveryCellAndStartsAfreshWhenCleared)
{
	// Past the cells at which blocks are made of huge pages.
	GridModel m;
	for(int c = 0; c < 20; c++)
		m.AddColumn(std::string(1, static_cast<char>('A' + c)));
	const int n = 120000;
	m.SetRowCount(n);
	auto text = [](int r) { return (r % 5 ? "" : "a text held apart from the cell ") + std::to_string(r); };
	for(int round = 0; round < 2; round++) {
		for(int r = 0; r < n; r++) {
			m.Set(r, 19, text(r));
			m.Set(r, 0, r);
		}
		for(int r : {0, 1, 4095, 65536, n / 2, n - 1}) {
			EXPECT_EQ(m.GetText(r, 19), text(r)) << r;
			EXPECT_EQ(m.Get(r, 0).ToInt(), r) << r;
			EXPECT_TRUE(m.Get(r, 10).IsNull()) << r;
		}
		m.ClearRows();
		m.SetRowCount(n);
		EXPECT_TRUE(m.Get(n - 1, 19).IsNull());
	}
}

// Rows filled at once, on several threads for many rows, each set once with its own cells, below
// rows already there and on a sheet shown sorted.
TEST(GridModel, RowsFilledAtOnceTakeTheirOwnCells)
{
	GridModel m;
	for(int c = 0; c < 20; c++)
		m.AddColumn("C" + std::to_string(c));
	m.SetRowCount(3);
	for(int r = 0; r < 3; r++)
		m.Set(r, 0, CellValue("old " + std::to_string(r)));
	m.Sort(0, true);
	const int n = 20000;
	m.SetRowCount(3 + n);
	std::vector<std::atomic<int>> calls(n);
	auto text = [](int i, size_t k) { return k % 2 ? "a text of more than fifteen bytes " + std::to_string(i) : std::to_string(i); };
	m.FillRows(3, n, 20, 100, [&](int i, std::span<CellValue> cells) {
		calls[static_cast<size_t>(i)]++;
		ASSERT_EQ(cells.size(), 20u);
		for(size_t k = 0; k < cells.size(); k++)
			cells[k] = CellValue(text(i, k));
	});
	for(int i = 0; i < n; i++) {
		ASSERT_EQ(calls[static_cast<size_t>(i)].load(), 1) << i;
		for(int k = 0; k < 20; k++)
			ASSERT_EQ(m.GetText(3 + i, k), text(i, static_cast<size_t>(k))) << i << " " << k;
	}
	EXPECT_EQ(m.GetText(0, 0), "old 2");
	EXPECT_EQ(m.GetText(2, 0), "old 0");
	EXPECT_EQ(m.GetText(2, 1), "");
}

// A row count cut keeps the rows shown first, whichever rows are stored last, and leaves the
// modified flag as it was; the rows grown again are empty.
TEST(GridModel, ACutRowCountKeepsTheRowsShownFirst)
{
	struct Case {
		const char* what;
		bool sorted, moved;
		int count;
		const char* names;
	};
	const Case cases[] = {
		{"stored order", false, false, 2, "c,a"},
		{"sorted", true, false, 2, "a,b"},
		{"a row moved", false, true, 3, "a,d,b"},
		{"to nothing", false, false, 0, ""},
		{"to every row", true, false, 4, "a,b,c,d"},
	};
	for(const Case& c : cases) {
		Fixture m;
		m.Fill({{"c", 3}, {"a", 1}, {"d", 4}, {"b", 2}});
		if(c.sorted)
			m.Sort(0);
		if(c.moved) {
			m.MoveRow(1, 0); // a,c,d,b
			m.MoveRow(2, 1); // a,d,c,b
			m.MoveRow(3, 2); // a,d,b,c
		}
		m.ClearModified();
		m.SetRowCount(c.count);
		EXPECT_EQ(m.Names(), c.names) << c.what;
		EXPECT_FALSE(m.IsModified()) << c.what;
		for(int r = 0; r < m.GetRowCount(); r++)
			EXPECT_EQ(m.Get(r, 1).ToInt(), m.GetText(r, 0)[0] - 'a' + 1) << c.what << " " << r;
		m.SetRowCount(c.count + 2);
		EXPECT_TRUE(m.Get(c.count + 1, 0).IsNull()) << c.what;
		EXPECT_TRUE(m.Get(c.count, 1).IsNull()) << c.what;
		m.Set(c.count + 1, 0, "z");
		EXPECT_EQ(m.GetText(c.count + 1, 0), "z") << c.what;
	}
}

// A column set for every row at once, on several threads for many rows: rows without cells get
// theirs, values follow the stored rows under a sort, the other columns stay.
TEST(GridModel, AColumnSetForEveryStoredRow)
{
	Fixture m;
	const int n = 40000;
	m.SetRowCount(n);
	for(int r = 0; r < n; r += 3)
		m.Set(r, 0, CellValue("name " + std::to_string(n - r)));
	m.Sort(0);
	m.SetStoredColumn(-1, [](int k) { return CellValue(k + 1); });
	m.SetStoredColumn(1, [](int k) { return k % 2 ? CellValue("a text of more than fifteen bytes") : CellValue(k); });
	for(int k = 0; k < n; k++) {
		ASSERT_EQ(m.GetStored(k, -1).ToInt(), k + 1) << k;
		ASSERT_EQ(m.GetStored(k, 1).ToString(), k % 2 ? "a text of more than fifteen bytes" : std::to_string(k)) << k;
		ASSERT_EQ(m.GetStored(k, 0).ToString(), k % 3 ? "" : "name " + std::to_string(n - k)) << k;
	}
}

// Cleared or destroyed, a sheet lets each cell go once: texts copied out of it live on, and rows
// that outgrew their block (a column added after they were filled) go with the rest.
TEST(GridModel, CellsCopiedOutOutliveTheSheetThatHeldThem)
{
	const std::string long1 = "a text longer than fits inside a cell", long2 = long1 + " again";
	CellValue kept, keptafter;
	{
		GridModel m;
		m.AddColumn("A");
		m.AddColumn("B");
		m.SetRowCount(3);
		m.Set(0, 0, long1);
		m.Set(1, 1, "short");
		m.AddColumn("C"); // row 0 and 1 now hold their cells in arrays of their own
		m.Set(0, 2, long2);
		kept = m.Get(0, 0);
		m.ClearRows();
		EXPECT_EQ(kept.GetText(), long1);
		m.SetRowCount(2);
		m.Set(1, 2, long2);
		keptafter = m.Get(1, 2);
	}
	EXPECT_EQ(kept.GetText(), long1);
	EXPECT_EQ(keptafter.GetText(), long2);
}

// A sheet filled aside comes in whole: its columns and rows replace the model's, the fixed
// columns stay, and the aside model is left empty; the cells are the ones made aside.
TEST(GridModel, SheetMadeAsideReplacesColumnsAndRows)
{
	tk::GridModel shown;
	shown.Indicator(true, 12);
	shown.AddFixedColumn("", 50);
	shown.AddColumn("Old");
	shown.Set(0, 0, tk::CellValue("kept until the new sheet comes"));
	shown.Set(0, -1, tk::CellValue(1));
	shown.Sort(0);
	shown.SetModified();

	std::unique_ptr<tk::GridModel> aside = shown.MakeAside();
	EXPECT_EQ(aside->GetFixedColumnCount(), 2);
	EXPECT_TRUE(aside->HasIndicator());
	EXPECT_EQ(aside->GetColumnWidth(-1), 50);
	aside->AddColumn("Name", 80);
	aside->AddColumn("Place", 90);
	aside->SetRowCount(3);
	aside->ReserveCells(3);
	for(int r = 0; r < 3; r++)
		aside->FillStoredRow(r, 2, [r](std::span<tk::CellValue> cells) {
			cells[0] = tk::CellValue("name " + std::to_string(r));
			cells[1] = tk::CellValue("place " + std::to_string(r));
		});
	EXPECT_EQ(shown.GetText(0, 0), "kept until the new sheet comes");

	shown.TakeSheet(*aside);
	EXPECT_EQ(shown.GetFixedColumnCount(), 2);
	ASSERT_EQ(shown.GetColumnCount(), 2);
	EXPECT_EQ(shown.GetHeader(0), "Name");
	EXPECT_EQ(shown.GetColumnWidth(1), 90);
	ASSERT_EQ(shown.GetRowCount(), 3);
	for(int r = 0; r < 3; r++) {
		EXPECT_EQ(shown.GetText(r, 0), "name " + std::to_string(r));
		EXPECT_EQ(shown.GetText(r, 1), "place " + std::to_string(r));
		EXPECT_TRUE(shown.Get(r, -1).IsNull());
	}
	EXPECT_FALSE(shown.IsSorted());
	EXPECT_FALSE(shown.IsModified());
	EXPECT_EQ(aside->GetColumnCount(), 0);
	EXPECT_EQ(aside->GetRowCount(), 0);
	// The rows taken are the model's own: they grow and go as any other.
	shown.Set(3, 1, tk::CellValue("appended"));
	shown.RemoveRow(0);
	EXPECT_EQ(shown.GetText(0, 0), "name 1");
	EXPECT_EQ(shown.GetText(2, 1), "appended");
}
