#pragma once
// An insertion-ordered map that also serves as an ordered multimap: entries stay in the order they
// were added, a key may occur more than once, a lookup finds the first entry of a key, and
// removing a key removes all its entries. Entries are addressed by position as well as by key.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tk {

template <class K, class V, class Hash = std::hash<K>>
class VectorMap {
public:
	struct Entry {
		K key;
		V value;
	};

	int GetCount() const { return static_cast<int>(entries_.size()); }
	bool IsEmpty() const { return entries_.empty(); }
	void Clear()
	{
		entries_.clear();
		index_.clear();
		index_valid_ = true;
	}

	// Appends an entry, also when the key is already there.
	V& Add(const K& key, const V& value = V())
	{
		entries_.push_back(Entry{key, value});
		if(index_valid_)
			index_[key].push_back(entries_.size() - 1);
		return entries_.back().value;
	}

	// Position of the first entry with `key`, or -1.
	int Find(const K& key) const
	{
		const std::vector<size_t>* hits = Hits(key);
		return hits && !hits->empty() ? static_cast<int>(hits->front()) : -1;
	}

	// Position of the next entry after `i` with the same key, or -1.
	int FindNext(int i) const
	{
		const std::vector<size_t>* hits = Hits(entries_[static_cast<size_t>(i)].key);
		for(size_t h : *hits)
			if(h > static_cast<size_t>(i))
				return static_cast<int>(h);
		return -1;
	}

	bool Contains(const K& key) const { return Find(key) >= 0; }

	// The value of the first entry with `key`, or `fallback`.
	V Get(const K& key, const V& fallback) const
	{
		int i = Find(key);
		return i < 0 ? fallback : entries_[static_cast<size_t>(i)].value;
	}

	// Pointer to the value of the first entry with `key`, or nullptr.
	V* FindPtr(const K& key)
	{
		int i = Find(key);
		return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)].value;
	}
	const V* FindPtr(const K& key) const
	{
		int i = Find(key);
		return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)].value;
	}

	// The value of the first entry with `key`, appended with `value` when there is none.
	V& GetAdd(const K& key, const V& value = V())
	{
		int i = Find(key);
		return i < 0 ? Add(key, value) : entries_[static_cast<size_t>(i)].value;
	}

	// Sets the value of the first entry with `key`, or appends one.
	void Put(const K& key, const V& value) { GetAdd(key) = value; }

	// Removes every entry with `key`; returns how many were removed.
	int RemoveKey(const K& key)
	{
		size_t before = entries_.size();
		std::erase_if(entries_, [&](const Entry& e) { return e.key == key; });
		if(entries_.size() != before)
			index_valid_ = false;
		return static_cast<int>(before - entries_.size());
	}

	void Remove(int i)
	{
		entries_.erase(entries_.begin() + i);
		index_valid_ = false;
	}

	const K& GetKey(int i) const { return entries_[static_cast<size_t>(i)].key; }
	V& operator[](int i) { return entries_[static_cast<size_t>(i)].value; }
	const V& operator[](int i) const { return entries_[static_cast<size_t>(i)].value; }

	auto begin() { return entries_.begin(); }
	auto end() { return entries_.end(); }
	auto begin() const { return entries_.begin(); }
	auto end() const { return entries_.end(); }

private:
	const std::vector<size_t>* Hits(const K& key) const
	{
		if(!index_valid_) {
			// Removals shift positions; the index is rebuilt once, at the next lookup.
			index_.clear();
			for(size_t i = 0; i < entries_.size(); i++)
				index_[entries_[i].key].push_back(i);
			index_valid_ = true;
		}
		auto it = index_.find(key);
		return it == index_.end() ? nullptr : &it->second;
	}

	std::vector<Entry> entries_;
	mutable std::unordered_map<K, std::vector<size_t>, Hash> index_;
	mutable bool index_valid_ = true;
};

} // namespace tk
