/*
 * Recodes whole strings between Latin-1 and UTF-8, with no state kept between calls. Towards UTF-8
 * every byte has a place, so nothing is lost. Towards Latin-1, bytes below 0x80 are copied
 * straight over and the rest go through DecodeAt, whose length tells the loop how far to step and
 * whose zero length tells it to put a mark instead.
 */
#include "linux/latin1_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace clipquote {

namespace {

constexpr char kNotInLatin1 = '?';

bool IsContinuation(unsigned char unit) { return (unit & 0xC0) == 0x80; }

// The character that starts `utf8[at]` and the number of bytes it takes, or
// a length of 0 for a byte that starts no well-formed sequence (RFC 3629:
// no overlong forms, no surrogates, nothing beyond U+10FFFF).
struct Decoded {
  std::uint32_t character;
  std::size_t length;
};

Decoded DecodeAt(std::string_view utf8, std::size_t at) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  std::size_t length = 0;
  std::uint32_t character = 0;
  unsigned char lowest = 0x80;  // the bounds of the byte after the lead
  unsigned char highest = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of characters below
  // 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    character = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    character = lead & 0x0Fu;
    // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would make
    // a surrogate, as ED A0 80 would U+D800.
    lowest = lead == 0xE0 ? 0xA0 : 0x80;
    highest = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    character = lead & 0x07u;
    lowest = lead == 0xF0 ? 0x90 : 0x80;
    highest = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return {0, 0};
  }
  if (utf8.size() - at < length) {
    return {0, 0};
  }
  const auto second = static_cast<unsigned char>(utf8[at + 1]);
  if (second < lowest || second > highest) {
    return {0, 0};
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto unit = static_cast<unsigned char>(utf8[at + i]);
    if (!IsContinuation(unit)) {
      return {0, 0};
    }
    // Six bits come from each further byte: C3 A9 starts at 0x03 and becomes 0x03 << 6 | 0x29,
    // which is 0xE9.
    character = (character << 6) | (unit & 0x3Fu);
  }
  return {character, length};
}

}  // namespace

std::string Latin1ToUtf8(std::string_view latin1) {
  // Each of these bytes takes two in UTF-8, so the room reserved below is exact.
  const auto high = static_cast<std::size_t>(
      std::ranges::count_if(latin1, [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }));
  std::string utf8;
  utf8.reserve(latin1.size() + high);
  for (const char byte : latin1) {
    const auto unit = static_cast<unsigned char>(byte);
    if (unit < 0x80) {
      utf8 += byte;
    } else {
      utf8 += static_cast<char>(0xC0 | (unit >> 6));
      utf8 += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return utf8;
}

std::string Utf8ToLatin1(std::string_view utf8) {
  std::string latin1;
  latin1.reserve(utf8.size());  // never longer: one byte a character at most
  for (std::size_t at = 0; at < utf8.size();) {
    if (static_cast<unsigned char>(utf8[at]) < 0x80) {
      latin1 += utf8[at++];
      continue;
    }
    const Decoded decoded = DecodeAt(utf8, at);
    if (decoded.length == 0) {
      latin1 += kNotInLatin1;
      // Only one byte is skipped, so a sequence cut short gives a mark for each of its bytes: E2
      // 82 at the end becomes two.
      ++at;
      continue;
    }
    latin1 += decoded.character <= 0xFF ? static_cast<char>(decoded.character) : kNotInLatin1;
    at += decoded.length;
  }
  return latin1;
}

bool IsSameInLatin1(std::string_view utf8) noexcept {
  return std::ranges::none_of(utf8, [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

}  // namespace clipquote
