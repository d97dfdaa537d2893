#pragma once

#include <chrono>

namespace clipquote {

// Whether `fd` is ready for `events` (poll's) before `deadline`, whatever
// signals come meanwhile.
bool ReadyBefore(int fd, short events, std::chrono::steady_clock::time_point deadline);

inline bool ReadyWithin(int fd, short events, std::chrono::milliseconds bound) {
  return ReadyBefore(fd, events, std::chrono::steady_clock::now() + bound);
}

// The timeout to give poll to wake by `deadline`: poll takes an int of
// milliseconds, so a far deadline is waited for a minute at a time, and the
// caller polls again.
int PollTimeout(std::chrono::steady_clock::time_point deadline);

}  // namespace clipquote
