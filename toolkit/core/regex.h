#pragma once
// Perl-compatible regular expressions over UTF-8 text (PCRE2), with limits so that a pattern
// typed by the user cannot hang the program.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

class RegExp {
public:
	enum { CASELESS = 1 };

	// One capture group of the last match, offsets in bytes. `matched` is false for a group
	// that took no part in the match, which is not the same as a group that matched "".
	struct Capture {
		bool matched = false;
		size_t offset = 0;
		size_t length = 0;
	};

	RegExp() = default;
	explicit RegExp(std::string_view pattern, int options = 0) { SetPattern(pattern, options); }
	~RegExp();
	RegExp(const RegExp&) = delete;
	RegExp& operator=(const RegExp&) = delete;

	// Compiles the pattern; false (and IsError) when it does not compile.
	bool SetPattern(std::string_view pattern, int options = 0);
	bool IsError() const { return code_ == nullptr; }
	const std::string& GetError() const { return error_; }

	// Searches the text from byte `start`. False when nothing matches, when the pattern did
	// not compile, or when the search gave up at a limit (LimitHit tells that case).
	bool Match(std::string_view text, size_t start = 0);
	bool LimitHit() const { return limit_hit_; }

	// Capture groups of the pattern (group 0, the whole match, not counted).
	int GetCount() const { return groups_; }
	// Group i of the last successful match, 0 being the whole match.
	Capture GetCapture(int i) const;
	std::string GetString(int i) const;

	// Work the matcher may do for one search before it gives up.
	static constexpr unsigned MATCH_LIMIT = 2000000;
	static constexpr unsigned DEPTH_LIMIT = 20000;
	static constexpr size_t HEAP_LIMIT_KIB = 64 * 1024;

private:
	void* code_ = nullptr;          // pcre2_code_8
	void* match_data_ = nullptr;    // pcre2_match_data_8
	void* context_ = nullptr;       // pcre2_match_context_8
	std::string error_ = "no pattern";
	int groups_ = 0;
	bool limit_hit_ = false;
	std::string subject_;
	std::vector<Capture> captures_;

	void Free();
};

} // namespace tk
