// A cell of 16 MiB (a whole transcript pasted in) edited in the shown main window with keys and
// clicks: what is typed lands where the caret is, the rest of the text is kept byte for byte when
// the editor is left and when the sheet is saved with the editor still open.
#include "tests/app_worksheet/input_fixture.h"

#include "toolkit/draw/image_draw.h"
#include "toolkit/gui/keys.h"

namespace {

class BigCell : public InputTest {
protected:
	// Words of one, two, three and four bytes, so that every width of character runs through the
	// editor's own characters and back.
	static std::string BigText()
	{
		const std::string words = "Baptised at St Mary's; M\xC3\xBCller, the bishop's transcript \xE2\x82\xAC 3 "
		                          "\xE5\x90\x8D \xF0\x9D\x94\x84 end. ";
		std::string big;
		while(big.size() < (16u << 20))
			big += words;
		return big;
	}

	vellumark& OpenSheet(const std::string& big)
	{
		Start();
		app.reset();
		screen.Reset();
		vellumark& w = Start();
		w.Open();
		std::string csv = "\"Name\",\"Transcript\"\r\n";
		for(int r = 0; r < 8; r++)
			csv += "\"Name " + std::to_string(r) + "\",\"" + (r == 3 ? big : "short") + "\"\r\n";
		tk::SaveFile(Path("sheet.csv"), csv);
		w.pendingworksheet = Path("sheet.csv");
		w.OpenWorksheet();
		return w;
	}

	// The big cell's editor opened with a click on the cell (one click edits, as the program starts);
	// the window painted as shown.
	void OpenEditor(vellumark& w)
	{
		ClickCell(w, 3, 1);
		ASSERT_TRUE(w.worksheetgrid.IsEditing());
		Paint(w);
	}
	static void Paint(vellumark& w)
	{
		tk::ImageDraw draw(w.GetSize());
		w.PaintTree(draw);
	}
	// The saved file as it should be with `cell` in the big cell's place (the save ends its lines
	// with LF).
	static std::string Saved(const std::string& cell)
	{
		std::string csv = "\"Name\",\"Transcript\"\n";
		for(int r = 0; r < 8; r++)
			csv += "\"Name " + std::to_string(r) + "\",\"" + (r == 3 ? cell : "short") + "\"\n";
		return csv;
	}
};

TEST_F(BigCell, TypedAtBothEndsAndLeftByAClick)
{
	const std::string big = BigText();
	vellumark& w = OpenSheet(big);
	ASSERT_EQ(w.worksheetgrid.GetText(3, 1), big);
	OpenEditor(w);
	Press(tk::K_END);
	screen.Type("\xC3\xA9");
	Paint(w);
	Press(tk::K_HOME);
	screen.Type("A");
	Paint(w);
	ClickCell(w, 5, 0);
	Paint(w);
	EXPECT_EQ(w.worksheetgrid.GetCursorRow(), 5);
	EXPECT_TRUE(w.worksheetgrid.GetText(3, 1) == "A" + big + "\xC3\xA9") << "the big cell was not kept exactly";
	EXPECT_EQ(w.worksheetgrid.GetText(5, 0), "Name 5");
	w.worksheetgrid.ClearModified();
}

// A click in the editor near its end puts the caret among the last characters shown; the letter
// typed there goes between them and nothing else moves.
TEST_F(BigCell, AClickInTheEditorPlacesTheCaretAmongTheShownCharacters)
{
	const std::string big = BigText();
	vellumark& w = OpenSheet(big);
	OpenEditor(w);
	Press(tk::K_END);
	Paint(w);
	tk::Rect cell = w.worksheetgrid.GetCellRect(3, 1);
	screen.Click(w.worksheetgrid, tk::Point(cell.left + cell.Width() / 3, cell.CenterPoint().y));
	ASSERT_TRUE(w.worksheetgrid.IsEditing()) << "the click left the editor";
	screen.Type("#");
	Press(tk::K_ENTER);
	const std::string got = w.worksheetgrid.GetText(3, 1);
	ASSERT_EQ(got.size(), big.size() + 1);
	const size_t at = got.find('#');
	ASSERT_NE(at, std::string::npos);
	EXPECT_GT(at, big.size() - 400) << "the caret went far from the shown end";
	EXPECT_LT(at, big.size());
	EXPECT_TRUE(got.substr(0, at) + got.substr(at + 1) == big) << "the rest of the text moved";
	w.worksheetgrid.ClearModified();
}

TEST_F(BigCell, CtrlSWithTheEditorOpenSavesTheTypedText)
{
	const std::string big = BigText();
	vellumark& w = OpenSheet(big);
	OpenEditor(w);
	Press(tk::K_END);
	screen.Type("x");
	Paint(w);
	w.worksheetpath = w.confirmedpath = Path("saved.csv");
	Press(tk::K_CTRL | tk::K_S);
	EXPECT_TRUE(tk::LoadFile(Path("saved.csv")) == Saved(big + "x")) << "the saved file differs";
	// Once more, the editor left with Enter before the save.
	OpenEditor(w);
	Press(tk::K_END);
	screen.Type("y");
	Press(tk::K_ENTER);
	EXPECT_TRUE(w.worksheetgrid.GetText(3, 1) == big + "xy");
	Press(tk::K_CTRL | tk::K_S);
	EXPECT_TRUE(tk::LoadFile(Path("saved.csv")) == Saved(big + "xy")) << "the second save differs";
	EXPECT_FALSE(w.worksheetgrid.IsModified());
}

} // namespace
