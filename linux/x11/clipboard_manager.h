#pragma once

#include <xcb/xcb.h>

#include <span>
#include <vector>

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
  // them, and answers once it has them all. With no targets, no manager is
  // asked.
  ClipboardManagerHandover(xcb_connection_t* connection, const ServeAtoms& atoms, xcb_window_t window,
                           xcb_timestamp_t ownedSince, std::span<const xcb_atom_t> targets, Clock::time_point deadline);

  // Notes a request for one of the targets to save, which a manager that
  // saves them makes between the asking and its answer.
  void OnSelectionRequest(const xcb_selection_request_event_t& request);
  // Takes the manager's answer from `notify`; whether it was that. A manager
  // that says it saved them without having asked for any saved nothing (the
  // window manager of some Wayland desktops' Xwayland owns CLIPBOARD_MANAGER
  // and answers so): that counts as a refusal, and the text stays served.
  bool OnSelectionNotify(const xcb_selection_notify_event_t& notify);
  // A manager that has not answered is not waited for any more.
  void GiveUp();

  State state() const { return state_; }

 private:
  ServeAtoms atoms_;
  xcb_window_t window_;
  std::vector<xcb_atom_t> targets_;
  bool targetAsked_ = false;
  State state_ = State::kNoManager;
};

}  // namespace clipquote::x11
