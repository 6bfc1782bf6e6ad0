// The program started in French, Dutch and Spanish as a user meets it: the main window on each
// tab, every Preferences page, the member dialogs, the file selector and the prompts are drawn,
// and every text drawn is read back. A text must be the language's (proper names and formats
// aside) and lie inside the box it is drawn into.
#include "app_fixture.h"

#include "settings/builtin_translations.h"
#include "toolkit/core/translate.h"
#include "toolkit/draw/cairo_draw.h"
#include "toolkit/gui/prompt_window.h"
#include "toolkit/richtext/rich_find_replace.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>

namespace {

// Names and formats that stay as they are in every language.
const char* const kNotTranslated[] = {
	"Vellumark", "vellumark", "FreeBMD", "FreeCEN", "FreeREG", "GEDCOM", "Gedcom", "CSV", "QDX", "HTML", "Html",
	"PDF", "Pdf", "XML", "RTF", "OCR", "Tesseract", "tesseract", "unoconv", "LibreOffice", "python", "UTF-8",
	"ISO", "jpeg", "png", "tiff", "Ansel", "DejaVu", "Sans", "Serif", "Mono", "Arial", "Courier", "Times",
	"Roman", "eng", "psm", "xdg-open", "Ctrl", "Shift", "Alt", "Esc", "Tab", "WorkSheet", "TextPad",
	"French", "Français", "Dutch", "Nederlands", "Spanish", "Español", "Liberation", "Noto", "charmap", "HTM", "PIC",
};

struct Seen {
	std::string screen;
	tk::DrawnText drawn;
};

class LanguageScreens : public AppTest, public testing::WithParamInterface<const char*> {
protected:
	std::string code;
	std::map<std::string, std::string> table;      // English -> translation
	std::set<std::string> english_only;             // ids whose translation differs
	std::vector<Seen> seen;
	std::string screen_name;

	void SetUp() override
	{
		AppTest::SetUp();
		code = GetParam();
		tk::RealizeDirectory(Path("include/language"));
		tk::SaveFile(Path("include/language/lang.ini"), "LANGUAGE=" + code + "\r\n");
		for(const vm::BuiltinText& t : vm::BuiltinTexts(code.substr(0, 2)))
			table[t.english] = t.translation;
		std::set<std::string> values;
		for(const auto& [en, tr] : table)
			values.insert(tr);
		for(const auto& [en, tr] : table)
			if(en != tr && !values.count(en))
				english_only.insert(Trimmed(en));
		tk::SetDrawnTextObserver([this](const tk::DrawnText& d) { seen.push_back({screen_name, d}); });
	}
	void TearDown() override
	{
		tk::SetDrawnTextObserver(nullptr);
		AppTest::TearDown();
		tk::SetLanguage("EN-GB");
	}

	static std::string Trimmed(const std::string& s)
	{
		size_t a = s.find_first_not_of(" \t:.");
		size_t b = s.find_last_not_of(" \t:.");
		return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
	}
	static bool IsLetter(unsigned char c) { return std::isalpha(c) || c >= 0x80; }

	vellumark& StartIn()
	{
		tk::SetLanguage(code);
		vm::AddBuiltinTranslations();
		screen.AnswerPrompt(tk::t_("The vellumark.ini file is missing! A new one will be created."), tk::t_("OK"));
		tk::SetLanguage("EN-GB");
		app = std::make_unique<vellumark>();
		return *app;
	}

	void Draw(const std::string& name, tk::TopWindow& window)
	{
		screen_name = name;
		screen.Render(window);
	}

	// The text without its paths, file names and numbers: the blank-separated pieces holding a
	// slash, a digit or a dot between letters.
	static std::string WithoutFormats(const std::string& text)
	{
		std::string out, piece;
		for(char c : text + " ") {
			if(c != ' ' && c != '\t') {
				piece += c;
				continue;
			}
			bool format = piece.find_first_of("/\\0123456789") != std::string::npos;
			for(size_t i = 0; i + 1 < piece.size(); i++)
				format = format || (piece[i] == '.' && IsLetter(static_cast<unsigned char>(piece[i + 1])));
			if(!format)
				out += piece + " ";
			piece.clear();
		}
		return out;
	}

	// The words of a text: runs of letters, accented ones included, in lower case.
	static std::vector<std::string> Words(const std::string& text)
	{
		std::vector<std::string> words;
		std::string word;
		for(char ch : text + " ") {
			unsigned char c = static_cast<unsigned char>(ch);
			if(IsLetter(c))
				word += static_cast<char>(std::tolower(c));
			else {
				if(!word.empty())
					words.push_back(word);
				word.clear();
			}
		}
		return words;
	}

