#pragma once
// The real main window under the headless back end, in a fresh program folder that has an
// `include` folder; prompts are answered by their text and every answer must be used.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/vellumark.h"
#include "tests/support/temp_folder.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/popup_menu.h"

// The worksheet's cells as the user sees them, title row first.
inline std::vector<std::vector<std::string>> SheetCells(const vellumark& w)
{
	std::vector<std::vector<std::string>> cells(1);
	for(int c = 0; c < w.worksheetgrid.GetColumnCount(); c++)
		cells[0].push_back(w.worksheetgrid.GetHeader(c));
	for(int r = 0; r < w.worksheetgrid.GetRowCount(); r++) {
		cells.emplace_back();
		for(int c = 0; c < w.worksheetgrid.GetColumnCount(); c++)
			cells.back().push_back(w.worksheetgrid.GetText(r, c));
	}
	return cells;
}

class AppTest : public ::testing::Test {
protected:
	tk::Headless& screen = tk::Headless::Get();
	testing_support::TempFolder temp;
	std::string folder;

	void SetUp() override
	{
		screen.Reset();
		folder = temp.Path();
		tk::RealizeDirectory(folder + "/include");
		tk::SetProgramFolderForTest(folder);
		SetArgs({});
	}
	void TearDown() override
	{
		app.reset();
		tk::CloseTopWindows();
		tk::SetProgramFolderForTest("");
		SetArgs({});
	}

	// The command line after the program name.
	static void SetArgs(std::vector<std::string> args)
	{
		std::vector<const char*> argv{"vellumark"};
		for(const std::string& a : args)
			argv.push_back(a.c_str());
		argv.push_back(nullptr);
		tk::AppInit(static_cast<int>(argv.size()) - 1, argv.data());
	}

	std::string Path(const std::string& relative) const { return folder + "/" + relative; }
	// Writes `text` as the file `name` of the program folder, its folders made; gives its path.
	std::string Write(const std::string& name, const std::string& text)
	{
		std::string path = Path(name);
		tk::RealizeDirectory(tk::GetFileFolder(path));
		tk::SaveFile(path, text);
		return path;
	}

	// Starts the program as a user does the second time: vellumark.ini is there.
	vellumark& Start()
	{
		if(!tk::FileExists(Path("include/vellumark.ini")))
			screen.AnswerPrompt("vellumark.ini file is missing", "OK");
		app = std::make_unique<vellumark>();
		return *app;
	}

	// Quits as a user does, answering the quit question, and forgets the prompts.
	void QuitApp(vellumark& w)
	{
		screen.AnswerPrompt("QUIT! Are you sure?", "Yes");
		w.CloseMain();
		EXPECT_TRUE(screen.AllAnswersUsed());
		app.reset();
		screen.Reset();
	}

	// Presses and releases `key` in the focused window.
	void Press(tk::dword key)
	{
		screen.Key(key);
		screen.Key(key | tk::K_KEYUP);
	}
	// Opens the main menu `path[0]` with Alt and its first letter and clicks the items of the rest of
	// `path` in turn (an item ending with the text; submenus open on their click).
	void MainMenu(const std::vector<std::string>& path)
	{
		for(size_t i = 1; i < path.size(); i++) {
			std::string item = path[i];
			screen.QueueModal([this, item](tk::TopWindow& m) {
				auto* menu = dynamic_cast<tk::PopupMenu*>(&m);
				ASSERT_NE(menu, nullptr) << "no menu to choose " << item << " from";
				const std::vector<tk::BarItem>& items = menu->GetBar().GetItems();
				for(size_t k = 0; k < items.size(); k++)
					if(items[k].kind != tk::BarItem::SEPARATOR && items[k].text.ends_with(item)) {
						screen.Click(*menu, menu->GetItemRect(static_cast<int>(k)).CenterPoint());
						return;
					}
				ADD_FAILURE() << item << " is not in the menu";
				m.EventKey(tk::K_ESCAPE);
			});
		}
		Press(tk::K_ALT | static_cast<tk::dword>(tk::K_A + (path[0][0] - 'A')));
	}

	// Clicks the button of `bar` whose tip is `tip`.
	void ClickTool(tk::ToolBar& bar, const std::string& tip)
	{
		for(int i = 0; i < bar.GetItemCount(); i++)
			if(bar.GetItems()[static_cast<size_t>(i)].tip == tip) {
				screen.Click(bar, bar.GetItemRect(i).CenterPoint());
				return;
			}
		ADD_FAILURE() << "no tool bar button " << tip;
	}

	bool PromptSeen(const std::string& text) const
	{
		for(const tk::HeadlessPrompt& p : screen.GetPrompts())
			if(p.text.find(text) != std::string::npos)
				return true;
		return false;
	}

	std::unique_ptr<vellumark> app;
};
