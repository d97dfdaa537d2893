#include "quoting/avx2_loops.h"

#if QUOTING_HAVE_AVX2
#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <bit>

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
// MSVC compiles AVX2 intrinsics anywhere.
#define QUOTING_AVX2_CODE
#else
#include <cpuid.h>
// Only these functions are AVX2 code; nothing they share with the rest of
// the core is compiled for AVX2, so no AVX2 copy of it can end up where the
// SSE2 loops run.
#define QUOTING_AVX2_CODE __attribute__((target("avx2")))
#endif

namespace quoting::detail {
namespace {

bool CpuRunsAvx2() noexcept {
#if defined(_MSC_VER) && !defined(__clang__)
  int registers[4];
  __cpuid(registers, 0);
  const int maxLeaf = registers[0];
  __cpuid(registers, 1);
  const auto features = static_cast<unsigned>(registers[2]);
  const bool osSavesYmm = (features & (1U << 27)) != 0 && (features & (1U << 28)) != 0 && (_xgetbv(0) & 6) == 6;
  if (maxLeaf < 7 || !osSavesYmm) {
    return false;
  }
  __cpuidex(registers, 7, 0);
  return (static_cast<unsigned>(registers[1]) & (1U << 5)) != 0;
#else
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  if (__get_cpuid_max(0, nullptr) < 7 || __get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
    return false;
  }
  // The OS must save the YMM registers on a switch (XCR0 bits 1 and 2).
  if ((ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0) {
    return false;
  }
  unsigned xcr0 = 0;
  unsigned xcr0High = 0;
  __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
  if ((xcr0 & 6) != 6) {
    return false;
  }
  __cpuid_count(7, 0, eax, ebx, ecx, edx);
  return (ebx & bit_AVX2) != 0;
#endif
}

// cpuid is slow (a trap, in a virtual machine): it is asked once, on first
// use, and short texts after that do not pay it. Not at start-up: a C runtime
// that runs no initialisers would leave AVX2 off without a word. Nor in a
// function's static, whose guard brings the thread-safe-static machinery into
// the program. A constant-initialised atomic needs neither; two threads that
// ask at once both ask cpuid, and store the same answer.
enum class Avx2 : unsigned char { kNotAsked, kAbsent, kPresent };
constinit std::atomic<Avx2> cpuAvx2{Avx2::kNotAsked};
static_assert(std::atomic<Avx2>::is_always_lock_free);

QUOTING_AVX2_CODE inline __m256i Load(const char16_t* from) noexcept {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
}

// One bit per byte: bits 2t and 2t + 1 are set when unit t of the sixteen at
// s + i is the LF of a CR LF. Reads s[i - 1].
QUOTING_AVX2_CODE inline __m256i BreakLanes(const char16_t* s, std::size_t i) noexcept {
  const __m256i isLineFeed = _mm256_cmpeq_epi16(Load(s + i), _mm256_set1_epi16(static_cast<short>(kLineFeed)));
  const __m256i afterReturn =
      _mm256_cmpeq_epi16(Load(s + i - 1), _mm256_set1_epi16(static_cast<short>(kCarriageReturn)));
  return _mm256_and_si256(isLineFeed, afterReturn);
}

// The prefix after the LF that the lowest bit of `breaks` marks in the block
// at `block`, whose first unit went to `base`, and behind it the sixteen
// units after that LF.
QUOTING_AVX2_CODE inline void InsertAfterLowest(unsigned breaks, const char16_t* block, char16_t prefix,
                                                char16_t* base) noexcept {
  const auto lane = static_cast<unsigned>(std::countr_zero(breaks)) / 2;
  base[lane + 1] = prefix;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(base + lane + 2), Load(block + lane + 1));
}

}  // namespace

bool UseAvx2() noexcept {
  Avx2 known = cpuAvx2.load(std::memory_order_relaxed);
  if (known == Avx2::kNotAsked) {
    known = CpuRunsAvx2() ? Avx2::kPresent : Avx2::kAbsent;
    cpuAvx2.store(known, std::memory_order_relaxed);
  }
  return known == Avx2::kPresent;
}

QUOTING_AVX2_CODE std::size_t CountCrLfAvx2(const char16_t* s, std::size_t& i, std::size_t end) noexcept {
  // As in CountCrLf: 16-bit lanes, emptied before they can overflow.
  constexpr std::size_t kBlocksPerRound = 4096;
  std::size_t count = 0;
  while (i < end && end - i >= 16) {
    const std::size_t blocks = std::min((end - i) / 16, kBlocksPerRound);
    __m256i lanes = _mm256_setzero_si256();
    for (std::size_t block = 0; block < blocks; ++block, i += 16) {
      lanes = _mm256_sub_epi16(lanes, BreakLanes(s, i));
    }
    const __m256i pairs = _mm256_madd_epi16(lanes, _mm256_set1_epi16(1));
    __m128i sums = _mm_add_epi32(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
    sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0x4E));
    sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0xB1));
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums));
  }
  return count;
}

// The same scheme as QuoteBlocks with a prefix stored blindly: the prefix
// after the first break (after lane 15 when there is none), then the sixteen
// units after it, shifted by one.
QUOTING_AVX2_CODE std::size_t QuoteBlocksAvx2(const char16_t* s, std::size_t n, std::size_t i, char16_t prefix,
                                              char16_t*& out) noexcept {
  char16_t* base = out;
  // Reads reach s[i + 31]; stores reach 33 units past the block's output.
  for (; n - i >= 33; i += 16) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(base), Load(s + i));
    auto breaks = static_cast<unsigned>(_mm256_movemask_epi8(BreakLanes(s, i))) & 0x55555555U;
    InsertAfterLowest(breaks | 0x80000000U, s + i, prefix, base);
    base += breaks != 0 ? 1 : 0;
    for (breaks &= breaks - 1; breaks != 0; breaks &= breaks - 1) {
      InsertAfterLowest(breaks, s + i, prefix, base);
      ++base;
    }
    base += 16;
  }
  out = base;
  return i;
}

}  // namespace quoting::detail
#endif
