#pragma once
// A field of a loaded row on its way into its cell: the comma and quote substitution, asked only
// of fields that hold a comma or a quote. Shared by the loadings on one thread and on several.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "toolkit/grid/cell_value.h"

namespace vm {

// In words of up to eight bytes, the last overlapping the one before: every cell is asked.
__attribute__((always_inline)) inline bool HasCommaOrQuote(std::string_view s)
{
	constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
	auto has = [](uint64_t x) {
		const uint64_t c = x ^ (ones * ','), q = x ^ (ones * '"');
		return (((c - ones) & ~c) | ((q - ones) & ~q)) & highs;
	};
	const char* p = s.data();
	const size_t n = s.size();
	if(n >= 8) {
		for(size_t i = 0;; i += 8) {
			uint64_t x;
			std::memcpy(&x, p + std::min(i, n - 8), 8);
			if(has(x))
				return true;
			if(i + 8 >= n)
				return false;
		}
	}
	if(n >= 4) {
		uint32_t a, b;
		std::memcpy(&a, p, 4);
		std::memcpy(&b, p + n - 4, 4);
		return has(a | uint64_t(b) << 32);
	}
	// Bytes 1 to 3 in the low three of the word, the rest zeros (neither a comma nor a quote).
	const auto u = [p](size_t i) { return uint64_t(static_cast<unsigned char>(p[i])); };
	return n > 0 && has(u(0) | u(n / 2) << 8 | u(n - 1) << 16);
}

using FieldReplace = std::function<std::string(const std::string&)>;

// Substitution only touches commas and quotes: other fields go in as they are.
__attribute__((always_inline)) inline tk::CellValue FieldCell(const FieldReplace& replace, std::string_view field)
{
	return replace && HasCommaOrQuote(field) ? tk::CellValue(replace(std::string(field))) : tk::CellValue(field);
}

} // namespace vm
