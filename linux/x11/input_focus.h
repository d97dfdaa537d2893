#pragma once

#include <xcb/xcb.h>

#include <optional>

#include "linux/x11/serve_connection.h"

namespace clipquote::x11 {

// The window that typed keys go to now: the input focus, or where the focus
// follows the pointer (PointerRoot, or the root itself), the top-level
// window under the pointer; None when no window has the focus. Nothing when
// the server did not answer by `deadline`.
std::optional<xcb_window_t> FocusedWindow(xcb_connection_t* connection, xcb_window_t root, Clock::time_point deadline);

}  // namespace clipquote::x11
