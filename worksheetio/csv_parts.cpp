#include "worksheetio/csv_parts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "toolkit/draw/parallel_rows.h"

namespace vm {

namespace {

struct Counts {
	size_t quotes = 0;
	size_t ends = 0; // LF, and CR not followed by LF
	bool stopped = false;
};

Counts CountRange(std::string_view text, size_t from, size_t to)
{
	Counts c;
	const char* const p = text.data();
	const size_t n = text.size();
	size_t i = from;
#if defined(__SSE2__)
	const __m128i quote = _mm_set1_epi8('"'), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
	const __m128i zero = _mm_setzero_si128();
	__m128i quotes = zero, ends = zero;
	unsigned steps = 0;
	auto sum = [&] {
		const __m128i q = _mm_sad_epu8(quotes, zero), e = _mm_sad_epu8(ends, zero);
		c.quotes += static_cast<size_t>(_mm_cvtsi128_si32(q)) + static_cast<size_t>(_mm_extract_epi16(q, 4));
		c.ends += static_cast<size_t>(_mm_cvtsi128_si32(e)) + static_cast<size_t>(_mm_extract_epi16(e, 4));
		quotes = ends = zero;
		steps = 0;
	};
	// The byte after each one is read too, for the CR of a CR LF.
	for(; i + 16 <= to && i + 17 <= n; i += 16) {
		const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
		const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
		quotes = _mm_sub_epi8(quotes, _mm_cmpeq_epi8(x, quote));
		const __m128i lone = _mm_andnot_si128(_mm_cmpeq_epi8(y, lf), _mm_cmpeq_epi8(x, cr));
		ends = _mm_sub_epi8(ends, _mm_or_si128(_mm_cmpeq_epi8(x, lf), lone));
		if(++steps == 255)
			sum();
	}
	sum();
#endif
	for(; i < to; i++) {
		c.quotes += p[i] == '"';
		c.ends += p[i] == '\n' || (p[i] == '\r' && (i + 1 == n || p[i + 1] != '\n'));
	}
	return c;
}

// The same, asking `step` after each kCountStep bytes but the last.
Counts CountRange(std::string_view text, size_t from, size_t to, const CountStep& step)
{
	if(!step)
		return CountRange(text, from, to);
	Counts c;
	for(size_t at = from; at < to;) {
		const size_t stop = std::min(to, at + kCountStep);
		const Counts piece = CountRange(text, at, stop);
		c.quotes += piece.quotes;
		c.ends += piece.ends;
		at = stop;
		if(at < to && step()) {
			c.stopped = true;
			break;
		}
	}
	return c;
}

// A count on several threads that the user may stop. The counting threads report each step of
// theirs (kCountStep bytes) and give up once told; this thread, the one that may look at the
// user's events, asks the user once for every step reported, so that a Stop lands on the same ask
// however many threads count. Without `asked`, the parts run as tk::RunParts runs them.
class StoppableCount {
public:
	explicit StoppableCount(std::function<bool()> asked) : asked(std::move(asked)) {}

	// Runs part(0) .. part(parts - 1) on threads of their own; whether the count was stopped.
	bool Run(int parts, const std::function<void(int)>& part)
	{
		if(!asked) {
			tk::RunParts(parts, part);
			return false;
		}
		if(Stopped())
			return true;
		{
			const std::lock_guard<std::mutex> hold(mutex);
			running = parts;
			steps = 0;
		}
		tk::RunParts(parts + 1, [&](int p) {
			if(p == 0)
				AskForEachStep();
			else {
				// Told however the part ends, so that the asking ends too.
				struct Ended {
					StoppableCount& c;
					~Ended()
					{
						{
							const std::lock_guard<std::mutex> hold(c.mutex);
							c.running--;
						}
						c.wake.notify_one();
					}
				} ended{*this};
				part(p - 1);
			}
		});
		return Stopped();
	}
	// The step the parts report (none without `asked`): true when they are to give up.
	CountStep PartStep()
	{
		if(!asked)
			return {};
		return [this] {
			{
				const std::lock_guard<std::mutex> hold(mutex);
				steps++;
			}
			wake.notify_one();
			return Stopped();
		};
	}
	// The step of this thread's own work between runs: the user is asked at once.
	CountStep OwnStep()
	{
		if(!asked)
			return {};
		return [this] {
			if(!Stopped() && asked())
				stopped = true;
			return Stopped();
		};
	}
	bool Stopped() const { return stopped.load(std::memory_order_relaxed); }

private:
	const std::function<bool()> asked;
	std::mutex mutex;
	std::condition_variable wake;
	size_t steps = 0; // reported in this run
	int running = 0; // parts of this run not ended
	std::atomic<bool> stopped{false};

