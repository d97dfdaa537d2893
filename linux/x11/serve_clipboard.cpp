#include "linux/x11/serve_clipboard.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

#include "linux/x11/serve_process.h"
#include "linux/x11/serve_report.h"

namespace clipquote::x11 {

namespace {

// How long the serving process may take to own the clipboard: it waits on
// nothing but the X server meanwhile.
constexpr auto kOwnedBound = std::chrono::seconds(10);

// Leaves the caller's descriptors behind (its X connection, its standard
// streams, the press's lock), keeping `report` alone, at 3 or above.
int KeepOnly(int report) {
  const int kept = fcntl(report, F_DUPFD_CLOEXEC, 3);
  const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
  for (int stream = 0; stream <= 2; ++stream) {
    dup2(nothing, stream);
  }
  close_range(3, static_cast<unsigned>(kept) - 1, 0);
  close_range(static_cast<unsigned>(kept) + 1, ~0U, 0);
  return kept;
}

// In the child of the press: a session of its own, left at once for a child
// of its own, so that the serving process belongs to no terminal and to no
// process that waits for it.
[[noreturn]] void BecomeServingProcess(ServedText served, int report) {
  setsid();
  const pid_t server = fork();
  if (server != 0) {
    if (server < 0) {
      ReportNotOwned(report, "no process could be started to serve the quoted text");
    }
    _exit(0);
  }
  if (chdir("/") != 0) {
    _exit(1);
  }
  const int kept = KeepOnly(report);
  // A lost X server ends the serving as any lost connection does, not by
  // a signal.
  signal(SIGPIPE, SIG_IGN);
  _exit(ServeUntilTaken(std::move(served), kept));
}

}  // namespace

PressResult ServeClipboard(ServedText served) {
  // What the caller freed before (the original text, the room it was read
  // into) the allocator may have kept: given back before the fork, it is
  // not the serving process's either, which holds the quoted text alone.
  malloc_trim(0);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    return Failed(ExitStatus::kWriteFailed, "no pipe could be made to start serving the quoted text");
  }
  const pid_t session = fork();
  if (session < 0) {
    close(ends[0]);
    close(ends[1]);
    return Failed(ExitStatus::kWriteFailed, "no process could be started to serve the quoted text");
  }
  if (session == 0) {
    close(ends[0]);
    BecomeServingProcess(std::move(served), ends[1]);
  }
  close(ends[1]);
  int ignored = 0;
  waitpid(session, &ignored, 0);  // ends as soon as it has started the serving process
  const PressResult result = AwaitReport(ends[0], Clock::now() + kOwnedBound);
  close(ends[0]);
  if (result.status != ExitStatus::kSuccess) {
    // Late, it must not take the clipboard after all. It is in the process
    // group of the session its parent started, which bears that parent's id.
    kill(-session, SIGKILL);
  }
  return result;
}

}  // namespace clipquote::x11
