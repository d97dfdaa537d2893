#pragma once

#include <optional>
#include <vector>

#include "linux/wayland/owned_fd.h"

namespace clipquote::wayland {

// Tells when the readers of pipes this process writes into close their
// ends, that is have read a text to its end: its last byte written into the
// pipe tells only that the pipe holds it, and a reader may still drop what
// its pipe holds (GTK does, when the clipboard changes before it has read
// its paste). Through inotify, which sees a pipe through /proc's link to it.
class ReaderCloses {
 public:
  // A watch of the pipe whose writing end is `writing`, made while this
  // process holds it; none when the system tells of no such closes.
  std::optional<int> Watch(int writing);
  // A watch given up on, its reader's close no longer awaited.
  void Forget(int watch);
  // What to poll for: closes told of; -1 with no watch ever made.
  int fd() const { return inotify_.get(); }
  // The watches whose pipe's reader has closed its end since the last call
  // (or whose pipe is gone).
  std::vector<int> Closed();

 private:
  OwnedFd inotify_;
};

}  // namespace clipquote::wayland