	// Every fault among the texts drawn so far, one line each. A text is the language's when each
	// of its words stands in one of the language's translations (texts wrap and markup splits them,
	// so words count, not whole texts), or is a name or format that stays as it is.
	std::string Faults()
	{
		std::set<std::string> words, whole;
		for(const auto& [en, tr] : table) {
			for(const std::string& w : Words(tr))
				words.insert(w);
			whole.insert(Trimmed(tr));
		}
		for(const char* name : kNotTranslated)
			for(const std::string& w : Words(name))
				words.insert(w);
		std::string faults;
		std::set<std::string> told;
		for(const Seen& s : seen) {
			const std::string& text = s.drawn.text;
			std::string why;
			if(english_only.count(Trimmed(text)))
				why = "is English";
			else {
				for(const std::string& w : Words(WithoutFormats(text)))
					if(w.size() >= 3 && !words.count(w) && std::any_of(w.begin(), w.end(), ::isalpha)) {
						why = "is not " + code + " (\"" + w + "\")";
						break;
					}
				if(why.empty() && whole.count(Trimmed(text)) &&
				   (s.drawn.rect.right > s.drawn.box.right + 1 || s.drawn.rect.left < s.drawn.box.left - 1))
					why = "is cut: " + std::to_string(s.drawn.rect.Width()) + " px in a box of " +
					      std::to_string(s.drawn.box.Width()) + " px";
			}
			if(!why.empty() && told.insert(s.screen + text).second)
				faults += "\n  " + s.screen + ": \"" + text + "\" " + why;
		}
		return faults;
	}

	void DrawPrompt(const tk::HeadlessPrompt& p)
	{
		tk::PromptRequest req;
		req.title = p.title;
		req.text = p.markup;
		req.buttons = p.buttons;
		for(size_t i = 0; i < p.buttons.size(); i++)
			req.results.push_back(static_cast<int>(i));
		tk::PromptWindow window(req, tk::Image());
		window.Open();
		Draw("prompt \"" + p.text.substr(0, 40) + "\"", window);
		window.Close();
	}
};

TEST_P(LanguageScreens, EveryScreenReadsInTheLanguageAndFits)
{
	vellumark& w = StartIn();
	w.Open();
	if(w.settings.imagefilters != 1)
		w.ToggleImageFiltersPanel();
	w.sidetabs.Set(w.imagespage);
	for(int tab = 0; tab < w.tabview.GetCount(); tab++) {
		w.tabview.EnableTab(tab);
		w.tabview.Set(tab);
		Draw("main window, tab " + std::to_string(tab), w);
	}
	w.tabview.Set(0);

	w.ShowPreferences();
	ASSERT_TRUE(w.preferencedialog.IsOpen());
	for(int page = 0; page < w.preferencedialog.tabs.GetCount(); page++) {
		w.preferencedialog.tabs.Set(page);
		Draw("Preferences page " + std::to_string(page), w.preferencedialog);
	}
	w.preferencedialog.Close();

	// The member dialogs, each opened by its command where one exists, else shown as it is built.
	tk::RichFindReplace& find = w.textpad.GetFindReplace();
	struct Dialog {
		const char* name;
		tk::TopWindow& window;
		std::function<void()> command;
	};
	const Dialog dialogs[] = {
		{"Create New Document", w.newdocdialog, [&w] { w.NewDocument(std::string()); }},
		{"Applications", w.addappsdialog, [&w] { w.EditAppsMenu(); }},
		{"new picklist", w.newpicklistdialog, [&w] { w.ShowCreatePickList(); }},
		{"save template", w.savetemplatedialog, [&w] { w.ShowSaveTemplateDialog(); }},
		{"find and replace", w.findreplacedialog, nullptr},
		{"clip", w.clipdialog, nullptr},
		{"zip list", w.ziplistdialog, nullptr},
		{"FreeBMD", w.freebmddialog, nullptr},
		{"FreeCEN", w.freecendialog, nullptr},
		{"FreeREG", w.freeregdialog, nullptr},
		{"split", w.splitdialog, nullptr},
		{"clip paste", w.clippastedialog, nullptr},
		{"export message", w.exportmsgdialog, nullptr},
		{"Sync Editor", w.syncdialog, nullptr},
		{"TextPad find and replace", find, nullptr},
	};
	for(const Dialog& d : dialogs) {
		if(d.command)
			d.command();
		else
			d.window.Open(&w);
		ASSERT_TRUE(d.window.IsOpen()) << d.name;
		Draw(d.name, d.window);
		d.window.Close();
	}

	// The file selector of File > Open, as it stands open on a folder of worksheets.
	tk::RealizeDirectory(Path("sheets"));
	tk::SaveFile(Path("sheets/census.csv"), "Name\n");
	w.importfolder = Path("sheets");
	screen.QueueModal([&](tk::TopWindow& m) {
		Draw("file selector", m);
		m.Break(tk::IDCANCEL);
	});
	w.OpenWorksheet();

	// The prompts a user meets at each decision: deleting, saving and quitting.
	screen.AnswerPrompt(tk::t_("QUIT! Are you sure?"), tk::t_("No"));
	w.CloseMain();
	for(const tk::HeadlessPrompt& p : screen.GetPrompts()) {
		for(const std::string& b : p.buttons)
			EXPECT_FALSE(english_only.count(b)) << p.text << ": button " << b;
		DrawPrompt(p);
	}
	EXPECT_GT(seen.size(), 200u);
	EXPECT_TRUE(screen.AllAnswersUsed());
	EXPECT_EQ(Faults(), "");
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, LanguageScreens, testing::Values("FR-FR", "NL-NL", "ES-ES"),
                         [](const testing::TestParamInfo<const char*>& info) {
	                         return std::string(info.param).substr(0, 2);
                         });

} // namespace
