/*
 * Puts deadlines on xcb's replies and events. Both waits run the same loop: look in xcb's own
 * queue, check the connection, then sleep on its descriptor. Looking first matters, because an
 * item xcb has already read would not make the descriptor readable again.
 */
#include "linux/x11/serve_connection.h"

#include <poll.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cerrno>

namespace clipquote::x11 {

namespace {

// Waits until the connection has bytes to read, or `deadline` passes; false
// then, or when the connection broke.
bool WaitReadable(xcb_connection_t* connection, Clock::time_point deadline) {
  // Rounded up, so that 0.4 ms left becomes a wait of 1 ms instead of an early end.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) {
    return false;
  }
  pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
  const int ready = poll(&readable, 1, static_cast<int>(std::min<long long>(left.count(), 60'000)));
  // True tells the caller to look again, not that bytes have come: an interrupted poll counts, and
  // so does the end of a 60-second slice of a longer wait.
  return ready > 0 || (ready < 0 && errno == EINTR) || (ready == 0 && Clock::now() < deadline);
}

}  // namespace

std::expected<XDisplay, std::string> ConnectToDisplay() {
  int screenNumber = 0;
  XcbConnection connection(xcb_connect(nullptr, &screenNumber));
  // xcb_connect returns an object even when it fails, so the error is asked for here and the
  // object is still disconnected.
  if (xcb_connection_has_error(connection.get())) {
    return std::unexpected("no X display could be reached (DISPLAY is \"" +
                           std::string(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") + "\")");
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
  for (int skipped = 0; skipped < screenNumber && screens.rem > 0; ++skipped) {
    xcb_screen_next(&screens);
  }
  if (screens.rem == 0) {
    return std::unexpected("the X display has no screen " + std::to_string(screenNumber));
  }
  const xcb_window_t root = screens.data->root;
  return XDisplay{std::move(connection), root};
}

void* AwaitReplyUntil(xcb_connection_t* connection, unsigned int sequence, Clock::time_point deadline) {
  xcb_flush(connection);
  do {
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    // A nonzero result means the request is settled; if it failed, reply is still null and only
    // the error needs freeing.
    if (xcb_poll_for_reply(connection, sequence, &reply, &error)) {
      std::free(error);
      return reply;
    }
    if (xcb_connection_has_error(connection)) {
      return nullptr;
    }
  } while (WaitReadable(connection, deadline));
  // Without this, a reply that came later would stay queued in the connection.
  xcb_discard_reply(connection, sequence);
  return nullptr;
}

bool SucceededBy(xcb_connection_t* connection, xcb_void_cookie_t cookie, Clock::time_point deadline) {
  // A request without a reply is known to have succeeded once a later one
  // has been answered: the server answers in order.
  const xcb_get_input_focus_cookie_t marker = xcb_get_input_focus(connection);
  const bool answered = AwaitUntil<xcb_get_input_focus_reply_t>(connection, marker, deadline) != nullptr;
  // xcb_request_check could block with no deadline, so it is called only once the marker's reply
  // has shown that the outcome is known.
  XcbPointer<xcb_generic_error_t> error(answered ? xcb_request_check(connection, cookie) : nullptr);
  if (!answered) {
    xcb_discard_reply(connection, cookie.sequence);
  }
  return answered && error == nullptr;
}

XcbPointer<xcb_generic_event_t> NextEventUntil(xcb_connection_t* connection, Clock::time_point deadline) {
  xcb_flush(connection);
  do {
    if (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      return XcbPointer<xcb_generic_event_t>(event);
    }
    if (xcb_connection_has_error(connection)) {
      return nullptr;
    }
  } while (WaitReadable(connection, deadline));
  return nullptr;
}

}  // namespace clipquote::x11
