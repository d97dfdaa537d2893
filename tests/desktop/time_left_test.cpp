/*
 * Checks that TimeLeft gives the bound minus the time spent, and nullopt rather than zero from the
 * moment the two are equal.
 */
#include "desktop/time_left.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

TEST(TimeLeft, IsWhatRemainsOfTheBoundAndNothingOnceItIsSpent) {
  constexpr std::uint32_t kBoundMs = 5000;
  struct Case {
    std::uint64_t spentMs;
    std::optional<std::uint32_t> left;
  };
  // At 5001 spent, an unsigned 5000 - 5001 would wrap to a huge wait.
  const Case cases[] = {
      {0, kBoundMs},
      {4999, 1},
      {kBoundMs, std::nullopt},
      {kBoundMs + 1, std::nullopt},  // the window turned up just after the last check
      {kBoundMs + 0x100000000ULL, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spentMs);
    EXPECT_EQ(desktop::TimeLeft(c.spentMs, kBoundMs), c.left);
  }
}

}  // namespace
