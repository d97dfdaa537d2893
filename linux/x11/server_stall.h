#pragma once

#include <chrono>
#include <string>

#include "app/exit_status.h"

namespace clipquote::x11 {

// libxcb reads the rest of a reply or event it has begun without a bound: an
// X server stopped in the middle of writing one would hold the caller for
// ever, inside even xcb's polling calls. A press ends instead, with one line
// and status 3 (kReadFailed): it has changed nothing by then. Only the
// process that called EndPressOnServerStall is ended so, never the processes
// it starts (the serving process and the keepers wait on the server as long
// as it takes).
void EndPressOnServerStall();

// Whether this process is the press that EndPressOnServerStall was called in.
bool EndsOnServerStall();

// From now on this process waits on a stalled server, as the serving
// process does: for a press that serves its text itself.
void StopEndingOnServerStall();

// Held around one of xcb's polling calls, which returns at once unless the
// server stopped in the middle of a packet.
class ServerStallGuard {
 public:
  ServerStallGuard();
  ~ServerStallGuard();
  ServerStallGuard(const ServerStallGuard&) = delete;
  ServerStallGuard& operator=(const ServerStallGuard&) = delete;

 private:
  bool armed_;
};

// Held around xcb_connect, which waits without a bound for the server's
// answer to the connection's set-up, which a stopped server never sends: the
// press ends when it has not come within `bound`, with one line that tells `why`, and `status`. Nothing in any other
// process (EndsOnServerStall). A thread of its own that
// waited for it took a tenth of a small text's press.
class ConnectStallGuard {
 public:
  ConnectStallGuard(std::string why, ExitStatus status, std::chrono::seconds bound);
  ~ConnectStallGuard();
  ConnectStallGuard(const ConnectStallGuard&) = delete;
  ConnectStallGuard& operator=(const ConnectStallGuard&) = delete;

 private:
  std::string why_;  // told by the signal's handler, which may not make it
  bool armed_;
};

}  // namespace clipquote::x11
