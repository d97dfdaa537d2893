#include "linux/wayland/bounded_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "linux/ready_within.h"

namespace clipquote::wayland {
namespace {

// The pipe's size, widened to a megabyte rather than 64 KiB where the system
// allows: a large text then comes in a sixteenth of the parts, each a wake
// of the writer and of this reader. Where it allows less, the pipe stays as
// it was.
std::size_t WidenedPipe(int fd) {
  constexpr int kWidePipe = 1 << 20;
  constexpr std::size_t kUsualPipe = std::size_t{64} << 10;
  int size = ::fcntl(fd, F_SETPIPE_SZ, kWidePipe);
  if (size <= 0) {
    size = ::fcntl(fd, F_GETPIPE_SZ);
  }
  return size > 0 ? static_cast<std::size_t>(size) : kUsualPipe;
}

}  // namespace

bool MakeNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

ReadEnd ReadToEnd(int fd, const PartTaker& take, std::chrono::milliseconds firstBytes,
                  std::chrono::milliseconds progress) {
  if (!MakeNonBlocking(fd)) {
    return ReadEnd::kFailed;
  }
  // The same room for every part, which stays in the cache while it is
  // taken: the least at first, for a short output, then, once a part fills
  // it, room for all that the pipe holds, for one read to empty it.
  const std::size_t pipeSize = WidenedPipe(fd);
  GrowingBytes room;
  if (!room.Reserve(0)) {
    return ReadEnd::kNoMemory;
  }
  // The first bytes by one deadline, however often the pipe wakes without
  // any; each next part within `progress` of the last.
  const auto firstBytesBy = std::chrono::steady_clock::now() + firstBytes;
  // cppcheck-suppress variableScope  // it outlives each round of the loop
  bool begun = false;
  for (;;) {
    if (!ReadyBefore(fd, POLLIN, begun ? std::chrono::steady_clock::now() + progress : firstBytesBy)) {
      return begun ? ReadEnd::kStalled : ReadEnd::kNoFirstBytes;
    }
    const ssize_t got = ::read(fd, room.data(), room.capacity());
    if (got == 0) {
      return ReadEnd::kEnded;
    }
    if (got < 0 && errno != EINTR && errno != EAGAIN) {
      return ReadEnd::kFailed;
    }
    if (got > 0) {
      if (!take(std::string_view(room.data(), static_cast<std::size_t>(got)))) {
        return ReadEnd::kNoMemory;
      }
      begun = true;
      if (static_cast<std::size_t>(got) == room.capacity() && room.capacity() < pipeSize) {
        static_cast<void>(room.Reserve(pipeSize));  // else the parts stay smaller, and more
      }
    }
  }
}

ReadEnd ReadToEnd(int fd, GrowingBytes& bytes, std::chrono::milliseconds firstBytes,
                  std::chrono::milliseconds progress) {
  return ReadToEnd(fd, [&bytes](std::string_view part) { return bytes.Append(part); }, firstBytes, progress);
}

}  // namespace clipquote::wayland
