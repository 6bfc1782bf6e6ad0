/*
 * Runs the modal choice of files or a folder. Execute loads the stored settings into the controls
 * and starts the loop; the callbacks wired in the constructor then move between folders, and
 * Accept turns the name field into full paths in files and ends the loop with IDOK. Load rebuilds
 * the list from dir, mode, the active type and typed_pattern, so a change to one of these shows
 * only after Load has run. Paths are joined and shortened as text, and the disk is asked only
 * whether the result exists.
 */
#include "toolkit/gui/file_sel.h"
#include "toolkit/core/translate.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"

namespace tk {

namespace {

std::string Trim(const std::string& s)
{
	size_t a = s.find_first_not_of(" \t");
	if(a == std::string::npos)
		return std::string();
	// For " ab " a is 1 and the last non-blank is 2, so the length is 2 + 1 - 1 = 2.
	return s.substr(a, s.find_last_not_of(" \t") + 1 - a);
}

// "." and ".." resolved by spelling alone; ".." above the root stays at the root.
std::string NormalizePath(const std::string& path)
{
	std::vector<std::string> parts;
	size_t i = 0;
	// Each pass takes one part between slashes: "/a/./b/../c" keeps a, drops ".", pushes and pops
	// b, keeps c and gives "/a/c". Empty parts are dropped, so doubled and trailing slashes
	// vanish.
	while(i <= path.size()) {
		size_t j = path.find('/', i);
		if(j == std::string::npos)
			j = path.size();
		std::string p = path.substr(i, j - i);
		if(p == "..") {
			if(!parts.empty())
				parts.pop_back();
		}
		else if(!p.empty() && p != ".")
			parts.push_back(p);
		i = j + 1;
	}
	std::string out;
	for(const std::string& p : parts)
		out += "/" + p;
	return out.empty() ? "/" : out;
}

bool HasWildcard(const std::string& s)
{
	return s.find_first_of("*?") != std::string::npos;
}

std::string WorkingFolder()
{
	// With an error_code a failure is reported in ec instead of thrown; the root then stands in
	// for the folder.
	std::error_code ec;
	std::string d = std::filesystem::current_path(ec).string();
	return ec || d.empty() ? "/" : d;
}

} // namespace

FileSel::FileSel()
{
	SetRect(RectC(0, 0, 560, 400));
	Sizeable();
	folder.ReadOnly().NoWantFocus();
	for(Ctrl* c : std::initializer_list<Ctrl*>{&folder_label, &folder, &up, &list, &name_label, &name, &type_label,
	                                           &type_list, &ok, &cancel})
		Add(*c);
	list.HSizePos(8, 8).VSizePos(38, 72);
	SetTexts();
	list.Columns(2);
	up.WhenAction = [this] { GoParent(); };
	ok.WhenAction = [this] { Accept(); };
	cancel.WhenAction = [this] { Break(IDCANCEL); };
	list.WhenSel = [this] { OnListSel(); };
	list.WhenLeftDouble = [this] { OnListChoose(); };
	list.WhenEnter = [this] { OnListChoose(); };
	name.WhenEnter = [this] { Accept(); };
	name.WhenKey = [this](dword key) {
		if(key != K_BACKSPACE || !name.GetText().empty())
			return false;
		GoParent();
		return true;
	};
	// The index can be -1, which counts as type 0. typed_pattern has to be emptied before Load,
	// which prefers it to the type's patterns.
	type_list.WhenAction = [this] {
		active_type = std::max(type_list.GetIndex(), 0);
		typed_pattern.clear();
		Load();
	};
}

// The captions in the current language; the label column and the buttons as wide as their texts.
void FileSel::SetTexts()
{
	folder_label.SetText(t_("Folder"));
	name_label.SetText(t_("File name"));
	type_label.SetText(t_("File type"));
	up.SetLabel(t_("Parent folder\aUp"));
	ok.SetLabel(t_("OK"));
	cancel.SetLabel(t_("Cancel"));
	const Font font = StdFont();
	// 70 is the least label width: a caption 90 wide makes labels 94, and the fields then start at
	// 8 + 94 + 2 = 104.
	int labels = 70;
	for(const Label* l : {&folder_label, &name_label, &type_label})
		labels = std::max(labels, font.GetTextWidth(l->GetText()) + 4);
	int up_cx = std::max(50, font.GetTextWidth(up.GetLabel()) + 16);
	int button_cx = std::max({84, font.GetTextWidth(ok.GetLabel()) + 16, font.GetTextWidth(cancel.GetLabel()) + 16});
	int field = 8 + labels + 2;
	folder_label.LeftPos(8, labels).TopPos(8, 22);
	// The right margin is the button's own 8, its width and a gap of 6.
	folder.HSizePos(field, up_cx + 14).TopPos(8, 22);
	up.RightPos(8, up_cx).TopPos(8, 22);
	name_label.LeftPos(8, labels).BottomPos(40, 22);
	name.HSizePos(field, button_cx + 16).BottomPos(40, 22);
	type_label.LeftPos(8, labels).BottomPos(10, 22);
	type_list.HSizePos(field, button_cx + 16).BottomPos(10, 22);
	ok.RightPos(8, button_cx).BottomPos(40, 24);
	cancel.RightPos(8, button_cx).BottomPos(8, 24);
}

FileSel& FileSel::Type(const std::string& label, const std::string& patterns)
{
	FileType t{label, {}};
	size_t i = 0;
	while(i < patterns.size()) {
		size_t j = patterns.find_first_of(" \t", i);
		if(j == std::string::npos)
			j = patterns.size();
		// Runs of blanks give empty pieces, which are skipped: "*.rtf  *.txt" gives two patterns.
		if(j > i)
			t.patterns.push_back(patterns.substr(i, j - i));
		i = j + 1;
	}
	if(t.patterns.empty())
		t.patterns.push_back("*");
	types.push_back(std::move(t));
	return *this;
}

FileSel& FileSel::Type(const std::string& label_tab_patterns)
{
	size_t tab = label_tab_patterns.find('\t');
	if(tab == std::string::npos)
		return Type(Trim(label_tab_patterns), "*");
	return Type(Trim(label_tab_patterns.substr(0, tab)), label_tab_patterns.substr(tab + 1));
}

FileSel& FileSel::AllFilesType()
{
	return Type(t_("All files"), "*");
}

FileSel& FileSel::ClearTypes()
{
	types.clear();
	active_type = 0;
	return *this;
}

FileSel& FileSel::ActiveType(int i)
{
	// Only the lower bound is held here, as types may still be added; Execute turns an index past
	// the last type into 0.
	active_type = std::max(i, 0);
	return *this;
}

FileSel& FileSel::DefaultExt(const std::string& ext)
{
	default_ext = !ext.empty() && ext[0] == '.' ? ext.substr(1) : ext;
	return *this;
}

FileSel& FileSel::ActiveDir(const std::string& f)
{
	// A relative folder is joined to the working folder of this moment, not of the run. An empty
	// one leaves the choice to Execute.
	dir = f.empty() ? std::string() : NormalizePath(f[0] == '/' ? f : AppendFileName(WorkingFolder(), f));
	return *this;
}

FileSel& FileSel::Set(const std::string& path)
{
	std::string folder_part = GetFileFolder(path);
	if(!folder_part.empty())
		ActiveDir(folder_part);
	preset_name = GetFileName(path);
	return *this;
}

FileSel& FileSel::PresetFile(const std::string& n)
{
	preset_name = n;
	return *this;
}

bool FileSel::ExecuteOpen(const std::string& title)
{
	return Execute(OPEN, title.empty() ? t_("Open") : title);
}

bool FileSel::ExecuteSaveAs(const std::string& title)
{
	return Execute(SAVE_AS, title.empty() ? t_("Save as") : title);
}

bool FileSel::ExecuteSelectDir(const std::string& title)
{
	return Execute(SELECT_DIR, title.empty() ? t_("Select directory") : title);
}

bool FileSel::Execute(Mode m, const std::string& title)
{
	mode = m;
	Title(title);
	// Set again on each run, so a language changed since the last one takes effect.
	SetTexts();
	files.clear();
	typed_pattern.clear();
	list.Multi(multi && mode == OPEN);
	type_list.ClearList();
	for(const FileType& t : types)
		type_list.Add(t.label);
	if(active_type >= GetTypeCount())
		active_type = 0;
	type_list.SetIndex(types.empty() ? -1 : active_type);
	bool show_types = mode != SELECT_DIR && !types.empty();
	type_list.Show(show_types);
	type_label.Show(show_types);
	// The folder may have gone since it was set or last used. This has to be settled before Load
	// reads it.
	if(dir.empty() || !DirectoryExists(dir))
		dir = WorkingFolder();
	Load();
	name.SetText(mode == SELECT_DIR ? std::string() : preset_name);
	if(!preset_name.empty())
		list.FindSetCursor(preset_name);
	name.SetFocus();
	name.SelectAll(); // typing replaces the preset name
	int r = Run(true);
	Close();
	// Cleared after a cancelled run too, since the question is meant for one run only.
	existing_question.clear();
	if(r != IDOK)
		files.clear();
	else if(mode != SELECT_DIR && !files.empty())
		preset_name = GetFileName(files.front());
	return r == IDOK && !files.empty();
}

void FileSel::Load()
{
	folder.SetText(dir);
	list.Clear();
	// Folders are listed whatever the pattern, so the user can still move about under a narrow
	// filter.
	for(const std::string& f : FindFolders(dir))
		list.Add(f, true);
	if(mode != SELECT_DIR) {
		std::vector<std::string> patterns;
		if(!typed_pattern.empty())
			patterns.push_back(typed_pattern);
		else if(active_type < GetTypeCount())
			patterns = types[static_cast<size_t>(active_type)].patterns;
		else
			patterns.push_back("*");
		// A file can match several patterns, as "a.txt" does "*.txt" and "a*"; it is listed once.
		std::set<std::string> seen;
		for(const std::string& p : patterns)
			for(const std::string& f : FindFiles(dir, p, true))
				if(seen.insert(f).second)
					list.Add(f);
	}
	list.SortByName(true);
}

void FileSel::SetDir(const std::string& f)
{
	dir = f;
	Load();
}

void FileSel::GoParent()
{
	if(dir == "/")
		return;
	// Taken before SetDir changes dir, so that the cursor can land on the folder just left.
	std::string child = GetFileName(dir);
	SetDir(NormalizePath(dir + "/.."));
	list.FindSetCursor(child);
}

std::string FileSel::Resolve(const std::string& typed) const
{
	// In "/a/b" the text "../x" becomes "/a/x". In the root the join gives "//x", which
	// NormalizePath reduces to "/x".
	return NormalizePath(!typed.empty() && typed[0] == '/' ? typed : dir + "/" + typed);
}

// One name, or several each in double quotes (as a multiple selection shows them).
std::vector<std::string> FileSel::TypedNames() const
{
	std::string text = name.GetText();
	std::vector<std::string> out;
	if(text.find('"') == std::string::npos) {
		std::string t = Trim(text);
		if(!t.empty())
			out.push_back(t);
		return out;
	}
	size_t i = 0;
	// Text outside the quotes is ignored, quoted names keep their blanks, and a quote left open
	// runs to the end of the text.
	while((i = text.find('"', i)) != std::string::npos) {
		size_t j = text.find('"', i + 1);
		if(j == std::string::npos)
			j = text.size();
		if(j > i + 1)
			out.push_back(text.substr(i + 1, j - i - 1));
		i = j + 1;
	}
	return out;
}

void FileSel::OnListSel()
{
	// The name field stays as it is here, because Accept reads it before it looks at the cursor.
	if(mode == SELECT_DIR)
		return;
	std::vector<int> sel = list.GetSelection();
	std::vector<std::string> names;
	for(int i : sel)
		if(!list.IsFolder(i))
			names.push_back(list.GetName(i));
	if(names.size() == 1)
		name.SetText(names.front());
	else if(names.size() > 1) {
		// Written as TypedNames reads it back: "a.txt" "b.txt". Selected folders are left out.
		std::string t;
		for(const std::string& n : names)
			t += (t.empty() ? "\"" : " \"") + n + "\"";
		name.SetText(t);
	}
}

void FileSel::OnListChoose()
{
	int c = list.GetCursor();
	if(c < 0)
		return;
	if(list.IsFolder(c)) {
		// Resolve builds a new string, so the path outlives the list entry that Load clears.
		SetDir(Resolve(list.GetName(c)));
		if(mode != SELECT_DIR)
			name.Clear();
		return;
	}
	Accept();
}

void FileSel::Accept()
{
	std::vector<std::string> names = TypedNames();
	if(names.empty()) {
		int c = list.GetCursor();
		if(mode == SELECT_DIR) {
			// Without a selected entry under the cursor, the folder shown is itself the choice.
			files = {c >= 0 && list.IsSelected(c) ? Resolve(list.GetName(c)) : dir};
			Break(IDOK);
		}
		else if(c >= 0 && list.IsFolder(c))
			OnListChoose();
		return;
	}
	if(names.size() == 1) {
		std::string path = Resolve(names.front());
		if(DirectoryExists(path)) {
			SetDir(path);
			name.Clear();
			return;
		}
		if(mode != SELECT_DIR && HasWildcard(GetFileName(path)) && DirectoryExists(GetFileFolder(path))) {
			typed_pattern = GetFileName(path);
			SetDir(GetFileFolder(path));
			name.Clear();
			return;
		}
	}
	if(mode == SELECT_DIR) {
		Exclamation(t_("Folder not found:") + "&[* " + MarkupEscape(Resolve(names.front())) + "]");
		return;
	}
	// Paths gather here and reach files only once the loop is through; an early return leaves the
	// window open and files untouched.
	std::vector<std::string> chosen;
	for(const std::string& n : names) {
		std::string path = Resolve(n);
		if(mode == SAVE_AS) {
			// Added before the checks below, so they and the replace question concern the final
			// path: "report" with "txt" is tested as "report.txt".
			if(GetFileExt(path).empty() && !default_ext.empty())
				path += "." + default_ext;
			if(!DirectoryExists(GetFileFolder(path))) {
				Exclamation(t_("Folder not found:") + "&[* " + MarkupEscape(GetFileFolder(path)) + "]");
				return;
			}
			if(DirectoryExists(path))
				return;
			const std::string question =
				existing_question.empty() ? "already exists.&Do you want to replace it?" : MarkupEscape(existing_question);
			if(asking && PathExists(path) && PromptYesNo("[* " + MarkupEscape(GetFileName(path)) + "] " + question) != IDYES)
				return;
			chosen.push_back(path);
			break; // a save names one file
		}
		if(!FileExists(path)) {
			Exclamation(t_("File not found:") + "&[* " + MarkupEscape(path) + "]");
			return;
		}
		chosen.push_back(path);
		if(!multi)
			break;
	}
	// names was not empty, so files has a front. Its folder becomes dir, where the next run
	// starts.
	files = std::move(chosen);
	dir = GetFileFolder(files.front());
	Break(IDOK);
}

bool FileSel::Key(dword key, int count)
{
	if(key == K_BACKSPACE && list.HasFocus()) {
		GoParent();
		return true;
	}
	if(key == K_ESCAPE) {
		Break(IDCANCEL);
		return true;
	}
	return TopWindow::Key(key, count);
}

} // namespace tk
