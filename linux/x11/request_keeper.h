#pragma once

#include <xcb/xcb.h>

#include <functional>

namespace clipquote::x11 {

// What a request that got no answer in time still waits for.
enum class Awaited {
  kAnswer,    // the owner's SelectionNotify
  kNextPart,  // the next part of an answer the owner sends in parts (INCR)
};

// A request that its owner left unanswered: asked of OWNER through WINDOW,
// into WINDOW's PROPERTY. INCR is the atom that announces an answer in parts.
struct LateAnswer {
  xcb_window_t owner = XCB_WINDOW_NONE;
  xcb_window_t window = XCB_WINDOW_NONE;
  xcb_atom_t property = XCB_ATOM_NONE;
  xcb_atom_t incr = XCB_ATOM_NONE;
  Awaited awaited = Awaited::kAnswer;
};

// Whether EVENT says that OWNER's window is gone, once the connection
// watches it for its end (WatchForEnd): every wait on the owner hears it,
// as the keeper cannot learn of an end that a wait before it dropped.
inline bool IsEndOf(xcb_window_t owner, const xcb_generic_event_t& event) {
  return (event.response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
         reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == owner;
}

// Hands CONNECTION over to a process of its own (detached_process.h) that
// waits, with no bound, until REQUEST is answered in full (every part of an
// answer in parts read and deleted, which asks the owner for the next), or
// refused, or the owner's window is gone, or the connection is lost; it then
// calls ENDED and ends, which frees the window. The keeper keeps the
// connection's descriptor alone, none of this process's others. Here the
// connection's descriptor is then put on /dev/null, so that disconnecting
// it here (libxcb shuts the socket down for every process that holds it)
// leaves the keeper's as it is: the caller must not use CONNECTION again,
// but may disconnect it. False when no process could be started.
bool StartRequestKeeper(xcb_connection_t* connection, const LateAnswer& request, const std::function<void()>& ended);

}  // namespace clipquote::x11
