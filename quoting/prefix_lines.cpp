#include <bit>
#include <cstring>
#include <limits>

#include "quoting/avx2_loops.h"
#include "quoting/line_break_scan.h"
#include "quoting/quote_blocks.h"
#include "quoting/quoting.h"

// QuotedLength runs once per text: it calls CountInnerLineBreaks and
// QuotedLengthFor rather than holding second copies of them, loops and all,
// which clang would inline there.
#if defined(_MSC_VER) && !defined(__clang__)
#define QUOTING_NOT_INLINED __declspec(noinline)
#else
#define QUOTING_NOT_INLINED __attribute__((noinline))
#endif

namespace quoting {
namespace {

char16_t* CopyUnits(const char16_t* from, std::size_t count, char16_t* to) noexcept {
  if (count != 0) {
    std::memcpy(to, from, count * sizeof(char16_t));
  }
  return to + count;
}

}  // namespace

QUOTING_NOT_INLINED std::size_t CountInnerLineBreaks(std::u16string_view text) noexcept {
  // An inner break's LF sits at position 1 .. size - 2: it needs a CR before it
  // and at least one unit after it.
  if (text.size() < 3) {
    return 0;
  }
  std::size_t i = 1;
  std::size_t count = 0;
#if QUOTING_HAVE_AVX2
  if (detail::UseAvx2()) {
    count = detail::CountCrLfAvx2(text.data(), i, text.size() - 1);
  }
#endif
  return count + detail::CountCrLf(text.data(), i, text.size() - 1);
}

QUOTING_NOT_INLINED std::optional<std::size_t> QuotedLengthFor(std::size_t textLength, std::size_t prefixLength,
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
  *out++ = s[0];
  std::size_t i = 1;
#if QUOTING_HAVE_SSE2
  if (prefix.size() == 1) {
#if QUOTING_HAVE_AVX2
    if (detail::UseAvx2()) {
      i = detail::QuoteBlocksAvx2(s, n, i, prefix.front(), out);
    }
#endif
    i = detail::QuoteBlocks(s, n, i, detail::OneUnitPrefix(prefix), out);
  } else if (prefix.size() <= detail::ShortPrefix::kMaxLength) {
    i = detail::QuoteBlocks(s, n, i, detail::ShortPrefix(prefix), out);
  } else {
    i = detail::QuoteBlocks(s, n, i, detail::LongPrefix(prefix), out);
  }
#endif
  // Positions 1 .. n - 2 can hold the LF of an inner break.
  const std::size_t lastLineFeed = n - 2;
  for (; i < n; ++i) {
    *out++ = s[i];
    if (i <= lastLineFeed && s[i] == kLineFeed && s[i - 1] == kCarriageReturn) {
      out = CopyUnits(prefix.data(), prefix.size(), out);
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
