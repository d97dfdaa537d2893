/*
 * Tracks one paste as a state that leaves kWaiting once: the first outcome reached stands, and
 * later events change nothing. The clock is compared with the deadline in OutcomeBy alone, so a
 * request handled before that call still moves a deadline already past.
 */
#include "linux/x11/paste_watch.h"

namespace clipquote::x11 {

PasteWatch::PasteWatch(xcb_window_t focus, std::uint32_t resourceIdMask, Clock::time_point keysSent,
                       Clock::duration stallBound)
    : clientBase_(focus & ~resourceIdMask),
      resourceIdMask_(resourceIdMask),
      stallBound_(stallBound),
      deadline_(keysSent + kPasteBound) {}

// With a mask of 0x1fffff, focus 0x2400007 gives base 0x2400000: 0x2400015 matches, 0x2600001 does
// not.
bool PasteWatch::IsFocusedClients(xcb_window_t window) const { return (window & ~resourceIdMask_) == clientBase_; }

bool PasteWatch::OnAsked(xcb_window_t requestor, Clock::time_point deadline) {
  if (outcome_ != Outcome::kWaiting || !IsFocusedClients(requestor)) {
    return false;
  }
  asked_ = true;
  deadline_ = deadline;
  return true;
}

void PasteWatch::OnSentWhole(xcb_window_t requestor, bool carriesText) {
  if (outcome_ == Outcome::kWaiting && carriesText && IsFocusedClients(requestor)) {
    outcome_ = Outcome::kTaken;
  }
}

void PasteWatch::OnCopiedOver() {
  if (outcome_ == Outcome::kWaiting) {
    outcome_ = Outcome::kCopiedOver;
  }
}

PasteWatch::Outcome PasteWatch::OutcomeBy(Clock::time_point now) {
  if (outcome_ == Outcome::kWaiting && now >= deadline_) {
    outcome_ = asked_ ? Outcome::kStalled : Outcome::kNotAsked;
  }
  return outcome_;
}

}  // namespace clipquote::x11
