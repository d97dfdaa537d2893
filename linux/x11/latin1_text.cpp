/*
 * Converts in two passes: the first counts the bytes that become two, so that the result is
 * allocated once.
 */
#include "linux/x11/latin1_text.h"

#include <algorithm>

namespace clipquote::x11 {

std::string Latin1ToUtf8(std::string_view latin1) {
  const auto high = static_cast<std::size_t>(
      std::ranges::count_if(latin1, [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }));
  std::string utf8;
  utf8.reserve(latin1.size() + high);
  for (const char byte : latin1) {
    const auto unit = static_cast<unsigned char>(byte);
    if (unit < 0x80) {
      utf8 += byte;
    } else {
      // 0xE9 becomes 0xC3 0xA9: its top two bits are 3, its low six 0x29.
      utf8 += static_cast<char>(0xC0 | (unit >> 6));
      utf8 += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return utf8;
}

}  // namespace clipquote::x11
