#pragma once

#include <chrono>
#include <expected>

#include "linux/press_result.h"
#include "linux/wayland/owned_fd.h"

namespace clipquote::wayland {

// Presses on one Wayland display take turns, so that two overlapping ones
// nest: the second reads what the first served. The lock is a file beside
// the display's socket (the user's runtime directory), held with flock, and
// so let go by the kernel however a press ends; no program a press starts
// inherits it.
class PressLock {
 public:
  // The lock, waited for at most `bound`: kClipboardBusy when another press
  // held it all that time.
  static std::expected<PressLock, PressResult> Take(std::chrono::milliseconds bound);

 private:
  explicit PressLock(OwnedFd file) : file_(std::move(file)) {}
  OwnedFd file_;
};

}  // namespace clipquote::wayland
