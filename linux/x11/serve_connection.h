#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <expected>
#include <memory>
#include <string>

#include "app/exit_status.h"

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

// DISPLAY's X server, or why it could not be reached: also when it has not
// answered the connection by `deadline` (a stopped server takes it, and
// says nothing).
std::expected<XDisplay, std::string> ConnectToDisplay(Clock::time_point deadline);

// As ConnectToDisplay, within `bound`, in the press (EndsOnServerStall):
// there, a display that has not answered by then ends the press with what
// ConnectToDisplay would say, and status `unanswered` (ConnectStallGuard),
// rather than leave a thread of its own waiting.
std::expected<XDisplay, std::string> ConnectToDisplayOrEndPress(std::chrono::seconds bound, ExitStatus unanswered);

// The reply to request `sequence`, or null when the request failed, the
// connection broke, or the server had not answered by `deadline`. A server
// that has not answered by then is taken for gone (stopped, or held by
// another client's grab that it never lets go of): the connection is shut,
// so that every later request on it fails at once, rather than waiting out a
// bound of its own, and nothing more of this client's reaches the server.
// Flushes the requests written so far first.
void* AwaitReplyUntil(xcb_connection_t* connection, unsigned int sequence, Clock::time_point deadline);

template <typename Reply, typename Cookie>
XcbPointer<Reply> AwaitUntil(xcb_connection_t* connection, Cookie cookie, Clock::time_point deadline) {
  return XcbPointer<Reply>(static_cast<Reply*>(AwaitReplyUntil(connection, cookie.sequence, deadline)));
}

// As AwaitReplyUntil, but a reply that has not come by `deadline` is
// discarded, and the connection kept: for a client that outlives a server
// that pauses (the serving process, which serves on once it goes on).
void* AwaitReplyOrDropUntil(xcb_connection_t* connection, unsigned int sequence, Clock::time_point deadline);

template <typename Reply, typename Cookie>
XcbPointer<Reply> AwaitOrDropUntil(xcb_connection_t* connection, Cookie cookie, Clock::time_point deadline) {
  return XcbPointer<Reply>(static_cast<Reply*>(AwaitReplyOrDropUntil(connection, cookie.sequence, deadline)));
}

// Shuts the connection to a server that has not answered in time, as
// AwaitReplyUntil does.
void GiveUpOnServer(xcb_connection_t* connection);

// Whether a request made with xcb's _checked form succeeded, once the server
// has answered by `deadline`.
bool SucceededBy(xcb_connection_t* connection, xcb_void_cookie_t cookie, Clock::time_point deadline);

// Asks for the largest request the server takes (BIG-REQUESTS), so that
// xcb_get_maximum_request_length, and xcb's writing of a request larger than
// the connection's first limit, wait for nothing later: false when the
// server did not answer by `deadline`. xcb's own prefetch would wait without
// a bound for the server's word on the extension.
bool PrefetchMaximumRequestLength(xcb_connection_t* connection, Clock::time_point deadline);

// The next event (an X error counts as one), or null once `deadline` has
// passed or the connection has broken. Flushes first.
XcbPointer<xcb_generic_event_t> NextEventUntil(xcb_connection_t* connection, Clock::time_point deadline);

// An event's kind, without the bit that says another client sent it.
inline std::uint8_t EventKind(const xcb_generic_event_t& event) { return event.response_type & 0x7f; }

}  // namespace clipquote::x11
