#include "linux/ready_within.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace clipquote {

bool ReadyBefore(int fd, short events, std::chrono::steady_clock::time_point deadline) {
  // poll takes an int of milliseconds: a far deadline is waited for a
  // minute at a time.
  constexpr std::int64_t kLongest = 60'000;
  pollfd ready{fd, events, 0};
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int count = ::poll(&ready, 1, static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, kLongest)));
    if (count > 0) {
      return true;
    }
    if (count < 0 && errno != EINTR) {
      return false;
    }
    if (count == 0 && left.count() <= kLongest) {
      return false;
    }
  }
}

}  // namespace clipquote
