#include "app/copy_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Every size up to a few blocks of 16, from and to every alignment within
// 16: exactly the bytes asked for are copied, and the ones beside them stay.
// The sanitizers see any byte read or written outside the two ranges.
TEST(CopyBytes, CopiesExactlyTheBytesAskedForAtEveryAlignment) {
  constexpr std::size_t kMost = 80;
  constexpr std::uint8_t kUntouched = 0xEE;
  std::array<std::uint8_t, kMost + 16> from{};
  for (std::size_t i = 0; i < from.size(); ++i) {
    from[i] = static_cast<std::uint8_t>(i * 7 + 1);
  }
  for (std::size_t bytes = 0; bytes <= kMost; ++bytes) {
    for (std::size_t fromOffset = 0; fromOffset < 16; ++fromOffset) {
      for (std::size_t toOffset = 0; toOffset < 16; ++toOffset) {
        std::array<std::uint8_t, kMost + 16> to;
        to.fill(kUntouched);
        EXPECT_EQ(clipquote::CopyBytes(to.data() + toOffset, from.data() + fromOffset, bytes), to.data() + toOffset);
        for (std::size_t i = 0; i < to.size(); ++i) {
          const bool copied = i >= toOffset && i < toOffset + bytes;
          const std::uint8_t expected = copied ? from[i - toOffset + fromOffset] : kUntouched;
          if (to[i] != expected) {
            ADD_FAILURE() << bytes << " bytes from +" << fromOffset << " to +" << toOffset << ": byte " << i;
            break;
          }
        }
      }
    }
  }
}

}  // namespace
