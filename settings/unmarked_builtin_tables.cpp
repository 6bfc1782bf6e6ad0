// Fingerprints of the French, Dutch and Spanish tables of the builds that wrote translation files
// without a mark, one line per version of the tables, oldest first. Such a file that still holds
// exactly one of these tables is the program's own; files written since carry their mark.
#include "settings/builtin_translations.h"

#include <algorithm>
#include <array>

namespace vm {

namespace {

// French, Dutch, Spanish.
constexpr std::array<std::string_view, 39> kUnmarkedTables = {
	"ae4533b28ff292d2", "33a6cbcf9c4948bb", "a3d0df29770e3130",
	"cb5c30fcc967a850", "55bce6cb089478a5", "55a01a8a018b1da4",
	"8ed6c2bbf8a76a05", "dc88f5d96723fe79", "1ec55bf3b379b301",
	"73fcd68d3aada768", "f6873d584154642c", "d91efba0622d4afe",
	"d3e750ea827be54d", "d2fb70e1a0510fb2", "3db2c3aa5265c86f",
	"77c390bfb6bba099", "2b59a1da4e44007a", "c577cca65f0a3f2f",
	"9fa735ac1fe71edf", "325aba68e51204c5", "f20a812bd9e6d6e5",
	"465a224ee661469f", "5725fe40441b048b", "b3a66e61dd0ee663",
	"4402b4deef8e26cd", "223d05b489a0aec5", "ee6efec6f0b1e2a4",
	"c0fec2cf5953fe7d", "cf87356636feb0fc", "efc3ac05c9a220df",
	"719c214dd057d3a3", "30dbebac537a7a0f", "6bb8da63780ed0f5",
	"7ca8490795e8642b", "ff336d9e17ec5dfc", "ee46074babdb21a8",
	"ccf906abcfdf7ea5", "a8e1bb5269e7a039", "84928d3cfe807e79",
};

} // namespace

bool IsUnmarkedBuiltinTable(std::string_view fingerprint)
{
	return std::find(kUnmarkedTables.begin(), kUnmarkedTables.end(), fingerprint) != kUnmarkedTables.end();
}

} // namespace vm
