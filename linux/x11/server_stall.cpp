#include "linux/x11/server_stall.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace clipquote::x11 {
namespace {

// As long as the press's bound on the server: the part of a packet still to
// come is the server's to send at once.
constexpr unsigned kStallSeconds = 5;

pid_t press = 0;  // the process that ends on a stall; none before it asks

// What the press tells as it ends on a stall: the stall's own words unless
// a ConnectStallGuard gave others.
const std::string* stallWhy = nullptr;
ExitStatus stallStatus = ExitStatus::kReadFailed;

// Nothing is left to tell when standard error itself fails.
void Tell(const char* text, std::size_t length) {
  [[maybe_unused]] const ssize_t told = ::write(STDERR_FILENO, text, length);
}

void EndPress(int) {
  static constexpr char kWhy[] =
      "clipquote: the X server stopped in the middle of its answer: nothing quoted, the clipboard left as it was\n";
  if (stallWhy == nullptr) {
    Tell(kWhy, sizeof kWhy - 1);
    ::_exit(static_cast<int>(ExitStatus::kReadFailed));
  }
  static constexpr char kName[] = "clipquote: ";
  Tell(kName, sizeof kName - 1);
  Tell(stallWhy->data(), stallWhy->size());
  Tell("\n", 1);
  ::_exit(static_cast<int>(stallStatus));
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

bool EndsOnServerStall() { return press != 0 && ::getpid() == press; }

// A copy of the press (fork) has a process id of its own: no alarm there,
// whose default would end it.
ServerStallGuard::ServerStallGuard() : armed_(EndsOnServerStall()) {
  if (armed_) {
    ::alarm(kStallSeconds);
  }
}

ServerStallGuard::~ServerStallGuard() {
  if (armed_) {
    ::alarm(0);
  }
}

ConnectStallGuard::ConnectStallGuard(std::string why, ExitStatus status, std::chrono::seconds bound)
    : why_(std::move(why)), armed_(EndsOnServerStall()) {
  if (armed_) {
    stallWhy = &why_;
    stallStatus = status;
    ::alarm(static_cast<unsigned>(std::max<std::chrono::seconds::rep>(bound.count(), 1)));
  }
}

ConnectStallGuard::~ConnectStallGuard() {
  if (armed_) {
    ::alarm(0);
    stallWhy = nullptr;
  }
}

}  // namespace clipquote::x11
