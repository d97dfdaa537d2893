#pragma once

// Sixteen-unit versions of the counting and the write pass, for CPUs with
// AVX2, chosen at run time: the program itself is built for any x86 with SSE2.
// QUOTING_NO_AVX2 leaves them out, so that the SSE2 loops are tested on
// machines that have AVX2.

#include <cstddef>

#include "quoting/line_break_scan.h"

#if QUOTING_HAVE_SSE2 && !defined(QUOTING_NO_AVX2) && (defined(__GNUC__) || defined(_MSC_VER))
#define QUOTING_HAVE_AVX2 1
#else
#define QUOTING_HAVE_AVX2 0
#endif

#if QUOTING_HAVE_AVX2
namespace quoting::detail {

// Whether this CPU and its operating system run AVX2 code; asked once.
bool UseAvx2() noexcept;

// CountCrLf over [i, end) in blocks of sixteen, while whole blocks fit;
// advances i past them and returns their count. Requires i >= 1.
std::size_t CountCrLfAvx2(const char16_t* s, std::size_t& i, std::size_t end) noexcept;

// QuoteBlocks with a one-unit prefix, in blocks of sixteen.
std::size_t QuoteBlocksAvx2(const char16_t* s, std::size_t n, std::size_t i, char16_t prefix, char16_t*& out) noexcept;

}  // namespace quoting::detail
#endif
