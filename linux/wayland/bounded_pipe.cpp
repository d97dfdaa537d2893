#include "linux/wayland/bounded_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "linux/ready_within.h"

namespace clipquote::wayland {

bool MakeNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

ReadEnd ReadToEnd(int fd, std::string& bytes, std::chrono::milliseconds firstBytes,
                  std::chrono::milliseconds progress) {
  constexpr std::size_t kChunk = std::size_t{256} * 1024;
  if (!MakeNonBlocking(fd)) {
    return ReadEnd::kFailed;
  }
  // The first bytes by one deadline, however often the pipe wakes without
  // any; each next part within `progress` of the last.
  const auto firstBytesBy = std::chrono::steady_clock::now() + firstBytes;
  // cppcheck-suppress variableScope  // it outlives each round of the loop
  bool begun = false;
  try {
    for (;;) {
      if (!ReadyBefore(fd, POLLIN, begun ? std::chrono::steady_clock::now() + progress : firstBytesBy)) {
        return begun ? ReadEnd::kStalled : ReadEnd::kNoFirstBytes;
      }
      // Read straight into the text's own memory, which grows by doubling:
      // no copy of each part, and no filling of what is not yet read.
      const std::size_t had = bytes.size();
      ssize_t got = 0;
      bytes.resize_and_overwrite(std::max(bytes.capacity(), had + kChunk),
                                 [&](char* buffer, std::size_t size) noexcept {
                                   got = ::read(fd, buffer + had, size - had);
                                   return had + static_cast<std::size_t>(std::max<ssize_t>(got, 0));
                                 });
      if (got == 0) {
        return ReadEnd::kEnded;
      }
      if (got < 0 && errno != EINTR && errno != EAGAIN) {
        return ReadEnd::kFailed;
      }
      begun = begun || got > 0;
    }
  } catch (const std::bad_alloc&) {
    return ReadEnd::kNoMemory;
  }
}

}  // namespace clipquote::wayland
