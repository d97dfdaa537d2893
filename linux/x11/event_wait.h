#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <expected>
#include <functional>

#include "linux/x11/xcb_owned.h"

namespace clipquote::x11 {

enum class WaitEnd { kTimedOut, kConnectionLost };

using Deadline = std::chrono::steady_clock::time_point;

// The next event that WANTED accepts, waited for until DEADLINE at the
// latest; the events it does not accept are dropped.
std::expected<Event, WaitEnd> WaitForEvent(xcb_connection_t* connection, Deadline deadline,
                                           const std::function<bool(const xcb_generic_event_t&)>& wanted);

// The type of an event, without the bit that says SendEvent made it.
inline std::uint8_t EventType(const xcb_generic_event_t& event) { return event.response_type & 0x7F; }

}  // namespace clipquote::x11
