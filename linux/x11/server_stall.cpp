#include "linux/x11/server_stall.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "app/exit_status.h"

namespace clipquote::x11 {
namespace {

// As long as the press's bound on the server: the part of a packet still to
// come is the server's to send at once.
constexpr unsigned kStallSeconds = 5;

pid_t press = 0;  // the process that ends on a stall; none before it asks

void EndPress(int) {
  static constexpr char kWhy[] =
      "clipquote: the X server stopped in the middle of its answer: nothing quoted, the clipboard left as it was\n";
  // Nothing is left to tell when standard error itself fails.
  [[maybe_unused]] const ssize_t told = ::write(STDERR_FILENO, kWhy, sizeof kWhy - 1);
  ::_exit(static_cast<int>(ExitStatus::kReadFailed));
}

}  // namespace

void EndPressOnServerStall() {
  struct sigaction action{};
  action.sa_handler = EndPress;
  sigemptyset(&action.sa_mask);
  if (::sigaction(SIGALRM, &action, nullptr) == 0) {
    press = ::getpid();
  }
}

// A copy of the press (fork) has a process id of its own: no alarm there,
// whose default would end it.
ServerStallGuard::ServerStallGuard() : armed_(press != 0 && ::getpid() == press) {
  if (armed_) {
    ::alarm(kStallSeconds);
  }
}

ServerStallGuard::~ServerStallGuard() {
  if (armed_) {
    ::alarm(0);
  }
}

}  // namespace clipquote::x11
