// The note and source files the cells of an import link to: named, gathered, saved once each.
#include <set>

#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "worksheetio/gedcom_importer.h"

namespace vm {

std::string GedcomFileName(std::string_view stem)
{
	std::string name;
	for(char c : stem) {
		unsigned char b = static_cast<unsigned char>(c);
		name += c == '/' || c == '\\' || b < 0x20 || b == 0x7F ? '_' : c;
	}
	// No dot-dot anywhere, so the name can never climb out of its folder, whatever joins it.
	size_t at;
	while((at = name.find("..")) != std::string::npos)
		name.replace(at, 2, "__");
	if(name.empty())
		name = "_";
	return name + ".txt";
}

std::string GedcomFilesFolder(const std::string& path)
{
	return tk::AppendFileName(tk::GetFileFolder(path), tk::GetFileTitle(path) + "_ged_files");
}

std::unique_ptr<tk::BackgroundSave> SaveGedcomFiles(GedcomFiles files)
{
	// A folder that cannot be made fails the saves of its files. They are made beside the caller too:
	// a few of them cost about as long as reading a small tree.
	std::set<std::string> folders;
	for(const auto& file : files)
		folders.insert(tk::GetFileFolder(file.first));
	return std::make_unique<tk::BackgroundSave>(std::move(files), [folders = std::move(folders)] {
		for(const std::string& folder : folders)
			tk::RealizePath(folder);
	});
}

namespace gedcom {

const std::string& Importer::Cited(const char* sub, const std::string& stem, const std::string& text)
{
	lookup.assign(sub).append("/").append(stem);
	if(auto it = names.find(lookup); it != names.end())
		return it->second;
	return LinkedFile(sub, stem, stem, &text);
}

const std::string& Importer::LinkedFile(const char* sub, const std::string& key, const std::string& stem, const std::string* cited)
{
	std::string& file = names[std::string(sub) + "/" + key];
	if(!file.empty())
		return file;
	const std::string folder = tk::AppendFileName(GedcomFilesFolder(path), sub);
	file = tk::AppendFileName(folder, GedcomFileName(stem));
	for(int n = 2; !named_files.insert(file).second; n++)
		file = tk::AppendFileName(folder, GedcomFileName(stem + "_" + std::to_string(n)));
	if(steps)
		steps->links.push_back({sub, key, stem, cited, file, {}});
	else if(cited)
		WriteLinked(file, *cited, false);
	return file;
}

void Importer::WriteLinked(const std::string& file, const std::string& text, bool inplace)
{
	if(!o.linkfiles)
		return;
	if(steps) {
		// A cited text comes with its naming: only a text in place comes here.
		steps->links.push_back({nullptr, {}, {}, nullptr, file, text});
		return;
	}
	auto [it, fresh] = linked.try_emplace(file, text);
	// A second text given in place for the same file is added to it rather than replacing it.
	if(fresh)
		return;
	if(inplace)
		it->second.append(kCrLf).append(kCrLf).append(text);
	else if(it->second != text)
		it->second = text;
}

void Importer::SaveFiles()
{
	// The linked files are the user's to keep.
	r.linked.reserve(linked.size());
	for(auto& [file, text] : linked)
		r.linked.emplace_back(file, std::move(text));
	linked.clear();
	if(!o.background)
		r.unwritten = SaveGedcomFiles(std::move(r.linked))->Wait();
}

void Importer::SavePendingTexts()
{
	for(Pending* p : {&note, &source})
		if(p->on) {
			WriteLinked(p->path, tk::TrimRight(p->text), true);
			*p = Pending();
		}
}

} // namespace gedcom

} // namespace vm
