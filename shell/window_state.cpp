// The window state in include/vellumark.cfg: one body writes and reads every field in order.
#include "shell/vellumark.h"

#include "toolkit/core/program_folder.h"
#include "toolkit/core/serialize.h"

#include <algorithm>

namespace {

void SerializePlacement(tk::Stream& s, tk::TopWindow& w)
{
	std::string data(tk::WindowPlacement::kEncodedSize, '\0');
	if(s.IsStoring())
		data = w.GetPlacement().Encode();
	s.SerializeRaw(data.data(), data.size());
	if(s.IsLoading() && !s.IsError()) {
		tk::WindowPlacement p;
		if(p.Decode(data))
			w.SetPlacement(p);
		else
			s.SetError();
	}
}

void SerializeSplitter(tk::Stream& s, tk::Splitter& splitter)
{
	std::string record = splitter.Encode();
	s % record;
	if(s.IsLoading() && !s.IsError() && !splitter.Decode(record))
		s.SetError();
}

// Any number may stand in a damaged file: positions and sizes are kept to what a screen can
// hold before they are added up.
constexpr int32_t kScreenLimit = 100000;

void SerializeRect(tk::Stream& s, tk::Rect& r)
{
	int32_t x = r.left, y = r.top, cx = r.Width(), cy = r.Height();
	s % x % y % cx % cy;
	if(s.IsLoading())
		r = tk::RectC(std::clamp(x, -kScreenLimit, kScreenLimit), std::clamp(y, -kScreenLimit, kScreenLimit),
		              std::clamp(cx, 0, kScreenLimit), std::clamp(cy, 0, kScreenLimit));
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
	SerializeSplitter(s, mainsplitter);
	SerializeSplitter(s, imagesplitter);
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
