// The main window's names for the CSV text routines, used by opening, clipboard paste and Smart Paste.
#include "shell/vellumark.h"
#include "worksheetio/csv_text.h"

std::vector<std::string> vellumark::SplitCsv(const std::string& line, int separator)
{
	return vm::SplitCsv(line, static_cast<char>(separator));
}

std::string vellumark::NormaliseCsvText(const std::string& text)
{
	return vm::NormaliseCsvText(text);
}

std::string vellumark::RemoveBom(const std::string& line)
{
	return vm::RemoveBom(line);
}
