#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <expected>
#include <functional>
#include <optional>
#include <utility>

#include "linux/file_lock.h"
#include "linux/press_result.h"
#include "linux/x11/serve_atoms.h"
#include "linux/x11/serve_window.h"

namespace clipquote::x11 {

// The X display's press lock: one press at a time reads the clipboard and
// leaves its quoted text on it, so that overlapping presses nest (the second
// quotes what the first left). It is a selection of its own, owned by a
// window of the press's X connection: it is released when this object goes,
// and when the connection closes in any way, the press's death too. The
// selection is looked at and taken under a server grab, which Xwayland does
// not keep other clients out of: so the user's presses on the display also
// take turns on a lock file of the display's in the user's runtime
// directory (where there is one), held with flock.
class PressLock {
 public:
  static constexpr std::chrono::seconds kWaitBound{30};

  // Takes the lock on `connection`, waiting at most `bound` for the press
  // that holds it; kClipboardBusy, with why, after that. `onWait` is called
  // once, when the lock is found held.
  static std::expected<PressLock, PressResult> Take(xcb_connection_t* connection, xcb_window_t root,
                                                    std::chrono::milliseconds bound = kWaitBound,
                                                    const std::function<void()>& onWait = {});
  // As above, on a connection whose atoms are interned.
  static std::expected<PressLock, PressResult> Take(xcb_connection_t* connection, xcb_window_t root,
                                                    const ServeAtoms& atoms,
                                                    std::chrono::milliseconds bound = kWaitBound,
                                                    const std::function<void()>& onWait = {});

  // Lets go of the selection now, after the connection's requests so far:
  // for a connection that goes on without the lock, handed to a keeper or
  // to the serving process (which lets go once it owns the clipboard). The
  // lock file stays held until this object goes; in a process forked since
  // then, until the process that took it ends.
  void ReleaseSelection() { window_.Destroy(); }

  // Lets go of the selection, as above, and of the lock file: for a press
  // that has served its text, whatever it does next.
  void Release() {
    ReleaseSelection();
    file_.reset();
  }

 private:
  PressLock(std::optional<FileLock> file, OwnWindow window) : file_(std::move(file)), window_(std::move(window)) {}

  std::optional<FileLock> file_;
  OwnWindow window_;  // the lock's owner: destroying it releases the lock
};

}  // namespace clipquote::x11
