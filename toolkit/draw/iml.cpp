/*
 * Makes named pictures on demand at two levels: the registry maps a list name to a function
 * returning the list, and the list runs an entry's maker on the first Get and keeps the result.
 */
#include "toolkit/draw/iml.h"

#include <map>

namespace tk {

int Iml::Add(std::string name, Maker make)
{
	std::lock_guard<std::mutex> guard(lock);
	Entry e;
	e.name = std::move(name);
	e.make = std::move(make);
	entries.push_back(std::move(e));
	return static_cast<int>(entries.size()) - 1;
}

int Iml::Find(std::string_view name) const
{
	for(size_t i = 0; i < entries.size(); i++)
		if(entries[i].name == name)
			return static_cast<int>(i);
	return -1;
}

Image Iml::Get(int i) const
{
	if(i < 0 || i >= GetCount())
		return Image();
	std::lock_guard<std::mutex> guard(lock);
	const Entry& e = entries[static_cast<size_t>(i)];
	// An empty result counts as made and is not retried. The maker runs under this non-recursive
	// lock, so it must not call Get on the same list.
	if(!e.made) {
		e.image = e.make ? e.make() : Image();
		e.made = true;
	}
	return e.image;
}

Image Iml::Get(std::string_view name) const
{
	return Get(Find(name));
}

namespace {

std::mutex registry_lock;

std::map<std::string, Iml& (*)(), std::less<>>& Registry()
{
	static std::map<std::string, Iml& (*)(), std::less<>> registry;
	return registry;
}

} // namespace

void RegisterIml(const std::string& name, Iml& (*get)())
{
	std::lock_guard<std::mutex> guard(registry_lock);
	Registry()[name] = get;
}

Image GetImlImage(std::string_view list, std::string_view image)
{
	Iml& (*get)() = nullptr;
	{
		std::lock_guard<std::mutex> guard(registry_lock);
		auto it = Registry().find(list);
		if(it == Registry().end())
			return Image();
		get = it->second;
	}
	// Called with registry_lock released, so a list being built can itself register or look up
	// lists.
	return get().Get(image);
}

} // namespace tk
