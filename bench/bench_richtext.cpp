// Rich text at the size of a long transcription (1 MB): loading it into the editor, and typing
// into it, which must cost about one paragraph's layout (the baseline measured beside it), not
// the document's. Loading it and the RTF round trip (the TextPad's open and save) are what a user
// waits for at once: each within half a second and a second.
#include <benchmark/benchmark.h>

#include <climits>

#include "bench/goals.h"
#include "toolkit/backend/headless/headless.h"
#include "toolkit/gui/top_window.h"
#include "toolkit/richtext/qtf.h"
#include "toolkit/richtext/rich_edit.h"
#include "toolkit/richtext/rtf.h"

namespace {

std::string Paragraph()
{
	return "Baptised the tenth day of March, John son of William Smith, labourer, and Mary his wife "
	       "of this parish, born the first of the same month.";
}

const tk::RichText& LargeDocument()
{
	static tk::RichText text = [] {
		std::string qtf;
		while(qtf.size() < 1000000)
			qtf += (qtf.empty() ? "" : "&") + Paragraph();
		return tk::ParseQTF(qtf);
	}();
	return text;
}

// The floor of a letter typed and erased: the layouts of its paragraph with the letter and without.
void BM_LayoutParagraphTwice(benchmark::State& state)
{
	tk::RichPara para = tk::ParseQTF(Paragraph()).blocks[0].para;
	tk::RichPara typed = tk::ParseQTF(Paragraph() + "x").blocks[0].para;
	for(auto _ : state) {
		benchmark::DoNotOptimize(tk::LayoutPara(typed, 3968));
		benchmark::DoNotOptimize(tk::LayoutPara(para, 3968));
	}
}
BENCHMARK(BM_LayoutParagraphTwice)->Unit(benchmark::kMicrosecond);

void BM_LoadLargeDocument(benchmark::State& state)
{
	tk::Headless::Get();
	tk::RichEdit edit;
	edit.SetPage(tk::Size(3968, INT_MAX));
	for(auto _ : state)
		edit.Pick(LargeDocument());
}
BENCHMARK(BM_LoadLargeDocument)->Unit(benchmark::kMillisecond);

void BM_TypeInLargeDocument(benchmark::State& state)
{
	tk::Headless::Get();
	tk::TopWindow win;
	tk::RichEdit edit;
	win.SetRect(tk::RectC(0, 0, 800, 600));
	win.Add(edit.SizePos());
	win.Open();
	edit.SetPage(tk::Size(3968, INT_MAX));
	edit.Pick(LargeDocument());
	edit.Move(edit.GetLength() / 2);
	// A letter and its Backspace, so that every key lands in a paragraph of the size the floor lays
	// out (typed on, it would grow by as many letters as iterations run); the pair is timed whole, as
	// pausing the clock around the Backspace would cost more than a key.
	for(auto _ : state) {
		edit.Key('x', 1);
		edit.Key(tk::K_BACKSPACE, 1);
	}
}
BENCHMARK(BM_TypeInLargeDocument)->Unit(benchmark::kMicrosecond);

void BM_RtfExportAndImport(benchmark::State& state)
{
	for(auto _ : state)
		benchmark::DoNotOptimize(tk::ParseRTF(tk::EncodeRTF(LargeDocument())));
}
BENCHMARK(BM_RtfExportAndImport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
	return bench::RunWithGoals(argc, argv, "Rich text of 1 MB",
	                           {{"BM_TypeInLargeDocument", "BM_LayoutParagraphTwice", 3, "a key costs one paragraph's layout"},
	                            {"BM_LoadLargeDocument", "", 500, "opening a long transcription"},
	                            {"BM_RtfExportAndImport", "", 1000, "save and open as RTF"}});
}
