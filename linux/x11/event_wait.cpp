/*
 * Takes events in order until the caller's test accepts one.
 */
#include "linux/x11/event_wait.h"

namespace clipquote::x11 {

std::expected<XcbPointer<xcb_generic_event_t>, WaitEnd> WaitForEvent(
    xcb_connection_t* connection, Clock::time_point deadline,
    const std::function<bool(const xcb_generic_event_t&)>& wanted) {
  while (auto event = NextEventUntil(connection, deadline)) {
    if (wanted(*event)) {
      return event;
    }
  }
  // The loop ends the same way at the deadline and on a broken connection; the connection's error
  // state tells which.
  return std::unexpected(xcb_connection_has_error(connection) != 0 ? WaitEnd::kConnectionLost : WaitEnd::kTimedOut);
}

}  // namespace clipquote::x11
