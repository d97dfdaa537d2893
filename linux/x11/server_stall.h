#pragma once

namespace clipquote::x11 {

// libxcb reads the rest of a reply or event it has begun without a bound: an
// X server stopped in the middle of writing one would hold the caller for
// ever, inside even xcb's polling calls. A press ends instead, with one line
// and status 3 (kReadFailed): it has changed nothing by then. Only the
// process that called EndPressOnServerStall is ended so, never the processes
// it starts (the serving process and the keepers wait on the server as long
// as it takes).
void EndPressOnServerStall();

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

}  // namespace clipquote::x11
