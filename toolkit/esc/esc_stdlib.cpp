// The standard library that StdLib registers. None of it reaches files, processes, the network or
// the environment.
#include "toolkit/esc/esc.h"
#include "toolkit/esc/esc_text.h"

#include <cmath>
#include <ctime>
#include <random>

namespace tk {

namespace {

// A stable merge sort of indexes; it stays in bounds whatever the comparison answers, which a
// sort over NaNs or mixed values could otherwise break.
std::vector<size_t> SortOrder(const std::vector<EscValue>& items)
{
	size_t n = items.size();
	std::vector<size_t> order(n), buffer(n);
	for(size_t i = 0; i < n; i++)
		order[i] = i;
	// Each pass merges neighbouring sorted runs of `width` indexes from order into buffer, so five
	// items take three passes, with widths 1, 2 and 4. Charging n per pass makes the cost follow
	// the n log n work.
	for(size_t width = 1; width < n; width *= 2) {
		EscCharge(n);
		for(size_t lo = 0; lo < n; lo += 2 * width) {
			// Both ends are clamped to n. With five items and width 2, the pair at lo = 4 gets mid
			// = hi = 5, so its right run is empty and the left one is copied as it is.
			size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
			size_t i = lo, j = mid, k = lo;
			// The right run wins only when strictly less; a tie takes the left index, which keeps
			// the sort stable.
			while(i < mid && j < hi)
				buffer[k++] = EscCompare(items[order[j]], items[order[i]]) < 0 ? order[j++] : order[i++];
			while(i < mid)
				buffer[k++] = order[i++];
			while(j < hi)
				buffer[k++] = order[j++];
		}
		order.swap(buffer);
	}
	return order;
}

const std::vector<EscValue>& NeedArray(EscEscape& e, int i)
{
	if(!e[i].IsArray())
		e.ThrowError(e.GetId() + ": argument " + std::to_string(i + 1) + " must be an array");
	return e[i].GetArray();
}

const EscValue& NeedMap(EscEscape& e, int i)
{
	if(!e[i].IsMap())
		e.ThrowError(e.GetId() + ": argument " + std::to_string(i + 1) + " must be a map");
	return e[i];
}

// A key set to void counts as absent. Values are not checked further, so a month of 13 passes, and
// extra keys do no harm.
bool HasKeys(const EscValue& m, std::initializer_list<const char*> names)
{
	if(!m.IsMap())
		return false;
	for(const char* name : names)
		if(m.MapGet(EscValue(name)).IsVoid())
			return false;
	return true;
}

// Text is an array of code point numbers, so case is changed item by item on a copy and the length
// stays the same. A value that is not an array comes back unchanged.
EscValue MapCase(const EscValue& v, uint32_t (*convert)(uint32_t))
{
	if(!v.IsArray())
		return v;
	std::vector<EscValue> items = v.GetArray();
	EscCharge(items.size());
	for(EscValue& c : items) {
		double n = c.GetNumber();
		// The range test must precede the cast, since converting a negative or oversized double to
		// uint32_t is undefined. 97 becomes 65 under EscUpper, while 97.5 or NaN stays as it is.
		if(c.IsNumber() && n >= 0 && n <= 0x10FFFF && n == std::trunc(n))
			c = static_cast<double>(convert(static_cast<uint32_t>(n)));
	}
	return EscValue::MakeArray(std::move(items));
}

void Math1(EscGlobals& g, const char* signature, double (*fn)(double))
{
	Escape(g, signature, [fn](EscEscape& e) { e = fn(e.Number(0)); });
}

} // namespace

// Each lambda reads its arguments through e[i], e.Number or e.Int and returns its result by
// assigning to e.
void StdLib(EscGlobals& g)
{
	Escape(g, "is_number(x)", [](EscEscape& e) { e = e[0].IsNumber() ? 1 : 0; });
	Escape(g, "is_array(x)", [](EscEscape& e) { e = e[0].IsArray() ? 1 : 0; });
	Escape(g, "is_map(x)", [](EscEscape& e) { e = e[0].IsMap() ? 1 : 0; });
	Escape(g, "is_void(x)", [](EscEscape& e) { e = e[0].IsVoid() ? 1 : 0; });
	Escape(g, "int(n)", [](EscEscape& e) { e = std::trunc(e.Number(0)); });
	Escape(g, "count(x)", [](EscEscape& e) { e = static_cast<double>(e[0].GetCount()); });
	Escape(g, "len(x)", [](EscEscape& e) { e = static_cast<double>(e[0].GetCount()); });
	// Skips void entries just as values does, in the same entry order, so for an unchanged map
	// item i of keys belongs to item i of values.
	Escape(g, "keys(m)", [](EscEscape& e) {
		std::vector<EscValue> out;
		for(const auto& entry : NeedMap(e, 0).GetMap().entries)
			if(!entry.second.IsVoid())
				out.push_back(entry.first);
		EscCharge(out.size());
		e = EscValue::MakeArray(std::move(out));
	});
	Escape(g, "values(m)", [](EscEscape& e) {
		std::vector<EscValue> out;
		for(const auto& entry : NeedMap(e, 0).GetMap().entries)
			if(!entry.second.IsVoid())
				out.push_back(entry.second);
		EscCharge(out.size());
		e = EscValue::MakeArray(std::move(out));
	});
	Escape(g, "rand()", [](EscEscape& e) {
		// One engine per thread, seeded on that thread's first call with the time in seconds;
		// threads that start within the same second produce the same sequence. Results run from 0
		// to 32767.
		static thread_local std::minstd_rand engine(static_cast<unsigned>(std::time(nullptr)));
		e = static_cast<double>(engine() % 32768);
	});
	Escape(g, "reverse(a)", [](EscEscape& e) {
		std::vector<EscValue> items(NeedArray(e, 0).rbegin(), NeedArray(e, 0).rend());
		EscCharge(items.size());
		e = EscValue::MakeArray(std::move(items));
	});
	Escape(g, "sort(a)", [](EscEscape& e) {
		const std::vector<EscValue>& items = NeedArray(e, 0);
		std::vector<EscValue> out;
		out.reserve(items.size());
		for(size_t i : SortOrder(items))
			out.push_back(items[i]);
		e = EscValue::MakeArray(std::move(out));
	});
	// Gives zero-based positions instead of items: 30, 10, 20 ranked by size yields 1, 2, 0.
	Escape(g, "order(a)", [](EscEscape& e) {
		std::vector<EscValue> out;
		for(size_t i : SortOrder(NeedArray(e, 0)))
			out.emplace_back(static_cast<double>(i));
		e = EscValue::MakeArray(std::move(out));
	});
	Escape(g, "IsDate(m)", [](EscEscape& e) { e = HasKeys(e[0], {"day", "month", "year"}) ? 1 : 0; });
	Escape(g, "IsTime(m)", [](EscEscape& e) {
		e = HasKeys(e[0], {"second", "minute", "hour", "day", "month", "year"}) ? 1 : 0;
	});
	Escape(g, "GetSysTime()", [](EscEscape& e) {
		std::time_t now = std::time(nullptr);
		std::tm t{};
		localtime_r(&now, &t);
		EscValue m = EscValue::MakeMap();
		// tm_year counts from 1900 and tm_mon from 0, so January 2024 arrives as 124 and 0 and is
		// stored as 2024 and 1.
		m.MapSet("year", t.tm_year + 1900);
		m.MapSet("month", t.tm_mon + 1);
		m.MapSet("day", t.tm_mday);
		m.MapSet("hour", t.tm_hour);
		m.MapSet("minute", t.tm_min);
		m.MapSet("second", t.tm_sec);
		e = m;
	});

	// The declared pointer type is what selects the double overload of each cmath function.
	static const std::pair<const char*, double (*)(double)> math[] = {
		{"sin(x)", std::sin}, {"cos(x)", std::cos}, {"tan(x)", std::tan}, {"asin(x)", std::asin},
		{"acos(x)", std::acos}, {"atan(x)", std::atan}, {"sinh(x)", std::sinh}, {"cosh(x)", std::cosh},
		{"tanh(x)", std::tanh}, {"asinh(x)", std::asinh}, {"acosh(x)", std::acosh}, {"atanh(x)", std::atanh},
		{"exp(x)", std::exp}, {"log(x)", std::log}, {"log10(x)", std::log10}, {"exp2(x)", std::exp2},
		{"log2(x)", std::log2}, {"sqrt(x)", std::sqrt}, {"cbrt(x)", std::cbrt},
	};
	for(const auto& m : math)
		Math1(g, m.first, m.second);
	Escape(g, "atan2(a, b)", [](EscEscape& e) { e = std::atan2(e.Number(0), e.Number(1)); });
	Escape(g, "pow(base, exp)", [](EscEscape& e) { e = std::pow(e.Number(0), e.Number(1)); });

	// Registered last so that these names hold over any earlier entry.
	Escape(g, "replace(str, find, replace)", [](EscEscape& e) {
		const std::vector<EscValue>& s = NeedArray(e, 0);
		const std::vector<EscValue>& what = NeedArray(e, 1);
		const std::vector<EscValue>& with = NeedArray(e, 2);
		// An empty pattern would match everywhere and advance i by 0, so the loop below would not
		// end.
		if(what.empty()) {
			e = e[0];
			return;
		}
		std::vector<EscValue> out;
		EscCharge(s.size() * what.size() / 8 + s.size());
		// Scans left to right and resumes after each match, so matches do not overlap and inserted
		// items are not searched again: replacing "aa" by "b" in "aaa" gives "ba".
		for(size_t i = 0; i < s.size();) {
			bool match = i + what.size() <= s.size();
			for(size_t k = 0; match && k < what.size(); k++)
				match = s[i + k] == what[k];
			if(match) {
				if(out.size() + with.size() > kEscMaxItems)
					e.ThrowError("replace: array too large");
				out.insert(out.end(), with.begin(), with.end());
				EscCharge(with.size());
				i += what.size();
			}
			else
				out.push_back(s[i++]);
		}
		e = EscValue::MakeArray(std::move(out));
	});
	Escape(g, "ToUpper(value)", [](EscEscape& e) { e = MapCase(e[0], EscUpper); });
	Escape(g, "ToLower(value)", [](EscEscape& e) { e = MapCase(e[0], EscLower); });
	Escape(g, "mid(array, pos, count)", [](EscEscape& e) {
		const EscValue& a = e[0];
		NeedArray(e, 0);
		int64_t size = static_cast<int64_t>(a.GetArray().size());
		// Out-of-range positions are clamped, not refused. With five items, pos 3 and count 10
		// become 3 and 2; pos 9 becomes 5 and leaves nothing. A negative pos becomes 0 without
		// shortening count.
		int64_t pos = std::clamp<int64_t>(e.Int(1), 0, size);
		int64_t count = std::clamp<int64_t>(e.Int(2), 0, size - pos);
		e = a.Slice(static_cast<size_t>(pos), static_cast<size_t>(pos + count));
	});
	Escape(g, "to_string(value)", [](EscEscape& e) { e = e[0].ToStringValue(); });
	Escape(g, "to_number(value)", [](EscEscape& e) {
		if(e[0].IsNumber())
			e = e[0];
		else if(e[0].IsArray()) {
			// Text that is not a number yields void, which a script can tell apart from 0 with
			// is_void.
			std::optional<double> n = EscParseNumber(e[0].GetText());
			e = n ? EscValue(*n) : EscValue();
		}
	});
}

} // namespace tk
