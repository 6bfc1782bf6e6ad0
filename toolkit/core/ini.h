#pragma once
// Settings files of KEY=value lines: comments, first occurrence wins, and the directives
// @include, @end, @replace-env and @ignore-env.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tk {

// Keys in the order they first appear; a key given again later is dropped.
class IniMap {
public:
	using Entry = std::pair<std::string, std::string>;

	// Adds the key unless it is already there; returns whether it was added.
	bool Add(const std::string& key, const std::string& value);

	const std::string* Find(const std::string& key) const;
	bool Has(const std::string& key) const { return Find(key) != nullptr; }
	std::string Get(const std::string& key, const std::string& def = std::string()) const;

	size_t GetCount() const { return entries_.size(); }
	bool IsEmpty() const { return entries_.empty(); }
	const Entry& operator[](size_t i) const { return entries_[i]; }
	std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
	std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
	std::vector<Entry> entries_;
	std::unordered_map<std::string, size_t> index_;
};

// How deep @include may nest before further includes are ignored.
constexpr int INI_MAX_INCLUDE_DEPTH = 16;
// Larger files, and anything that is not a plain file, are not read.
constexpr long INI_MAX_FILE_SIZE = 16L << 20;

// Reads a settings file. A missing or unreadable file gives an empty map and *ok = false.
// @include names count from the folder of the file that names them; an include that would
// reopen a file already being read, or nest deeper than INI_MAX_INCLUDE_DEPTH, is skipped.
IniMap LoadIniFile(const std::string& path, bool* ok = nullptr);

// Reads settings text; relative @include names count from `folder` (the working directory when empty).
IniMap LoadIniText(std::string_view text, const std::string& folder = std::string());

} // namespace tk
