#pragma once

#include <xcb/xcb.h>

#include <span>

#include "linux/x11/serve_atoms.h"

namespace clipquote::x11 {

// The hand-over of the clipboard to a clipboard manager (the owner of
// CLIPBOARD_MANAGER), which keeps a copy of its own of every target it is
// asked to save, and then serves it: the serving process can end.
class ClipboardManagerHandover {
 public:
  enum class State { kNoManager, kAsked, kSaved, kRefused };

  // Asks the manager, if one runs, to save `targets` of the clipboard that
  // `window` has owned since `ownedSince`: the manager converts each of
  // them, and answers once it has them all.
  ClipboardManagerHandover(xcb_connection_t* connection, const ServeAtoms& atoms, xcb_window_t window,
                           xcb_timestamp_t ownedSince, std::span<const xcb_atom_t> targets,
                           Clock::time_point deadline);

  // Takes the manager's answer from `notify`; whether it was that.
  bool OnSelectionNotify(const xcb_selection_notify_event_t& notify);
  // A manager that has not answered is not waited for any more.
  void GiveUp();

  State state() const { return state_; }

 private:
  ServeAtoms atoms_;
  xcb_window_t window_;
  State state_ = State::kNoManager;
};

}  // namespace clipquote::x11
