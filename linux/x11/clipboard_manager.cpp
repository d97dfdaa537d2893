#include "linux/x11/clipboard_manager.h"

#include <algorithm>

namespace clipquote::x11 {

ClipboardManagerHandover::ClipboardManagerHandover(xcb_connection_t* connection, const ServeAtoms& atoms,
                                                   xcb_window_t window, xcb_timestamp_t ownedSince,
                                                   std::span<const xcb_atom_t> targets, Clock::time_point deadline)
    : atoms_(atoms), window_(window), targets_(targets.begin(), targets.end()) {
  if (targets.empty()) {
    return;  // nothing to keep: as without a manager
  }
  const auto owner = AwaitOrDropUntil<xcb_get_selection_owner_reply_t>(
      connection, xcb_get_selection_owner(connection, atoms.clipboardManager), deadline);
  if (!owner || owner->owner == XCB_WINDOW_NONE) {
    return;
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms.saveTargetsProperty, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(targets.size()), targets.data());
  xcb_convert_selection(connection, window, atoms.clipboardManager, atoms.saveTargets, atoms.saveTargetsProperty,
                        ownedSince);
  xcb_flush(connection);
  state_ = State::kAsked;
}

void ClipboardManagerHandover::OnSelectionRequest(const xcb_selection_request_event_t& request) {
  if (state_ == State::kAsked && request.selection == atoms_.clipboard &&
      std::ranges::find(targets_, request.target) != targets_.end()) {
    targetAsked_ = true;
  }
}

bool ClipboardManagerHandover::OnSelectionNotify(const xcb_selection_notify_event_t& notify) {
  if (state_ != State::kAsked || notify.requestor != window_ || notify.selection != atoms_.clipboardManager ||
      notify.target != atoms_.saveTargets) {
    return false;
  }
  state_ = notify.property != XCB_ATOM_NONE && targetAsked_ ? State::kSaved : State::kRefused;
  return true;
}

void ClipboardManagerHandover::GiveUp() {
  if (state_ == State::kAsked) {
    state_ = State::kRefused;
  }
}

}  // namespace clipquote::x11
