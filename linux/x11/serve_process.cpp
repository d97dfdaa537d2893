#include "linux/x11/serve_process.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "linux/password_manager_hint.h"
#include "linux/paste_bound.h"
#include "linux/paste_channel.h"
#include "linux/x11/clipboard_manager.h"
#include "linux/x11/paste_watch.h"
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

// What was sent last (the empty piece that ends a transfer, the emptying)
// would be lost with the connection if the server, sending an event before
// it read them, found the connection closed: it has read them once it
// answers.
void AwaitSent(const OwnedClipboard& owned) {
  xcb_connection_t* connection = owned.display.connection.get();
  AwaitUntil<xcb_get_input_focus_reply_t>(connection, xcb_get_input_focus(connection), Clock::now() + kServerBound);
}

// The serving of what `owned` holds the clipboard with: the requests for it
// answered, handed to a clipboard manager, emptied at the end of a secret's
// lifetime.
class Serving {
 public:
  Serving(OwnedClipboard& owned, const ServedTargets& targets, Clock::time_point servedUntil)
      : owned_(owned),
        requests_(owned.display.connection.get(), owned.atoms, targets, owned.since),
        targets_(&targets),
        servedUntil_(servedUntil),
        managerDeadline_(Clock::now() + kManagerBound),
        handover_(Handover(targets)) {}

  // Serves `targets` from now on, until `servedUntil`, and hands them to a
  // clipboard manager, where one runs and they are no secret: the transfers
  // under way go on with what they began with.
  void Switch(const ServedTargets& targets, Clock::time_point servedUntil) {
    requests_.Switch(targets);
    targets_ = &targets;
    servedUntil_ = servedUntil;
    managerDeadline_ = Clock::now() + kManagerBound;
    handover_ = Handover(targets);
  }

  // Serves until the selection is taken, a manager has saved it, or
  // `servedUntil` has come (then the clipboard is emptied), and every
  // transfer under way has ended; with a `paste` to watch, until that has
  // an outcome. Tells `progress` of each request or piece of the paste's.
  void Run(PasteWatch* paste = nullptr, const std::function<void()>& progress = {});

  bool owning() const { return serving_; }

 private:
  void OnEvent(const xcb_generic_event_t& event, PasteWatch* paste, const std::function<void()>& progress);
  ClipboardManagerHandover Handover(const ServedTargets& targets) const {
    return {owned_.display.connection.get(),
            owned_.atoms,
            owned_.window.id(),
            owned_.since,
            targets.ToSave(),
            managerDeadline_};
  }

  OwnedClipboard& owned_;
  SelectionRequests requests_;
  const ServedTargets* targets_;
  Clock::time_point servedUntil_;
  Clock::time_point managerDeadline_;
  ClipboardManagerHandover handover_;
  bool serving_ = true;  // the clipboard owned, within the text's lifetime
};

void Serving::Run(PasteWatch* paste, const std::function<void()>& progress) {
  xcb_connection_t* connection = owned_.display.connection.get();
  if (paste != nullptr) {
    requests_.OnSentWhole(
        [&](xcb_window_t requestor, xcb_atom_t type) { paste->OnSentWhole(requestor, targets_->CarriesText(type)); });
  }
  const auto pasteWaiting = [&] {
    return paste != nullptr && paste->OutcomeBy(Clock::now()) == PasteWatch::Outcome::kWaiting;
  };
  while (paste != nullptr ? pasteWaiting()
                          : (serving_ && handover_.state() != ClipboardManagerHandover::State::kSaved) ||
                                requests_.TransfersPending()) {
    if (serving_ && Clock::now() >= servedUntil_) {
      EmptyClipboard(owned_);
      serving_ = false;
      continue;
    }
    const bool waitingForManager = handover_.state() == ClipboardManagerHandover::State::kAsked;
    const Clock::time_point stallCheck = Clock::now() + kStallBound;
    const Clock::time_point never = Clock::time_point::max();
    const Clock::time_point wakeUp =
        std::min({stallCheck, waitingForManager ? managerDeadline_ : never, serving_ ? servedUntil_ : never,
                  paste != nullptr ? paste->deadline() : never});
    const auto event = NextEventUntil(connection, wakeUp);
    if (!event) {
      if (xcb_connection_has_error(connection)) {
        if (paste != nullptr) {
          paste->OnCopiedOver();
        }
        return;
      }
      if (waitingForManager && Clock::now() >= managerDeadline_) {
        handover_.GiveUp();
      }
      requests_.DropStalledSince(Clock::now() - kStallBound);
      continue;
    }
    OnEvent(*event, paste, progress);
  }
  requests_.OnSentWhole({});
}

