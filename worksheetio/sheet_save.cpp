#include "worksheetio/sheet_save.h"

namespace vm {

bool WritesSingleByteSet(const SheetWriteOptions& o)
{
	// 0 and 255 write the text as it is; a UTF-16 mark makes every line UTF-16.
	return o.charset > 0 && o.charset != tk::CHARSET_UTF8 && o.mark != tk::TextMark::Utf16LE &&
	       o.mark != tk::TextMark::Utf16BE;
}

bool SaveSheetFile(const std::string& path, SheetWriteOptions o, const SheetFileWriter& write, int* unheld)
{
	if(unheld)
		*unheld = 0;
	const int set = o.charset;
	bool lacking = false;
	// Watched, the writer stops at the first line with a letter the set lacks: that file is not
	// worth finishing.
	o.unheld = WritesSingleByteSet(o) ? &lacking : nullptr;
	auto save = [&] { return tk::SaveFileStreaming(path, [&](tk::SaveSink& sink) { return write(sink, o) && !lacking; }); };
	if(save())
		return true;
	if(!lacking)
		return false;
	o.charset = tk::CHARSET_UTF8;
	o.unheld = nullptr;
	lacking = false;
	if(!save())
		return false;
	if(unheld)
		*unheld = set;
	return true;
}

} // namespace vm
