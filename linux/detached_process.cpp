#include "linux/detached_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace clipquote {
namespace {

// Not the caller's lock, its other connections, nor the pipe that a hotkey
// daemon or a shell reads the caller's output from: only `kept`.
void KeepAlone(int kept) {
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  for (int stream = 0; stream <= 2; ++stream) {
    if (stream != kept) {
      ::dup2(nothing, stream);
    }
  }
  if (kept > 3) {
    ::close_range(3, static_cast<unsigned>(kept - 1), 0);
  }
  ::close_range(static_cast<unsigned>(std::max(kept + 1, 3)), ~0U, 0);
}

// The session's first process ends at once, as its own status says whether
// the detached one could be started.
[[noreturn]] void BecomeDetached(int kept, const std::function<int()>& body) {
  ::setsid();
  const pid_t detached = ::fork();
  if (detached != 0) {
    ::_exit(detached < 0 ? 1 : 0);
  }
  if (::chdir("/") != 0) {
    ::_exit(1);
  }
  static_cast<void>(::signal(SIGPIPE, SIG_IGN));
  KeepAlone(kept);
  ::_exit(body());
}

}  // namespace

std::optional<pid_t> StartDetachedProcess(int kept, const std::function<int()>& body) {
  const pid_t session = ::fork();
  if (session < 0) {
    return std::nullopt;
  }
  if (session == 0) {
    BecomeDetached(kept, body);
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

}  // namespace clipquote
