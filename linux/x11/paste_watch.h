#pragma once

#include <xcb/xcb.h>

#include <cstdint>

#include "linux/paste_bound.h"
#include "linux/x11/serve_connection.h"

namespace clipquote::x11 {

// Whether the program that the paste keys went to takes the quoted text:
// the client of the focused window, whose every window's id has the focused
// window's resource base (the bits outside the server's resource_id_mask).
// It has taken it once one of its windows has been sent a text target
// whole. It must ask within kPasteBound of the keys, and of its last
// request, and take each piece of a large text within `stallBound` of the
// last.
class PasteWatch {
 public:
  enum class Outcome { kWaiting, kTaken, kNotAsked, kStalled, kCopiedOver };

  PasteWatch(xcb_window_t focus, std::uint32_t resourceIdMask, Clock::time_point keysSent, Clock::duration stallBound);

  // Whether `window` is one of the focused program's.
  bool IsFocusedClients(xcb_window_t window) const;

  // A request, or a piece taken, by `requestor`: whether it was the
  // focused program's.
  bool OnRequest(xcb_window_t requestor, Clock::time_point now) { return OnAsked(requestor, now + kPasteBound); }
  bool OnPiece(xcb_window_t requestor, Clock::time_point now) { return OnAsked(requestor, now + stallBound_); }
  // `requestor` was sent a target whole, as `carriesText` says, the text.
  void OnSentWhole(xcb_window_t requestor, bool carriesText);
  // Another client took the clipboard: the paste, if it comes, is not of
  // the quoted text.
  void OnCopiedOver();
  // The outcome by `now`: given up on once its deadline has passed.
  Outcome OutcomeBy(Clock::time_point now);

  Clock::time_point deadline() const { return deadline_; }

 private:
  bool OnAsked(xcb_window_t requestor, Clock::time_point deadline);

  std::uint32_t clientBase_;
  std::uint32_t resourceIdMask_;
  Clock::duration stallBound_;
  Clock::time_point deadline_;
  bool asked_ = false;
  Outcome outcome_ = Outcome::kWaiting;
};

}  // namespace clipquote::x11
