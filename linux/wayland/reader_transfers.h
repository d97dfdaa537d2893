#pragma once

#include <poll.h>

#include <chrono>
#include <span>
#include <string_view>
#include <vector>

#include "linux/wayland/owned_fd.h"

namespace clipquote::wayland {

// The texts being written to readers, side by side, each through its own
// pipe and at its reader's pace: one reader that stops taking its text, or
// goes, holds up none of the others. Each reader takes each part within
// `progress` of the last, or loses the rest of it.
class ReaderTransfers {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  explicit ReaderTransfers(std::chrono::milliseconds progress) : progress_(progress) {}

  // Begins writing `bytes` (which outlive the transfer: no copy is made)
  // into `reader`; a `watched` one is counted in watchedUnderway and
  // watchedWritten.
  void Start(OwnedFd reader, std::string_view bytes, bool watched = false);
  bool empty() const { return transfers_.empty(); }
  // How many watched transfers are under way, and how many were written
  // whole, their pipes closed.
  std::size_t watchedUnderway() const;
  std::size_t watchedWritten() const { return watchedWritten_; }
  // What to poll for: each reader's pipe taking more.
  std::vector<pollfd> Waits() const;
  // When the first reader's bound ends; never, with no reader.
  Deadline NextBound() const;
  // Writes what each reader that `waits` (as Waits gave it, then polled)
  // found ready takes; ends each transfer that is done, whose reader is
  // gone, or whose bound has passed.
  void Advance(std::span<const pollfd> waits);
  // Every transfer to its end, with nothing else to wait on.
  void Finish();

 private:
  struct Transfer {
    OwnedFd reader;
    std::string_view left;
    Deadline bound;
    bool watched = false;
    bool failed = false;
  };
  void WriteSome(Transfer& transfer, Deadline now) const;

  std::chrono::milliseconds progress_;
  std::vector<Transfer> transfers_;
  std::size_t watchedWritten_ = 0;
};

}  // namespace clipquote::wayland
