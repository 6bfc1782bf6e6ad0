#pragma once
// The real main window, shown, with a worksheet made by "New worksheet from template" from a
// small template written for the test; the tests reach it with clicks and keys as a user does.
#include "tests/app/app_fixture.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/paths.h"
#include "toolkit/gui/popup_menu.h"
#include "toolkit/gui/progress.h"

#include <functional>
#include <memory>

class InputTest : public AppTest {
protected:
	void Write(const std::string& relative, const std::string& text)
	{
		tk::RealizePath(tk::GetFileFolder(Path(relative)));
		ASSERT_TRUE(tk::SaveFile(Path(relative), text));
	}

	// `ini` is the main settings file; each column is the inside of a template block such as
	// "FIELD=Name>>WIDTH=90>>". `fulltext` is the template's FULLTEXT value.
	vellumark& Loaded(const std::string& ini, const std::vector<std::string>& columns, int fulltext = 0)
	{
		tk::SaveFile(Path("include/vellumark.ini"), ini);
		std::string tpl = "{TEMPLATE=sheet>>FULLTEXT=" + std::to_string(fulltext) + ">>VERSION=3>>}";
		for(const std::string& c : columns)
			tpl += "{" + c + "}";
		Write("include/templates/sheet.tpl", tpl);
		vellumark& w = Start();
		w.Open();
		w.NewFromTemplate(Path("include/templates/sheet.tpl"));
		return w;
	}

	static tk::Point CellPoint(const vellumark& w, int row, int col)
	{
		return w.worksheetgrid.GetCellRect(row, col).CenterPoint();
	}
	static tk::Point HeaderPoint(const vellumark& w, int col)
	{
		return tk::Point(CellPoint(w, 0, col).x, w.worksheetgrid.GetHeaderHeight() / 2);
	}
	void ClickCell(vellumark& w, int row, int col, tk::dword flags = 0)
	{
		screen.Click(w.worksheetgrid, CellPoint(w, row, col), flags);
	}
	// The editor of the cursor column.
	static vellumark::EditString& Editor(vellumark& w)
	{
		return *w.celleditors[static_cast<size_t>(w.worksheetgrid.GetCursorColumn())];
	}

	// Right-clicks `c` at `p` and returns the texts of the menu that opens, in order, "-" for a
	// separator. The item `choose` is then chosen, with the mouse or with Down and Enter; without
	// one the menu is closed with Escape.
	std::vector<std::string> Menu(tk::Ctrl& c, tk::Point p, const std::string& choose = "", bool by_keys = false)
	{
		std::vector<std::string> texts;
		bool opened = false;
		screen.QueueModal([&, choose, by_keys](tk::TopWindow& m) {
			auto* menu = dynamic_cast<tk::PopupMenu*>(&m);
			if(!menu)
				return;
			opened = true;
			const std::vector<tk::BarItem>& items = menu->GetBar().GetItems();
			int pick = -1;
			for(size_t i = 0; i < items.size(); i++) {
				texts.push_back(items[i].kind == tk::BarItem::SEPARATOR ? "-" : items[i].text);
				if(pick < 0 && !choose.empty() && items[i].text == choose)
					pick = static_cast<int>(i);
			}
			if(pick < 0)
				m.EventKey(tk::K_ESCAPE);
			else if(!by_keys)
				screen.Click(*menu, menu->GetItemRect(pick).CenterPoint());
			else {
				for(int guard = 0; menu->GetCursor() != pick && guard < 100; guard++)
					m.EventKey(tk::K_DOWN);
				m.EventKey(tk::K_ENTER);
			}
		});
		screen.RightClick(c, p);
		EXPECT_TRUE(opened) << "no menu opened";
		return texts;
	}
	static bool Has(const std::vector<std::string>& l, const std::string& item)
	{
		return std::find(l.begin(), l.end(), item) != l.end();
	}
	static std::vector<std::string> Column(const vellumark& w, int c)
	{
		std::vector<std::string> out;
		for(int r = 0; r < w.worksheetgrid.GetRowCount(); r++)
			out.push_back(w.worksheetgrid.GetText(r, c));
		return out;
	}

	// Clicks the progress window's Stop once the job has passed `percent` of its bar: at the first
	// look at events from there on. True, once the job is over, when the click was made.
	std::shared_ptr<bool> StopPast(tk::Progress& p, int percent)
	{
		auto clicked = std::make_shared<bool>(false);
		auto look = std::make_shared<std::function<void()>>();
		*look = [this, &p, percent, clicked, weak = std::weak_ptr(look)] {
			const std::shared_ptr<std::function<void()>> again = weak.lock();
			if(!again)
				return; // the case is over
			if(!p.IsOpen() || p.GetStopRect().IsEmpty() || 100LL * p.GetPos() < percent * static_cast<long long>(p.GetTotal())) {
				screen.QueueEvent(*again);
				return;
			}
			screen.Click(p, p.GetStopRect().CenterPoint());
			*clicked = true;
		};
		keep_looking = look;
		screen.QueueEvent(*look);
		return clicked;
	}
	std::shared_ptr<std::function<void()>> keep_looking;
};
