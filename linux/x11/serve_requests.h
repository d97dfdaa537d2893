#pragma once

#include <xcb/xcb.h>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "linux/x11/serve_atoms.h"
#include "linux/x11/serve_targets.h"

namespace clipquote::x11 {

// The answers to other clients' requests for the served selection: each
// target put into the requestor's property at once, or by INCR, in pieces
// the requestor takes one by one, when it is larger than one request can
// carry.
class SelectionRequests {
 public:
  SelectionRequests(xcb_connection_t* connection, const ServeAtoms& atoms, const ServedTargets& targets,
                    xcb_timestamp_t ownedSince);

  // Answers `request`; refuses it once `owning` is false (the selection has
  // gone to another client, which answers from now on).
  void Answer(const xcb_selection_request_event_t& request, bool owning);

  // Moves on the INCR transfer whose property the requestor deleted; whether
  // the change was one.
  bool OnPropertyChange(const xcb_property_notify_event_t& change);
  // Forgets the transfers to a requestor window that is gone.
  void OnDestroyed(xcb_window_t window);
  // Forgets the transfers whose requestor has taken nothing since `before`:
  // it waits for nothing more of them.
  void DropStalledSince(Clock::time_point before);

  bool TransfersPending() const { return !transfers_.empty(); }

  // Answers from `targets` from now on; the transfers under way go on with
  // the bytes they began with, which must stay until they end.
  void Switch(const ServedTargets& targets) { targets_ = &targets; }

  // Called each time a requestor has been sent a target whole: at once, or
  // with the last piece of its transfer; with the requestor and the type the
  // target went as.
  void OnSentWhole(std::function<void(xcb_window_t, xcb_atom_t)> sentWhole) { sentWhole_ = std::move(sentWhole); }

 private:
  struct Transfer {
    xcb_atom_t type;
    std::uint8_t format;
    std::string_view left;  // the bytes not sent yet; sent in full once the last (empty) piece went
    Clock::time_point lastProgress;
  };
  using TransferKey = std::pair<xcb_window_t, xcb_atom_t>;  // requestor, property

  // Puts `target` into `property` of `requestor`; whether it is offered.
  bool Put(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target);
  bool PutMultiple(xcb_window_t requestor, xcb_atom_t property);
  void StartTransfer(xcb_window_t requestor, xcb_atom_t property, const TargetAnswer& answer);
  void EndTransfer(std::map<TransferKey, Transfer>::iterator transfer);
  void WatchRequestor(xcb_window_t requestor, bool watch);

  xcb_connection_t* connection_;
  ServeAtoms atoms_;
  const ServedTargets* targets_;
  std::function<void(xcb_window_t, xcb_atom_t)> sentWhole_;
  xcb_timestamp_t ownedSince_;
  std::size_t largestPiece_;
  std::map<TransferKey, Transfer> transfers_;
};

}  // namespace clipquote::x11
