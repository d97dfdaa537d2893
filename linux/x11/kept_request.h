// Kept requests: a selection owner that is stopped, not dead, answers every
// request it was sent once it goes on, into the window named in the request.
// A window is destroyed with the connection that made it, and an owner that
// answers into a destroyed window gets an X error, which ends xclip and every
// program that leaves errors to Xlib's default: the user's copied text dies
// with it. So a request that got no answer in time keeps its window after its
// program ends, and is named on the root window beside its owner, for the
// runs after it:
//   - a run that finds an unanswered request to the owner it would ask waits
//     for that one (at most its bound) instead of asking again, so that an
//     owner pressed against a hundred times holds one waiting request, and
//     one kept X client, not a hundred (the server's client limit is small);
//   - a kept window is freed only once it is known that its owner will never
//     write into it again: the owner has answered a later request (owners
//     answer in order), or the owner's window is gone.
//
// How to use it, on a connection of its own whose only resource is the
// requestor window (a kept window keeps everything its connection made):
//
//   KeptRequests kept(connection, root);
//   const auto deadline = std::chrono::steady_clock::now() + bound;
//   if (kept.Claim(owner, window, property, deadline) == Turn::kStuck) {
//     return "owner does not answer";     // nothing asked, nothing kept
//   }
//   xcb_convert_selection(connection, window, selection, target, property, time);
//   const bool answered = AwaitSelectionNotify(connection, window, deadline);
//   if (answered) kept.Answered(owner, window);   // the window goes with the connection
//   // else kept.Unanswered(window);                // kept for the owner's late answer
//
// and, when the selection has no owner, kept.FreeAbandoned() frees what was
// kept for owners that are gone. Runs beside each other take turns on the
// root window's record (a brief server grab), never on the wait.
#pragma once

#include <xcb/xcb.h>

#include <chrono>

namespace clipquote::x11 {

// Whether the caller may send its request: kAsk once its window is named for
// the owner and kept; kStuck when an earlier request to the owner is still
// unanswered at the deadline (the caller asks nothing).
enum class Turn { kAsk, kStuck };

class KeptRequests {
 public:
  KeptRequests(xcb_connection_t* connection, xcb_window_t root);

  // Before asking OWNER through WINDOW (of this connection) for a selection
  // into PROPERTY: waits, until DEADLINE at most, for a request kept for
  // OWNER to be answered; then names WINDOW for OWNER and keeps this
  // connection's resources after it closes. From then on WINDOW outlives
  // this program unless Answered is called.
  Turn Claim(xcb_window_t owner, xcb_window_t window, xcb_atom_t property,
             std::chrono::steady_clock::time_point deadline);

  // OWNER answered the request through WINDOW: the requests kept for it
  // before are answered too, and freed; WINDOW is no longer kept.
  void Answered(xcb_window_t owner, xcb_window_t window);

  // The request through WINDOW got no answer in time: WINDOW stays until its
  // owner is known to have answered it, or is gone.
  void Unanswered(xcb_window_t window);

  // Frees the windows kept for owners whose window is gone.
  void FreeAbandoned();

 private:
  xcb_connection_t* connection_;
  xcb_window_t root_;
  xcb_atom_t record_;
};

// Waits until DEADLINE for a SelectionNotify to WINDOW; false at the deadline
// or when the connection fails. Other events are dropped.
bool AwaitSelectionNotify(xcb_connection_t* connection, xcb_window_t window,
                          std::chrono::steady_clock::time_point deadline);

}  // namespace clipquote::x11
