#pragma once

#include <xcb/xcb.h>

#include <chrono>

#include "linux/press_result.h"
#include "linux/x11/kept_request.h"
#include "linux/x11/serve_atoms.h"

namespace clipquote::x11 {

// How long the owner may take to answer a request, and in an incremental
// transfer to send its next part: its own time, never the size of the text.
inline constexpr std::chrono::seconds kOwnerBound{1};
// The X server answers at once; a bound all the same, for one that does not.
inline constexpr std::chrono::seconds kServerBound{5};

// A press's reading of one selection: the window into which the owner puts
// what it is asked for, and its property for that, the server time at which
// the press asks, and the record of requests that owners left unanswered.
struct ReadSession {
  xcb_connection_t* connection = nullptr;
  const ServeAtoms* atoms = nullptr;
  xcb_atom_t selection = XCB_ATOM_NONE;
  xcb_window_t owner = XCB_WINDOW_NONE;
  xcb_window_t window = XCB_WINDOW_NONE;
  xcb_atom_t transfer = XCB_ATOM_NONE;
  xcb_timestamp_t time = XCB_CURRENT_TIME;
  KeptRequests* kept = nullptr;
};

inline Clock::time_point ServerDeadline() { return Clock::now() + kServerBound; }

// A press whose X server stopped answering it.
inline PressResult ServerSilent() { return Failed(ExitStatus::kReadFailed, "the X server did not answer"); }

}  // namespace clipquote::x11
