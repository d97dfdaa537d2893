#pragma once

#include <xcb/xcb.h>

#include <optional>

namespace clipquote::x11 {

// The window that owned the selection when ASKED was asked (none for a
// selection without an owner); nothing when the server did not say. Asked
// for before the requests that follow it, and awaited after them, it takes
// no round trip of its own.
std::optional<xcb_window_t> SelectionOwner(xcb_connection_t* connection, xcb_get_selection_owner_cookie_t asked);

}  // namespace clipquote::x11
