// Opening worksheet files: the file list, the import step, each file's layout and header, the
// merge of several files, and the completion of the worksheet.
#include "shell/vellumark.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <numeric>
#include <optional>
#include <span>

#include "toolkit/core/bytes.h"
#include "toolkit/core/charset.h"
#include "toolkit/core/files.h"
#include "toolkit/core/memory_pages.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/translate.h"
#include "toolkit/core/utf8.h"
#include "toolkit/gui/app.h"
#include "toolkit/gui/markup.h"
#include "toolkit/gui/prompt.h"
#include "toolkit/gui/read_guard.h"
#include "toolkit/draw/parallel_rows.h"
#include "worksheetio/csv_damage.h"
#include "worksheetio/csv_parts.h"
#include "worksheetio/csv_text.h"
#include "worksheetio/header_readers.h"
#include "worksheetio/import_files.h"
#include "worksheetio/open_memory.h"
#include "worksheetio/sheet_rows.h"

namespace {

const char* const kImportExts[] = {".dif", ".dbf", ".sxc", ".xml", ".ods", ".xls", ".xlsx", ".sdc", ".pxl", ".slk", ".ged", ".txt"};
const char* const kSheetExts[] = {".csv", ".cen", ".bmd", ".frg", ".dat", ".qdx"};

template <size_t N>
bool OneOf(const std::string& ext, const char* const (&list)[N])
{
	return std::find(std::begin(list), std::end(list), ext) != std::end(list);
}

std::string LowerExt(const std::string& path)
{
	return tk::ToLower(tk::GetFileExt(path));
}

// The merge test's form of a title line: trailing white space, case, quotes and apostrophes ignored.
std::string MergeKey(const std::string& title)
{
	std::string key = tk::ToLower(tk::TrimRight(title));
	std::erase(key, '"');
	std::erase(key, '\'');
	return key;
}

// Whether a cell shows no text, told from the stored value without making its text.
bool ShowsNoText(const tk::CellValue& v)
{
	if(v.IsEmptyText() || v.IsNull())
		return true;
	if(v.IsText() || v.IsError())
		return v.GetText().empty();
	return v.ToString().empty();
}

} // namespace

void vellumark::OpenRecentWorksheet(const std::string& path)
{
	pendingworksheet = path;
	OpenWorksheet();
}

bool vellumark::AskSaveWorksheet(const std::string& question)
{
	if(!worksheetgrid.IsModified())
		return true;
	int answer = tk::PromptYesNoCancel(question.empty() ? tk::t_("The current worksheet was modified. Do you want to save it?")
	                                                    : question);
	if(answer == tk::IDNO)
		return true;
	if(answer != tk::IDYES)
		return false;
	SaveCsv();
	// A save that failed, was cancelled or only opened its own question wrote nothing: the
	// command stops so that the typed rows stay where they are.
	if(worksheetgrid.IsModified())
		return false;
	SaveTempTemplate();
	return true;
}

void vellumark::ResetFullTextPanel()
{
	fulltextcol = -1;
	fulltextedit.Clear();
	fulltextlabel.SetText(std::string());
	fulltextactive = false;
	UpdateFullTextPane();
}

