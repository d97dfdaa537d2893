/*
 * Has inotify report when the reading end of a pipe is closed. The first Watch makes the one
 * inotify instance that later watches share, and the number Watch returns is the one Closed lists.
 */
#include "linux/wayland/reader_closes.h"

#include <sys/inotify.h>

#include <cstring>
#include <string>

namespace clipquote::wayland {

std::optional<int> ReaderCloses::Watch(int writing) {
  if (!inotify_) {
    inotify_.reset(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!inotify_) {
      return std::nullopt;
    }
  }
  // A reader's end is opened for reading only: the writers' closes (this
  // process's, the compositor's) are told apart as closes after writing.
  const std::string pipe = "/proc/self/fd/" + std::to_string(writing);
  const int watch = ::inotify_add_watch(inotify_.get(), pipe.c_str(), IN_CLOSE_NOWRITE);
  return watch >= 0 ? std::optional<int>(watch) : std::nullopt;
}

void ReaderCloses::Forget(int watch) { ::inotify_rm_watch(inotify_.get(), watch); }

std::vector<int> ReaderCloses::Closed() {
  std::vector<int> closed;
  alignas(inotify_event) char events[4096];
  // The descriptor does not block, so the loop drains what is queued and ends when a read gets
  // nothing, or fails as it does on -1 before any Watch.
  for (;;) {
    const ssize_t got = ::read(inotify_.get(), events, sizeof events);
    if (got <= 0) {
      return closed;
    }
    for (ssize_t at = 0; at < got;) {
      inotify_event event;
      std::memcpy(&event, events + at, sizeof event);
      // IN_IGNORED also follows Forget, so a forgotten watch's number can still be listed.
      if ((event.mask & (IN_CLOSE_NOWRITE | IN_IGNORED)) != 0) {
        closed.push_back(event.wd);
      }
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
}

}  // namespace clipquote::wayland
