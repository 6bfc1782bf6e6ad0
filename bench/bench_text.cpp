// UTF-8 case mapping of a 50 MB text, beside a plain memcpy of the same text in the same run.
// The floor a mapping that knows every script cannot beat by much is the plain ASCII mapping of the
// same text, byte by byte, into a new text or into a kept buffer as the mapping measured; goal:
// within three times that, so that the case commands and case-blind search cost what they would if
// every letter were ASCII.
#include "bench/goals.h"
#include "toolkit/core/text_case.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

constexpr size_t kTextSize = 50 * 1024 * 1024;

// Transcription-like text: mostly ASCII with accented Latin, some Greek and Cyrillic.
const std::string& Text()
{
	static const std::string text = [] {
		const std::string line = "Smith, John; bapt. 12 Mar 1843, St Mary's; Müller Jürgen, Łódź; "
		                         "Ζωή Παπαδοπούλου; Иван Петрович, Москва; éàçñ\r\n";
		std::string t;
		t.reserve(kTextSize + line.size());
		while(t.size() < kTextSize)
			t += line;
		t.resize(kTextSize);  // may cut a character: the mapper must cope
		return t;
	}();
	return text;
}

void SetRate(benchmark::State& state)
{
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}

void BM_Memcpy(benchmark::State& state)
{
	const std::string& text = Text();
	std::string copy(text.size(), '\0');
	for(auto _ : state) {
		std::memcpy(copy.data(), text.data(), text.size());
		benchmark::DoNotOptimize(copy.data());
		benchmark::ClobberMemory();
	}
	SetRate(state);
}

// The ASCII-only mapping, byte by byte, into `up` sized for the text.
void AsciiToUpper(const std::string& text, std::string& up)
{
	for(size_t i = 0; i < text.size(); i++) {
		unsigned char c = static_cast<unsigned char>(text[i]);
		up[i] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
	}
}

void BM_AsciiToUpper(benchmark::State& state)
{
	const std::string& text = Text();
	for(auto _ : state) {
		std::string up(text.size(), '\0');
		AsciiToUpper(text, up);
		benchmark::DoNotOptimize(up.data());
	}
	SetRate(state);
}

// The floor of a mapping into a kept buffer: the same ASCII mapping into a buffer that has its pages.
void BM_AsciiToUpperInto(benchmark::State& state)
{
	const std::string& text = Text();
	std::string up(text.size(), '\0');
	for(auto _ : state) {
		AsciiToUpper(text, up);
		benchmark::DoNotOptimize(up.data());
		benchmark::ClobberMemory();
	}
	SetRate(state);
}

void BM_ToUpper(benchmark::State& state)
{
	const std::string& text = Text();
	for(auto _ : state) {
		std::string up = tk::ToUpper(text);
		benchmark::DoNotOptimize(up.data());
	}
	SetRate(state);
}

// The same mapping into a buffer kept between runs, as bulk callers do: no fresh pages to fault in.
void BM_ToUpperInto(benchmark::State& state)
{
	const std::string& text = Text();
	std::string up;
	tk::ToUpper(text, up); // the buffer's pages are had before the clock runs
	for(auto _ : state) {
		tk::ToUpper(text, up);
		benchmark::DoNotOptimize(up.data());
	}
	SetRate(state);
}

void BM_ToLower(benchmark::State& state)
{
	const std::string& text = Text();
	for(auto _ : state) {
		std::string low = tk::ToLower(text);
		benchmark::DoNotOptimize(low.data());
	}
	SetRate(state);
}

} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AsciiToUpper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AsciiToUpperInto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToUpper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToUpperInto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToLower)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	return bench::RunWithGoals(argc, argv, "Case mapping of 50 MB against the ASCII-only mapping of the same text",
	                           {{"BM_AsciiToUpper", "BM_Memcpy", 0, "figure only", "", "x"},
	                            {"BM_ToUpper", "BM_AsciiToUpper", 3, "into a new text"},
	                            {"BM_ToUpperInto", "BM_AsciiToUpperInto", 3, "both into a kept buffer"},
	                            {"BM_ToLower", "BM_AsciiToUpper", 3, "into a new text"}});
}
