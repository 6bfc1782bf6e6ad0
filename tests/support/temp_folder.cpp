/*
 * Creates a uniquely named directory under the system's temporary path on construction and deletes
 * its whole tree on destruction, where errors are ignored.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testing_support {

TempFolder::TempFolder()
{
	std::string pattern = (std::filesystem::temp_directory_path() / "vellumark-test-XXXXXX").string();
	// mkdtemp replaces the six X's in place, so it needs the string's own writable buffer, which
	// afterwards holds the real path.
	if(!::mkdtemp(pattern.data()))
		throw std::runtime_error("cannot create a temporary folder");
	path_ = pattern;
}

TempFolder::~TempFolder()
{
	std::error_code ignored;
	// Tests make folders read-only to provoke write failures; give them back before removing.
	for(auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
		std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
		                             std::filesystem::perm_options::add, ignored);
	std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
	std::filesystem::remove_all(path_, ignored);
}

} // namespace testing_support
