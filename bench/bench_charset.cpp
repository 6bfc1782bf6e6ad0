// UTF-8 to a single-byte set over a 50 MB text, beside a plain memcpy of the same text in the
// same run. Both write into a buffer kept between iterations, so neither pays for fresh pages;
// the "Fresh" pair does, as a caller that makes a new string each time would. The goals: a save
// or an open in a single-byte set of the largest sheet (100 MB) adds no more than a tenth of a
// second or so, which is about 20 memcpy passes over the same text.
#include "bench/goals.h"
#include "toolkit/core/charset.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>

namespace {

const std::string& Text()
{
	static const std::string text = [] {
		// Register-page text with an accented letter or sign every few words, as European
		// transcriptions have.
		const std::string line = "1851,Kent,Sm\xc3\xa9th,Jos\xc3\xa9 \xc3\x81lvarez,\xe2\x82\xac" "12,na\xc3\xafve,M\xc3\xbcller\n";
		std::string s;
		s.reserve(50u << 20);
		while(s.size() + line.size() <= (50u << 20))
			s += line;
		return s;
	}();
	return text;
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
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_MemcpyFresh(benchmark::State& state)
{
	const std::string& text = Text();
	for(auto _ : state) {
		std::string copy(text);
		benchmark::DoNotOptimize(copy.data());
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_Utf8ToCharset(benchmark::State& state)
{
	const std::string& text = Text();
	int charset = static_cast<int>(state.range(0));
	std::string out;
	tk::Utf8ToCharset(text, charset, out);
	for(auto _ : state) {
		tk::Utf8ToCharset(text, charset, out);
		benchmark::DoNotOptimize(out.data());
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
	state.SetLabel(tk::GetCharsetName(charset));
}

void BM_Utf8ToCharsetFresh(benchmark::State& state)
{
	const std::string& text = Text();
	int charset = static_cast<int>(state.range(0));
	tk::Utf8ToCharset("warm up the tables", charset);
	for(auto _ : state) {
		std::string out = tk::Utf8ToCharset(text, charset);
		benchmark::DoNotOptimize(out.data());
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
	state.SetLabel(tk::GetCharsetName(charset));
}

void BM_CharsetToUtf8(benchmark::State& state)
{
	int charset = static_cast<int>(state.range(0));
	const std::string bytes = tk::Utf8ToCharset(Text(), charset);
	for(auto _ : state) {
		std::string out = tk::CharsetToUtf8(bytes, charset);
		benchmark::DoNotOptimize(out.data());
	}
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
	state.SetLabel(tk::GetCharsetName(charset));
}

} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToCharset)->Arg(tk::CHARSET_WIN1252)->Arg(tk::CHARSET_ISO8859_1)->Arg(tk::CHARSET_WIN1251)
	->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToCharsetFresh)->Arg(tk::CHARSET_WIN1252)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CharsetToUtf8)->Arg(tk::CHARSET_WIN1252)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	auto with = [](const char* name, int charset) { return std::string(name) + "/" + std::to_string(charset); };
	const std::string kept = "as a save converts into its own buffer", fresh = "as a caller that makes a new text";
	return bench::RunWithGoals(argc, argv, "Character-set conversion of 50 MB against memcpy of the same text",
	                           {{with("BM_Utf8ToCharset", tk::CHARSET_WIN1252), "BM_Memcpy", 20, kept},
	                            {with("BM_Utf8ToCharset", tk::CHARSET_ISO8859_1), "BM_Memcpy", 20, kept},
	                            {with("BM_Utf8ToCharset", tk::CHARSET_WIN1251), "BM_Memcpy", 20, kept},
	                            {with("BM_Utf8ToCharsetFresh", tk::CHARSET_WIN1252), "BM_MemcpyFresh", 20, fresh},
	                            {with("BM_CharsetToUtf8", tk::CHARSET_WIN1252), "BM_MemcpyFresh", 20, "as an open reads"}});
}