void vellumark::PrepareOpenChooser()
{
	const auto& s = settings;
	filesel.ClearTypes();
	std::string name = "CSV", mask = "*.csv ";
	if(s.exportbmd) { name += "/BMD"; mask += "*.bmd "; }
	if(s.exportreg) { name += "/FRG/DAT"; mask += "*.frg *.dat "; }
	if(s.exportcen) { name += "/CEN"; mask += "*.cen "; }
	if(s.exportqdx) { name += "/QDX"; mask += "*.qdx "; }
	filesel.Type(name + " Files\t " + mask);
	filesel.Type(tk::t_("CSV Files") + "\t*.csv");
	if(s.exportqdx)
		filesel.Type(tk::t_("QXD Files") + "\t*.qdx");
	if(s.exportbmd)
		filesel.Type(tk::t_("FreeBMD Files") + "\t*.bmd");
	if(s.exportreg)
		filesel.Type(tk::t_("FreeREG Files") + "\t*.frg *.dat");
	if(s.exportcen)
		filesel.Type(tk::t_("FreeCEN Files") + "\t*.cen");
	filesel.Type(tk::t_("IMPORT FreeBMD Search Result (txt)") + "\t*.txt");
	filesel.Type(tk::t_("IMPORT Gedcom (ged)") + "\t*.ged");
	if(s.exportextra) {
		filesel.Type(tk::t_("IMPORT DIF/DBF/SXC/ODS/XLS/XLSX/SDC/PXL/SLK") +
		             "\t*.dif *.dbf *.sxc *.ods *.xls *.xlsx *.sdc *.pxl *.slk");
		filesel.Type(tk::t_("All Files") +
		             "\t*.csv *.qdx *.bmd *.cen *.frg *.dat *.dif *.dbf *.sxc *.ods *.xls *.xlsx *.sdc *.pxl *.slk *.txt *.ged");
	}
	else
		filesel.Type(tk::t_("All Files") + "\t*.csv *.qdx *.bmd *.cen *.frg *.txt *.ged");
	filesel.ActiveType(filesel.GetTypeCount() - 1);
	if(!importfolder.empty())
		filesel.ActiveDir(importfolder);
	filesel.Multi(true);
}

std::string vellumark::WindowTitleFor(const std::string& path) const
{
	return tk::GetFileName(path) + " - " + settings.titleprefix + "  Vellumark" + editionsuffix + " " + versionstring;
}

void vellumark::ResetWindowTitle()
{
	Title(settings.titleprefix + " Vellumark" + editionsuffix + " " + versionstring);
}

void vellumark::OpenWorksheet()
{
	// Memory that runs out while the files are read ends the open with a message; the program
	// goes on with the sheet it showed (the new one is made aside; once put in place, a half-made
	// one is emptied by OpenWorksheetFiles, never kept).
	std::string reading;
	tk::ReadWithinMemory([&] { OpenWorksheetFiles(reading); },
	                     [&] {
		                     progress.Close();
		                     return tk::GetFileName(reading);
	                     });
}

void vellumark::DropHalfLoadedSheet()
{
	worksheetgrid.ClearRows();
	worksheetgrid.ClearModified();
	worksheetloaded = false;
	worksheetpath.clear();
	confirmedpath.clear();
	ResetWindowTitle();
}

