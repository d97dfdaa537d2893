#include "linux/wayland/bounded_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "linux/ready_within.h"

namespace clipquote::wayland {

bool MakeNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

ReadEnd ReadToEnd(int fd, GrowingBytes& bytes, std::chrono::milliseconds firstBytes, std::chrono::milliseconds progress,
                  const PartRead& read) {
  constexpr std::size_t kChunk = std::size_t{256} * 1024;
  if (!MakeNonBlocking(fd)) {
    return ReadEnd::kFailed;
  }
  // A pipe of a megabyte rather than 64 KiB: a large text then comes in a
  // sixteenth of the parts, each a wake of the writer and of this reader.
  // Where the system allows less, the pipe stays as it was.
  constexpr int kWidePipe = 1 << 20;
  static_cast<void>(::fcntl(fd, F_SETPIPE_SZ, kWidePipe));
  // The first bytes by one deadline, however often the pipe wakes without
  // any; each next part within `progress` of the last.
  const auto firstBytesBy = std::chrono::steady_clock::now() + firstBytes;
  // cppcheck-suppress variableScope  // it outlives each round of the loop
  bool begun = false;
  for (;;) {
    if (!ReadyBefore(fd, POLLIN, begun ? std::chrono::steady_clock::now() + progress : firstBytesBy)) {
      return begun ? ReadEnd::kStalled : ReadEnd::kNoFirstBytes;
    }
    // Read straight into the text's own memory, all the room it has past
    // the bytes so far: no copy of each part, and one read for as much as
    // the pipe holds.
    char* room = bytes.SpareRoom(kChunk);
    if (room == nullptr) {
      return ReadEnd::kNoMemory;
    }
    const ssize_t got = ::read(fd, room, bytes.capacity() - bytes.size());
    if (got == 0) {
      return ReadEnd::kEnded;
    }
    if (got < 0 && errno != EINTR && errno != EAGAIN) {
      return ReadEnd::kFailed;
    }
    if (got > 0) {
      const std::size_t start = bytes.size();
      bytes.Extend(static_cast<std::size_t>(got));
      begun = true;
      // While the part is still in the cache.
      if (read && !read(start)) {
        return ReadEnd::kNoMemory;
      }
    }
  }
}

}  // namespace clipquote::wayland
