#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <expected>
#include <memory>
#include <string>

namespace clipquote::x11 {

using Clock = std::chrono::steady_clock;

struct XcbFree {
  void operator()(void* pointer) const { std::free(pointer); }
};
// A reply or event of xcb's, which the caller frees.
template <typename T>
using XcbPointer = std::unique_ptr<T, XcbFree>;

struct XcbDisconnect {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

// A connection to the X display named in DISPLAY, and its default screen's
// root window.
struct XDisplay {
  XcbConnection connection;
  xcb_window_t root = XCB_WINDOW_NONE;
};

// DISPLAY's X server, or why it could not be reached.
std::expected<XDisplay, std::string> ConnectToDisplay();

// The reply to request `sequence`, or null when the request failed, the
// connection broke, or the server had not answered by `deadline` (its reply
// is then discarded). Flushes the requests written so far first.
void* AwaitReplyUntil(xcb_connection_t* connection, unsigned int sequence, Clock::time_point deadline);

template <typename Reply, typename Cookie>
XcbPointer<Reply> AwaitUntil(xcb_connection_t* connection, Cookie cookie, Clock::time_point deadline) {
  return XcbPointer<Reply>(static_cast<Reply*>(AwaitReplyUntil(connection, cookie.sequence, deadline)));
}

// Whether a request made with xcb's _checked form succeeded, once the server
// has answered by `deadline`.
bool SucceededBy(xcb_connection_t* connection, xcb_void_cookie_t cookie, Clock::time_point deadline);

// The next event (an X error counts as one), or null once `deadline` has
// passed or the connection has broken. Flushes first.
XcbPointer<xcb_generic_event_t> NextEventUntil(xcb_connection_t* connection, Clock::time_point deadline);

// An event's kind, without the bit that says another client sent it.
inline std::uint8_t EventKind(const xcb_generic_event_t& event) { return event.response_type & 0x7f; }

}  // namespace clipquote::x11
