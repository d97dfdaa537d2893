#pragma once

#include <xcb/xcb.h>

#include <expected>
#include <functional>

#include "linux/x11/serve_connection.h"

namespace clipquote::x11 {

enum class WaitEnd { kTimedOut, kConnectionLost };

// The next event that WANTED accepts, waited for until DEADLINE at the
// latest; the events it does not accept are dropped.
std::expected<XcbPointer<xcb_generic_event_t>, WaitEnd> WaitForEvent(
    xcb_connection_t* connection, Clock::time_point deadline,
    const std::function<bool(const xcb_generic_event_t&)>& wanted);

}  // namespace clipquote::x11
