#include "imageview/image_sources.h"

#include <algorithm>
#include <utility>

#include "toolkit/core/bytes.h"
#include "toolkit/core/files.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/process.h"
#include "toolkit/core/program_folder.h"
#include "toolkit/core/translate.h"
#include "toolkit/core/unzip.h"
#include "toolkit/draw/image_codecs.h"

namespace vm {

namespace {

bool HasExt(std::string_view name, std::initializer_list<std::string_view> exts)
{
	// Camera and scanner names are often upper case: "P1.JPG", "SCAN.PDF".
	std::string ext = tk::ToLowerAscii(tk::GetFileExt(name));
	return std::find(exts.begin(), exts.end(), ext) != exts.end();
}

// The plain file name of an entry, or empty when it cannot name a file of its own.
std::string EntryFileName(const std::string& stored)
{
	if(stored.find('\0') != std::string::npos)
		return std::string();
	std::string name = tk::ZipEntryFileName(stored);
	if(name == "." || name == "..")
		return std::string();
	return name;
}

// Calls `take` for every entry that is not a folder, with its file name; `take` reads or skips the
// entry. Ends at the end of the archive or when its directory cannot be read; a damaged entry
// only ends its own reading.
template <class Take>
void WalkEntries(tk::FileUnZip& zip, Take take)
{
	while(!zip.IsEof() && !zip.IsError()) {
		std::string name = zip.IsFolder() ? std::string() : EntryFileName(zip.GetPath());
		if(name.empty()) {
			zip.SkipFile();
			continue;
		}
		if(!take(name))
			break;
	}
}

// Before a picture entry is written out to be decoded: an entry whose first bytes are no
// picture's is passed over unread, however large it is, and added to `skipped`. A head that
// cannot be read is a damage, which the reading names.
bool PassOverNoPicture(tk::FileUnZip& zip, const std::string& name, std::vector<ZipSkipped>* skipped)
{
	std::string head = zip.ReadHead(8);
	if(head.empty() || tk::IsPictureHead(head))
		return false;
	if(skipped)
		skipped->push_back({name, tk::tt_("not a picture that can be decoded")});
	zip.SkipFile();
	return true;
}

// Asked while an entry is written, with its bytes written so far; false stops the writing.
using EntryStep = std::function<bool(uint64_t written)>;

// Writes the current entry as `name` into `folder`, a piece at a time, and moves to the next; the
// path, or empty. A damaged entry is added to `skipped`; nothing is left of an entry that was not
// written whole (damaged, the disk full, or stopped by `step`, which then sets `stopped`).
std::string WriteEntry(tk::FileUnZip& zip, const std::string& folder, const std::string& name,
                       std::vector<ZipSkipped>* skipped, const EntryStep& step = nullptr, bool* stopped = nullptr)
{
	bool read = false, whole = false, halted = false;
	const bool saved = tk::SaveFileInside(folder, name, [&](tk::SaveSink& sink) {
		read = true;
		uint64_t written = 0;
		whole = zip.ReadFileTo([&](std::string_view piece) {
			if(!sink.Write(piece))
				return false;
			written += piece.size();
			halted = step && !step(written);
			return !halted;
		});
		return whole;
	});
	// A name the folder refuses is never read: the walk still moves on.
	if(!read)
		zip.SkipFile();
	if(read && !whole && skipped && zip.GetDamage() != tk::ZipDamage::none)
		skipped->push_back({name, ZipDamageText(zip.GetDamage())});
	if(stopped)
		*stopped = halted;
	return saved && whole ? tk::AppendFileName(folder, name) : std::string();
}

} // namespace

std::string ZipDamageText(tk::ZipDamage damage)
{
	switch(damage) {
	case tk::ZipDamage::none: return std::string();
	case tk::ZipDamage::crc: return tk::tt_("damaged: its data fails the CRC check");
	case tk::ZipDamage::too_large: return tk::tt_("larger than 1 GiB");
	case tk::ZipDamage::encrypted: return tk::tt_("encrypted");
	case tk::ZipDamage::method: return tk::tt_("packed in a way this program cannot unpack");
	case tk::ZipDamage::broken: return tk::tt_("damaged: cut short or with wrong sizes");
	}
	return std::string();
}

std::string PdfImagesFolder()
{
	return tk::GetProgramFile("include/tmp/pdfimages");
}

std::string ZipImagesFolder()
{
	return tk::GetProgramFile("include/tmp/zipimages");
}

void RenewFolder(const std::string& folder)
{
	if(tk::DirectoryExists(folder))
		tk::DeleteFolderDeep(folder);
	tk::RealizePath(folder);
}

std::string ListFolderTitle(const std::string& path)
{
	std::string title = tk::GetFileTitle(path);
	if(title.find_first_not_of('.') == std::string::npos)
		return "untitled";
	return title;
}

std::string PdfFormat(const std::string& format)
{
	if(format == "png" || format == "tiff")
		return format;
	return "jpeg";
}

std::string PdfRasterExt(const std::string& format)
{
	if(format == "jpeg")
		return "jpg";
	if(format == "tiff")
		return "tif";
	return format;
}

bool RenderPdf(const std::string& pdf, const std::string& format, const std::string& root, bool all_pages)
{
	// A relative name beginning with "-" would be read as an option.
	std::string input = !pdf.empty() && pdf[0] == '-' ? "./" + pdf : pdf;
	std::vector<std::string> argv{"pdftoppm"};
	if(!all_pages)
		argv.push_back("-singlefile");
	argv.push_back("-" + PdfFormat(format));
	argv.push_back("-q");
	argv.push_back(input);
	argv.push_back(root);
	tk::RunOptions options;
	options.timeout_ms = 10 * 60 * 1000; // a PDF that never finishes must not hang the program
	return tk::RunProcess(argv, options).started;
}

bool IsPictureEntry(std::string_view name)
{
	return HasExt(name, {".jpg", ".png", ".tif", ".gif", ".bmp", ".jpeg", ".tiff"});
}

bool IsTextEntry(std::string_view name)
{
	return HasExt(name, {".txt", ".rtf"});
}

bool IsListedZipEntry(std::string_view name)
{
	return IsPictureEntry(name) || IsTextEntry(name) || HasExt(name, {".csv"});
}

bool IsSkippedZipEntry(std::string_view stored)
{
	if(!stored.empty() && (stored.back() == '/' || stored.back() == '\\'))
		return true;
	return stored.size() > 1 && (stored.substr(0, 2) == "__" || stored.substr(0, 2) == "._");
}

std::string ExtractFirstZipPicture(const std::string& zip, const std::string& folder, tk::Image& picture,
                                   tk::Size* too_large, std::vector<ZipSkipped>* skipped,
                                   const ZipPictureDecoder& decode)
{
	picture.Clear();
	tk::Size large;
	tk::FileUnZip unzip(zip);
	std::string found;
	WalkEntries(unzip, [&](const std::string& name) {
		// Mac archives carry "._name.jpg" resource files before the pictures: never pictures.
		if(IsSkippedZipEntry(unzip.GetPath()) || !(IsPictureEntry(name) || IsTextEntry(name))) {
			unzip.SkipFile();
			return true;
		}
		bool is_picture = IsPictureEntry(name);
		if(is_picture && PassOverNoPicture(unzip, name, skipped))
			return true;
		std::string path = WriteEntry(unzip, folder, name, skipped);
		if(!is_picture || path.empty())
			return true;
		// A picture that does not decode does not end the search; one too large for the memory
		// does, as the next one is most likely as large.
		bool stop = false;
		picture = decode ? decode(path, large, stop) : tk::LoadImageFile(path, &large);
		if(picture.IsEmpty())
			return large.IsEmpty() && !stop;
		found = path;
		return false;
	});
	if(too_large)
		*too_large = large;
	return found;
}

std::string ExtractZipEntry(const std::string& zip, const std::string& name, const std::string& folder,
                            std::string* damage)
{
	tk::FileUnZip unzip(zip);
	std::string found;
	std::vector<ZipSkipped> skipped;
	WalkEntries(unzip, [&](const std::string& entry) {
		if(entry != name || IsSkippedZipEntry(unzip.GetPath())) {
			unzip.SkipFile();
			return true;
		}
		if(IsPictureEntry(entry) && PassOverNoPicture(unzip, entry, &skipped))
			return true;
		std::string path = WriteEntry(unzip, folder, entry, &skipped);
		if(!path.empty())
			found = path;
		return true;
	});
	if(damage)
		*damage = found.empty() && !skipped.empty() ? skipped.back().reason : std::string();
	return found;
}

int ExtractZipImages(const std::string& zip, const std::string& folder, const std::function<bool(const ZipProgress&)>& progress,
                     std::vector<ZipSkipped>* skipped)
{
	tk::FileUnZip unzip(zip);
	if(unzip.IsError())
		return -1;
	ZipProgress at;
	at.total = unzip.GetCount();
	bool stopped = false;
	// Asked as the bar moves within a long entry too, so that a Stop takes at once.
	const EntryStep step = [&](uint64_t written) {
		at.written = written;
		return !progress || progress(at);
	};
	WalkEntries(unzip, [&](const std::string& name) {
		if(IsSkippedZipEntry(unzip.GetPath()) || !IsListedZipEntry(name)) {
			unzip.SkipFile();
			return true;
		}
		at.length = unzip.GetLength();
		at.written = 0;
		// An entry named like a picture is written out only when it begins as one.
		if(!(IsPictureEntry(name) && PassOverNoPicture(unzip, name, skipped)) &&
		   !WriteEntry(unzip, folder, name, skipped, step, &stopped).empty())
			at.done++;
		at.length = at.written = 0;
		stopped = stopped || (progress && !progress(at));
		return !stopped;
	});
	return stopped ? kZipExtractionStopped : at.done;
}

std::vector<std::string> ZipPictureNames(const std::string& zip)
{
	tk::FileUnZip unzip(zip);
	std::vector<std::string> names;
	WalkEntries(unzip, [&](const std::string& name) {
		if(!IsSkippedZipEntry(unzip.GetPath()) && IsPictureEntry(name))
			names.push_back(name);
		unzip.SkipFile();
		return true;
	});
	return names;
}

std::vector<std::string> ListImageFiles(const std::string& folder)
{
	static const char* const patterns[] = {"*.jpg", "*.jpeg", "*.jfif", "*.png", "*.tif",
	                                       "*.tiff", "*.bmp", "*.gif", "*.pdf", "*.zip"};
	// One pass over the folder: scan folders hold thousands of files.
	std::vector<std::string> names;
	for(std::string& name : tk::FindFiles(folder, "*"))
		for(const char* pattern : patterns)
			if(tk::PatternMatch(pattern, name, true)) {
				names.push_back(std::move(name));
				break;
			}
	auto lower = [](std::string s) {
		for(char& c : s)
			if(c >= 'A' && c <= 'Z')
				c = static_cast<char>(c - 'A' + 'a');
		return s;
	};
	std::vector<std::pair<std::string, std::string>> keyed;
	keyed.reserve(names.size());
	for(std::string& name : names)
		keyed.emplace_back(lower(name), std::move(name));
	std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
	names.clear();
	for(auto& k : keyed)
		names.push_back(std::move(k.second));
	return names;
}

} // namespace vm
