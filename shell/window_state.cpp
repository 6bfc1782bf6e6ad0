// The window state in include/vellumark.cfg: one body writes and reads every field in order.
#include "shell/vellumark.h"

#include "toolkit/core/program_folder.h"
#include "toolkit/core/serialize.h"

#include <algorithm>

namespace {

// Any number may stand in a damaged file: positions and sizes are kept to what a screen can
// hold before anything adds them up or lays a control out in them.
constexpr int32_t kScreenLimit = 100000;

tk::Rect HeldRect(int64_t x, int64_t y, int64_t cx, int64_t cy)
{
	auto hold = [](int64_t v, int64_t low) { return static_cast<int>(std::clamp<int64_t>(v, low, kScreenLimit)); };
	return tk::RectC(hold(x, -kScreenLimit), hold(y, -kScreenLimit), hold(cx, 0), hold(cy, 0));
}

// The stored edges, read as 32-bit numbers, may lie anywhere: the width is taken in 64 bits.
tk::Rect HeldEdges(const tk::Rect& r)
{
	return HeldRect(r.left, r.top, int64_t(r.right) - r.left, int64_t(r.bottom) - r.top);
}

void SerializePlacement(tk::Stream& s, tk::TopWindow& w)
{
	std::string data(tk::WindowPlacement::kEncodedSize, '\0');
	if(s.IsStoring())
		data = w.GetPlacement().Encode();
	s.SerializeRaw(data.data(), data.size());
	if(s.IsLoading() && !s.IsError()) {
		tk::WindowPlacement p;
		if(p.Decode(data)) {
			p.normal = HeldEdges(p.normal);
			p.current = HeldEdges(p.current);
			w.SetPlacement(p);
		}
		else
			s.SetError();
	}
}

// True when the stored record has the splitter's present orientation. The layout options decide
// how the panels stand; a record written under the other arrangement measured other panes, so
// its position is not taken either.
bool SerializeSplitter(tk::Stream& s, tk::Splitter& splitter, bool take_position = true)
{
	std::string record = splitter.Encode();
	s % record;
	if(!s.IsLoading() || s.IsError())
		return true;
	int pos = 0;
	bool vertical = false;
	if(!tk::Splitter::DecodeRecord(record, pos, vertical)) {
		s.SetError();
		return false;
	}
	bool same = vertical == splitter.IsVert();
	if(same && take_position)
		splitter.SetPos(pos);
	return same;
}

void SerializeRect(tk::Stream& s, tk::Rect& r)
{
	int32_t x = r.left, y = r.top, cx = r.Width(), cy = r.Height();
	s % x % y % cx % cy;
	if(s.IsLoading())
		r = HeldRect(x, y, cx, cy);
}

void SerializeColor(tk::Stream& s, tk::ColorCtrl& ctrl)
{
	uint32_t raw = ctrl.GetData().GetRaw();
	s % raw;
	if(s.IsLoading())
		ctrl.SetData(tk::Color::FromRaw(raw));
}

} // namespace

std::string vellumark::WindowStatePath() const
{
	return tk::GetProgramFile("include/vellumark.cfg");
}

void vellumark::Serialize(tk::Stream& s)
{
	SerializePlacement(s, *this);
	int32_t format = 0;
	s.Pack(format);
	s % importfolder % imagefolder % listfolder % currentimage % returnfolder;
	int32_t inc = imageinc;
	s % inc;
	// The steps of the "Set Image Inc" menu: 10 % to 100 %.
	imageinc = inc >= 10 && inc <= 100 && inc % 10 == 0 ? inc : 100;
	bool same_arrangement = SerializeSplitter(s, mainsplitter);
	SerializeSplitter(s, imagesplitter, same_arrangement);
	SerializeSplitter(s, extrasplitter1);
	SerializeSplitter(s, extrasplitter2);
	s % pdfimagetypevalue;
	SerializeRect(s, textpickrect);
	SerializeRect(s, pickexpandrect);
	s % textpadfolder;
	int32_t tab = currenttab;
	s % tab;
	currenttab = tab >= 0 && tab <= 2 ? tab : 0;
	SerializeColor(s, gridcolour);
	SerializeColor(s, fontcolour);
	SerializeColor(s, cellbgcolour);
	s % recentworksheets % recenttextpadfiles;
	int32_t syncheight = syncrowheight.GetData();
	s % syncheight;
	if(s.IsLoading())
		syncrowheight.SetData(std::clamp(syncheight, 0, kScreenLimit));
	int32_t sync = rowsync;
	s % sync;
	rowsync = std::clamp(sync, -kScreenLimit, kScreenLimit);
	s % tppicklistname;
}
