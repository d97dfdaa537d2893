#pragma once

#include <chrono>
#include <expected>
#include <optional>
#include <utility>

#include "linux/file_lock.h"
#include "linux/press_result.h"

namespace clipquote::wayland {

// Presses on one Wayland display take turns, so that two overlapping ones
// nest: the second reads what the first served. The lock is a file beside
// the display's socket (the user's runtime directory), held with flock;
// where that directory is not the user's own and closed to others, there is
// no lock, and presses that overlap each read the clipboard as they find it.
class PressLock {
 public:
  // The lock, waited for at most `bound`: kClipboardBusy when another press
  // held it all that time.
  static std::expected<PressLock, PressResult> Take(std::chrono::milliseconds bound);

 private:
  explicit PressLock(std::optional<FileLock> file) : file_(std::move(file)) {}
  std::optional<FileLock> file_;
};

}  // namespace clipquote::wayland
