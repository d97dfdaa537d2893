#pragma once

#include <chrono>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "linux/press_result.h"

namespace clipquote {

// A lock file held with flock: exclusive among the processes that take it,
// let go by the kernel however its holder ends; no program the holder
// starts inherits it. It is kept only in a directory of the user's own that
// is closed to everyone else: anywhere else another user could make the
// file first, or hold it, and keep every press waiting.
class FileLock {
 public:
  // The lock on `name` in `directory` (made if need be), waited for at most
  // `bound`: kClipboardBusy with `busy` when another process held it all
  // that time. None, and nothing made, when `directory` is not the user's
  // own private one, or is empty. `onWait` is called once, when the lock is found held.
  static std::expected<std::optional<FileLock>, PressResult> Take(const std::string& directory, const std::string& name,
                                                                  std::chrono::milliseconds bound,
                                                                  std::string_view busy,
                                                                  const std::function<void()>& onWait = {});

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
