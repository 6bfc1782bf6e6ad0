// The framed loader on any bytes: a load either succeeds or leaves every field as it was; and
// the program's window state, whose loaded fields store and load back unchanged.
#include "toolkit/core/serialize.h"
#include "toolkit/gui/splitter.h"
#include "toolkit/gui/top_window.h"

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

// The fields of the program's window state (include/vellumark.cfg) in their order, each checked
// by its own decoder as the main window checks them.
struct WindowState {
	tk::WindowPlacement placement;
	int32_t format = 0;
	std::string importfolder, imagefolder, listfolder, currentimage, returnfolder;
	int32_t imageinc = 1;
	tk::Splitter splitters[4];
	std::string pdfimagetype;
	int32_t rects[2][4] = {};
	std::string textpadfolder;
	int32_t tab = 0;
	uint32_t colours[3] = {};
	std::vector<std::string> recentworksheets, recenttextpadfiles;
	int32_t syncheight = 0, rowsync = 0;
	std::string picklistname;

	void Serialize(tk::Stream& s)
	{
		std::string raw(tk::WindowPlacement::kEncodedSize, '\0');
		if(s.IsStoring())
			raw = placement.Encode();
		s.SerializeRaw(raw.data(), raw.size());
		if(s.IsLoading() && !s.IsError() && !placement.Decode(raw))
			s.SetError();
		s.Pack(format);
		s % importfolder % imagefolder % listfolder % currentimage % returnfolder % imageinc;
		for(tk::Splitter& splitter : splitters) {
			std::string record = splitter.Encode();
			s % record;
			if(s.IsLoading() && !s.IsError() && !splitter.Decode(record))
				s.SetError();
		}
		s % pdfimagetype;
		for(auto& r : rects)
			s % r[0] % r[1] % r[2] % r[3];
		s % textpadfolder % tab;
		for(uint32_t& c : colours)
			s % c;
		s % recentworksheets % recenttextpadfiles % syncheight % rowsync % picklistname;
	}
};

// A window state that loads stores and loads back to the same bytes.
void CheckWindowState(std::string_view bytes)
{
	WindowState w;
	if(!tk::LoadFramed([&](tk::Stream& s) { w.Serialize(s); }, bytes))
		return;
	std::string again = tk::StoreFramed([&](tk::Stream& s) { w.Serialize(s); });
	WindowState v;
	if(!tk::LoadFramed([&](tk::Stream& s) { v.Serialize(s); }, again) ||
	   tk::StoreFramed([&](tk::Stream& s) { v.Serialize(s); }) != again)
		std::abort();
}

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
	CheckWindowState(bytes);
	return 0;
}
