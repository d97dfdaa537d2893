#include "linux/x11/server_stall.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

namespace clipquote::x11 {
namespace {

// As long as the press's bound on the server: the part of a packet still to
// come is the server's to send at once.
constexpr unsigned kStallSeconds = 5;
// One alarm serves every call that begins while more than this is left of
// it: a stall ends the press after 4 to 5 s, at two system calls a press,
// not two a call.
constexpr auto kLeastLeft = std::chrono::seconds(kStallSeconds - 1);

using Clock = std::chrono::steady_clock;

bool inPress = false;  // the process that ends on a stall; none of its copies (fork)

// Whether one of xcb's calls is under way under a guard: the alarm ends the
// press then, and nothing at any other moment.
volatile sig_atomic_t guarded = 0;
volatile sig_atomic_t alarmSet = 0;
Clock::rep alarmEnds = 0;  // of the alarm set (Clock's ticks), read only while alarmSet

// What the press tells as it ends on a stall: the stall's own words unless
// a ConnectStallGuard gave others.
const std::string* stallWhy = nullptr;
ExitStatus stallStatus = ExitStatus::kReadFailed;

// Nothing is left to tell when standard error itself fails.
void Tell(const char* text, std::size_t length) {
  [[maybe_unused]] const ssize_t told = ::write(STDERR_FILENO, text, length);
}

void EndPress(int) {
  if (guarded == 0) {
    alarmSet = 0;  // between two calls: the next one sets it again
    return;
  }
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

// A copy of the press has no alarm (fork sets none), nor ends on one.
void LeavePress() { inPress = false; }

}  // namespace

void EndPressOnServerStall() {
  if (inPress) {
    return;
  }
  struct sigaction action{};
  action.sa_handler = EndPress;
  // The alarm may end between two calls: the system calls it comes in go on.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  if (::sigaction(SIGALRM, &action, nullptr) == 0 && ::pthread_atfork(nullptr, nullptr, LeavePress) == 0) {
    inPress = true;
  }
}

bool EndsOnServerStall() { return inPress; }

void StopEndingOnServerStall() {
  if (inPress) {
    inPress = false;
    ::alarm(0);
  }
}

ServerStallGuard::ServerStallGuard() : armed_(inPress) {
  if (!armed_) {
    return;
  }
  // Set before the call is marked: an alarm that ends first ends nothing.
  const Clock::time_point now = Clock::now();
  if (alarmSet == 0 || Clock::time_point(Clock::duration(alarmEnds)) - now < kLeastLeft) {
    alarmEnds = (now + std::chrono::seconds(kStallSeconds)).time_since_epoch().count();
    ::alarm(kStallSeconds);
    alarmSet = 1;
  }
  guarded = 1;
}

ServerStallGuard::~ServerStallGuard() {
  if (armed_) {
    guarded = 0;
  }
}

ConnectStallGuard::ConnectStallGuard(std::string why, ExitStatus status, std::chrono::seconds bound)
    : why_(std::move(why)), armed_(inPress) {
  if (armed_) {
    stallWhy = &why_;
    stallStatus = status;
    ::alarm(static_cast<unsigned>(std::max<std::chrono::seconds::rep>(bound.count(), 1)));
    alarmSet = 0;  // not one a ServerStallGuard may keep
    guarded = 1;
  }
}

ConnectStallGuard::~ConnectStallGuard() {
  if (armed_) {
    guarded = 0;
    ::alarm(0);
    stallWhy = nullptr;
  }
}

}  // namespace clipquote::x11
