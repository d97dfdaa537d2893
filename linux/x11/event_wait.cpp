#include "linux/x11/event_wait.h"

#include <poll.h>

namespace clipquote::x11 {

std::expected<Event, WaitEnd> WaitForEvent(xcb_connection_t* connection, Deadline deadline,
                                           const std::function<bool(const xcb_generic_event_t&)>& wanted) {
  pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
  for (;;) {
    // Reads what the socket holds and hands out what is queued, so the poll
    // below sleeps only when nothing is left to hand out.
    while (Event event{xcb_poll_for_event(connection)}) {
      if (wanted(*event)) {
        return event;
      }
    }
    if (xcb_connection_has_error(connection) != 0) {
      return std::unexpected(WaitEnd::kConnectionLost);
    }
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      return std::unexpected(WaitEnd::kTimedOut);
    }
    poll(&socket, 1, static_cast<int>(left));
  }
}

}  // namespace clipquote::x11
