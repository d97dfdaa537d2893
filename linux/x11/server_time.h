#pragma once

#include <xcb/xcb.h>

#include <expected>

#include "linux/press_result.h"

namespace clipquote::x11 {

// The X server's time now, as a real timestamp for ConvertSelection and
// SetSelectionOwner: appending nothing to PROPERTY of WINDOW (which must
// select PropertyChange) changes nothing, but the server reports the change
// with its time. The property's PropertyNotify is taken from the queue.
std::expected<xcb_timestamp_t, PressResult> ServerTime(xcb_connection_t* connection, xcb_window_t window,
                                                       xcb_atom_t property);

}  // namespace clipquote::x11
