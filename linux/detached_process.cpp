#include "linux/detached_process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace clipquote {
namespace {

// Not the caller's lock, its other connections, nor the pipe that a hotkey
// daemon or a shell reads the caller's output from: only `kept`.
void KeepAlone(std::vector<int> kept) {
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC | O_NOCTTY);
  for (int stream = 0; stream <= 2; ++stream) {
    if (std::ranges::find(kept, stream) == kept.end()) {
      ::dup2(nothing, stream);
    }
  }
  std::ranges::sort(kept);
  unsigned first = 3;
  for (const int descriptor : kept) {
    const auto number = static_cast<unsigned>(descriptor);
    if (descriptor >= 3 && number > first) {
      ::close_range(first, number - 1, 0);
    }
    first = std::max(first, number + 1);
  }
  ::close_range(first, ~0U, 0);
}

// A session of its own, of which it is the first process: no terminal is
// ever its (it opens none but /dev/null, and that without taking it as its
// terminal), and the caller's terminal's signals do not reach it.
[[noreturn]] void BecomeDetached(std::vector<int> kept, const std::function<int()>& body) {
  ::setsid();
  if (::chdir("/") != 0) {
    ::_exit(1);
  }
  static_cast<void>(::signal(SIGPIPE, SIG_IGN));
  KeepAlone(std::move(kept));
  ::_exit(body());
}

}  // namespace

std::optional<pid_t> StartDetachedProcess(std::initializer_list<int> kept, const std::function<int()>& body) {
  // One fork: the caller, a press, ends within moments, and its child goes
  // to the system's reaper then; it is never waited for here, as it
  // outlives the caller.
  const pid_t detached = ::fork();
  if (detached < 0) {
    return std::nullopt;
  }
  if (detached == 0) {
    BecomeDetached(std::vector<int>(kept), body);
  }
  return detached;
}

void LeadNowhere(int descriptor) {
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nothing >= 0) {
    ::dup3(nothing, descriptor, O_CLOEXEC);
    ::close(nothing);
  }
}

}  // namespace clipquote
