#pragma once

// Finds CR LF pairs in UTF-16 text. Long lines dominate real clipboards, so the
// scan tests eight units at a time for LF and looks at the preceding CR only
// when a block holds one.

#include <bit>
#include <cstddef>

#include "quoting/quoting.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define QUOTING_HAVE_SSE2 1
#include <emmintrin.h>
#else
#define QUOTING_HAVE_SSE2 0
#endif

namespace quoting::detail {

// Calls onHits(base, mask) for the LF units at positions in [begin, end) whose
// preceding unit is CR. Bit 2*k of mask stands for position base + k; every
// other bit is clear. Requires begin >= 1, so that s[begin - 1] exists.
template <typename OnHits>
inline void ScanCrLf(const char16_t* s, std::size_t begin, std::size_t end, OnHits&& onHits) {
  std::size_t i = begin;
#if QUOTING_HAVE_SSE2
  const __m128i lineFeeds = _mm_set1_epi16(static_cast<short>(kLineFeed));
  const __m128i carriageReturns = _mm_set1_epi16(static_cast<short>(kCarriageReturn));
  for (; i < end && end - i >= 8; i += 8) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i isLineFeed = _mm_cmpeq_epi16(here, lineFeeds);
    if (_mm_movemask_epi8(isLineFeed) == 0) {
      continue;
    }
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i - 1));
    const __m128i isPair = _mm_and_si128(isLineFeed, _mm_cmpeq_epi16(before, carriageReturns));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(isPair)) & 0x5555U;
    if (mask != 0) {
      onHits(i, mask);
    }
  }
#endif
  for (; i < end; ++i) {
    if (s[i] == kLineFeed && s[i - 1] == kCarriageReturn) {
      onHits(i, 1U);
    }
  }
}

// Calls onLineFeed(position) for every hit of ScanCrLf, in order.
template <typename OnLineFeed>
inline void ForEachCrLf(const char16_t* s, std::size_t begin, std::size_t end,
                        OnLineFeed&& onLineFeed) {
  ScanCrLf(s, begin, end, [&](std::size_t base, unsigned mask) {
    while (mask != 0) {
      onLineFeed(base + static_cast<std::size_t>(std::countr_zero(mask)) / 2);
      mask &= mask - 1;
    }
  });
}

}  // namespace quoting::detail
