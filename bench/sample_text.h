#pragma once

#include <cstddef>
#include <string>

// Benchmark texts: lines of `lineLength` letters, each ended by CR LF, filling
// `bytes` bytes of UTF-16 (the last line may be cut short).
inline std::u16string SampleText(std::size_t bytes, std::size_t lineLength) {
  const std::size_t units = bytes / sizeof(char16_t);
  std::u16string text;
  text.reserve(units);
  std::size_t letter = 0;
  while (text.size() < units) {
    for (std::size_t i = 0; i < lineLength && text.size() < units; ++i) {
      text += static_cast<char16_t>(u'a' + letter++ % 26);
    }
    if (text.size() < units) {
      text += u'\r';
    }
    if (text.size() < units) {
      text += u'\n';
    }
  }
  return text;
}

// A 40-character prefix, as a mail client's attribution line might be.
inline constexpr char16_t kLongPrefix[] = u"On Friday, Alice Example wrote, quote: >";
static_assert(sizeof kLongPrefix / sizeof kLongPrefix[0] == 41);