	void AskForEachStep()
	{
		size_t seen = 0;
		std::unique_lock<std::mutex> hold(mutex);
		for(;;) {
			wake.wait(hold, [&] { return seen < steps || running == 0; });
			if(seen == steps)
				return;
			seen++;
			hold.unlock();
			const bool stop = asked();
			hold.lock();
			if(stop) {
				stopped = true;
				return;
			}
		}
	}
};

std::vector<CsvPart> CutStoppably(std::string_view text, char lineend, size_t partsize, int threads, StoppableCount& count);

std::atomic<size_t> forcedpart{0};

} // namespace

size_t OpenPartBytes(size_t size, int threads)
{
	if(const size_t forced = forcedpart.load())
		return size >= 2 * forced ? forced : 0;
	if(threads < 2 || size < (size_t(4) << 20))
		return 0;
	// One part a thread: a part's reader gives back the text behind it only in whole pages of its
	// own, so fewer cuts keep less of it. Rounded down, as the cutters count whole parts: rounded
	// up, a text gives one part fewer than the threads, and the last thread has nothing to do.
	return size / static_cast<size_t>(threads);
}

void ForceOpenPartBytes(size_t bytes)
{
	forcedpart = bytes;
}

std::vector<CsvPart> CutCsvText(std::string_view text, char lineend, size_t partsize, int threads)
{
	StoppableCount unstoppable{std::function<bool()>()};
	return CutStoppably(text, lineend, partsize, threads, unstoppable);
}

namespace {

// The cuts, or none once `count` is stopped.
std::vector<CsvPart> CutStoppably(std::string_view text, char lineend, size_t partsize, int threads, StoppableCount& count)
{
	const size_t n = text.size();
	partsize = std::max<size_t>(partsize, 1);
	const size_t chunks = std::max<size_t>(1, n / partsize);
	// A part's last row has a line end of its own, but for a text's last line without one.
	const size_t unended = n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r') ? 0 : 1;
	if(chunks == 1)
		return {CsvPart{0, n, CountRange(text, 0, n).ends + unended}};
	// Chunk k is [k * partsize, (k + 1) * partsize), the last one up to the end.
	auto chunkend = [&](size_t k) { return k + 1 == chunks ? n : (k + 1) * partsize; };
	std::vector<Counts> counts(chunks);
	std::atomic<size_t> next{0};
	const CountStep partstep = count.PartStep(), ownstep = count.OwnStep();
	if(count.Run(std::max(1, std::min(threads, static_cast<int>(chunks))), [&](int) {
		   for(size_t k; !count.Stopped() && (k = next++) < chunks;)
			   counts[k] = CountRange(text, k * partsize, chunkend(k), partstep);
	   }))
		return {};
	// Each cut: after the first record end outside quotes at or after a chunk's start; the line
	// ends before it, from the text's start.
	std::vector<size_t> cuts{0}, endsbefore{0};
	size_t quotes = 0, ends = 0; // before chunk k
	for(size_t k = 0; k < chunks; k++) {
		const size_t start = k * partsize;
		if(k > 0 && start >= cuts.back()) {
			bool inside = quotes % 2 != 0;
			const size_t stop = chunkend(k);
			size_t i = start;
			for(; i < stop; i++) {
				if(ownstep && i != start && (i - start) % kCountStep == 0 && ownstep())
					return {};
				if(text[i] == '"')
					inside = !inside;
				else if(text[i] == lineend && !inside)
					break;
			}
			// A record that runs into the next chunk takes no cut here.
			if(i < stop && i + 1 < n) {
				cuts.push_back(i + 1);
				endsbefore.push_back(ends + CountRange(text, start, i + 1).ends);
			}
		}
		quotes += counts[k].quotes;
		ends += counts[k].ends;
	}
	cuts.push_back(n);
	endsbefore.push_back(ends);
	std::vector<CsvPart> parts;
	for(size_t p = 0; p + 1 < cuts.size(); p++)
		parts.push_back(CsvPart{cuts[p], cuts[p + 1], endsbefore[p + 1] - endsbefore[p] + (p + 2 == cuts.size() ? unended : 0)});
	return parts;
}

} // namespace

LineCount CountLinesInParts(std::string_view text, char end, char separator, size_t longest, size_t partsize,
                            int threads, std::vector<CsvPart>* parts, const RecordTest& folded,
                            const std::function<bool()>& stopasked)
{
	StoppableCount stoppable(stopasked);
	const CountStep step = stoppable.PartStep();
	std::vector<CsvPart> cut;
	if(partsize && text.size() >= 2 * partsize)
		cut = CutStoppably(text, end, partsize, threads, stoppable);
	LineCount count;
	if(stoppable.Stopped())
		count.stopped = true;
	else if(cut.size() < 2) {
		cut.clear();
		stoppable.Run(1, [&](int) { count = CountLines(text, end, separator, longest, folded, step); });
	}
	else {
		// Each part begins a record outside quotes, so it is counted as if it stood alone.
		std::vector<LineTally> tallies(cut.size());
		std::atomic<size_t> next{0};
		stoppable.Run(std::max(1, std::min(threads, static_cast<int>(cut.size()))), [&](int) {
			for(size_t k; !stoppable.Stopped() && (k = next++) < cut.size();)
				tallies[k] = TallyLines(text, cut[k].begin, cut[k].end, end, separator, longest, folded, step);
		});
		count = JoinLineTallies(text, tallies);
	}
	// A count given up tells nothing, whatever its parts had found.
	if(stoppable.Stopped()) {
		count = LineCount{.stopped = true};
		cut.clear();
	}
	if(parts)
		*parts = std::move(cut);
	return count;
}

std::vector<CsvPart> PartsFrom(std::string_view text, const std::vector<CsvPart>& parts, size_t start)
{
	if(parts.size() < 2 || start > text.size() || CountRange(text, 0, start).quotes % 2 != 0)
		return {};
	std::vector<CsvPart> from;
	for(const CsvPart& p : parts) {
		if(p.end <= start)
			continue;
		CsvPart q{std::max(p.begin, start) - start, p.end - start, p.rows};
		// The line ends of the first part's bytes before `start` are not the body's.
		if(p.begin < start)
			q.rows -= CountRange(text, p.begin, start).ends;
		from.push_back(q);
	}
	return from;
}

} // namespace vm
