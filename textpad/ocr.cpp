/*
 * Builds the argument vector for one run of the OCR program from the settings and paths of a
 * request. Each element is one argument, so a path with blanks needs no quoting.
 */
#include "textpad/ocr.h"

#include "toolkit/core/bytes.h"
#include "toolkit/core/process.h"

namespace vm {

std::string OcrLanguage(const std::string& setting)
{
	std::string lang = tk::TrimBoth(setting);
	if(lang.size() > 2)
		lang = lang.substr(0, 3);
	return lang;
}

static std::string SafePathArgument(const std::string& path)
{
	return !path.empty() && path[0] == '-' ? "./" + path : path;
}

std::vector<std::string> OcrArguments(const OcrRequest& request)
{
	std::vector<std::string> argv{"tesseract"};
	std::string lang = OcrLanguage(request.language);
	// Without a language the "-l" is left out as well, since it would take the next argument as
	// its value.
	if(!lang.empty()) {
		argv.push_back("-l");
		argv.push_back(lang);
	}
	argv.push_back("--psm");
	argv.push_back(std::to_string(request.psm));
	for(std::string& word : tk::SplitCommandLine(tk::TrimBoth(request.options)))
		argv.push_back(std::move(word));
	// Unlike the options, this is not split: blanks inside it stay within one argument.
	std::string config = tk::TrimBoth(request.config);
	if(!config.empty())
		argv.push_back(config);
	argv.push_back(SafePathArgument(request.image));
	argv.push_back(SafePathArgument(request.outbase));
	return argv;
}

bool IsOcrImageType(const std::string& ext)
{
	std::string e = tk::ToLowerAscii(ext);
	// The dot is part of the comparison, so "JPG" without it does not match.
	for(const char* known : {".jpg", ".jpeg", ".tif", ".tiff", ".png"})
		if(e == known)
			return true;
	return false;
}

} // namespace vm
