#include "linux/x11/selection_request.h"

#include "linux/x11/event_wait.h"

namespace clipquote::x11 {
namespace {

// The property is not compared, because a refusal carries None there; the other three fields keep
// an answer to a different request from being taken for this one.
bool IsAnswerTo(const ReadSession& session, xcb_atom_t target, const xcb_generic_event_t& event) {
  if (EventKind(event) != XCB_SELECTION_NOTIFY) {
    return false;
  }
  const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
  return notify.requestor == session.window && notify.selection == session.selection && notify.target == target;
}

PressResult OwnerGone() {
  return Failed(ExitStatus::kReadFailed, "the clipboard's owner went away before it answered");
}

}  // namespace

std::expected<Answer, PressResult> RequestTarget(const ReadSession& session, xcb_atom_t target) {
  const Clock::time_point deadline = Clock::now() + kOwnerBound;
  switch (session.kept->Claim(session.owner, session.window, deadline)) {
    case Turn::kStuck:
      return std::unexpected(
          Failed(ExitStatus::kClipboardBusy,
                 "the clipboard's owner has not answered an earlier press yet, nor within a second"));
    case Turn::kOwnerGone:
      return std::unexpected(OwnerGone());
    case Turn::kAsk:
      break;
  }
  xcb_convert_selection(session.connection, session.window, session.selection, target, session.transfer, session.time);
  xcb_flush(session.connection);
  const auto answer = WaitForEvent(session.connection, deadline, [&](const xcb_generic_event_t& event) {
    return IsAnswerTo(session, target, event) || IsEndOf(session.owner, event);
  });
  if (!answer) {
    if (answer.error() == WaitEnd::kConnectionLost) {
      return std::unexpected(Failed(ExitStatus::kReadFailed, "the connection to the X server was lost"));
    }
    session.kept->Unanswered({session.owner, session.window, session.transfer, session.atoms->incr, Awaited::kAnswer});
    return std::unexpected(Failed(ExitStatus::kClipboardBusy, "the clipboard's owner did not answer within a second"));
  }
  // Its window stays named until the read is done (KeptRequests::Release).
  if (IsEndOf(session.owner, **answer)) {
    return std::unexpected(OwnerGone());
  }
  const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(**answer);
  return notify.property == XCB_ATOM_NONE ? Answer::kRefused : Answer::kInProperty;
}

}  // namespace clipquote::x11
