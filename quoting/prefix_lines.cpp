#include <bit>
#include <cstring>
#include <limits>

#include "quoting/line_break_scan.h"
#include "quoting/quoting.h"

namespace quoting {
namespace {

char16_t* CopyUnits(const char16_t* from, std::size_t count, char16_t* to) noexcept {
  if (count != 0) {
    std::memcpy(to, from, count * sizeof(char16_t));
  }
  return to + count;
}

}  // namespace

std::size_t CountInnerLineBreaks(std::u16string_view text) noexcept {
  // An inner break's LF sits at position 1 .. size - 2: it needs a CR before it
  // and at least one unit after it.
  if (text.size() < 3) {
    return 0;
  }
  return detail::CountCrLf(text.data(), 1, text.size() - 1);
}

std::optional<std::size_t> QuotedLengthFor(std::size_t textLength, std::size_t prefixLength,
                                           std::size_t innerLineBreaks) noexcept {
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  if (innerLineBreaks == kMax) {
    return std::nullopt;
  }
  const std::size_t prefixCount = innerLineBreaks + 1;
  if (prefixLength != 0 && prefixCount > kMax / prefixLength) {
    return std::nullopt;
  }
  const std::size_t prefixUnits = prefixCount * prefixLength;
  if (prefixUnits > kMax - textLength) {
    return std::nullopt;
  }
  return textLength + prefixUnits;
}

std::optional<std::size_t> QuotedLength(std::u16string_view text, std::u16string_view prefix) noexcept {
  return QuotedLengthFor(text.size(), prefix.size(), CountInnerLineBreaks(text));
}

void WriteQuoted(std::u16string_view text, std::u16string_view prefix, char16_t* out) noexcept {
  const char16_t* const s = text.data();
  const std::size_t n = text.size();
  out = CopyUnits(prefix.data(), prefix.size(), out);
  if (n < 3) {
    CopyUnits(s, n, out);
    return;
  }
  const auto writePrefix = [&prefix](char16_t* to) noexcept {
    if (prefix.size() == 1) {
      *to = prefix.front();
      return to + 1;
    }
    return CopyUnits(prefix.data(), prefix.size(), to);
  };
  // Positions 1 .. n - 2 can hold the LF of an inner break.
  const std::size_t lastLineFeed = n - 2;
  *out++ = s[0];
  std::size_t i = 1;
#if QUOTING_HAVE_SSE2
  // Copies eight units at a time while looking for the next break. A block's
  // store may run past the break; the prefix and the units after the break
  // overwrite that. The output left from `out` is never shorter than the
  // input left from `i`, so every store stays inside it.
  const __m128i lineFeeds = _mm_set1_epi16(static_cast<short>(kLineFeed));
  const __m128i carriageReturns = _mm_set1_epi16(static_cast<short>(kCarriageReturn));
  while (i + 7 <= lastLineFeed) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), here);
    const __m128i isLineFeed = _mm_cmpeq_epi16(here, lineFeeds);
    if (_mm_movemask_epi8(isLineFeed) != 0) {
      const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i - 1));
      const auto mask =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(isLineFeed, _mm_cmpeq_epi16(before, carriageReturns))));
      if (mask != 0) {
        const auto lineEnd = static_cast<std::size_t>(std::countr_zero(mask)) / 2 + 1;
        out = writePrefix(out + lineEnd);
        i += lineEnd;
        continue;
      }
    }
    out += 8;
    i += 8;
  }
#endif
  for (; i < n; ++i) {
    *out++ = s[i];
    if (i <= lastLineFeed && s[i] == kLineFeed && s[i - 1] == kCarriageReturn) {
      out = writePrefix(out);
    }
  }
}

std::size_t WriteUnquoted(std::u16string_view quoted, std::u16string_view prefix, char16_t* out) noexcept {
  // Walks the original text unit by unit, skipping the prefix after each CR LF
  // that the quoting followed with one. A CR that ends a prefix never pairs
  // with the LF after it, because the prefix is skipped, not read.
  const std::size_t n = quoted.size();
  std::size_t written = 0;
  bool afterCarriageReturn = false;
  std::size_t i = prefix.size();
  while (i < n) {
    const char16_t unit = quoted[i];
    out[written++] = unit;
    if (afterCarriageReturn && unit == kLineFeed && i + 1 < n) {
      i += 1 + prefix.size();
      afterCarriageReturn = false;
      continue;
    }
    afterCarriageReturn = unit == kCarriageReturn;
    ++i;
  }
  return written;
}

}  // namespace quoting
