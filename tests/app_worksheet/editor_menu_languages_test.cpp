// The right-click menu of an open cell editor in French, Dutch and Spanish: every item, the
// editor's own (Cut, Copy, Paste, Select all and the rest) as much as the worksheet's, is the
// language's text.
#include "tests/app_worksheet/input_fixture.h"

#include <set>

#include "settings/builtin_translations.h"
#include "toolkit/core/translate.h"

namespace {

class EditorMenuLanguages : public InputTest, public testing::WithParamInterface<const char*> {
protected:
	void TearDown() override
	{
		InputTest::TearDown();
		tk::SetLanguage("EN-GB");
	}
};

TEST_P(EditorMenuLanguages, EveryItemOfTheOpenEditorsMenuIsTranslated)
{
	const std::string code = GetParam();
	Write("include/language/lang.ini", "LANGUAGE=" + code + "\r\n");
	vellumark& w = Loaded("", {"FIELD=Surname>>WIDTH=90>>", "FIELD=Place>>WIDTH=90>>"});
	ASSERT_GE(w.worksheetgrid.GetRowCount(), 1);
	ClickCell(w, 0, 0);
	ASSERT_TRUE(w.worksheetgrid.IsEditing());
	screen.Type("Ashworth");
	vellumark::EditString& editor = Editor(w);
	std::vector<std::string> items = Menu(editor, editor.GetView().CenterPoint() - editor.GetView().TopLeft());

	std::set<std::string> translations;
	for(const vm::BuiltinText& t : vm::BuiltinTexts(code.substr(0, 2)))
		translations.insert(t.translation);
	for(const std::string& item : items) {
		if(item != "-") {
			EXPECT_TRUE(translations.count(item)) << "\"" << item << "\" is not " << code;
		}
	}
	for(const char* english : {"Undo", "Cut", "Copy", "Paste", "Erase", "Select all"})
		EXPECT_TRUE(Has(items, tk::t_(english))) << english;
	EXPECT_TRUE(Has(items, tk::t_("Get value from cell above")));
}

INSTANTIATE_TEST_SUITE_P(BuiltInLanguages, EditorMenuLanguages, testing::Values("FR-FR", "NL-NL", "ES-ES"),
                         [](const testing::TestParamInfo<const char*>& info) {
	                         return std::string(info.param).substr(0, 2);
                         });

} // namespace
