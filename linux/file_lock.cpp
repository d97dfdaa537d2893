/*
 * Tries flock without blocking, sleeping between tries, until it succeeds or the deadline passes;
 * a FileLock owns the descriptor from the start, so every early return closes it.
 */
#include "linux/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace clipquote {

std::expected<FileLock, PressResult> FileLock::Take(const std::string& path, std::chrono::milliseconds bound,
                                                    std::string_view busy, const std::function<void()>& onWait) {
  FileLock lock(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (lock.fd_ < 0) {
    return std::unexpected(
        Failed(ExitStatus::kInternalError, "the press lock " + path + " could not be opened: " + std::strerror(errno)));
  }
  // flock itself has no bound: it is tried, and tried again a moment later.
  const auto deadline = std::chrono::steady_clock::now() + bound;
  auto pause = std::chrono::milliseconds(1);
  while (::flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      return std::unexpected(Failed(ExitStatus::kInternalError,
                                    "the press lock " + path + " could not be taken: " + std::strerror(errno)));
    }
    // The pause is 1 ms only after the first failed try, since it doubles before the next; so it
    // also tells whether onWait is still to be called.
    if (pause == std::chrono::milliseconds(1) && onWait) {
      onWait();
    }
    // Looked at only after a failed try, so a bound of zero still tries once.
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::unexpected(Failed(ExitStatus::kClipboardBusy, std::string(busy)));
    }
    std::this_thread::sleep_for(pause);
    // Sleeps of 1, 2, 4, 8, 16, then 20 ms each.
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  return lock;
}

FileLock::~FileLock() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

}  // namespace clipquote
