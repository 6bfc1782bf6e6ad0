/*
 * Wraps one compiled PCRE2 pattern with the match data and limits it needs. SetPattern drops what
 * was there and builds the three together, and a null code_ marks an object without a usable
 * pattern. Match fills the captures and keeps the text they point into; the getters answer from
 * those until the next Match or SetPattern.
 */
#include "toolkit/core/regex.h"

// Must stand before the include: it makes the unsuffixed PCRE2 names mean the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace tk {

RegExp::~RegExp()
{
	Free();
}

void RegExp::Free()
{
	pcre2_match_data_free(static_cast<pcre2_match_data*>(match_data_));
	pcre2_match_context_free(static_cast<pcre2_match_context*>(context_));
	pcre2_code_free(static_cast<pcre2_code*>(code_));
	match_data_ = context_ = code_ = nullptr;
	groups_ = 0;
	captures_.clear();
}

bool RegExp::SetPattern(std::string_view pattern, int options)
{
	Free();
	limit_hit_ = false;
	// Broken UTF-8 in the searched text does not end the search with an error; no match runs
	// across the broken bytes.
	uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
	if(options & CASELESS)
		flags |= PCRE2_CASELESS;
	int err = 0;
	PCRE2_SIZE at = 0;
	pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags,
	                                 &err, &at, nullptr);
	if(!code) {
		PCRE2_UCHAR buffer[256];
		pcre2_get_error_message(err, buffer, sizeof buffer);
		error_ = reinterpret_cast<const char*>(buffer);
		error_ += " at offset " + std::to_string(at);
		return false;
	}
	uint32_t count = 0;
	pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &count);
	pcre2_match_context* context = pcre2_match_context_create(nullptr);
	pcre2_set_match_limit(context, MATCH_LIMIT);
	pcre2_set_depth_limit(context, DEPTH_LIMIT);
	pcre2_set_heap_limit(context, HEAP_LIMIT_KIB);
	code_ = code;
	context_ = context;
	match_data_ = pcre2_match_data_create_from_pattern(code, nullptr);
	groups_ = static_cast<int>(count);
	error_.clear();
	return true;
}

bool RegExp::Match(std::string_view text, size_t start)
{
	captures_.clear();
	limit_hit_ = false;
	if(!code_ || start > text.size())
		return false;
	auto* md = static_cast<pcre2_match_data*>(match_data_);
	int rc = pcre2_match(static_cast<pcre2_code*>(code_), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
	                     start, 0, md, static_cast<pcre2_match_context*>(context_));
	if(rc < 0) {
		limit_hit_ = rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT;
		return false;
	}
	PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
	uint32_t pairs = pcre2_get_ovector_count(md);
	captures_.resize(static_cast<size_t>(groups_) + 1);
	// With (a)|(b)|(c) on "b", rc is 3: pairs 0 and 2 are set, pair 1 is PCRE2_UNSET and group 3
	// lies past rc.
	for(size_t i = 0; i < captures_.size() && i < pairs; i++) {
		// Groups above the highest one that matched are left unset by PCRE2, past rc as well.
		if(static_cast<int>(i) >= rc || ov[2 * i] == PCRE2_UNSET)
			continue;
		// Should the start lie past the end, the length is 0 instead of a wrapped difference.
		captures_[i] = Capture{true, ov[2 * i], ov[2 * i + 1] > ov[2 * i] ? ov[2 * i + 1] - ov[2 * i] : 0};
	}
	// A copy, so GetString still works after the caller's text is gone.
	subject_.assign(text);
	return true;
}

RegExp::Capture RegExp::GetCapture(int i) const
{
	if(i < 0 || static_cast<size_t>(i) >= captures_.size())
		return Capture{};
	return captures_[static_cast<size_t>(i)];
}

std::string RegExp::GetString(int i) const
{
	Capture c = GetCapture(i);
	return c.matched ? subject_.substr(c.offset, c.length) : std::string();
}

} // namespace tk
