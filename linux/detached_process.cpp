#include "linux/detached_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace clipquote {
namespace {

// Not the caller's lock, its other connections, nor the pipe that a hotkey
// daemon or a shell reads the caller's output from: only `kept`.
void KeepAlone(std::vector<int> kept) {
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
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

// The session's first process ends at once, as its own status says whether
// the detached one could be started.
[[noreturn]] void BecomeDetached(std::vector<int> kept, const std::function<int()>& body) {
  ::setsid();
  const pid_t detached = ::fork();
  if (detached != 0) {
    ::_exit(detached < 0 ? 1 : 0);
  }
  if (::chdir("/") != 0) {
    ::_exit(1);
  }
  static_cast<void>(::signal(SIGPIPE, SIG_IGN));
  KeepAlone(std::move(kept));
  ::_exit(body());
}

}  // namespace

std::optional<pid_t> StartDetachedProcess(std::initializer_list<int> kept, const std::function<int()>& body) {
  const pid_t session = ::fork();
  if (session < 0) {
    return std::nullopt;
  }
  if (session == 0) {
    BecomeDetached(std::vector<int>(kept), body);
  }
  int status = 0;
  while (::waitpid(session, &status, 0) < 0) {
    if (errno != EINTR) {
      return std::nullopt;
    }
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return session;
}

void LeadNowhere(int descriptor) {
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nothing >= 0) {
    ::dup3(nothing, descriptor, O_CLOEXEC);
    ::close(nothing);
  }
}

}  // namespace clipquote
