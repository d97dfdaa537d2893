#pragma once

#include <xcb/xcb.h>

#include <expected>

#include "linux/press_result.h"
#include "linux/x11/read_session.h"

namespace clipquote::x11 {

enum class Answer {
  kInProperty,  // the owner put it in the session's transfer property
  kRefused,     // the owner has no such target
};

// Asks the selection's owner for TARGET, into the transfer property of the
// session's window, and waits at most kOwnerBound for its answer:
// kClipboardBusy when it does not answer in time, or has not answered an
// earlier press's request yet (it is then not asked again); kReadFailed when
// the owner's window goes first. A request left unanswered is noted for its
// keeper (KeptRequests::HandOver).
std::expected<Answer, PressResult> RequestTarget(const ReadSession& session, xcb_atom_t target);

}  // namespace clipquote::x11
