#include "linux/x11/press_lock.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "linux/x11/read_session.h"
#include "linux/x11/serve_atoms.h"

namespace clipquote::x11 {

namespace {

// The server grabbed, so that no other client's request comes between the
// look at the lock's owner and what follows from it.
class ServerGrab {
 public:
  explicit ServerGrab(xcb_connection_t* connection) : connection_(connection) { xcb_grab_server(connection); }
  ServerGrab(const ServerGrab&) = delete;
  ServerGrab& operator=(const ServerGrab&) = delete;
  ~ServerGrab() {
    xcb_ungrab_server(connection_);
    xcb_flush(connection_);
  }

 private:
  xcb_connection_t* connection_;
};

struct Look {
  bool answered = false;
  xcb_window_t holder = XCB_WINDOW_NONE;     // None: the lock was free, and is now asked for
  xcb_void_cookie_t watch{};                 // the holder watched for its end
  xcb_get_selection_owner_cookie_t taken{};  // the lock's owner after it was asked for
};

// Under a grab: asks for the lock if it is free, as of a time of the
// server's, taken anew for each try (one older than the lock's last release
// would not take it), and who owns it then; else watches its holder's
// window, whose end is the lock's release. The look and the time take one
// round trip, the answers to what follows another (Holds, or the watch).
Look LookAtLock(xcb_connection_t* connection, const ServeAtoms& atoms, const OwnWindow& window,
                Clock::time_point deadline) {
  const ServerGrab grab(connection);
  const xcb_get_selection_owner_cookie_t asked = xcb_get_selection_owner(connection, atoms.pressLock);
  // Its answer comes after the owner's.
  const std::optional<xcb_timestamp_t> time = window.ServerTime(atoms.timestampProperty, deadline);
  const auto owner = AwaitUntil<xcb_get_selection_owner_reply_t>(connection, asked, deadline);
  if (!time || !owner) {
    return {};
  }
  Look look{true, owner->owner, {}, {}};
  if (look.holder == XCB_WINDOW_NONE) {
    xcb_set_selection_owner(connection, window.id(), atoms.pressLock, *time);
    look.taken = xcb_get_selection_owner(connection, atoms.pressLock);
  } else {
    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    look.watch = xcb_change_window_attributes_checked(connection, look.holder, XCB_CW_EVENT_MASK, &events);
  }
  return look;
}

// Whether the lock was WINDOW's once asked for: not when the server ignored
// the time, or (where a grab keeps no one out) another press took it too.
bool Holds(xcb_connection_t* connection, xcb_get_selection_owner_cookie_t taken, xcb_window_t window,
           Clock::time_point deadline) {
  const auto owner = AwaitUntil<xcb_get_selection_owner_reply_t>(connection, taken, deadline);
  return owner && owner->owner == window;
}

// Whether `holder`'s window ended by `deadline`.
bool Ended(xcb_connection_t* connection, xcb_window_t holder, Clock::time_point deadline) {
  while (const auto event = NextEventUntil(connection, deadline)) {
    if (EventKind(*event) == XCB_DESTROY_NOTIFY &&
        reinterpret_cast<const xcb_destroy_notify_event_t&>(*event).window == holder) {
      return true;
    }
  }
  return false;
}

// The display's lock file: in the user's runtime directory, named after
// DISPLAY without its screen; in no directory without either.
struct LockFile {
  std::string directory;
  std::string name;
};
LockFile DisplayLockFile() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* display = std::getenv("DISPLAY");
  if (runtime == nullptr || *runtime == '\0' || display == nullptr || *display == '\0') {
    return {};
  }
  std::string name = display;
  const std::size_t colon = name.rfind(':');
  const std::size_t dot = name.find('.', colon == std::string::npos ? 0 : colon);
  if (dot != std::string::npos) {
    name.erase(dot);
  }
  std::ranges::replace(name, '/', '_');
  return {runtime, "clipquote-x11-" + name + ".lock"};
}

}  // namespace

std::expected<PressLock, PressResult> PressLock::Take(xcb_connection_t* connection, xcb_window_t root,
                                                      std::chrono::milliseconds bound,
                                                      const std::function<void()>& onWait) {
  const std::optional<ServeAtoms> atoms =
      InternServeAtoms(connection, std::min(Clock::now() + bound, ServerDeadline()));
  if (!atoms) {
    return std::unexpected(ServerSilent());
  }
  return Take(connection, root, *atoms, bound, onWait);
}

std::expected<PressLock, PressResult> PressLock::Take(xcb_connection_t* connection, xcb_window_t root,
                                                      const ServeAtoms& atoms, std::chrono::milliseconds bound,
                                                      const std::function<void()>& onWait) {
  const Clock::time_point deadline = Clock::now() + bound;
  const std::string busyWhy = "another press kept the X clipboard for " +
                              std::to_string(std::chrono::ceil<std::chrono::seconds>(bound).count()) +
                              " s: nothing quoted, the clipboard left as it was";
  const auto busy = [&] { return std::unexpected(Failed(ExitStatus::kClipboardBusy, busyWhy)); };
  // The server answers at once, whatever the lock's holder does: its own
  // bound, within the lock's. A server given up on before the lock's bound
  // is one that stopped answering.
  const auto serverDeadline = [&] { return std::min(deadline, ServerDeadline()); };
  const auto failed = [&] {
    return xcb_connection_has_error(connection) != 0 && Clock::now() < deadline ? std::unexpected(ServerSilent())
                                                                                : busy();
  };
  bool told = false;
  const auto tell = [&] {
    if (!told && onWait) {
      onWait();
    }
    told = true;
  };
  const LockFile lockFile = DisplayLockFile();
  auto taken = FileLock::Take(lockFile.directory, lockFile.name, bound, busyWhy, tell);
  if (!taken && taken.error().status == ExitStatus::kClipboardBusy) {
    return std::unexpected(std::move(taken.error()));
  }
  // No file where the runtime directory takes none, or is not the user's
  // own: the selection alone keeps presses apart, as on a display of its
  // own.
  std::optional<FileLock> file = taken ? std::move(*taken) : std::nullopt;
  OwnWindow window(connection, root);
  for (;;) {
    const Look look = LookAtLock(connection, atoms, window, serverDeadline());
    if (!look.answered) {
      return failed();
    }
    if (look.holder == XCB_WINDOW_NONE) {
      if (Holds(connection, look.taken, window.id(), serverDeadline())) {
        return PressLock(std::move(file), std::move(window));
      }
      continue;
    }
    if (!SucceededBy(connection, look.watch, serverDeadline())) {
      if (Clock::now() >= deadline) {
        return failed();
      }
      continue;  // its holder ended before it could be watched
    }
    tell();
    if (!Ended(connection, look.holder, deadline)) {
      return failed();
    }
  }
}

}  // namespace clipquote::x11
