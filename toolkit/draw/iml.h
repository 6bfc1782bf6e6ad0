#pragma once
// Image lists: named pictures made (decoded or drawn) on first use and kept, and the process-wide
// registry that finds a picture by list name and image name.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/draw/image.h"

namespace tk {

class Iml {
public:
	using Maker = std::function<Image()>;

	// Appends an entry; its position is the count before the call.
	int Add(std::string name, Maker make);

	int GetCount() const { return static_cast<int>(entries.size()); }
	const std::string& GetName(int i) const { return entries[static_cast<size_t>(i)].name; }
	// Position of `name`, or -1.
	int Find(std::string_view name) const;
	// The picture at position i, made the first time it is asked for; empty for a bad position.
	// Safe to call from any thread.
	Image Get(int i) const;
	Image Get(std::string_view name) const;

private:
	struct Entry {
		std::string name;
		Maker make;
		mutable bool made = false;
		mutable Image image;
	};
	std::vector<Entry> entries;
	mutable std::mutex lock;
};

// Registers a list under `name`; `get` is called on the first lookup (it builds the list then).
// A second registration under the same name replaces the first.
void RegisterIml(const std::string& name, Iml& (*get)());
// The image of that name in the list of that name; empty when either is unknown.
Image GetImlImage(std::string_view list, std::string_view image);

} // namespace tk
