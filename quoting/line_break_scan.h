#pragma once

// Counts CR LF pairs in UTF-16 text, eight units at a time where SSE2 is there.
// QUOTING_PORTABLE builds the plain loops alone, so that they are tested too.

#include <algorithm>
#include <cstddef>

#include "quoting/quoting.h"

#if !defined(QUOTING_PORTABLE) && (defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
#define QUOTING_HAVE_SSE2 1
#include <emmintrin.h>
#else
#define QUOTING_HAVE_SSE2 0
#endif

namespace quoting::detail {

// The number of LF units at positions in [begin, end) whose preceding unit is
// CR. Requires begin >= 1, so that s[begin - 1] exists. Branch-free: counts
// build up in eight 16-bit lanes, emptied before they can overflow.
inline std::size_t CountCrLf(const char16_t* s, std::size_t begin, std::size_t end) noexcept {
  std::size_t count = 0;
  std::size_t i = begin;
#if QUOTING_HAVE_SSE2
  const __m128i lineFeeds = _mm_set1_epi16(static_cast<short>(kLineFeed));
  const __m128i carriageReturns = _mm_set1_epi16(static_cast<short>(kCarriageReturn));
  constexpr std::size_t kBlocksPerRound = 4096;
  while (i < end && end - i >= 8) {
    const std::size_t blocks = std::min((end - i) / 8, kBlocksPerRound);
    __m128i lanes = _mm_setzero_si128();
    for (std::size_t block = 0; block < blocks; ++block, i += 8) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i - 1));
      // A match is -1 in its lane.
      lanes = _mm_sub_epi16(lanes,
                            _mm_and_si128(_mm_cmpeq_epi16(here, lineFeeds), _mm_cmpeq_epi16(before, carriageReturns)));
    }
    __m128i sums = _mm_madd_epi16(lanes, _mm_set1_epi16(1));
    sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0x4E));
    sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0xB1));
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums));
  }
#endif
  for (; i < end; ++i) {
    count += (s[i] == kLineFeed && s[i - 1] == kCarriageReturn) ? 1U : 0U;
  }
  return count;
}

}  // namespace quoting::detail
