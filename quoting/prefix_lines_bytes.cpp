// Linux texts: bytes whose line break is a lone LF. Where SSE2 is there the
// text goes sixteen bytes at a time; the rest, and all of it elsewhere, is
// searched with memchr, which the C library vectorises, a line at a time.
#include <algorithm>
#include <bit>
#include <cstring>

#include "quoting/line_break_scan.h"
#include "quoting/quoting.h"

namespace quoting {
namespace {

constexpr char kByteLineFeed = '\n';

// The LF at or after `from` that is followed by at least one more byte,
// or null. Only such an LF takes a prefix after it.
const char* NextInnerLineFeed(std::string_view text, std::size_t from) noexcept {
  if (text.size() < 2 || from >= text.size() - 1) {
    return nullptr;
  }
  return static_cast<const char*>(std::memchr(text.data() + from, kByteLineFeed, text.size() - 1 - from));
}

char* CopyBytes(const char* from, std::size_t count, char* to) noexcept {
  if (count != 0) {
    std::memcpy(to, from, count);
  }
  return to + count;
}

}  // namespace

std::string_view ChoosePrefix(std::string_view argumentText) noexcept {
  return argumentText.empty() ? kDefaultBytePrefix : argumentText;
}

std::size_t CountInnerLineBreaks(std::string_view text) noexcept {
  if (text.size() < 2) {
    return 0;
  }
  // Every LF but a last byte's.
  const std::size_t end = text.size() - 1;
  std::size_t count = 0;
  std::size_t from = 0;
#if QUOTING_HAVE_SSE2
  // Sixteen bytes at a time, without a branch or a call per line, which on
  // short lines cost more than the search: each byte lane counts its LFs
  // (a match is -1, taken away), emptied before it can overflow.
  constexpr std::size_t kBlock = 16;
  constexpr std::size_t kBlocksPerRound = 255;
  const __m128i lineFeeds = _mm_set1_epi8(kByteLineFeed);
  while (end - from >= kBlock) {
    const std::size_t blocks = std::min((end - from) / kBlock, kBlocksPerRound);
    __m128i lanes = _mm_setzero_si128();
    for (std::size_t block = 0; block < blocks; ++block, from += kBlock) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, lineFeeds));
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
  }
#endif
  while (from < end) {
    const void* lf = std::memchr(text.data() + from, kByteLineFeed, end - from);
    if (lf == nullptr) {
      break;
    }
    ++count;
    from = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1;
  }
  return count;
}

std::optional<std::size_t> QuotedLength(std::string_view text, std::string_view prefix) noexcept {
  return QuotedLengthFor(text.size(), prefix.size(), CountInnerLineBreaks(text));
}

#if QUOTING_HAVE_SSE2
namespace {

constexpr std::size_t kBlock = 16;

__m128i LoadBytes(const char* from) noexcept { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)); }
void StoreBytes(char* to, __m128i bytes) noexcept { _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes); }

// Quotes the text block by block while it has room for the blocks' reads and
// `out` for their stores, and returns where it stopped. Each block is stored
// whole, and after each LF in it the prefix and the block's rest, shifted:
// the stores reach up to a block and a prefix past the output so far, which
// the next block's stores overwrite. A prefix of up to a block is stored from
// a register, a longer one copied.
template <bool kShortPrefix>
std::size_t WriteQuotedBlocks(std::string_view text, std::string_view prefix, char*& out) noexcept {
  const char* const s = text.data();
  const std::size_t n = text.size();
  const std::size_t reach = 2 * kBlock + prefix.size();
  __m128i prefixBytes = _mm_setzero_si128();
  if constexpr (kShortPrefix) {
    char padded[kBlock] = {};
    std::memcpy(padded, prefix.data(), prefix.size());
    prefixBytes = LoadBytes(padded);
  }
  const __m128i lineFeeds = _mm_set1_epi8(kByteLineFeed);
  char* base = out;
  std::size_t i = 0;
  for (; n - i >= reach; i += kBlock) {
    const __m128i block = LoadBytes(s + i);
    StoreBytes(base, block);
    for (auto lanes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeeds))); lanes != 0;
         lanes &= lanes - 1) {
      const auto afterLineFeed = static_cast<std::size_t>(std::countr_zero(lanes)) + 1;
      if constexpr (kShortPrefix) {
        StoreBytes(base + afterLineFeed, prefixBytes);
      } else {
        std::memcpy(base + afterLineFeed, prefix.data(), prefix.size());
      }
      StoreBytes(base + afterLineFeed + prefix.size(), LoadBytes(s + i + afterLineFeed));
      base += prefix.size();
    }
    base += kBlock;
  }
  out = base;
  return i;
}

}  // namespace
#endif

void WriteQuoted(std::string_view text, std::string_view prefix, char* out) noexcept {
  out = CopyBytes(prefix.data(), prefix.size(), out);
  std::size_t from = 0;
#if QUOTING_HAVE_SSE2
  from = prefix.size() <= kBlock ? WriteQuotedBlocks<true>(text, prefix, out)
                                 : WriteQuotedBlocks<false>(text, prefix, out);
#endif
  for (const char* lf = NextInnerLineFeed(text, from); lf != nullptr; lf = NextInnerLineFeed(text, from)) {
    const std::size_t lineEnd = static_cast<std::size_t>(lf - text.data()) + 1;
    out = CopyBytes(text.data() + from, lineEnd - from, out);
    out = CopyBytes(prefix.data(), prefix.size(), out);
    from = lineEnd;
  }
  CopyBytes(text.data() + from, text.size() - from, out);
}

}  // namespace quoting
