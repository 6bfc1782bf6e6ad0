/*
 * Implements the script's run-time values: a kind tag with either a number or a pointer to a
 * reference-counted heap block. Copies share the block, and the mutators pass through Unshare
 * first, so a write reaches only the value being changed. Size and nesting limits are checked as
 * containers grow, and work on elements is charged through EscCharge. Maps keep entries in
 * insertion order beside a hash index, which relies on EscHash giving equal values equal hashes.
 */
#include "toolkit/esc/esc_value.h"

#include "toolkit/esc/esc_ast.h"
#include "toolkit/esc/esc_text.h"

#include <charconv>
#include <cmath>

namespace tk {

// GetArray hands this out for a value of another kind, so callers can loop over the result without
// testing the kind.
static const std::vector<EscValue> kNoItems;

// The casts are unchecked: the caller must have tested the kind first.
static EscArrayData* ArrayOf(EscHeap* h) { return static_cast<EscArrayData*>(h); }
static EscMapData* MapOf(EscHeap* h) { return static_cast<EscMapData*>(h); }

EscValue::EscValue(std::string_view utf8) : kind_(EscKind::Void)
{
	// The assignment below first moves this value's old content out and reads number_ while doing
	// so, so it has to be set beforehand.
	number_ = 0;
	*this = FromCodes(EscDecodeUtf8(utf8));
}

EscValue& EscValue::operator=(const EscValue& v)
{
	if(this != &v) {
		EscValue keep(std::move(*this)); // v may live inside the value being replaced
		kind_ = v.kind_;
		Share(v);
	}
	return *this;
}

EscValue& EscValue::operator=(EscValue&& v) noexcept
{
	if(this != &v) {
		// v may be an element of the old container; keep holds that container until v has been
		// emptied, and drops it when the block ends.
		EscValue keep(std::move(*this));
		kind_ = v.kind_;
		number_ = v.number_;
		heap_ = v.heap_;
		v.kind_ = EscKind::Void;
	}
	return *this;
}

// Expects kind_ to be set already and the former content to be gone: it adds a reference without
// releasing one.
void EscValue::Share(const EscValue& v)
{
	if(kind_ >= EscKind::Array) {
		heap_ = v.heap_;
		heap_->refs++;
	}
	else
		number_ = v.number_;
}

void EscValue::Drop()
{
	if(kind_ >= EscKind::Array && --heap_->refs == 0)
		delete heap_;
	kind_ = EscKind::Void;
}

// Gives this value a block of its own before a write. A container with other holders is copied one
// level deep; nested containers stay shared until they are written themselves. Lambdas stay
// shared. The value must hold a heap block, as refs is read before the kind is tested.
void EscValue::Unshare()
{
	if(heap_->refs == 1)
		return;
	EscHeap* copy = nullptr;
	if(kind_ == EscKind::Array) {
		EscCharge(ArrayOf(heap_)->items.size());
		copy = new EscArrayData(*ArrayOf(heap_));
	}
	else if(kind_ == EscKind::Map) {
		EscCharge(MapOf(heap_)->entries.size() * 2);
		copy = new EscMapData(*MapOf(heap_));
	}
	else
		return;
	// The copy constructor brought the old count along, but the new block has one holder.
	copy->refs = 1;
	heap_->refs--;
	heap_ = copy;
}

EscValue EscValue::MakeArray(std::vector<EscValue> items)
{
	if(items.size() > kEscMaxItems)
		throw EscFault{"array too large"};
	EscValue v;
	auto* data = new EscArrayData;
	data->items = std::move(items);
	// An empty array or one of plain numbers has depth 1; [[1], 2] has 2, one more than its
	// deepest item.
	for(const EscValue& item : data->items)
		data->depth = std::max(data->depth, item.Depth() + 1);
	// v owns the block from here, so the throw below releases it through v's destructor.
	v.kind_ = EscKind::Array;
	v.heap_ = data;
	if(data->depth > kEscMaxNesting)
		throw EscFault{"values nested too deeply"};
	return v;
}

EscValue EscValue::MakeMap()
{
	EscValue v;
	v.kind_ = EscKind::Map;
	v.heap_ = new EscMapData;
	return v;
}

EscValue EscValue::FromCodes(const std::vector<uint32_t>& codes)
{
	EscCharge(2 * codes.size());
	std::vector<EscValue> items;
	items.reserve(codes.size());
	for(uint32_t c : codes)
		items.emplace_back(static_cast<double>(c));
	return MakeArray(std::move(items));
}

EscValue EscValue::FromLambda(EscLambda* lambda)
{
	EscValue v;
	v.kind_ = EscKind::Lambda;
	v.heap_ = lambda;
	return v;
}

const EscLambda& EscValue::GetLambda() const
{
	return *static_cast<const EscLambda*>(heap_);
}

const char* EscValue::KindName() const
{
	switch(kind_) {
	case EscKind::Void: return "void";
	case EscKind::Number: return "number";
	case EscKind::Array: return "array";
	case EscKind::Map: return "map";
	case EscKind::Lambda: return "lambda";
	}
	return "?";
}

bool EscValue::IsTrue() const
{
	switch(kind_) {
	case EscKind::Void: return false;
	case EscKind::Number: return number_ != 0;
	case EscKind::Array: return !ArrayOf(heap_)->items.empty();
	case EscKind::Map: return GetCount() > 0;
	case EscKind::Lambda: return true;
	}
	return false;
}

int64_t EscValue::GetCount() const
{
	switch(kind_) {
	case EscKind::Void: return 0;
	case EscKind::Number:
	case EscKind::Lambda: return 1;
	case EscKind::Array: return static_cast<int64_t>(ArrayOf(heap_)->items.size());
	// The tombstone count cannot give this figure, since Slot makes void entries without counting
	// them there.
	case EscKind::Map: {
		int64_t n = 0;
		for(const auto& e : MapOf(heap_)->entries)
			n += !e.second.IsVoid();
		return n;
	}
	}
	return 0;
}

std::string EscValue::GetText() const
{
	// Text conversions cost by their length: a script handing long texts to the host again and
	// again must reach its operation limit, not freeze the program.
	EscCharge(2 * GetArray().size());
	std::string out;
	for(const EscValue& c : GetArray()) {
		// A fraction is cut, so 65.7 gives the letter A; a non-number, a negative, NaN or anything
		// beyond 0x10FFFF becomes U+FFFD.
		double n = c.GetNumber();
		EscAppendUtf8(out, c.IsNumber() && n >= 0 && n <= 0x10FFFF ? static_cast<uint32_t>(n) : 0xFFFD);
	}
	return out;
}

const std::vector<EscValue>& EscValue::GetArray() const
{
	return kind_ == EscKind::Array ? ArrayOf(heap_)->items : kNoItems;
}

// The value must be an array. Whoever stores through the returned reference has to check the size
// and call Adopt, as Push does.
std::vector<EscValue>& EscValue::ArrayMut()
{
	Unshare();
	return ArrayOf(heap_)->items;
}

// A child of depth 200 would make 201 and faults before the figure changes. Call this after
// unsharing, or the depth of a block that other values hold changes too. Removing children does
// not lower the figure, so it can overstate the real nesting.
void EscValue::Adopt(const EscValue& child)
{
	int d = child.Depth() + 1;
	if(d > kEscMaxNesting)
		throw EscFault{"values nested too deeply"};
	if(heap_->depth < d)
		heap_->depth = d;
}

// v is taken by value, so pushing an array into itself stores its former content: v holds a second
// reference, ArrayMut copies the block, and no cycle arises.
void EscValue::Push(EscValue v)
{
	std::vector<EscValue>& items = ArrayMut();
	if(items.size() >= kEscMaxItems)
		throw EscFault{"array too large"};
	Adopt(v);
	EscCharge(1);
	items.push_back(std::move(v));
}

void EscValue::AppendArray(const EscValue& tail)
{
	Splice(GetArray().size(), GetArray().size(), tail);
}

// Needs from <= to <= the array's size, which is not checked. Replacing [1, 3) of five items with
// four others gives 5 - 2 + 4 = 7.
void EscValue::Splice(size_t from, size_t to, const EscValue& with)
{
	EscValue keep = with; // the source may sit inside this array, or share its storage
	const std::vector<EscValue>& add = keep.GetArray();
	size_t size = GetArray().size();
	if(size - (to - from) + add.size() > kEscMaxItems)
		throw EscFault{"array too large"};
	EscCharge(add.size() + (to - from));
	// When the source shares this storage, keep's reference makes ArrayMut copy, so add still
	// refers to the old, untouched items during the insert.
	std::vector<EscValue>& items = ArrayMut();
	// The added items nest one level less than keep does, so this array needs keep's depth, not
	// one more.
	if(heap_->depth < keep.Depth())
		heap_->depth = keep.Depth();
	items.erase(items.begin() + from, items.begin() + to);
	items.insert(items.begin() + from, add.begin(), add.end());
}

// Needs from <= to <= the array's size, unchecked. Nested containers are shared with the source,
// and MakeArray works out the depth afresh.
EscValue EscValue::Slice(size_t from, size_t to) const
{
	const std::vector<EscValue>& items = GetArray();
	EscCharge(to - from);
	return MakeArray(std::vector<EscValue>(items.begin() + from, items.begin() + to));
}

const EscMapData& EscValue::GetMap() const
{
	static const EscMapData empty;
	return kind_ == EscKind::Map ? *MapOf(heap_) : empty;
}

EscMapData& EscValue::MapMut()
{
	Unshare();
	return *MapOf(heap_);
}

EscValue EscValue::MapGet(const EscValue& key) const
{
	const EscValue* v = GetMap().Find(key);
	return v ? *v : EscValue();
}

void EscValue::MapSet(const EscValue& key, EscValue v)
{
	EscMapData& m = MapMut();
	if(v.IsVoid()) {
		m.Remove(key);
		return;
	}
	// Both nesting checks come before Slot, so a value nested too deeply faults without leaving a
	// new entry behind.
	Adopt(key);
	Adopt(v);
	*m.Slot(key) = std::move(v);
}

// Maps

const EscValue* EscMapData::Find(const EscValue& key) const
{
	// Different keys can share a hash, so a candidate must also match the key itself.
	auto range = index.equal_range(EscHash(key));
	for(auto it = range.first; it != range.second; ++it) {
		const auto& entry = entries[it->second];
		if(!entry.second.IsVoid() && entry.first == key)
			return &entry.second;
	}
	return nullptr;
}

// A new entry starts void and counts as absent until the caller assigns a value. The pointer is
// good only until entries grows or is rebuilt.
EscValue* EscMapData::Slot(const EscValue& key)
{
	uint64_t hash = EscHash(key);
	auto range = index.equal_range(hash);
	for(auto it = range.first; it != range.second; ++it) {
		auto& entry = entries[it->second];
		if(entry.first == key) {
			if(!entry.second.IsVoid())
				return &entry.second;
			// A removed entry that comes back goes to the end.
			entries.erase(entries.begin() + it->second);
			// The erase moved later entries down by one, so their positions in the index no longer
			// match.
			Rebuild();
			// Rebuild refilled the index, which ends the validity of the iterators this loop uses.
			break;
		}
	}
	if(entries.size() >= kEscMaxItems)
		throw EscFault{"map too large"};
	EscCharge(2);
	entries.emplace_back(key, EscValue());
	index.emplace(hash, static_cast<uint32_t>(entries.size() - 1));
	return &entries.back().second;
}

void EscMapData::Remove(const EscValue& key)
{
	auto range = index.equal_range(EscHash(key));
	for(auto it = range.first; it != range.second; ++it) {
		auto& entry = entries[it->second];
		if(entry.first == key && !entry.second.IsVoid()) {
			entry.second = EscValue();
			tombstones++;
			break;
		}
	}
	// Void entries stay in place, keeping the index positions right, until more than 16 are
	// counted and they pass half of all entries: 17 out of 33 rebuilds, 17 out of 34 does not.
	if(tombstones > 16 && tombstones * 2 > entries.size())
		Rebuild();
}

void EscMapData::Rebuild()
{
	EscCharge(entries.size());
	std::vector<std::pair<EscValue, EscValue>> live;
	live.reserve(entries.size());
	for(auto& e : entries)
		if(!e.second.IsVoid())
			live.push_back(std::move(e));
	entries = std::move(live);
	tombstones = 0;
	index.clear();
	for(size_t i = 0; i < entries.size(); i++)
		index.emplace(EscHash(entries[i].first), static_cast<uint32_t>(i));
}

// Comparison, hashing, printing

bool operator==(const EscValue& a, const EscValue& b)
{
	if(a.kind_ != b.kind_)
		return false;
	switch(a.kind_) {
	case EscKind::Void: return true;
	// By floating-point rules -0 equals 0, and NaN equals nothing, itself included.
	case EscKind::Number: return a.number_ == b.number_;
	case EscKind::Lambda: return a.heap_ == b.heap_;
	case EscKind::Array: {
		const auto& x = a.GetArray();
		const auto& y = b.GetArray();
		if(x.size() != y.size())
			return false;
		EscCharge(x.size());
		for(size_t i = 0; i < x.size(); i++)
			if(x[i] != y[i])
				return false;
		return true;
	}
	case EscKind::Map: {
		// Keys are distinct, so with equal live counts it is enough to find each live entry of a
		// in b; order plays no part.
		if(a.GetCount() != b.GetCount())
			return false;
		const EscMapData& y = b.GetMap();
		for(const auto& e : a.GetMap().entries) {
			if(e.second.IsVoid())
				continue;
			EscCharge(1);
			const EscValue* v = y.Find(e.first);
			if(!v || *v != e.second)
				return false;
		}
		return true;
	}
	}
	return false;
}

int EscCompare(const EscValue& a, const EscValue& b)
{
	if(a.IsNumber() && b.IsNumber()) {
		double x = a.GetNumber(), y = b.GetNumber();
		return x < y ? -1 : x > y ? 1 : 0;
	}
	if(a.IsArray() && b.IsArray()) {
		const auto& x = a.GetArray();
		const auto& y = b.GetArray();
		// The first unequal pair decides; if there is none, the shorter array comes first, so [1,
		// 2] precedes [1, 2, 0].
		size_t n = std::min(x.size(), y.size());
		EscCharge(n);
		for(size_t i = 0; i < n; i++)
			if(int c = EscCompare(x[i], y[i]))
				return c;
		return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
	}
	throw EscFault{std::string("cannot compare ") + a.KindName() + " with " + b.KindName()};
}

// Values that compare equal must hash alike, or Find misses them, so a change to operator== has to
// be matched here.
uint64_t EscHash(const EscValue& v)
{
	auto mix = [](uint64_t h) {
		h ^= h >> 33;
		h *= 0xff51afd7ed558ccdULL;
		h ^= h >> 33;
		return h;
	};
	switch(v.GetKind()) {
	case EscKind::Void: return 1;
	case EscKind::Number: {
		double n = v.GetNumber();
		if(n == 0)
			n = 0; // -0 and 0 are one key
		uint64_t bits;
		static_assert(sizeof bits == sizeof n);
		__builtin_memcpy(&bits, &n, sizeof bits);
		return mix(bits);
	}
	case EscKind::Array: {
		uint64_t h = 7;
		EscCharge(v.GetArray().size());
		for(const EscValue& e : v.GetArray())
			h = mix(h * 31 + EscHash(e));
		return h;
	}
	case EscKind::Map: {
		uint64_t h = 11; // order does not matter for map equality, so neither for its hash
		for(const auto& e : v.GetMap().entries)
			if(!e.second.IsVoid())
				h += mix(EscHash(e.first) * 131 + EscHash(e.second));
		return h;
	}
	case EscKind::Lambda: return mix(reinterpret_cast<uintptr_t>(v.Heap()));
	}
	return 0;
}

std::string EscFormatNumber(double n)
{
	if(std::isnan(n))
		return "nan";
	if(std::isinf(n))
		return n < 0 ? "-inf" : "inf";
	// Catches -0 too, which would otherwise print with its sign.
	if(n == 0)
		return "0";
	char buffer[64];
	std::to_chars_result r;
	// Whole numbers below 1e21 have at most 21 digits and a sign, so they fit the buffer without
	// an exponent; 1e21 itself takes the shortest form, 1e+21.
	if(std::trunc(n) == n && std::fabs(n) < 1e21)
		r = std::to_chars(buffer, buffer + sizeof buffer, n, std::chars_format::fixed);
	else
		r = std::to_chars(buffer, buffer + sizeof buffer, n);
	return std::string(buffer, r.ptr);
}

// Text is an array of whole numbers that are printable characters (or tab and line ends).
static bool LooksLikeText(const std::vector<EscValue>& items)
{
	// An empty array passes and so prints as "". NaN fails because it differs from its own
	// truncation.
	for(const EscValue& c : items) {
		double n = c.GetNumber();
		if(!c.IsNumber() || n != std::trunc(n) || n > 0x10FFFF || (n < 32 && n != 9 && n != 10 && n != 13)
		   || (n >= 127 && n < 160) || (n >= 0xD800 && n <= 0xDFFF))
			return false;
	}
	return true;
}

static void Print(std::string& out, const EscValue& v)
{
	EscCharge(1);
	switch(v.GetKind()) {
	case EscKind::Void: out += "void"; return;
	case EscKind::Number: out += EscFormatNumber(v.GetNumber()); return;
	case EscKind::Lambda: out += "@(" + v.GetLambda().param_text + ")"; return;
	case EscKind::Array: {
		const auto& items = v.GetArray();
		// [72, 105] prints as "Hi", while [1, 2] stays a list, since 1 and 2 are control codes.
		if(LooksLikeText(items)) {
			out += '"';
			for(const EscValue& c : items) {
				uint32_t code = static_cast<uint32_t>(c.GetNumber());
				switch(code) {
				case '"': out += "\\\""; break;
				case '\\': out += "\\\\"; break;
				case '\n': out += "\\n"; break;
				case '\t': out += "\\t"; break;
				case '\r': out += "\\r"; break;
				default: EscAppendUtf8(out, code);
				}
			}
			out += '"';
			EscCharge(items.size());
			return;
		}
		out += '[';
		for(size_t i = 0; i < items.size(); i++) {
			if(i)
				out += ", ";
			Print(out, items[i]);
		}
		out += ']';
		return;
	}
	case EscKind::Map: {
		out += '{';
		bool first = true;
		for(const auto& e : v.GetMap().entries) {
			if(e.second.IsVoid())
				continue;
			if(!first)
				out += ", ";
			first = false;
			Print(out, e.first);
			out += ": ";
			Print(out, e.second);
		}
		out += '}';
		return;
	}
	}
}

std::string EscValue::ToString() const
{
	std::string out;
	Print(out, *this);
	return out;
}

EscValue EscValue::ToStringValue() const
{
	return EscValue(ToString());
}

} // namespace tk