void vellumark::OpenWorksheetFiles(std::string& reading)
{
	// An import's linked files are saved once the open has ended, however it ends.
	struct SaveLinkedFilesAtEnd {
		vellumark& w;
		~SaveLinkedFilesAtEnd() { w.StartGedcomFiles(); }
	} savelinked{*this};
	// An import's wish to hide the empty columns is for its own open, however that ends.
	struct ForgetHideEmpty {
		bool& hide;
		~ForgetHideEmpty() { hide = false; }
	} forgethide{hideemptyonload};
	progress.Reset();
	progress.SetText(tk::t_("Reading ") + tk::GetFileTitle(worksheetpath));
	progress.Set(0, 100);
	if(searchfilteron)
		CloseSearchFilter();

	std::vector<std::string> files;
	if(!commandlinefile.empty()) {
		files = commandlinefiles;
		commandlinefile.clear();
	}
	else if(!pendingworksheet.empty()) {
		// Taken first: the save the question may make refreshes the tool bars, which forget it.
		const std::string pending = pendingworksheet;
		if(!AskSaveWorksheet())
			return;
		files = {pending};
		pendingworksheet.clear();
	}
	else {
		if(!AskSaveWorksheet())
			return;
		ResetFullTextPanel();
		PrepareOpenChooser();
		if(!filesel.ExecuteOpen()) {
			progress.Close();
			return;
		}
		files = filesel.GetFiles();
		if(files.empty()) {
			progress.Close();
			tk::PromptOK(tk::MarkupEscape("file error!"));
			return;
		}
	}
	if(files.empty()) {
		progress.Close();
		return;
	}
	// The new sheet is made aside and put in place of the one shown at the end (InstallOpenedSheet):
	// until then a file refused, a Stop or memory that runs out leaves the sheet, its file, title,
	// status and headers as they were. A later file of a merge that is refused is skipped with its
	// message.
	vm::OpenedSheet sheet;
	sheet.grid = worksheetgrid.MakeAside();
	sheet.firstfile = files[0];
	size_t fi = 0;
	// Shows the refusal; true when the open ends with it.
	auto refuse = [&](const std::string& message) {
		if(fi == 0)
			progress.Close();
		tk::Exclamation(message);
		return fi == 0;
	};
	const bool merge = files.size() > 1;
	const std::string mergebase = files[0];
	AddRecentWorksheet(files[0]);

	const bool extended = settings.extendedchars == 1;
	std::vector<std::string> rows;
	std::vector<std::string> fields;
	const vm::RowLoader loader = OpenRowLoader(sheet);
	// The user's Stop is asked between the phases of each file's reading as well as in its rows,
	// and once more when all are read: whenever it comes, the open ends there (see its end below).
	bool stopped = false;
	const auto stopasked = [&] { return stopped = stopped || progress.Canceled(); };
	const vm::StopAsked canceled = [&] { return progress.Canceled(); };
	std::unique_ptr<vm::RowLoading> loading; // from the first file's columns on
	std::string mergekey;
	// The columns a converter's sheet filled, when its rows are all the sheet has.
	std::optional<std::vector<bool>> filledcolumns;
	size_t filledrows = 0;
	bool takentitles = true;
	bool anyconverted = false;
	char separator = ',';
	for(fi = 0; fi < files.size(); fi++) {
		std::string source = reading = files[fi];
		AddRecentWorksheet(source);
		std::string ext = LowerExt(source);
		const std::string original = source;
		bool converted = false;
		if(OneOf(ext, kImportExts)) {
			progress.SetText(tk::t_("Importing ") + tk::GetFileTitle(source));
			progress.Set(25, 100);
			if(!ConvertImportFile(source)) {
				if(ext == ".txt") {
					OpenTextPadFile(source);
					if(tabview.GetCount() == 3)
						tabview.Set(2);
				}
				progress.Close();
				if(fi == 0)
					return;
				continue;
			}
			progress.Set(65, 100);
			source = importtemp;
			tk::Sleep(100);
			progress.Set(100, 100);
			converted = anyconverted = true;
			ext = ".csv";
		}
		importfolder = filesel.GetActiveDir().empty() ? tk::GetFileFolder(original) : filesel.GetActiveDir();

		const std::string path = tk::UnixPath(source);
		// A conversion's intermediate file goes however the reading of this file ends.
		struct RemoveAtEnd {
			std::string path;
			~RemoveAtEnd() { tk::RemoveIntermediateFile(path); }
		} intermediate{converted ? path : std::string()};
		const std::string filename = tk::MarkupEscape(tk::GetFileName(path));
		// A converter that keeps its sheet writes no file; the others' files are read, then deleted.
		std::optional<vm::ConvertedSheet> convertedsheet;
		if(converted)
			convertedsheet = vm::TakeConvertedSheet(path);
		bool readable = convertedsheet.has_value();
		int64_t bytes = 0;
		if(!convertedsheet) {
			bytes = tk::GetFileLength(path);
			// Every phase of a file's read asks Stop, so its window offers it from the start.
			if(bytes >= vm::kOpenProgressBytes)
				progress.CanStop().Create();
			if(!vm::OpenFitsMemoryLeft(bytes)) {
				if(refuse(tk::ReadFailureMessage(tk::GetFileName(path), tk::ReadFailure::TooLarge)))
					return;
				continue;
			}
		}
		// The bar fills while the file is read, the first half with its bytes read, the second
		// with the bytes its records are counted in.
		const auto readbar = [&](size_t done, bool counting) {
			const int64_t half = int64_t(500) * static_cast<int64_t>(std::min<size_t>(done, static_cast<size_t>(bytes))) /
			                     std::max<int64_t>(bytes, 1);
			progress.Set(static_cast<int>(counting ? 500 + half : half), 1000);
		};
		// The bytes as read, or their UTF-8 conversion; `text` is whichever holds the file.
		tk::ReadFailure unread = tk::ReadFailure::None;
		tk::PageBuffer filebytes = convertedsheet ? tk::PageBuffer() : tk::LoadBigFile(path, &readable, &unread, [&](size_t done) {
			readbar(done, false);
			return progress.Canceled();
		});
		std::string decoded;
		// A converter's sheet gives its cells as they stand where reading its text would give them
		// so: only its title line is read then. Any other is read from its whole text, as its file.
		bool straight = convertedsheet && convertedsheet->Straight(extended);
		std::string_view text = !convertedsheet ? filebytes.View()
		                        : straight      ? std::string_view(convertedsheet->Head())
		                                        : std::string_view(convertedsheet->Text());
		auto release = [&] {
			text = {};
			filebytes.Free();
			decoded.clear();
			decoded.shrink_to_fit();
			convertedsheet.reset();
		};
		if(unread == tk::ReadFailure::Stopped && stopasked())
			break;
		if(!readable) {
			if(refuse(tk::UnreadMessage(path, unread, tk::t_("Cannot open file") + " [* " + tk::MarkupEscape(path) + "]")))
				return;
			continue;
		}
		readbar(text.size(), false);
		if(stopasked())
			break;
		if(!OneOf(ext, kSheetExts)) {
			if(refuse(filename + " " + tk::t_("is not a compatible file") + "."))
				return;
			continue;
		}
		// A big text is scanned on several threads.
		const int threads = std::min(tk::UsableCores(), 4);
		// A file that is not UTF-8 is read in the CHARSET set when that is a single-byte set, so that
		// files written with it come back whole; under the UTF-8 setting it is read as Windows-1252,
		// the set of older exports, and goes back in it while it holds the sheet's letters. A UTF-8
		// file with a few stray bytes stays UTF-8, its stray bytes kept in their cells.
		if(tk::IsCharsetConvertible(settings.charset) && !(convertedsheet && (straight || convertedsheet->PrintableAscii()))) {
			const tk::TextEncoding how = tk::DecodeText(text, settings.charset, decoded,
			                                            tk::ScanParts{tk::RunParts, threads, vm::OpenPartBytes(text.size(), threads)});
			if(how.Converted()) {
				filebytes.Free();
				text = decoded;
			}
			sheet.badbytes += how.badbytes;
			// A file marked as UTF-8 or UTF-16 goes back so.
			if(fi == 0)
				sheet.mark = how.mark;
			if(fi == 0 && how.charset != tk::CHARSET_UTF8 && how.charset != tk::ResolveCharset(settings.charset)) {
				sheet.charset = how.charset;
				sheet.charsetsetting = settings.charset;
			}
		}
		if(stopasked())
			break;
		// Plain CSV and QDX files are read straight from their bytes into the grid after their
		// first lines: no copy of the whole text is ever made.
		const bool plain = ext == ".csv" || ext == ".qdx";
		std::vector<size_t> offsets;
		// A file of one huge line spends this phase on it: Stop is heeded within it too.
		const auto readlayout = [&] {
			return plain ? vm::ReadFileLayoutHead(text, ext, extended, 40, offsets, canceled)
			             : vm::ReadFileLayout(text, ext, extended, canceled);
		};
		vm::FileLayout layout = readlayout();
		// The title line alone must read as a plain sheet's, in the sheet's own separator.
		if(straight && !layout.stopped &&
		   !(plain && !layout.searchresult && !layout.offset && layout.data == 1 && offsets.size() == 2 &&
		     offsets[1] == convertedsheet->Body() && (fi == 0 ? layout.separator : separator) == ',')) {
			straight = false;
			text = convertedsheet->Text();
			layout = readlayout();
		}
		if(stopasked())
			break;
		// Line ends, quotes and the widest record, read before any of the text is let go.
		const bool lf = std::memchr(text.data(), '\n', text.size()) != nullptr;
		const char lineend = lf ? '\n' : '\r';
		std::vector<vm::CsvPart> textparts;
		const char filesep = fi == 0 ? layout.separator : separator;
		// A record carried over line ends that took in the lines of other records: a quote was lost
		// or is stray. A converter's sheet has its quotes right.
		const vm::FoldTest foldtest{filesep, extended, vm::CountCsvFields(layout.title, filesep),
		                            plain && layout.data < offsets.size() ? offsets[layout.data] : 0};
		const vm::RecordTest folded = [&](std::string_view whole, size_t start, size_t stop) {
			return vm::RecordFolded(whole, start, stop, foldtest);
		};
		// Asked once for each step of bytes counted.
		size_t counted = 0;
		const vm::LineCount count = vm::CountLinesInParts(
			text, lineend, filesep, vm::kMaxColumns, vm::OpenPartBytes(text.size(), threads), threads, &textparts,
			convertedsheet ? vm::RecordTest() : folded, [&] {
				counted += vm::kCountStep;
				readbar(counted * static_cast<size_t>(std::max<int64_t>(bytes, 1)) / std::max<size_t>(text.size(), 1), true);
				return progress.Canceled();
			});
		// The line of the file where byte `at` stands.
		const auto lineof = [&](size_t at) {
			return std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), lineend));
		};
		// A quote that opened at `at` and `what` it did, as the file's damage; named by its line.
		const auto damage = [&](size_t at, const std::string& what) {
			return filename + " " + tk::t_("is damaged") + ": " + tk::t_("the quote opened in line") + " " + lineof(at) +
			       " " + what + ".";
		};
		const std::string brokenquote =
			count.openquote == std::string_view::npos ? std::string() : damage(count.openquote, tk::t_("is never closed"));
		const std::string foldingquote = count.foldquote == std::string_view::npos
		                                     ? std::string()
		                                     : damage(count.foldquote, tk::t_("closes in line") + " " + lineof(count.foldend));
		// Only a record that may be too wide needs its line (the text may be let go before it is
		// counted exactly).
		const std::string widequote = count.spanquote == std::string_view::npos || count.most + 1 <= vm::kMaxColumns
		                                  ? std::string()
		                                  : damage(count.spanquote, tk::t_("runs past the column limit"));
		if(stopasked())
			break;
		readbar(text.size(), true);
		// A folded record lies before a quote left open at the end, so it is named first: it is
		// where the quotes went out of step. Either is named before the file's width is measured.
		if(const std::string& damaged = foldingquote.empty() ? brokenquote : foldingquote; !damaged.empty()) {
			if(refuse(damaged))
				return;
			continue;
		}
		if(!plain)
			release();
		vm::HeaderResult header = vm::ReadHeader(layout, ext);
		if(header.Failed()) {
			if(refuse(filename + " " + header.failure))
				return;
			continue;
		}

		const bool stream = plain && !layout.searchresult && !layout.offset && layout.data < offsets.size();
		// A streamed body is read from the text: the first lines' copies go.
		if(stream)
			std::vector<std::string>().swap(layout.lines);
		if(plain && !stream) {
			layout = vm::ReadFileLayout(text, ext, extended);
			vm::ReadHeader(layout, ext);
			release();
		}
		std::string_view body = stream ? text.substr(offsets[layout.data]) : std::string_view();
		const size_t titlecount = vm::CountCsvFields(layout.title, filesep);
		const size_t collected = rows.size();
		size_t widest = titlecount, bodylines = 0, bodycrs = 0, bodyrecords = 0;
		// The converter's cells are counted and measured already.
		const bool ownrows = straight && stream;
		if(ownrows) {
			bodylines = bodyrecords = convertedsheet->RowCount();
			widest = std::max(widest, convertedsheet->Width());
		}
		else if(stream) {
			// Separators per record bound the field count from above, and a record holds no more
			// separators than bytes: only records longer than the limit are counted, and only a
			// file past it is counted exactly.
			// Lone CRs count the rows only in a file without line feeds.
			(lf ? bodylines : bodycrs) = count.ends;
			// The first lines before the body are records of a line each.
			bodyrecords = count.records - std::min(count.records, layout.data);
			if(count.most + 1 > vm::kMaxColumns)
				vm::StreamCsvRows(body, filesep, extended, [&](vm::CsvFields f, bool) { widest = std::max(widest, f.size()); });
		}
		else {
			vm::CollectRows(layout, true, settings.showfsoffsets != 0, extended, rows);
			widest = std::max(titlecount, vm::WidestRow(rows, collected, filesep));
		}
		if(widest > vm::kMaxColumns) {
			rows.resize(collected);
			if(!widequote.empty()) {
				if(refuse(widequote))
					return;
				continue;
			}
			if(refuse(filename + " " + tk::t_("has") + " " + std::to_string(widest) + " " + tk::t_("columns; at most") +
			          " " + std::to_string(vm::kMaxColumns) + " " + tk::t_("can be opened") + "."))
				return;
			continue;
		}
		if(stopasked())
			break;
		if(fi == 0) {
			separator = layout.separator;
			// Only a merge compares title lines.
			if(merge)
				mergekey = MergeKey(layout.title);
			const std::optional<bool> taken = TitlesTaken(layout.title);
			if(!taken) {
				stopped = true;
				break;
			}
			takentitles = *taken;
			AddOpenedColumns(sheet, layout.title, separator, takentitles);
		}
		else if(MergeKey(layout.title) != mergekey) {
			rows.resize(collected);
			tk::PromptOK(tk::t_("You cannot mix file structures when merging") + ".&" +
			             tk::MarkupEscape(tk::GetFileTitle(original)) + " " + tk::t_("was not merged") + ".&");
			continue;
		}
		// The header lists and switches of the file taken in last; a switch once on stays on.
		header.exportqdx = header.exportqdx || sheet.header.exportqdx;
		header.exportbmd = header.exportbmd || sheet.header.exportbmd;
		header.exportcen = header.exportcen || sheet.header.exportcen;
		header.exportreg = header.exportreg || sheet.header.exportreg;
		if(!header.hasreg && sheet.header.hasreg) {
			header.hasreg = true;
			header.reginfo = std::move(sheet.header.reginfo);
		}
		sheet.header = std::move(header);
		if(!loading)
			loading = std::make_unique<vm::RowLoading>(*sheet.grid, loader, 0);
		if(!takentitles)
			rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(collected), std::move(layout.title));
		// The records of the file, as the bar counts them.
		const size_t records = rows.size() - collected + (stream ? bodyrecords : 0);
		if(stream) {
			const size_t lines = bodylines ? bodylines : bodycrs;
			loading->Expect(static_cast<int>(rows.size() - collected + std::max(lines, bodyrecords) + 1),
			                static_cast<int>(rows.size() - collected + (bodyrecords ? bodyrecords : lines)));
		}
		else
			loading->Expect(static_cast<int>(rows.size() - collected));
		progress.SetText(tk::t_("Loading  ") + std::to_string(records) + " Records");
		for(size_t r = collected; r < rows.size(); r++) {
			if(tk::TrimView(rows[r]).empty())
				continue;
			vm::SplitCsvInto(rows[r], separator, fields);
			loading->Add(fields);
		}
		rows.resize(collected);
		const auto add = [&](vm::CsvFields f) { loading->Add(f); };
		const auto ownrow = [&](int i, std::span<tk::CellValue> cells) {
			convertedsheet->TakeRow(static_cast<size_t>(i), cells);
		};
		// Made already, they go into their rows as they stand.
		const bool tookrows = ownrows && (loading->AddRows(static_cast<int>(convertedsheet->RowCount()),
		                                                   static_cast<int>(convertedsheet->Width()), ownrow) ||
		                                  convertedsheet->Rows(extended, add));
		if(tookrows && files.size() == 1 && !loader.replace) {
			filledcolumns = convertedsheet->FilledColumns();
			filledrows = convertedsheet->RowCount();
		}
		if(stream && !tookrows) {
			// The file's bytes are let go behind the reader, so that the text and the full grid
			// are never held at once.
			const size_t start = offsets[layout.data];
			// A big text goes in whole huge pages: what it keeps a little longer is nothing beside
			// it, a huge page given back in part is split first, and one given back whole is taken
			// again whole by the cells.
			const uintptr_t huge = text.size() >= (size_t(64) << 20) ? uintptr_t(2) << 20 : 1;
			const uintptr_t at = reinterpret_cast<uintptr_t>(text.data());
			// A small text is kept whole: its pages, given back, would cost more to take again at
			// the next open than they save.
			const bool forget = text.size() >= (size_t(4) << 20);
			// Bytes [from, to) of the body are read for good: the whole pages inside go (at a part's
			// start only those wholly of that part, which may still be read behind it). Gives the
			// first byte still kept, the next `from`.
			const auto forgetbody = [&](size_t from, size_t to) -> size_t {
				const uintptr_t first = from == 0 ? at + start : (at + start + from + huge - 1) / huge * huge;
				const uintptr_t end = (at + start + to) / huge * huge;
				if(!forget || end <= first)
					return from;
				tk::ForgetPages(text.data(), first - at, end - at);
				return end - at - start;
			};
			// The body is read in the parts its text was counted in.
			std::vector<vm::CsvPart> parts = vm::PartsFrom(text, textparts, start);
			if(const size_t partbytes = vm::OpenPartBytes(body.size(), threads); parts.empty() && partbytes)
				parts = vm::CutCsvText(body, lineend, partbytes, threads);
			if(parts.size() > 1) {
				loading->AddParts(body, parts, separator, extended, threads, forgetbody);
				forgetbody(0, body.size());
			}
			else {
				size_t kept = 0;
				// A Stop ends the reading of the rest at once.
				struct RowsStopped {};
				try {
					vm::StreamCsvRows(
						body, separator, extended,
						[&](vm::CsvFields f, bool blank) {
							if(!blank && !loading->Add(f))
								throw RowsStopped();
						},
						[&](size_t done) { kept = forgetbody(kept, done); });
				}
				catch(const RowsStopped&) {
				}
			}
		}
		release();
		if(fi == 0)
			sheet.path = converted ? tk::ForceExt(original, ".csv") : source;
		if(loading->Stopped()) {
			stopped = true;
			break;
		}
	}

	if(!loading) {
		// Nothing of a new sheet was made: every file refused, or a Stop before the first rows.
		progress.Close();
		if(stopped)
			tk::Exclamation(tk::MarkupEscape(tk::t_("File Loading was stopped!")));
		return;
	}
	const vm::LoadResult loaded = loading->Finish();
	loading.reset();
	// The last look at the Stop, once every row is in (the bar full): from here on the window
	// offers none.
	if(!stopped)
		progress.Set(progress.GetTotal(), progress.GetTotal());
	const bool late = !stopped && progress.Canceled();
	progress.CanStop(false);
	// A Stop once the rows were all read, or before any was, ends the open with the sheet shown
	// as it was.
	if(late || (stopped && sheet.grid->GetRowCount() == 0)) {
		progress.Close();
		tk::Exclamation(tk::MarkupEscape(tk::t_("File Loading was stopped!")));
		return;
	}
	if(!loaded.errors.empty()) {
		tk::Exclamation(tk::MarkupEscape(tk::t_("The following column errors were found") + "... \n" + loaded.errors + "\n" +
		                                  tk::t_("Any extra columns were added with title 'error'") + ".\n"));
	}
	// A Stop in the rows keeps those read so far as a sheet without a file: only Save As, with a
	// name the user chooses, can write them (the file they came from lacks nothing).
	if(stopped) {
		progress.Close();
		tk::Exclamation(tk::MarkupEscape(tk::t_("File Loading was stopped!") + "\n" + tk::t_("Records may be missing!")));
		sheet.path.clear();
	}
	// Memory that runs out from here on leaves no half-made sheet behind, so that no Save can
	// write it over a file.
	struct DropIfUnwound {
		vellumark& w;
		const int unwinding = std::uncaught_exceptions();
		~DropIfUnwound()
		{
			if(std::uncaught_exceptions() > unwinding)
				w.DropHalfLoadedSheet();
		}
	} dropifunwound{*this};
	InstallOpenedSheet(sheet);
	sheet.grid.reset();

	SetupCellEditors();
	// Made a megabyte of a title at a time, so that a huge title is not copied whole besides the key.
	titlekey.clear();
	size_t titlebytes = 0;
	for(int c = 0; c < worksheetgrid.GetColumnCount(); c++)
		titlebytes += worksheetgrid.GetHeader(c).size();
	titlekey.reserve(titlebytes);
	std::string piece;
	for(int c = 0; c < worksheetgrid.GetColumnCount(); c++)
		for(std::string_view rest = worksheetgrid.GetHeader(c); !rest.empty();) {
			size_t n = std::min(rest.size(), size_t(1) << 20);
			// A character is lowered whole.
			while(n < rest.size() && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80)
				n++;
			tk::ToLower(rest.substr(0, n), piece);
			std::erase_if(piece, [](char ch) { return ch == '\'' || ch == ' ' || ch == '-' || ch == '_'; });
			titlekey += piece;
			rest.remove_prefix(n);
		}
	const std::string rowcount = std::to_string(worksheetgrid.GetRowCount());
	statusfile = " [" + tk::t_("datafile") + ":" + tk::GetFileName(worksheetpath) + "] ";
	statustemplate.clear();
	statusconditions.clear();
	statusrecords = " [" + tk::t_("records") + ":" + rowcount + "] ";
	UpdateStatusLabel();
	MatchTemplate();

	worksheetloaded = true;
	// Numbered once, now that the sheet counts as loaded; the column updates below leave them.
	RefreshRowNumbers();
	ApplyOptions();
	UpdateColumns();
	ApplyGridStyle();
	SetDocumentLoadedState();
	worksheetgrid.ClearModified();
	cellentered = false;
	UpdateFullTextPane();
	ToggleAdvancedColumnOptions();
	if(clippastedialog.IsOpen())
		clippastedialog.paste.Enable();
	// A note of the sheet that was replaced says nothing of this one.
	statusnote.clear();
	if(stopped) {
		// Rows of no file, named so; not yet written anywhere in this form.
		worksheetgrid.SetModified();
		confirmedpath.clear();
		ResetWindowTitle();
		statusfile = " [" + tk::t_("open stopped: these rows have no file") + "] " + FileCharsetNote();
		UpdateStatusLabel();
	}
	else {
		if(merge) {
			worksheetpath = tk::ForceExt(mergebase, ".new.csv");
			statusrecords = " [" + tk::t_("merged records") + ":" + rowcount + "] ";
		}
		// Only a file the user named himself may be replaced by Save without a question.
		confirmedpath = merge || anyconverted ? std::string() : worksheetpath;
		Title(WindowTitleFor(worksheetpath));
		statusfile = " [" + tk::t_("datafile") + ":" + tk::GetFileName(worksheetpath) + "] " + FileCharsetNote();
		UpdateStatusLabel();
	}

	progress.Set(100, 100);
	worksheetgrid.Refresh();
	ShowAllColumns();
	UpdateColumns();
	if(hideemptyonload) {
		worksheetgrid.SetModified();
		const int cols = worksheetgrid.GetColumnCount(), nrows = worksheetgrid.GetRowCount();
		std::vector<int> empty(static_cast<size_t>(std::min(cols, columncontrol.GetRowCount())));
		std::iota(empty.begin(), empty.end(), 0);
		// A converter's cells are known without a look at the rows: each field it had shows text,
		// every other cell is an empty text.
		if(filledcolumns && filledcolumns->size() == static_cast<size_t>(cols) && filledrows == static_cast<size_t>(nrows))
			std::erase_if(empty, [&](int c) { return (*filledcolumns)[static_cast<size_t>(c)]; });
		else {
			// Row by row over the columns not yet known to show text: each row's cells lie together.
			for(int r = 0; r < nrows && !empty.empty(); r++) {
				const std::span<const tk::CellValue> cells = worksheetgrid.GetStoredRow(r);
				size_t kept = 0;
				for(int c : empty) {
					empty[kept] = c;
					kept += static_cast<size_t>(c) >= cells.size() || ShowsNoText(cells[static_cast<size_t>(c)]);
				}
				empty.resize(kept);
			}
		}
		for(int c : empty) {
			progress.Set(c, cols);
			columncontrol.Set(c, 1, 0);
		}
		UpdateColumns();
		progress.Close();
	}
	HoldProgress(200);
}
