#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <utility>

#include "linux/x11/serve_connection.h"

namespace clipquote::x11 {

// The server's time now, as selections need it (CurrentTime would let an
// older request win over a newer one): the time of a change to `window`'s
// property `property`, appended to with nothing. `window` must select
// PropertyChange. Nothing when the server did not tell it by `deadline`: the
// server is then given up on, as by AwaitUntil. Other events that come
// meanwhile are dropped.
std::optional<xcb_timestamp_t> ServerTimeOn(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                            Clock::time_point deadline);

// An unmapped window of this client's, destroyed with this object (or with
// the connection): what owns a selection, asks for one, and takes the
// server's time. It hears of changes to its own properties.
class OwnWindow {
 public:
  OwnWindow(xcb_connection_t* connection, xcb_window_t root);
  OwnWindow(OwnWindow&& other) noexcept
      : connection_(other.connection_), window_(std::exchange(other.window_, XCB_WINDOW_NONE)) {}
  OwnWindow& operator=(OwnWindow&&) = delete;
  ~OwnWindow();

  // Destroyed now rather than with this object.
  void Destroy();
  // Left to the connection, which the server destroys it with: not with
  // this object.
  xcb_window_t Release() { return std::exchange(window_, XCB_WINDOW_NONE); }

  xcb_window_t id() const { return window_; }

  // ServerTimeOn this window: call it before anyone knows of the window.
  std::optional<xcb_timestamp_t> ServerTime(xcb_atom_t property, Clock::time_point deadline) const {
    return ServerTimeOn(connection_, window_, property, deadline);
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_;
};

}  // namespace clipquote::x11
