#pragma once
// Values of the Esc script language: void, number, array (texts are arrays of code points), map and
// lambda. Containers are shared between copies and copied on the first write, so passing values
// around is cheap while every copy behaves as an independent value.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tk {

enum class EscKind : uint8_t { Void, Number, Array, Map, Lambda };

// Bounds that keep a script inside the sandbox: elements of one array or entries of one map, and how
// deeply values may nest (destroying, printing and comparing values recurse over that nesting).
constexpr size_t kEscMaxItems = size_t(1) << 20;
constexpr int kEscMaxNesting = 200;

// A run-time fault raised by value operations and native handlers; the executor adds the position.
struct EscFault {
	std::string message;
};

// Charges element-level work (copies, comparisons, printing, text conversions, a host's work on
// the worksheet) to the running script's operation budget, kEscWorkPerOperation units an
// operation, so that work on big values ends within the limit. No-op outside a run.
constexpr size_t kEscWorkPerOperation = 64;
void EscCharge(size_t units);

struct EscHeap {
	int refs = 1; // not atomic: a script and its values live on one thread
	int depth = 1; // how deeply values nest inside this one, itself counted
	virtual ~EscHeap() = default;
};

struct EscLambda;
struct EscMapData;

class EscValue {
public:
	EscValue() : kind_(EscKind::Void) { number_ = 0; }
	EscValue(double n) : kind_(EscKind::Number) { number_ = n; }
	EscValue(int n) : EscValue(static_cast<double>(n)) {}
	EscValue(int64_t n) : EscValue(static_cast<double>(n)) {}
	EscValue(std::string_view utf8);
	EscValue(const char* utf8) : EscValue(std::string_view(utf8)) {}
	EscValue(const std::string& utf8) : EscValue(std::string_view(utf8)) {}
	EscValue(const EscValue& v) : kind_(v.kind_) { Share(v); }
	EscValue(EscValue&& v) noexcept : kind_(v.kind_) { number_ = v.number_; heap_ = v.heap_; v.kind_ = EscKind::Void; }
	EscValue& operator=(const EscValue& v);
	EscValue& operator=(EscValue&& v) noexcept;
	~EscValue() { Drop(); }

	static EscValue MakeArray(std::vector<EscValue> items = {});
	static EscValue MakeMap();
	static EscValue FromCodes(const std::vector<uint32_t>& codes);
	static EscValue FromLambda(EscLambda* lambda); // takes over one reference

	EscKind GetKind() const { return kind_; }
	bool IsVoid() const { return kind_ == EscKind::Void; }
	bool IsNumber() const { return kind_ == EscKind::Number; }
	bool IsArray() const { return kind_ == EscKind::Array; }
	bool IsMap() const { return kind_ == EscKind::Map; }
	bool IsLambda() const { return kind_ == EscKind::Lambda; }
	bool IsTrue() const;
	double GetNumber() const { return kind_ == EscKind::Number ? number_ : 0; }
	// An array of character codes as UTF-8; the empty text for every other kind.
	std::string GetText() const;
	// The printable form: numbers in decimal, texts quoted with C escapes, [a, b], {k: v}, @(params).
	std::string ToString() const;
	EscValue ToStringValue() const;
	// count(): 0 for void, 1 for a number or lambda, elements of an array, live entries of a map.
	int64_t GetCount() const;
	int Depth() const { return kind_ >= EscKind::Array && kind_ != EscKind::Lambda ? heap_->depth : 0; }
	const char* KindName() const;

	// Arrays. The mutators copy shared storage first, bound the size and nesting, and charge work.
	const std::vector<EscValue>& GetArray() const;
	std::vector<EscValue>& ArrayMut();
	void Push(EscValue v);
	void AppendArray(const EscValue& tail);
	void Splice(size_t from, size_t to, const EscValue& with); // replaces [from, to)
	EscValue Slice(size_t from, size_t to) const;

	// Maps. Get gives void for a missing key; Set with void removes the entry.
	const EscMapData& GetMap() const;
	EscMapData& MapMut();
	EscValue MapGet(const EscValue& key) const;
	void MapSet(const EscValue& key, EscValue v);

	const EscLambda& GetLambda() const;
	EscHeap* Heap() const { return kind_ >= EscKind::Array ? heap_ : nullptr; }
	// Raises the nesting recorded for this container after `child` was stored in it.
	void Adopt(const EscValue& child);

	friend bool operator==(const EscValue& a, const EscValue& b);
	friend bool operator!=(const EscValue& a, const EscValue& b) { return !(a == b); }

private:
	void Share(const EscValue& v);
	void Drop();
	void Unshare();

	EscKind kind_;
	union {
		double number_;
		EscHeap* heap_;
	};
};

struct EscArrayData : EscHeap {
	std::vector<EscValue> items;
};

// Insertion-ordered entries; an entry whose value is void counts as absent and is skipped by every
// reader, which lets a write path create an entry before it knows the value.
struct EscMapData : EscHeap {
	std::vector<std::pair<EscValue, EscValue>> entries;
	std::unordered_multimap<uint64_t, uint32_t> index;
	size_t tombstones = 0;

	const EscValue* Find(const EscValue& key) const; // live entries only
	EscValue* Slot(const EscValue& key); // for writing: an existing live entry or a new last one
	void Remove(const EscValue& key);
	void Rebuild();
};

// Orders two values: numbers numerically, arrays element by element; other mixes are a fault.
int EscCompare(const EscValue& a, const EscValue& b);
uint64_t EscHash(const EscValue& v);
std::string EscFormatNumber(double n);

} // namespace tk
