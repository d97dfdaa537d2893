#pragma once

#include <xcb/xcb.h>

#include <chrono>

#include "linux/x11/atoms.h"

namespace clipquote::x11 {

// How long the owner may take to answer a request, and in an incremental
// transfer to send its next part: its own time, never the size of the text.
inline constexpr std::chrono::seconds kOwnerBound{1};

// A press's reading of one selection: the window into which the owner puts
// what it is asked for, and the server time at which the press asks.
struct ReadSession {
  xcb_connection_t* connection = nullptr;
  const Atoms* atoms = nullptr;
  xcb_atom_t selection = XCB_ATOM_NONE;
  xcb_window_t owner = XCB_WINDOW_NONE;
  xcb_window_t window = XCB_WINDOW_NONE;
  xcb_timestamp_t time = XCB_CURRENT_TIME;
};

}  // namespace clipquote::x11