void Serving::OnEvent(const xcb_generic_event_t& event, PasteWatch* paste, const std::function<void()>& progress) {
  const auto told = [&](bool pasting) {
    if (pasting && progress) {
      progress();
    }
  };
  switch (EventKind(event)) {
    case XCB_SELECTION_REQUEST: {
      const auto& request = reinterpret_cast<const xcb_selection_request_event_t&>(event);
      handover_.OnSelectionRequest(request);
      told(paste != nullptr && serving_ && paste->OnRequest(request.requestor, Clock::now()));
      requests_.Answer(request, serving_);
      managerDeadline_ = Clock::now() + kManagerBound;
      break;
    }
    case XCB_SELECTION_CLEAR: {
      const auto& clear = reinterpret_cast<const xcb_selection_clear_event_t&>(event);
      serving_ = serving_ && !(clear.selection == owned_.atoms.clipboard && clear.owner == owned_.window.id());
      if (!serving_ && paste != nullptr) {
        paste->OnCopiedOver();
      }
      break;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      if (requests_.OnPropertyChange(change)) {
        managerDeadline_ = Clock::now() + kManagerBound;
        told(paste != nullptr && paste->OnPiece(change.window, Clock::now()));
      }
      break;
    }
    case XCB_DESTROY_NOTIFY:
      requests_.OnDestroyed(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
      break;
    case XCB_SELECTION_NOTIFY:
      handover_.OnSelectionNotify(reinterpret_cast<const xcb_selection_notify_event_t&>(event));
      break;
    default:
      break;  // X errors too: a requestor whose window went away meanwhile
  }
}

// Serves until the selection is taken, a manager has saved it, or
// `servedUntil` has come, and every transfer under way has ended.
void Serve(OwnedClipboard& owned, const ServedTargets& targets, Clock::time_point servedUntil) {
  Serving serving(owned, targets, servedUntil);
  serving.Run();
  AwaitSent(owned);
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

// Why the quoted text stays on the clipboard, to paste by hand, after
// `outcome`.
std::string NotPastedWhy(PasteWatch::Outcome outcome) {
  const std::string bound = std::to_string(std::chrono::milliseconds(kPasteBound).count());
  switch (outcome) {
    case PasteWatch::Outcome::kNotAsked:
      return "the focused window did not ask for the quoted text within " + bound +
             " ms of the paste keys: it is on the clipboard, to paste by hand";
    case PasteWatch::Outcome::kStalled:
      return "the focused window stopped taking the quoted text: it is on the clipboard, to paste by hand";
    default:
      return "the quoted text is on the clipboard, to paste by hand";
  }
}

// What the serving of a paste does once its outcome is known: the original
// back once the focused program has the quoted text, else the quoted text
// as a press leaves it; told to the press, which ends then, letting go of
// the press lock.
void EndPaste(Serving& serving, PasteWatch::Outcome outcome, const std::string& noKeys, ServedTargets& quoted,
              const ServedTargets& original, const std::optional<std::string>& hint,
              std::chrono::milliseconds secretLifetime, PasteChannel& channel) {
  if (outcome == PasteWatch::Outcome::kTaken) {
    if (serving.owning()) {
      serving.Switch(original, ServedUntil(hint, Clock::now(), secretLifetime));
    }
    channel.Taken();
    return;
  }
  if (outcome == PasteWatch::Outcome::kCopiedOver || !serving.owning()) {
    channel.NotTaken(ExitStatus::kNewerCopy,
                     "another program copied before the paste: its copy was left on the clipboard, nothing pasted");
    return;
  }
  quoted.Remark(hint);
  serving.Switch(quoted, ServedUntil(hint, Clock::now(), secretLifetime));
  channel.NotTaken(ExitStatus::kNotPasted, noKeys.empty() ? NotPastedWhy(outcome) : noKeys);
}

}  // namespace

int ServePasteUntilTaken(PastedText pasted, std::chrono::milliseconds secretLifetime, ServingReport& report,
                         PasteChannel& channel) {
  channel.ServingSide();
  std::expected<OwnedClipboard, PressResult> owned = TakeClipboard(pasted.quoted.askedAt);
  if (!owned) {
    report.NotOwned(owned.error().why, owned.error().status);
    return 1;
  }
  // Marked a secret while it waits for the paste, so that no clipboard
  // history keeps it, and no manager is asked to.
  const std::optional<std::string> hint = std::move(pasted.quoted.passwordHint);
  pasted.quoted.passwordHint = std::string(kSecretHint);
  ServedTargets quoted(owned->atoms, std::move(pasted.quoted), owned->since);
  const ServedTargets original(owned->atoms, ServedText{std::move(pasted.original), hint, owned->since}, owned->since);
  Serving serving(*owned, quoted, Clock::time_point::max());
  report.Owned();
  const std::optional<std::string> noKeys = channel.AwaitKeys(Clock::now() + kServerBound);
  PasteWatch::Outcome outcome = PasteWatch::Outcome::kNotAsked;
  if (!noKeys) {
    const std::uint32_t mask = xcb_get_setup(owned->display.connection.get())->resource_id_mask;
    PasteWatch paste(pasted.focus, mask, Clock::now(), kStallBound);
    serving.Run(&paste, [&channel] { channel.StillTaking(); });
    outcome = paste.OutcomeBy(Clock::now());
  }
  EndPaste(serving, outcome, noKeys.value_or(""), quoted, original, hint, secretLifetime, channel);
  serving.Run();
  AwaitSent(*owned);
  return 0;
}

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
