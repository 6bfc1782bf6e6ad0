#pragma once
// Reduced copies of a large picture (a half, a quarter, an eighth), so that small zooms read a few
// megapixels instead of the whole scan. They are made on worker threads as soon as the picture is
// taken, so that the first small zoom finds them ready and showing a picture costs no more than
// its decoding; a zoom that needs them before they are done helps to finish them.
#include <memory>
#include <thread>
#include <vector>

#include "toolkit/draw/image.h"

namespace vm {

class ReducedCopies {
public:
	ReducedCopies() = default;
	ReducedCopies(const ReducedCopies&) = delete;
	ReducedCopies& operator=(const ReducedCopies&) = delete;
	~ReducedCopies();

	// Drops the copies of the previous picture (stopping their making) and starts those of this one.
	void Reset(const tk::Image& picture);
	void Clear() { Reset(tk::Image()); }
	// The copy to scale from for a drawn picture `shown` large (after `turns`): the smallest one
	// that is still at least as large as the drawn picture, and the picture itself at 50 % and
	// more or when it is small.
	const tk::Image& For(tk::Size shown, int turns);
	// True when the copies of the present picture are made (or it needs none).
	bool Ready() const;

private:
	struct Job;
	tk::Image picture;
	std::vector<tk::Image> copies; // factor 2, 4, 8; empty until made
	std::shared_ptr<Job> job;
	std::vector<std::thread> workers;

	void Stop();
	// Makes sure copies[index] is made, helping to make it on this thread.
	void Take(size_t index);
};

} // namespace vm
