/*
 * Waits on one descriptor by polling with a timeout worked out afresh each round, so interruptions
 * do not restart the wait.
 */
#include "linux/ready_within.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace clipquote {
namespace {

constexpr std::int64_t kLongestPoll = 60'000;

}  // namespace

int PollTimeout(std::chrono::steady_clock::time_point deadline) {
  // Rounded up: with 0.4 ms left, rounding down would give 0 and poll would spin until the
  // deadline.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, kLongestPoll));
}

bool ReadyBefore(int fd, short events, std::chrono::steady_clock::time_point deadline) {
  pollfd ready{fd, events, 0};
  for (;;) {
    const int count = ::poll(&ready, 1, PollTimeout(deadline));
    if (count > 0) {
      return true;
    }
    if (count < 0 && errno != EINTR) {
      return false;
    }
    // With 90 s left, the first poll ends empty after 60 s, and the loop goes on.
    if (count == 0 && std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
  }
}

}  // namespace clipquote
