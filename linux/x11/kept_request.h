// Kept requests: a selection owner that is stopped, not dead, answers every
// request it was sent once it goes on, into the window named in the request.
// A window goes with the connection that made it, and an owner that answers
// into a window that is gone gets an X error, which ends xclip and every
// program that leaves errors to Xlib's default: the user's copied text dies
// with it. So a request that got no answer in time keeps its window until
// its owner has answered it, or is gone:
//   - the run hands its connection (the window's) to a keeper, a process of
//     its own that waits for the answer, deletes it (every part of an answer
//     in parts, so that the owner finishes), and ends. Its wait has no bound:
//     its life is the stuck owner's. It watches the owner's window for its
//     end from before the request is sent, so that the end cannot be missed;
//   - nothing outlives its process, and nothing is ended on a guess: X hands
//     the number of a window that is gone to the next client's, so a number
//     read anywhere is never acted on, only waited on;
//   - a run that finds a request to the owner it would ask still waiting
//     (its run's, or its keeper's) waits for that one (at most its bound)
//     instead of asking again, so that an owner pressed a hundred times holds
//     one waiting request, and one keeper, not a hundred (the server's client
//     limit is small). The requests waiting are named on the root window,
//     each beside its owner, and each request's window is marked by its
//     creator with the owner it asks: an entry whose window is gone, or
//     lacks the mark, is dropped. The keeper drops its own entry as it ends;
//     when the owner dies, the keeper hears it, so that a new owner that
//     gets the same number is asked as any other.
//
// How to use it, on the read's connection (the keeper takes the connection
// whole, with everything it made: what must not be kept, such as the press
// lock, is let go of before HandOver):
//
//   KeptRequests kept(connection, root, atoms);
//   const auto deadline = std::chrono::steady_clock::now() + bound;
//   switch (kept.Claim(owner, window, deadline)) {
//     case Turn::kStuck: return "owner does not answer";  // nothing asked
//     case Turn::kOwnerGone: return "no owner";
//     case Turn::kAsk: break;
//   }
//   xcb_convert_selection(connection, window, selection, target, property, time);
//   switch (AwaitSelectionNotify(connection, owner, window, deadline)) {
//     case Heard::kAnswer: case Heard::kOwnerGone: break;
//     case Heard::kNothing: kept.Unanswered({owner, window, property, incr, Awaited::kAnswer});
//   }
//   ...                 // the next request: Claim, asked at once
//   kept.Release();     // when every request was answered (or Settled(window), to end then)
//   ...                 // the read's own memory freed, the secret it read too
//   kept.HandOver();    // when left unanswered: the keeper has the connection
//
// Every wait on the owner after Claim must hear its end (IsEndOf). Each
// request (the text after TARGETS) goes through Claim; the name stays
// between a run's requests, so that only the first asks the server for its
// turn, and it stays for a request's answer in parts. Runs beside each
// other take turns on the root window's record (a brief server grab), never
// on the wait; the record is shared with every other program that uses
// this, the Wine press's x11-owner-answers and the native program alike.
//
// What it cannot help: a run ended (TERM, KILL) while it waits for its first
// answer loses its window, as any X reader would, and an owner that answers
// it late gets the error. An owner that refuses a request it was asked
// writes nothing: its keeper waits until it answers or is gone.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <optional>

#include "linux/x11/request_keeper.h"
#include "linux/x11/serve_atoms.h"

namespace clipquote::x11 {

// Whether the caller may send its request: kAsk once its window is named for
// the owner, and the owner's window is watched for its end; kStuck when an
// earlier request to the owner still waits at the deadline; kOwnerGone when
// the owner's window is gone. The caller asks nothing but on kAsk.
enum class Turn { kAsk, kStuck, kOwnerGone };

class KeptRequests {
 public:
  // ATOMS name the record and the mark.
  KeptRequests(xcb_connection_t* connection, xcb_window_t root, const ServeAtoms& atoms);

  // Before asking OWNER through WINDOW (of this connection): marks WINDOW as
  // asking OWNER, watches OWNER's window for its end, waits, until DEADLINE
  // at most, for an earlier request to OWNER to be done with, then names
  // WINDOW for OWNER in the record. At once, asking the server nothing, when
  // WINDOW is named for OWNER already (an earlier Claim of this run).
  Turn Claim(xcb_window_t owner, xcb_window_t window, std::chrono::steady_clock::time_point deadline);

  // The request through WINDOW needs nothing more of its owner (answered, or
  // the owner is gone): its name leaves the record, and this returns once
  // the server has made the change (for a caller that ends then).
  void Settled(xcb_window_t window);

  // The run's requests through the window it named need nothing more of
  // their owner: the name leaves the record, without a wait, for a
  // connection that goes on. Nothing when none was named, or one was left
  // unanswered (HandOver keeps its name). Between two requests of a run the
  // name stays: the next one is asked at once (Claim).
  void Release();

  // The request got no answer in time: it is handed to a keeper by HandOver.
  void Unanswered(const LateAnswer& request);

  // Whether a request was left unanswered, which HandOver hands over.
  bool LeftUnanswered() const { return unanswered_.has_value(); }

  // When a request was left unanswered: its window stays named in the record,
  // and a keeper takes this connection over (StartRequestKeeper) and drops
  // the name as it ends; this process must not use the connection again.
  // Nothing otherwise.
  void HandOver();

 private:
  struct Named {
    xcb_window_t owner;
    xcb_window_t window;
  };

  // Whether REQUEST, sent before a request that has been answered since,
  // succeeded.
  bool HasSucceeded(xcb_void_cookie_t request) const;
  // WINDOW's name leaves the record; the change is sent, not waited for.
  void Forget(xcb_window_t window);

  xcb_connection_t* connection_;
  xcb_window_t root_;
  xcb_atom_t record_;
  xcb_atom_t mark_;
  std::optional<Named> named_;  // this run's window, named for its owner
  std::optional<LateAnswer> unanswered_;
};

// What a wait for the answer to a request heard.
enum class Heard { kAnswer, kOwnerGone, kNothing };

// Waits until DEADLINE for a SelectionNotify to WINDOW, or OWNER's end;
// kNothing at the deadline or when the connection fails. Other events are
// dropped.
Heard AwaitSelectionNotify(xcb_connection_t* connection, xcb_window_t owner, xcb_window_t window,
                           std::chrono::steady_clock::time_point deadline);

}  // namespace clipquote::x11
