#include "linux/x11/serve_process.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "linux/password_manager_hint.h"
#include "linux/x11/clipboard_manager.h"
#include "linux/x11/serve_atoms.h"
#include "linux/x11/serve_connection.h"
#include "linux/x11/serve_requests.h"
#include "linux/x11/serve_targets.h"
#include "linux/x11/serve_window.h"

namespace clipquote::x11 {

namespace {

// How long the X server may take to answer.
constexpr auto kServerBound = std::chrono::seconds(5);
// How long a clipboard manager may go without asking for a target, or for
// the next piece of one, before it has said it saved them all.
constexpr auto kManagerBound = std::chrono::seconds(2);
// How long a requestor may leave an INCR piece unread.
constexpr auto kStallBound = std::chrono::seconds(10);

PressResult NotServed(const char* why) {
  return Failed(ExitStatus::kWriteFailed, std::string("the quoted text could not be served: ") + why);
}

// The time to take the clipboard as of: the press's read time, or the
// server's time now for a text that no read gave.
std::expected<xcb_timestamp_t, PressResult> TakeTime(const OwnWindow& window, const ServeAtoms& atoms,
                                                     xcb_timestamp_t askedAt, Clock::time_point deadline) {
  if (askedAt != XCB_CURRENT_TIME) {
    return askedAt;
  }
  const std::optional<xcb_timestamp_t> now = window.ServerTime(atoms.timestampProperty, deadline);
  if (!now) {
    return std::unexpected(NotServed("the X server did not tell its time"));
  }
  return *now;
}

// Why the clipboard is another's after the take. As of a read's time, it
// was copied since the press asked for the text (the server ignored the
// take), or just after the take: either way a copy newer than the read.
PressResult KeptByAnother(xcb_timestamp_t askedAt) {
  if (askedAt == XCB_CURRENT_TIME) {
    return NotServed("another program kept the X clipboard");
  }
  return Failed(ExitStatus::kNewerCopy,
                "another program copied while the press read: its copy was left on the clipboard, nothing quoted");
}

// CLIPBOARD taken, as of `askedAt`, by a window of `display`'s, or why not.
std::expected<OwnedClipboard, PressResult> TakeClipboardBy(XDisplay display, const ServeAtoms& atoms,
                                                           xcb_timestamp_t askedAt, Clock::time_point deadline) {
  xcb_connection_t* connection = display.connection.get();
  OwnWindow window(connection, display.root);
  const std::expected<xcb_timestamp_t, PressResult> since = TakeTime(window, atoms, askedAt, deadline);
  if (!since) {
    return std::unexpected(since.error());
  }
  xcb_set_selection_owner(connection, window.id(), atoms.clipboard, *since);
  const auto owner = AwaitUntil<xcb_get_selection_owner_reply_t>(
      connection, xcb_get_selection_owner(connection, atoms.clipboard), deadline);
  if (!owner) {
    return std::unexpected(NotServed("the X server did not answer"));
  }
  if (owner->owner != window.id()) {
    return std::unexpected(KeptByAnother(askedAt));
  }
  return OwnedClipboard{std::move(display), atoms, std::move(window), *since};
}

// CLIPBOARD taken, as of `askedAt`, by a window of a new connection's, or
// why not.
std::expected<OwnedClipboard, PressResult> TakeClipboard(xcb_timestamp_t askedAt) {
  const Clock::time_point deadline = Clock::now() + kServerBound;
  std::expected<XDisplay, std::string> display = ConnectToDisplay(deadline);
  if (!display) {
    return std::unexpected(NotServed(display.error().c_str()));
  }
  xcb_connection_t* connection = display->connection.get();
  const std::optional<ServeAtoms> atoms = InternServeAtoms(connection, deadline);
  if (!atoms || !PrefetchMaximumRequestLength(connection, deadline)) {
    return std::unexpected(NotServed("the X server did not answer"));
  }
  return TakeClipboardBy(std::move(*display), *atoms, askedAt, deadline);
}

// Empties the clipboard at the end of a secret's lifetime, as of the time
// it was taken: the server ignores that once another client has taken the
// clipboard since, so that a newer copy stays, with no moment between a look
// at the owner and the emptying in which one could come.
void EmptyClipboard(const OwnedClipboard& owned) {
  xcb_set_selection_owner(owned.display.connection.get(), XCB_WINDOW_NONE, owned.atoms.clipboard, owned.since);
}

// Serves until the selection is taken, a manager has saved it, or
// `servedUntil` has come (then the clipboard is emptied), and every transfer
// under way has ended.
void Serve(OwnedClipboard& owned, const ServedTargets& targets, Clock::time_point servedUntil) {
  xcb_connection_t* connection = owned.display.connection.get();
  SelectionRequests requests(connection, owned.atoms, targets, owned.since);
  ClipboardManagerHandover handover(connection, owned.atoms, owned.window.id(), owned.since, targets.ToSave(),
                                    Clock::now() + kManagerBound);
  Clock::time_point managerDeadline = Clock::now() + kManagerBound;
  bool serving = true;  // the clipboard owned, within the text's lifetime
  while ((serving && handover.state() != ClipboardManagerHandover::State::kSaved) || requests.TransfersPending()) {
    if (serving && Clock::now() >= servedUntil) {
      EmptyClipboard(owned);
      serving = false;
      continue;
    }
    const bool waitingForManager = handover.state() == ClipboardManagerHandover::State::kAsked;
    const Clock::time_point stallCheck = Clock::now() + kStallBound;
    const Clock::time_point never = Clock::time_point::max();
    const Clock::time_point wakeUp =
        std::min({stallCheck, waitingForManager ? managerDeadline : never, serving ? servedUntil : never});
    const auto event = NextEventUntil(connection, wakeUp);
    if (!event) {
      if (xcb_connection_has_error(connection)) {
        return;
      }
      if (waitingForManager && Clock::now() >= managerDeadline) {
        handover.GiveUp();
      }
      requests.DropStalledSince(Clock::now() - kStallBound);
      continue;
    }
    switch (EventKind(*event)) {
      case XCB_SELECTION_REQUEST:
        handover.OnSelectionRequest(reinterpret_cast<const xcb_selection_request_event_t&>(*event));
        requests.Answer(reinterpret_cast<const xcb_selection_request_event_t&>(*event), serving);
        managerDeadline = Clock::now() + kManagerBound;
        break;
      case XCB_SELECTION_CLEAR: {
        const auto& clear = reinterpret_cast<const xcb_selection_clear_event_t&>(*event);
        serving = serving && !(clear.selection == owned.atoms.clipboard && clear.owner == owned.window.id());
        break;
      }
      case XCB_PROPERTY_NOTIFY:
        if (requests.OnPropertyChange(reinterpret_cast<const xcb_property_notify_event_t&>(*event))) {
          managerDeadline = Clock::now() + kManagerBound;
        }
        break;
      case XCB_DESTROY_NOTIFY:
        requests.OnDestroyed(reinterpret_cast<const xcb_destroy_notify_event_t&>(*event).window);
        break;
      case XCB_SELECTION_NOTIFY:
        handover.OnSelectionNotify(reinterpret_cast<const xcb_selection_notify_event_t&>(*event));
        break;
      default:
        break;  // X errors too: a requestor whose window went away meanwhile
    }
  }
  // What was sent last (the empty piece that ends a transfer, the emptying)
  // would be lost with the connection if the server, sending an event before
  // it read them, found the connection closed: it has read them once it
  // answers.
  AwaitUntil<xcb_get_input_focus_reply_t>(connection, xcb_get_input_focus(connection), Clock::now() + kServerBound);
}

int ServeOnceOwned(std::expected<OwnedClipboard, PressResult> owned, ServedText served,
                   std::chrono::milliseconds secretLifetime, const std::function<void()>& onOwned,
                   ServingReport& report) {
  if (!owned) {
    report.NotOwned(owned.error().why, owned.error().status);
    return 1;
  }
  const Clock::time_point servedUntil = ServedUntil(served.passwordHint, Clock::now(), secretLifetime);
  const ServedTargets targets(owned->atoms, std::move(served), owned->since);
  onOwned();
  report.Owned();
  Serve(*owned, targets, servedUntil);
  return 0;
}

}  // namespace

int ServeUntilTaken(ServedText served, std::chrono::milliseconds secretLifetime, ServingReport& report) {
  const xcb_timestamp_t askedAt = served.askedAt;
  return ServeOnceOwned(TakeClipboard(askedAt), std::move(served), secretLifetime, [] {}, report);
}

std::expected<OwnedClipboard, PressResult> TakeClipboardOn(XDisplay display, const ServeAtoms& atoms,
                                                           xcb_timestamp_t askedAt) {
  return TakeClipboardBy(std::move(display), atoms, askedAt, Clock::now() + kServerBound);
}

int ServeTaken(OwnedClipboard owned, ServedText served, std::chrono::milliseconds secretLifetime,
               ServingReport& report) {
  return ServeOnceOwned(std::move(owned), std::move(served), secretLifetime, [] {}, report);
}

}  // namespace clipquote::x11
