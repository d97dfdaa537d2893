#pragma once

// The write pass of the quoting, eight units at a time where SSE2 is there.
// Each block is copied whole and then patched for the breaks in it, so that
// where lines end costs no branch: on text whose line lengths vary, a branch
// per line would be mispredicted about once per line.

#include <bit>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "quoting/line_break_scan.h"

#if QUOTING_HAVE_SSE2
namespace quoting::detail {

inline __m128i LoadUnits(const char16_t* from) noexcept {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
}
inline void StoreUnits(char16_t* to, __m128i units) noexcept {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), units);
}

// Bit 2t is set when unit t of the eight at s + i is the LF of a CR LF; odd
// bits are clear. Reads s[i - 1].
inline unsigned BreaksInBlock(const char16_t* s, std::size_t i, __m128i block) noexcept {
  const __m128i before = LoadUnits(s + i - 1);
  const __m128i isLineFeed = _mm_cmpeq_epi16(block, _mm_set1_epi16(static_cast<short>(kLineFeed)));
  const __m128i afterReturn = _mm_cmpeq_epi16(before, _mm_set1_epi16(static_cast<short>(kCarriageReturn)));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(isLineFeed, afterReturn))) & 0x5555U;
}

// Each prefix kind puts itself after the LF in lane `lane` of the block at
// s + i, whose first unit went to `base`, and behind itself the units that
// follow the LF, so that the rest of the block stands shifted by the prefix.
// They may write past that, up to base + 16 + their length.

// The default ">" and every other one-unit prefix: one store, of the units
// from the LF on with the LF's lane replaced by the prefix.
class OneUnitPrefix {
 public:
  // Cheap enough to store after every block, where it goes or not.
  static constexpr bool kStoredBlindly = true;
  explicit OneUnitPrefix(std::u16string_view prefix) noexcept : unit_(static_cast<short>(prefix.front())) {}
  static constexpr std::size_t size() noexcept { return 1; }
  void Insert(const char16_t* s, std::size_t i, unsigned lane, char16_t* base) const noexcept {
    StoreUnits(base + lane + 1, _mm_insert_epi16(LoadUnits(s + i + lane), unit_, 0));
  }

 private:
  short unit_;
};

// Up to eight units, kept in a register and stored as eight: the units past
// the prefix are overwritten by the shifted ones.
class ShortPrefix {
 public:
  static constexpr std::size_t kMaxLength = 8;
  static constexpr bool kStoredBlindly = true;
  explicit ShortPrefix(std::u16string_view prefix) noexcept : length_(prefix.size()) {
    char16_t padded[kMaxLength] = {};
    std::memcpy(padded, prefix.data(), prefix.size() * sizeof(char16_t));
    units_ = LoadUnits(padded);
  }
  std::size_t size() const noexcept { return length_; }
  void Insert(const char16_t* s, std::size_t i, unsigned lane, char16_t* base) const noexcept {
    StoreUnits(base + lane + 1, units_);
    StoreUnits(base + lane + 1 + length_, LoadUnits(s + i + lane + 1));
  }

 private:
  std::size_t length_;
  __m128i units_;
};

// Any prefix, copied as it is, and only where it goes: a long prefix costs
// more to store than a misprediction.
class LongPrefix {
 public:
  static constexpr bool kStoredBlindly = false;
  explicit LongPrefix(std::u16string_view prefix) noexcept : prefix_(prefix) {}
  std::size_t size() const noexcept { return prefix_.size(); }
  void Insert(const char16_t* s, std::size_t i, unsigned lane, char16_t* base) const noexcept {
    char16_t* const to = base + lane + 1;
    std::memcpy(to, prefix_.data(), prefix_.size() * sizeof(char16_t));
    StoreUnits(to + prefix_.size(), LoadUnits(s + i + lane + 1));
  }

 private:
  std::u16string_view prefix_;
};

// Quotes s[i ..) block by block while the text has room for the blocks'
// reads and `out` for their stores; returns where it stopped. `out` must have
// room for exactly the quoted rest of the text, and i must be at least 1.
//
// With a prefix stored blindly, the first break of every block is handled
// without a test: a block without one gets the prefix and the shifted units
// just past its own output, where the next block's stores overwrite them.
// Further breaks in one block, rare in prose, take a branch each.
template <typename Prefix>
std::size_t QuoteBlocks(const char16_t* s, std::size_t n, std::size_t i, const Prefix prefix, char16_t*& out) noexcept {
  // Reads reach s[i + 15]; stores reach 16 units past the block's output,
  // plus a prefix for the block without a break.
  const std::size_t reach = 16 + (Prefix::kStoredBlindly ? prefix.size() : 0);
  char16_t* base = out;
  for (; n - i >= reach; i += 8) {
    const __m128i block = LoadUnits(s + i);
    StoreUnits(base, block);
    if constexpr (!Prefix::kStoredBlindly) {
      // Most blocks hold no LF at all; they need not look for CRs.
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(block, _mm_set1_epi16(static_cast<short>(kLineFeed)))) == 0) {
        base += 8;
        continue;
      }
    }
    unsigned breaks = BreaksInBlock(s, i, block);
    if constexpr (Prefix::kStoredBlindly) {
      // Lane 7 when there is no break.
      prefix.Insert(s, i, static_cast<unsigned>(std::countr_zero(breaks | 0x8000U)) / 2, base);
      base += prefix.size() & (std::size_t{0} - static_cast<std::size_t>(breaks != 0));
      breaks &= breaks - 1;
    }
    for (; breaks != 0; breaks &= breaks - 1) {
      prefix.Insert(s, i, static_cast<unsigned>(std::countr_zero(breaks)) / 2, base);
      base += prefix.size();
    }
    base += 8;
  }
  out = base;
  return i;
}

}  // namespace quoting::detail
#endif
