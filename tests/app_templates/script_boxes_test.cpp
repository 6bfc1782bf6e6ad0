// Boxes that a condition script shows, answered in their own windows with keys and clicks.
#include "tests/app_worksheet/input_fixture.h"

#include <functional>

#include "toolkit/gui/button.h"

namespace {

class ScriptBoxes : public InputTest {
protected:
	static std::vector<tk::Button*> Buttons(tk::TopWindow& box)
	{
		std::vector<tk::Button*> buttons;
		for(tk::Ctrl* c : box.GetChildren())
			if(auto* b = dynamic_cast<tk::Button*>(c))
				buttons.push_back(b);
		return buttons;
	}
	static std::vector<std::string> Labels(tk::TopWindow& box)
	{
		std::vector<std::string> labels;
		for(tk::Button* b : Buttons(box))
			labels.push_back(b->GetLabel());
		return labels;
	}
};

// The function shows a box until its cell holds "ok", which no answer to the box changes. From its
// second box on the run can be stopped; the cells keep what the script wrote before, the status
// line names the function, its file and the line of the box, and the next cell left runs it again.
TEST_F(ScriptBoxes, ABoxInALoopOffersToStopTheScript)
{
	Write("include/conditions/sheet.vmc", "_Age()\r\n{\r\n  copy(\"Age|Note|1\");\r\n  n = 0;\r\n"
	                                      "  while(getvalue(\"?\") != \"ok\") {\r\n    n++;\r\n"
	                                      "    prompt(\"Age \" + to_string(n) + \" must be ok\");\r\n  }\r\n}\r\n");
	vellumark& w = Loaded("", {"FIELD=Age>>VISIBLE=1>>WIDTH=90>>", "FIELD=Note>>VISIBLE=1>>WIDTH=90>>"});
	ASSERT_TRUE(w.scriptready);
	const std::vector<std::string> with_stop{"OK", "Stop this script"};
	struct Case {
		const char* how;
		int boxes; // the box that stops the run
		std::function<void(tk::TopWindow&)> stop;
	};
	const Case cases[] = {
		{"a click on the button", 3,
		 [&](tk::TopWindow& box) {
			 for(tk::Button* b : Buttons(box))
				 if(b->GetLabel() == "Stop this script")
					 screen.Click(*b);
		 }},
		{"Escape", 2, [&](tk::TopWindow&) { screen.Key(tk::K_ESCAPE); }},
	};
	for(int row = 0; row < 2; row++) {
		const Case& c = cases[row];
		SCOPED_TRACE(c.how);
		for(int box = 1; box <= c.boxes; box++) {
			screen.ShowPrompt("Age " + std::to_string(box) + " must be ok");
			screen.QueueModal([&, box](tk::TopWindow& modal) {
				EXPECT_EQ(Labels(modal), box == 1 ? std::vector<std::string>{"OK"} : with_stop) << "box " << box;
				if(box < c.boxes)
					screen.Key(tk::K_ENTER);
				else
					c.stop(modal);
			});
		}
		const size_t before = screen.GetPrompts().size();
		ClickCell(w, row, 0);
		screen.Type("12");
		Press(tk::K_ENTER);
		EXPECT_TRUE(screen.AllAnswersUsed());
		EXPECT_EQ(screen.GetPrompts().size(), before + static_cast<size_t>(c.boxes));
		EXPECT_EQ(tk::TopWindow::GetActiveWindow(), static_cast<tk::TopWindow*>(&w)) << "a box stayed open";
		EXPECT_EQ(w.worksheetgrid.GetText(row, 0), "12");
		EXPECT_EQ(w.worksheetgrid.GetText(row, 1), "12");
		EXPECT_NE(w.statuslabel.GetText().find("Script stopped: _Age (sheet.vmc, line 7)"), std::string::npos)
			<< w.statuslabel.GetText();
		EXPECT_TRUE(w.scriptready);
	}
}

// One box in a run stays a plain box: nothing to stop, and the status line says nothing of it.
TEST_F(ScriptBoxes, OneBoxOfARunOffersNoStop)
{
	Write("include/conditions/sheet.vmc", "_Age() { prompt(\"checked\"); }\r\n");
	vellumark& w = Loaded("", {"FIELD=Age>>VISIBLE=1>>WIDTH=90>>"});
	screen.ShowPrompt("checked");
	screen.QueueModal([&](tk::TopWindow& modal) {
		EXPECT_EQ(Labels(modal), std::vector<std::string>{"OK"});
		screen.Key(tk::K_ESCAPE);
	});
	ClickCell(w, 0, 0);
	screen.Type("5");
	Press(tk::K_ENTER);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(w.worksheetgrid.GetText(0, 0), "5");
	EXPECT_EQ(w.statuslabel.GetText().find("Script stopped"), std::string::npos) << w.statuslabel.GetText();
}

} // namespace
