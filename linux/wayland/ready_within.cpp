/*
 * Waits on one descriptor until a fixed point in time, so a poll interrupted by a signal resumes
 * with only the time left.
 */
#include "linux/wayland/ready_within.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace clipquote::wayland {

bool ReadyBefore(int fd, short events, std::chrono::steady_clock::time_point deadline) {
  pollfd ready{fd, events, 0};
  for (;;) {
    // Rounded up: 0.4 ms left polls for 1 ms, not 0, which would time out early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int count = ::poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    if (count > 0) {
      return true;
    }
    if (count == 0 || errno != EINTR) {
      return false;
    }
  }
}

}  // namespace clipquote::wayland
