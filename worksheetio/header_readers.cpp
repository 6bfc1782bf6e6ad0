#include "worksheetio/header_readers.h"

#include <functional>

#include "toolkit/core/bytes.h"
#include "toolkit/core/text_case.h"
#include "toolkit/core/translate.h"
#include "worksheetio/csv_text.h"

namespace vm {

namespace {

// T becomes the line at N and N moves on; at the end of the lines both stay.
void Advance(FileLayout& f)
{
	if(f.data < f.lines.size())
		f.title = f.lines[f.data++];
}

std::string Field(const std::vector<std::string>& fields, size_t i)
{
	return i < fields.size() ? fields[i] : std::string();
}

// Field 1 with trailing white space removed and upper-cased.
std::string FirstKey(const std::vector<std::string>& fields)
{
	return tk::ToUpper(tk::TrimRight(Field(fields, 0)));
}

// The key of a header field: trailing white space removed, upper-cased, blanks removed.
std::string KeyOf(std::string_view field)
{
	std::string key = tk::ToUpper(tk::TrimRight(field));
	std::erase(key, ' ');
	return key;
}

// A field's first bytes that are read for its key when the field is longer. Keys are compared
// with none longer than kLongestKey: a head whose key is longer already tells the whole key apart,
// so that a title line of one huge field costs no copy of it. Only a head of blanks, quotes and
// white space falls back to the whole field.
constexpr size_t kHeadBytes = 4096;
constexpr size_t kLongestKey = 7;

std::string BoundedKey(size_t size, const std::function<std::string(size_t)>& keyofhead)
{
	if(size > kHeadBytes) {
		std::string key = keyofhead(kHeadBytes);
		if(key.size() > kLongestKey)
			return key;
	}
	return keyofhead(size);
}

// The key of field 1 of `line` (or its long head, as above).
std::string FirstFieldKey(std::string_view line, char separator)
{
	const std::string_view raw = line.substr(0, FirstCsvFieldSize(line, separator));
	return BoundedKey(raw.size(), [&](size_t n) { return KeyOf(SplitCsv(raw.substr(0, n), separator)[0]); });
}

// Field 1 of `line` with trailing white space removed, built alone.
std::string FirstFieldTrimmed(std::string_view line, char separator)
{
	std::string field = SplitCsv(line.substr(0, FirstCsvFieldSize(line, separator)), separator)[0];
	while(!field.empty() && tk::IsTrimByte(field.back()))
		field.pop_back();
	return field;
}

HeaderResult Refuse(const std::string& message)
{
	HeaderResult r;
	r.failure = message;
	return r;
}

} // namespace

HeaderResult ReadQdxHeader(FileLayout& f, bool qdx)
{
	HeaderResult r;
	const std::string key = FirstFieldKey(f.title, f.separator);
	if(key.size() > 4 && key.starts_with("+INFO"))
		return Refuse(tk::t_("is either a FreeBMD or FreeREG file") + "&" +
		              tk::t_("Rename it with the correct suffix and try again."));
	if(CountCsvFields(f.title, f.separator) == 25) {
		std::string s = "." + f.title;
		std::erase(s, '"');
		std::erase(s, ' ');
		size_t block = s.find("<INFO>"), info = s.find("INFO");
		if(s.find(",,,,,,,,,") != std::string::npos && (block == std::string::npos || block == 1) &&
		   (info == std::string::npos || info == 1))
			return Refuse(tk::t_("appears to be a FreeCEN file.&Rename it with a '.cen' suffix and try again."));
	}
	if(key != "<INFO>") {
		if(qdx)
			return Refuse(tk::t_("is not a QDX file"));
		return r;
	}
	r.filetype = "QDX";
	bool complete = false;
	for(int examined = 0; examined < 13 && f.data < f.lines.size(); examined++) {
		Advance(f);
		std::string value = FirstFieldTrimmed(f.title, f.separator);
		if(BoundedKey(value.size(), [&](size_t n) { return KeyOf(std::string_view(value).substr(0, n)); }) == "</INFO>") {
			Advance(f);
			complete = true;
			break;
		}
		if(r.qdxvalues.size() < 10)
			r.qdxvalues.push_back(value);
	}
	if(!complete && qdx)
		return Refuse(tk::t_("has a bad header"));
	r.exportqdx = true;
	return r;
}

HeaderResult ReadFreeBmdHeader(FileLayout& f)
{
	HeaderResult r;
	r.hasbmd = true;
	r.bmdinfo.assign(10, std::string());
	const std::string refusal = tk::t_("does not have a FreeBMD 'flat' header.");
	for(int attempt = 0; attempt < 5; attempt++) {
		std::vector<std::string> fields = SplitCsv(f.title, f.separator);
		std::string key = FirstKey(fields);
		if(key == "+INFO") {
			if(fields.size() < 6)
				return Refuse(refusal);
			r.bmdinfo.assign(fields.size(), std::string());
			for(size_t i = 0; i < 6; i++)
				r.bmdinfo[i] = fields[i];
			Advance(f);
		}
		else if(key == "+FORMAT") {
			std::string title;
			for(size_t i = 1; i < fields.size(); i++)
				title += (i > 1 ? ",\"" : "\"") + fields[i] + "\"";
			f.title = title;
			r.filetype = "BMD";
			r.exportbmd = true;
			return r;
		}
	}
	return Refuse(refusal);
}

HeaderResult ReadFreeCenHeader(FileLayout& f)
{
	HeaderResult r;
	const std::string refusal = tk::t_("does not have a FreeCEN header.");
	std::vector<std::string> fields = SplitCsv(f.title, f.separator);
	if(fields.size() != 25)
		return Refuse(refusal);
	r.hascen = true;
	r.ceninfo.assign(fields.begin(), fields.end());
	f.title = f.Line(f.data);
	std::string format = f.Line(f.data + 1);
	f.data += 2;
	size_t at = format.find(",###a,");
	if(at == std::string::npos || at == 0)
		return Refuse(refusal);
	r.filetype = "CEN";
	r.exportcen = true;
	return r;
}

HeaderResult ReadFreeRegHeader(FileLayout& f)
{
	HeaderResult r;
	r.hasreg = true;
	r.reginfo.assign(15, std::string());
	std::vector<std::string>& e = r.reginfo;
	int state = 0;
	for(int pass = 0; pass < 6; pass++) {
		std::vector<std::string> fields = SplitCsv(f.title, f.separator);
		std::string key = FirstKey(fields);
		std::string key2 = tk::ToUpper(tk::TrimRight(Field(fields, 1)));
		size_t n = fields.size();
		if(state == 0 && key == "+INFO") {
			if(n >= 6) {
				e[0] = fields[0], e[1] = fields[1], e[2] = fields[2];
				e[3] = fields[4], e[4] = fields[5];
				Advance(f);
				state = 1;
			}
		}
		else if(key == "#" && key2 == "CCC") {
			if(n > 5) {
				for(size_t i = 0; i < 4; i++)
					e[5 + i] = fields[2 + i];
				Advance(f);
				state = 2;
			}
		}
		else if(key == "#" && key2 == "CREDIT") {
			if(n > 3) {
				e[9] = fields[2], e[10] = fields[3];
				Advance(f);
				state = 3;
			}
		}
		else if(key == "#" && state == 3) {
			if(n >= 4) {
				for(size_t i = 0; i < 3; i++)
					e[11 + i] = fields[1 + i];
				Advance(f);
				state = 4;
			}
		}
		else if(state == 4 && key == "+LDS") {
			if(n == 1) {
				e[14] = "1";
				Advance(f);
				break;
			}
		}
		else if(state == 4) {
			e[14] = "0";
			break;
		}
		if(pass == 5)
			return Refuse(tk::t_("does not have a FreeREG header."));
	}
	r.filetype = "FRG";
	r.exportreg = true;
	return r;
}

HeaderResult ReadHeader(FileLayout& f, const std::string& ext)
{
	if(ext == ".csv" || ext == ".qdx")
		return ReadQdxHeader(f, ext == ".qdx");
	if(ext == ".bmd")
		return ReadFreeBmdHeader(f);
	if(ext == ".cen")
		return ReadFreeCenHeader(f);
	if(ext == ".frg" || ext == ".dat")
		return ReadFreeRegHeader(f);
	return HeaderResult();
}

} // namespace vm
