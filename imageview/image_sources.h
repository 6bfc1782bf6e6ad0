#pragma once
// Where the viewer's pictures come from besides plain files: pages of a PDF rendered by
// pdftoppm and entries of ZIP archives, extracted below include/tmp. Entries are written under
// their plain file names only, so nothing from an archive lands outside its folder, and
// pdftoppm always gets its arguments one by one.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/unzip.h"
#include "toolkit/draw/image.h"

namespace vm {

// An archive entry that could not be read: its file name and why (a text to be translated).
struct ZipSkipped {
	std::string name;
	std::string reason;
};
// The text naming a damage, to be translated; empty for none.
std::string ZipDamageText(tk::ZipDamage damage);

// include/tmp/pdfimages and include/tmp/zipimages of the program folder.
std::string PdfImagesFolder();
std::string ZipImagesFolder();
// Deletes the folder with its contents and creates it again (mode 0755).
void RenewFolder(const std::string& folder);

// The file name of a PDF or archive as a folder name of its own: the title, or "untitled" when
// the title is empty or only dots (a file named "...zip" must never name the parent folder).
std::string ListFolderTitle(const std::string& path);

// pdftoppm's format option: "jpeg", "png" or "tiff"; anything else (a tampered setting) and an
// empty value give "jpeg".
std::string PdfFormat(const std::string& format);
// The extension pdftoppm writes for a format: "jpeg" gives "jpg", "tiff" gives "tif".
std::string PdfRasterExt(const std::string& format);
// Runs pdftoppm on `pdf`, writing the first page to `root` + "." + ext, or with `all_pages` one
// file per page "root-N.ext". False when pdftoppm could not be started.
bool RenderPdf(const std::string& pdf, const std::string& format, const std::string& root, bool all_pages);

// Extension sets, compared without regard to ASCII case.
bool IsPictureEntry(std::string_view name);   // .jpg .png .tif .gif .bmp .jpeg .tiff
bool IsTextEntry(std::string_view name);      // .txt .rtf
bool IsListedZipEntry(std::string_view name); // pictures, texts and .csv
// Folders and the entries of Mac archives (stored paths beginning "__" or "._").
bool IsSkippedZipEntry(std::string_view stored);

// Decodes the extracted picture at `path`; a picture too large for the memory puts its size into
// `too_large` or sets `stop`, which ends the search for one.
using ZipPictureDecoder = std::function<tk::Image(const std::string& path, tk::Size& too_large, bool& stop)>;

// The first picture of the archive that decodes, extracted into `folder` (text entries before it
// are extracted too); `picture` receives it. The path written, or empty when there is none.
// Damaged entries, and picture entries whose first bytes are no picture's, are passed over and
// listed in `skipped`; a picture too large for the memory ends the search, its size in
// `too_large`. `decode` decodes each picture (tk::LoadImageFile when not given).
std::string ExtractFirstZipPicture(const std::string& zip, const std::string& folder, tk::Image& picture,
                                   tk::Size* too_large = nullptr, std::vector<ZipSkipped>* skipped = nullptr,
                                   const ZipPictureDecoder& decode = nullptr);
// Every entry whose file name is `name` extracted into `folder` (a picture's only when its first
// bytes are a picture's), the last readable one winning;
// the path, or empty when none could be read. `damage` gets the reason when entries of that name
// were there but damaged.
std::string ExtractZipEntry(const std::string& zip, const std::string& name, const std::string& folder,
                            std::string* damage = nullptr);
// What ExtractZipImages returns when its progress asked it to stop.
constexpr int kZipExtractionStopped = -2;
// How far an extraction is: `done` entries written of the archive's `total`, and of the entry being
// written (none after each entry: `length` 0) `written` bytes of `length`.
struct ZipProgress {
	int done = 0, total = 0;
	uint64_t written = 0, length = 0;
	// The part of the whole extraction done, from 0 to 1.
	double Part() const
	{
		const double entry = length > 0 ? static_cast<double>(written) / static_cast<double>(length) : 0;
		return total > 0 ? std::min(1.0, (done + entry) / total) : 0;
	}
};
// The pictures and texts of the archive extracted into `folder`, each entry streamed to its file
// in a piece's memory; `progress` is asked after each entry and after each piece of an entry, and
// returns false to stop the extraction there: nothing is left of the entry it was writing.
// The number of entries written, -1 when the archive's directory cannot be read (an archive
// cut short), or kZipExtractionStopped; damaged entries, and picture entries whose first bytes
// are no picture's, are passed over and listed in `skipped`.
int ExtractZipImages(const std::string& zip, const std::string& folder,
                     const std::function<bool(const ZipProgress&)>& progress = nullptr,
                     std::vector<ZipSkipped>* skipped = nullptr);
// File names of the picture entries in archive order (a name may come twice).
std::vector<std::string> ZipPictureNames(const std::string& zip);

// The files of `folder` the image list shows: the picture, PDF and ZIP patterns matched without
// regard to case, regular files only, sorted by name ignoring ASCII case.
std::vector<std::string> ListImageFiles(const std::string& folder);

} // namespace vm
