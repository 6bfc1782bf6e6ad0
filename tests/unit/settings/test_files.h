#pragma once
// Writing small settings files for a case, and reading files back, in the settings tests.
#include "toolkit/core/files.h"

#include <gtest/gtest.h>
#include <string>

inline void WriteText(const std::string& path, const std::string& text)
{
	ASSERT_TRUE(tk::SaveFile(path, text)) << path;
}

inline std::string ReadText(const std::string& path)
{
	return tk::LoadFile(path);
}
