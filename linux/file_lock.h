#pragma once

#include <chrono>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "linux/press_result.h"

namespace clipquote {

// A lock file held with flock: exclusive among the processes that take it,
// let go by the kernel however its holder ends; no program the holder
// starts inherits it.
class FileLock {
 public:
  // The lock on `path` (made if need be), waited for at most `bound`:
  // kClipboardBusy with `busy` when another process held it all that time.
  // `onWait` is called once, when the lock is found held.
  static std::expected<FileLock, PressResult> Take(const std::string& path, std::chrono::milliseconds bound,
                                                   std::string_view busy, const std::function<void()>& onWait = {});

  FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace clipquote
