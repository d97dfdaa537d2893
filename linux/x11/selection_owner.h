#pragma once

#include <xcb/xcb.h>

#include <optional>

namespace clipquote::x11 {

// The window that owns SELECTION now (none for a selection without an
// owner); nothing when the server did not say.
std::optional<xcb_window_t> SelectionOwner(xcb_connection_t* connection, xcb_atom_t selection);

}  // namespace clipquote::x11
