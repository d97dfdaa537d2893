#pragma once

#include <xcb/xcb.h>

#include <expected>
#include <memory>

#include "linux/press_result.h"

namespace clipquote::x11 {

struct ConnectionCloser {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// A connection to the X server of DISPLAY, and the root window of its
// default screen, under which a press makes its windows.
struct Connection {
  std::unique_ptr<xcb_connection_t, ConnectionCloser> handle;
  xcb_window_t root = XCB_WINDOW_NONE;

  xcb_connection_t* get() const { return handle.get(); }
};

// kNoClipboard when there is no X server to reach.
std::expected<Connection, PressResult> Connect();

}  // namespace clipquote::x11
