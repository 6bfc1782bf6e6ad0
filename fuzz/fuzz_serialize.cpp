// The framed loader on any bytes: a load either succeeds or leaves every field as it was.
#include "toolkit/core/serialize.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

struct Fields {
	int32_t packed = 7;
	std::string text = "before";
	int32_t number = -3;
	std::vector<std::string> list{"a", "b"};
	bool flag = true;
	double real = 1.5;
	int16_t small = 9;

	void Serialize(tk::Stream& s)
	{
		s / packed;
		s % text % number % list % flag % real % small;
	}
	// Bitwise for the double, as a loaded NaN is a value like any other here.
	bool operator==(const Fields& o) const
	{
		return packed == o.packed && text == o.text && number == o.number && list == o.list && flag == o.flag &&
		       std::memcmp(&real, &o.real, sizeof real) == 0 && small == o.small;
	}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string_view bytes(reinterpret_cast<const char*>(data), size);
	Fields f;
	Fields before = f;
	bool ok = tk::LoadFramed([&](tk::Stream& s) { f.Serialize(s); }, bytes);
	if(!ok && !(f == before))
		std::abort();
	if(ok) {
		// What was loaded stores and loads back unchanged (the bytes themselves may differ:
		// a bool of 2 or a long form of a small packed number are read, never written).
		std::string again = tk::StoreFramed([&](tk::Stream& s) { f.Serialize(s); });
		Fields g;
		if(!tk::LoadFramed([&](tk::Stream& s) { g.Serialize(s); }, again) || !(g == f))
			std::abort();
	}
	// The bare stream reader too.
	tk::Stream in(bytes);
	std::vector<std::vector<std::string>> nested;
	in % nested;
	return 0;
}
