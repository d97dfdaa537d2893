#pragma once

#include <chrono>

namespace clipquote {

// Whether `fd` is ready for `events` (poll's) before `deadline`, whatever
// signals come meanwhile.
bool ReadyBefore(int fd, short events, std::chrono::steady_clock::time_point deadline);

inline bool ReadyWithin(int fd, short events, std::chrono::milliseconds bound) {
  return ReadyBefore(fd, events, std::chrono::steady_clock::now() + bound);
}

}  // namespace clipquote
