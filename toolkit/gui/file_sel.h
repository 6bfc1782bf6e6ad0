#pragma once
// The file selector: a modal window to open one or several files, save as, or choose a folder.
// File types are a label and space-separated patterns ("*.rtf *.txt"); the active type filters the
// list. The name field takes a name, a path (relative to the folder shown, or absolute) or a
// pattern; Enter accepts it, goes into a folder or applies a pattern; Backspace in the list or in
// an empty name field goes to the parent folder. Paths are read as text only: "." and ".." are
// resolved by their spelling, nothing is expanded, nothing runs. A save may ask before replacing
// an existing file (Asking, on by default). The same object may be run again and again; it keeps
// its folder, types and name between runs.
#include <string>
#include <vector>

#include "toolkit/gui/button.h"
#include "toolkit/gui/drop_list.h"
#include "toolkit/gui/edit_string.h"
#include "toolkit/gui/file_list.h"
#include "toolkit/gui/label.h"
#include "toolkit/gui/top_window.h"

namespace tk {

class FileSel : public TopWindow {
public:
	enum Mode { OPEN, SAVE_AS, SELECT_DIR };

	FileSel();

	// Types. The one-argument form takes "label\tpatterns" (the patterns may be blank-padded).
	FileSel& Type(const std::string& label, const std::string& patterns);
	FileSel& Type(const std::string& label_tab_patterns);
	FileSel& AllFilesType(); // "All files", "*"
	FileSel& ClearTypes();
	int GetTypeCount() const { return static_cast<int>(types.size()); }
	FileSel& ActiveType(int i);
	int GetActiveType() const { return active_type; }
	// Added on saving when the typed name has no extension ("txt" or ".txt").
	FileSel& DefaultExt(const std::string& ext);
	FileSel& Multi(bool b = true) { multi = b; return *this; }
	FileSel& Asking(bool b = true) { asking = b; return *this; }
	FileSel& NoAsking() { return Asking(false); }
	// For the next run only: the question asked instead of the replace question when the chosen
	// file exists (after the file's name in bold), for a caller that does not replace it.
	FileSel& ExistingFileQuestion(const std::string& question) { existing_question = question; return *this; }

	// The folder shown (at the next run, and after one the folder shown when it closed).
	FileSel& ActiveDir(const std::string& folder);
	const std::string& GetActiveDir() const { return dir; }
	// Presets folder and name from a path; a bare name keeps the folder.
	FileSel& Set(const std::string& path);
	FileSel& PresetFile(const std::string& name);

	// The runs: true when the user chose, false when cancelled. An empty title gives the run's
	// own, in the current language.
	bool ExecuteOpen(const std::string& title = std::string());
	bool ExecuteSaveAs(const std::string& title = std::string());
	bool ExecuteSelectDir(const std::string& title = std::string());

	// The choice: full paths in the order chosen.
	std::string Get() const { return files.empty() ? std::string() : files.front(); }
	int GetCount() const { return static_cast<int>(files.size()); }
	const std::string& operator[](int i) const { return files[static_cast<size_t>(i)]; }
	const std::vector<std::string>& GetFiles() const { return files; }

	// What the user acts on, for keyboard-free use (tests, scripts).
	FileList& GetList() { return list; }
	EditString& GetNameField() { return name; }
	DropList& GetTypeList() { return type_list; }
	Mode GetMode() const { return mode; }
	void Accept(); // the OK button
	void GoParent();
	bool Key(dword key, int count) override;

private:
	struct FileType {
		std::string label;
		std::vector<std::string> patterns;
	};
	std::vector<FileType> types;
	int active_type = 0;
	std::string default_ext;
	bool multi = false;
	bool asking = true;
	std::string existing_question;
	Mode mode = OPEN;
	std::string dir;
	std::string preset_name;
	std::string typed_pattern; // a pattern typed into the name field, until the type changes
	std::vector<std::string> files;

	Label folder_label, name_label, type_label;
	EditString folder;
	Button up, ok, cancel;
	FileList list;
	EditString name;
	DropList type_list;

	bool Execute(Mode m, const std::string& title);
	void Load();
	void SetTexts();
	void SetDir(const std::string& folder);
	std::string Resolve(const std::string& typed) const;
	std::vector<std::string> TypedNames() const;
	void OnListSel();
	void OnListChoose();
};

} // namespace tk
