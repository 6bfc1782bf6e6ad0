// The GEDCOM import on arbitrary file contents, in every character-set mode.
#include <cstddef>
#include <cstdint>
#include <string>

#include "worksheetio/gedcom_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string text(reinterpret_cast<const char*>(data), size);
	vm::GedcomOptions options;
	options.linkfiles = false;
	options.charset = size % 3 == 0 ? 17 : 0;
	vm::ImportGedcomText(text, "/tmp/fuzz.ged", options);
	return 0;
}
